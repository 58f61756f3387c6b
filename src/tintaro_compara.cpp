// tintaro_compara: draws boards from consecutive seeds, as tintaro_gera
// draws them, solves each with the four rules through the engine,
// and prints per rule the mean, least and greatest move count, the boards
// on which it used the fewest moves, and its solving time, beside the mean
// of a lower bound on the optimum. --csv prints one line per board and rule;
// --svg F also writes a box plot of the moves per rule and of the bound.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "desenho.h"
#include "motor.h"
#include "programa.h"
#include "resolvedor.h"

namespace {

using relogio = std::chrono::steady_clock;

// The rules compared, all of the solver driver's.
constexpr int nregras = static_cast<int>(std::size(regras));

struct Totais {
  long long passos = 0;
  int menor = INT_MAX, maior = 0, melhores = 0;
  long long micros = 0;
};

// Progress on standard error, only at a terminal and after a second.
class Progresso {
 public:
  explicit Progresso(int total) : total_(total), ativo_(isatty(STDERR_FILENO) != 0) {}
  void avanca(int feitos) {
    if (!ativo_) return;
    const auto agora = relogio::now();
    if (agora - inicio_ < std::chrono::seconds(1) ||
        agora - ultimo_ < std::chrono::milliseconds(200)) {
      return;
    }
    ultimo_ = agora;
    mostrou_ = true;
    std::fprintf(stderr, "\rtintaro_compara: %d de %d tabuleiros", feitos, total_);
  }
  ~Progresso() {
    if (mostrou_) std::fprintf(stderr, "\r\033[K");
  }

 private:
  int total_;
  bool ativo_, mostrou_ = false;
  relogio::time_point inicio_ = relogio::now(), ultimo_ = inicio_;
};

}  // namespace

int main(int argc, char** argv) {
  const char* const argumentos =
      "[--csv] [--svg <arquivo>] <numero_de_linhas> <numero_de_colunas> <numero_de_cores> "
      "<numero_de_tabuleiros> [<semente_aleatoria>]";
  // Options come first; an argument that starts with - and a digit is a
  // number (a negative seed).
  bool csv = false;
  const char* svg = nullptr;  // the chart's file
  int i = 1;
  for (; i < argc && argv[i][0] == '-' && !(argv[i][1] >= '0' && argv[i][1] <= '9'); ++i) {
    if (std::strcmp(argv[i], "--csv") == 0 && !csv) {
      csv = true;
    } else if (std::strcmp(argv[i], "--svg") == 0 && svg == nullptr && i + 1 < argc) {
      svg = argv[++i];
    } else if (pede_ajuda(argv[i])) {
      escreve_uso(stdout, argv[0], argumentos);
      return 0;
    } else {
      escreve_uso(stderr, argv[0], argumentos);
      return 1;
    }
  }
  char** args = argv + i;
  const int nargs = argc - i;
  if (nargs != 4 && nargs != 5) {
    escreve_uso(stderr, argv[0], argumentos);
    return 1;
  }
  return executa("tintaro_compara", 1, [&] {
    constexpr auto estrita = tleitura_argumento::estrita;
    tmapa modelo = le_dimensoes(args[0], args[1], args[2], estrita);
    const int ntab = le_argumento(args[3], "o número de tabuleiros", estrita);
    const int semente_dada = nargs == 5 ? le_argumento(args[4], "a semente", estrita) : -1;
    confere_dimensoes(modelo.nlinhas, modelo.ncolunas, modelo.ncores);
    if (ntab < 1) {
      throw erro_mapa("o número de tabuleiros é " + std::to_string(ntab) +
                      "; deve ser pelo menos 1");
    }
    // The first seed by the play program's rule; no seed starts from the time.
    const std::int64_t s = semente_efetiva(semente_dada);
    if (s + ntab - 1 > INT_MAX) {
      throw erro_mapa("as sementes " + std::to_string(s) + " a " + std::to_string(s + ntab - 1) +
                      " passam de " + std::to_string(INT_MAX));
    }

    tmapa* m = aloca_mapa(&modelo);
    tmapa* w = aloca_mapa(&modelo);
    tmapa* d = aloca_mapa(&modelo);
    std::vector<int> maior(static_cast<std::size_t>(modelo.ncores) + 1);
    tmotor* motor = aloca_motor();
    tplano* plano = aloca_plano(m);
    Totais tot[nregras];
    long long soma_limites = 0;
    Progresso progresso(ntab);
    // The chart's file, opened before any output; its series of moves.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> grafico(nullptr, std::fclose);
    std::vector<tserie> series;
    if (svg != nullptr) {
      grafico.reset(std::fopen(svg, "w"));
      if (!grafico) throw erro_mapa(std::string(svg) + ": " + std::strerror(errno));
      series.push_back({"limite inferior", {}});
      for (int r = 0; r < nregras; ++r) series.push_back({regras[r]->nome, {}});
      for (tserie& serie : series) serie.valores.reserve(static_cast<std::size_t>(ntab));
    }

    if (csv) std::printf("semente,regra,passos,limite,microssegundos\n");
    for (int i = 0; i < ntab; ++i) {
      const int semente = static_cast<int>(s + i);
      semeia(semente);
      sorteia_mapa(m);
      const int limite = limite_inferior(m, d, maior.data());
      soma_limites += limite;
      int passos[nregras];
      for (int r = 0; r < nregras; ++r) {
        copia_mapa(m, w);
        const auto t0 = relogio::now();
        resolve_motor(motor, w, regras[r], plano);
        const long long us =
            std::chrono::duration_cast<std::chrono::microseconds>(relogio::now() - t0).count();
        passos[r] = plano->passos;
        tot[r].passos += passos[r];
        tot[r].menor = std::min(tot[r].menor, passos[r]);
        tot[r].maior = std::max(tot[r].maior, passos[r]);
        tot[r].micros += us;
        if (csv) {
          std::printf("%d,%s,%d,%d,%lld\n", semente, regras[r]->nome, passos[r], limite, us);
        }
      }
      if (svg != nullptr) {
        series[0].valores.push_back(limite);
        for (int r = 0; r < nregras; ++r) series[r + 1].valores.push_back(passos[r]);
      }
      const int menos = *std::min_element(passos, passos + nregras);
      for (int r = 0; r < nregras; ++r) tot[r].melhores += passos[r] == menos;
      progresso.avanca(i + 1);
    }
    if (svg != nullptr) {
      escreve_caixas_svg(grafico.get(),
                         std::to_string(ntab) + " tabuleiros de " + std::to_string(modelo.nlinhas) +
                             " x " + std::to_string(modelo.ncolunas) + " com " +
                             std::to_string(modelo.ncores) + " cores: passos",
                         series);
      const bool falhou = std::ferror(grafico.get()) != 0;
      if (std::fclose(grafico.release()) != 0 || falhou) {
        throw erro_mapa(std::string(svg) + ": não foi possível escrever o gráfico");
      }
    }
    if (csv) return 0;

    const double limite_medio = static_cast<double>(soma_limites) / ntab;
    const std::string sementes =
        ntab == 1 ? "semente " + std::to_string(s)
                  : "sementes " + std::to_string(s) + " a " + std::to_string(s + ntab - 1);
    std::printf("%s de %d x %d com %s, %s\n", conta(ntab, "tabuleiro", "tabuleiros").c_str(),
                modelo.nlinhas, modelo.ncolunas, conta(modelo.ncores, "cor", "cores").c_str(),
                sementes.c_str());
    std::printf("limite inferior médio do ótimo: %.2f passos\n", limite_medio);
    // "média" has one character of two bytes: the header is spelled out.
    std::printf("regra           média   menor   maior  melhores   acima_lim    tempo_s\n");
    for (int r = 0; r < nregras; ++r) {
      const double media = static_cast<double>(tot[r].passos) / ntab;
      std::printf("%-12s %8.2f %7d %7d %9d %11.2f %10.3f\n", regras[r]->nome, media, tot[r].menor,
                  tot[r].maior, tot[r].melhores, media - limite_medio, tot[r].micros / 1e6);
    }
    return 0;
  });
}
