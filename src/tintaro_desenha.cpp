// tintaro_desenha: draws the board of a file as a picture, SVG or PNG by the
// output file's extension. With a plan on standard input (not a terminal,
// not empty) the picture also shows the move at which each cell joined the
// flooded region, and a chart of the flooded cells after each move.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "desenho.h"
#include "programa.h"

namespace {

constexpr long long casas_svg = 1 << 18;     // the greatest board drawn as SVG
constexpr long long pixels_png = 1LL << 28;  // the greatest PNG, 768 MiB of raster
constexpr int casa_maxima = 1000;

void uso(std::FILE* saida, const char* programa) {
  escreve_uso(saida, programa, "[--casa <pixels>] <arquivo_do_tabuleiro> <arquivo_de_saida>");
}

// The output format by the file's extension, in any case.
tformato formato_de(const std::string& arquivo) {
  const std::size_t ponto = arquivo.rfind('.');
  std::string ext = ponto == std::string::npos ? "" : arquivo.substr(ponto + 1);
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == "svg") return tformato::svg;
  if (ext == "png") return tformato::png;
  throw erro_mapa(arquivo + ": o arquivo de saída deve terminar em .svg ou .png");
}

int le_casa(const char* s) {
  const int v = le_argumento(s, "o tamanho da casa", tleitura_argumento::estrita);
  if (v < 1 || v > casa_maxima) {
    throw erro_mapa("o tamanho da casa é " + std::to_string(v) + "; deve ir de 1 a " +
                    std::to_string(casa_maxima) + " pixels");
  }
  return v;
}

// True if only white space is left on e; an input that cannot be read is
// a plan that cannot be.
bool vazio(std::FILE* e) {
  int ch;
  do ch = getc(e);
  while (ch == ' ' || ch == '\t' || ch == '\r' || ch == '\n');
  if (ch == EOF && std::ferror(e)) {
    throw erro_mapa(std::string("o plano não pode ser lido: ") + std::strerror(errno));
  }
  if (ch == EOF) return true;
  ungetc(ch, e);
  return false;
}

// A plan in the plan format, its colours in move order and then its count
// checked against m.
std::vector<int> le_plano_de(std::FILE* e, const tmapa* m) {
  tplano_lido p = le_plano(e);
  for (std::size_t i = 0; i < p.cores.size(); ++i) {
    if (p.cores[i] < 1 || p.cores[i] > m->ncores) {
      throw erro_mapa("o passo " + std::to_string(i + 1) + " do plano tem a cor " +
                      std::to_string(p.cores[i]) + ", fora de 1 a " + std::to_string(m->ncores));
    }
  }
  if (static_cast<long long>(p.cores.size()) != p.passos) {
    throw erro_mapa("o plano anuncia " + conta(p.passos, "passo", "passos") + ", mas traz " +
                    conta(static_cast<long long>(p.cores.size()), "cor", "cores"));
  }
  return std::move(p.cores);
}

void le_tabuleiro(tmapa* m, const char* arquivo) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> e(std::fopen(arquivo, "r"), std::fclose);
  if (!e) throw erro_mapa(std::string(arquivo) + ": " + std::strerror(errno));
  try {
    le_mapa(m, e.get());
  } catch (const erro_mapa& x) {
    throw erro_mapa(std::string(arquivo) + ": " + x.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && pede_versao(argv[1])) {
    escreve_versao("tintaro_desenha");
    return 0;
  }
  if (argc == 2 && pede_ajuda(argv[1])) {
    uso(stdout, argv[0]);
    return 0;
  }
  int i = 1;
  const char* casa_pedida = nullptr;
  if (argc > 2 && std::strcmp(argv[1], "--casa") == 0) {
    casa_pedida = argv[2];
    i = 3;
  }
  if (argc - i != 2) {
    uso(stderr, argv[0]);
    return 1;
  }
  const char* arquivo = argv[i];
  const char* destino = argv[i + 1];
  return executa("tintaro_desenha", 1, [&] {
    const int casa_dada = casa_pedida != nullptr ? le_casa(casa_pedida) : 0;
    const tformato formato = formato_de(destino);
    tmapa m{};
    le_tabuleiro(&m, arquivo);
    const long long casas = static_cast<long long>(m.nlinhas) * m.ncolunas;
    if (formato == tformato::svg && casas > casas_svg) {
      throw erro_mapa("o tabuleiro tem " + std::to_string(casas) + " casas; em SVG, até " +
                      std::to_string(casas_svg) + " (para mais, use .png)");
    }
    const bool com_plano = isatty(STDIN_FILENO) == 0 && !vazio(stdin);
    std::vector<int> cores;
    std::unique_ptr<tentradas> e;
    if (com_plano) {
      cores = le_plano_de(stdin, &m);
      e = std::make_unique<tentradas>();
      calcula_entradas(&m, cores.data(), static_cast<int>(cores.size()), e.get());
    }
    // By default a cell takes up to 32 pixels, so the board spans about 800.
    const int maior_lado = std::max(m.nlinhas, m.ncolunas);
    const int casa = casa_dada > 0 ? casa_dada : std::clamp(800 / maior_lado, 1, 32);
    const tleiaute lei = tamanho_figura(&m, com_plano, casa, static_cast<int>(cores.size()));
    const long long pixels = static_cast<long long>(lei.largura) * lei.altura;
    if (formato == tformato::png && pixels > pixels_png) {
      throw erro_mapa("a figura teria " + std::to_string(pixels) + " pixels; em PNG, até " +
                      std::to_string(pixels_png));
    }

    std::FILE* saida = std::fopen(destino, "wb");
    if (saida == nullptr) throw erro_mapa(std::string(destino) + ": " + std::strerror(errno));
    try {
      ttela t{formato, 0, 0, saida, {}};
      desenha_figura(&t, &m, e.get(), casa);
      fecha_tela(&t);
    } catch (...) {
      std::fclose(saida);
      std::remove(destino);
      throw;
    }
    const bool falhou = std::ferror(saida) != 0;
    if (std::fclose(saida) != 0 || falhou) {
      std::remove(destino);
      throw erro_mapa(std::string(destino) + ": não foi possível escrever a figura");
    }
    const long long fora = e != nullptr ? casas - e->inundadas.back() : 0;
    if (fora > 0) {
      std::fprintf(stderr,
                   "tintaro_desenha: o plano não inunda o tabuleiro: depois do passo %zu %s %s "
                   "fora da região inundada, %s em cinza\n",
                   cores.size(), fora == 1 ? "resta" : "restam",
                   conta(fora, "casa", "casas").c_str(), fora == 1 ? "desenhada" : "desenhadas");
    }
    return 0;
  });
}
