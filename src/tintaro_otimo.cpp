// tintaro_otimo: reads a board on standard input and prints a plan with the
// fewest moves (see otimo.h), within a budget of time and memory. Status 0
// when the plan is proven optimal; 2 when the budget ran out first, with the
// best plan found on standard output and one line on standard error; 1 for
// a bad board or command line.
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "otimo.h"
#include "programa.h"

namespace {

constexpr int status_orcamento = 2;

// A number of 0 or more on the command line, whole: nothing before or after it.
double le_nao_negativo(const char* opcao, const char* texto) {
  char* fim = nullptr;
  errno = 0;
  const double v = std::strtod(texto, &fim);
  if (fim == texto || *fim != '\0' || errno != 0 || !std::isfinite(v) || v < 0) {
    throw erro_mapa(std::string("o valor de ") + opcao +
                    " deve ser um número de 0 ou mais, não \"" + texto + "\"");
  }
  return v;
}

long long memoria_fisica() {
  const long paginas = sysconf(_SC_PHYS_PAGES), tamanho = sysconf(_SC_PAGESIZE);
  return paginas > 0 && tamanho > 0 ? static_cast<long long>(paginas) * tamanho : 1LL << 32;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && pede_versao(argv[1])) {
    escreve_versao("tintaro_otimo");
    return 0;
  }
  return executa("tintaro_otimo", 1, [&] {
    bool verboso = false;
    torcamento orcamento{60.0, memoria_fisica() / 4};
    for (int i = 1; i < argc; ++i) {
      const bool opcao = std::strcmp(argv[i], "-t") == 0 || std::strcmp(argv[i], "-m") == 0;
      if (opcao && i + 1 == argc) throw erro_mapa(std::string("falta o valor de ") + argv[i]);
      if (std::strcmp(argv[i], "-v") == 0) {
        verboso = true;
      } else if (std::strcmp(argv[i], "-t") == 0) {
        orcamento.segundos = le_nao_negativo("-t", argv[++i]);
      } else if (std::strcmp(argv[i], "-m") == 0) {
        const double mb = le_nao_negativo("-m", argv[++i]);
        if (mb > 1e12) throw erro_mapa("o valor de -m passa de 10^12 megabytes");
        orcamento.bytes = static_cast<long long>(mb * 1024 * 1024);
      } else {
        throw erro_mapa(std::string("argumento desconhecido \"") + argv[i] +
                        "\"; uso: tintaro_otimo [-v] [-t <segundos>] [-m <megabytes>]");
      }
    }
    tmapa m{};
    carrega_mapa(&m);
    tplano* p = aloca_plano(&m);
    totimo* o = aloca_otimo();
    tresumo r{};
    resolve_otimo(o, &m, &orcamento, p, &r);
    mostra_plano(p);
    std::fflush(stdout);
    if (verboso) {
      rusage uso{};
      getrusage(RUSAGE_SELF, &uso);
      std::fprintf(stderr,
                   "tintaro_otimo: %d passos, limite inicial %d, %lld estados expandidos, "
                   "%.3f s, pico de memória %ld kB\n",
                   p->passos, r.limite_inicial, r.expandidos, r.segundos, uso.ru_maxrss);
    }
    if (r.desfecho == tdesfecho::otimo) return 0;
    std::fprintf(stderr,
                 "tintaro_otimo: o orçamento acabou: o plano de %d passos não está provado "
                 "ótimo; limite inferior %d\n",
                 p->passos, r.limite);
    return status_orcamento;
  });
}
