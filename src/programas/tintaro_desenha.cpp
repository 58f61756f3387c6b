// tintaro_desenha: draws the board of a file ("-": standard input) as a
// picture, SVG or PNG by --formato or the output file's extension, into a
// file or ("-") standard output. With a plan (--plano's file, "-" for
// standard input; without --plano nothing else is read) the picture also
// shows the move at which each cell joined the flooded region, and a chart
// of the flooded cells after each move.
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "desenho.h"
#include "programa.h"

using namespace tintaro;

namespace {

constexpr long long casas_svg = 1 << 18;     // the greatest board drawn as SVG
constexpr long long pixels_png = 1LL << 28;  // the greatest PNG, 768 MiB of raster
constexpr int casa_maxima = 1000;

const tcomando comando{
    "tintaro_desenha",
    "[--casa <pixels>] [--plano <arquivo>] [--formato svg|png] <arquivo_do_tabuleiro> "
    "<arquivo_de_saida>",
    "--casa: --plano: --formato:",
    {"<arquivo_do_tabuleiro>", "<arquivo_de_saida>"},
    2};

tformato formato_chamado(const std::string& nome) {
  if (nome == "svg") return tformato::svg;
  if (nome == "png") return tformato::png;
  throw erro_comando("o formato \"" + nome + "\" não é svg nem png");
}

// The output format: --formato's, else the file's extension in any case.
tformato formato_de(const std::string& arquivo, const char* pedido) {
  if (pedido != nullptr) return formato_chamado(pedido);
  if (arquivo == "-") {
    throw erro_comando("a figura na saída padrão pede --formato svg ou --formato png");
  }
  const std::size_t ponto = arquivo.rfind('.');
  std::string ext = ponto == std::string::npos ? "" : arquivo.substr(ponto + 1);
  for (char& ch : ext) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  if (ext == "svg") return tformato::svg;
  if (ext == "png") return tformato::png;
  throw erro_comando(arquivo +
                     ": o arquivo de saída deve terminar em .svg ou .png (ou use --formato)");
}

int le_casa(const char* s) {
  return static_cast<int>(le_inteiro_entre(s, "o tamanho da casa", 1, casa_maxima, "pixels"));
}

// The colours of plan p, checked against m: each in range, then their count.
std::vector<int> cores_do_plano(tplano_lido p, const tmapa* m) {
  const tdefeito_plano d = defeito_do_plano(&p, m);
  if (d.passo >= 0) {
    throw erro_plano("o passo " + std::to_string(d.passo + 1) + " do plano tem a cor " +
                     std::to_string(p.cores[static_cast<std::size_t>(d.passo)]) + ", fora de 1 a " +
                     std::to_string(m->ncores));
  }
  if (d.contagem) {
    throw erro_plano("o plano anuncia " + conta(p.passos, "passo", "passos") + ", mas traz " +
                     conta(static_cast<long long>(p.cores.size()), "cor", "cores"));
  }
  return std::move(p.cores);
}

// Writes the picture of m (with e's moves, if any) on destino; a picture
// that fails leaves destino as it was (abre_saida).
void escreve_figura(const char* destino, tformato formato, const tmapa* m, const tentradas* e,
                    int casa) {
  std::unique_ptr<tarquivo> saida = abre_saida(destino);
  ttela t{formato, 0, 0, saida->get(), {}};
  desenha_figura(&t, m, e, casa);
  fecha_tela(&t);
  if (!saida->fecha()) {
    throw erro_comando(saida->nome() + ": não foi possível escrever a figura");
  }
}

}  // namespace

int main(int argc, char** argv) {
  termina_por_sinal(nullptr);
  return executa("tintaro_desenha", 1, [&] {
    const tlinha a = le_linha(comando, argc, argv);
    if (responde(comando, a)) return 0;
    const char* arquivo = a.operandos[0];
    const char* destino = a.operandos[1];
    const int casa_dada = a.tem("--casa") ? le_casa(a.valor("--casa")) : 0;
    const tformato formato = formato_de(destino, a.valor("--formato"));
    const bool tabuleiro_da_entrada = std::strcmp(arquivo, "-") == 0;
    const char* de_plano = a.valor("--plano");
    if (tabuleiro_da_entrada && de_plano != nullptr && std::strcmp(de_plano, "-") == 0) {
      throw recusa_uso(comando, "o tabuleiro e o plano não podem vir ambos da entrada padrão");
    }
    const bool com_plano = de_plano != nullptr;
    tplano_lido lido;
    tmapa m{};
    if (com_plano) {
      lido = le_plano_e_mapa(de_plano, arquivo, &m);
    } else {
      le_mapa_do_arquivo(&m, arquivo);
    }
    const long long casas = static_cast<long long>(m.nlinhas) * m.ncolunas;
    if (formato == tformato::svg && casas > casas_svg) {
      throw erro_mapa("o tabuleiro tem " + std::to_string(casas) + " casas; em SVG, até " +
                      std::to_string(casas_svg) + " (para mais, use PNG)");
    }
    std::vector<int> cores;
    std::unique_ptr<tentradas> e;
    if (com_plano) {
      cores = cores_do_plano(std::move(lido), &m);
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

    escreve_figura(destino, formato, &m, e.get(), casa);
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
