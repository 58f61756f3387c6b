// tintaro_otimo: reads a board (a file, or standard input) and prints a
// plan with the fewest moves (see otimo.h), within a budget of time and
// memory. Status 0 when the plan is proven optimal, or with -w W within W
// times the fewest moves (one line on standard error then gives the bound
// that proves it); 2 when the budget ran out first, with the best plan
// found on standard output and one line on standard error; 1 for a bad
// board or command line.
#include <sys/resource.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>

#include "otimo.h"
#include "programa.h"
#include "regra.h"

using namespace tintaro;

namespace {

constexpr int status_orcamento = 2;

// "as quatro regras": the rule table's count in words, for the progress
// line shown while the rules play before the search.
std::string regras_por_extenso() {
  static const char* const extenso[] = {"uma",  "duas", "três", "quatro", "cinco",
                                        "seis", "sete", "oito", "nove",   "dez"};
  const std::size_t n = std::size(regras);
  if (n == 1) return "a regra";
  const std::string numero =
      n <= std::size(extenso) ? std::string(extenso[n - 1]) : std::to_string(n);
  return "as " + numero + " regras";
}

// The process's own peak of resident memory, in kB: VmHWM of
// /proc/self/status, where getrusage's can hold pages of the process that
// started it; getrusage's where that file is missing.
long pico_de_memoria() {
  if (std::FILE* f = std::fopen("/proc/self/status", "r")) {
    char linha[256];
    long kb = -1;
    while (kb < 0 && std::fgets(linha, sizeof linha, f) != nullptr) {
      if (std::strncmp(linha, "VmHWM:", 6) == 0) std::sscanf(linha + 6, "%ld", &kb);
    }
    std::fclose(f);
    if (kb >= 0) return kb;
  }
  rusage uso{};
  getrusage(RUSAGE_SELF, &uso);
  return uso.ru_maxrss;
}

// The budget of the command line a: -j, -t, -m, --estados and -w, each
// checked in that order.
torcamento le_orcamento(const tlinha& a) {
  torcamento orcamento{60.0, memoria_fisica() / 4, le_fios(a.valor("-j"))};
  if (a.tem("-t")) orcamento.segundos = le_segundos(a.valor("-t"), "o tempo");
  if (a.tem("-m")) {
    // 10^12 MB, 2^60 bytes or so, still counts in a long long.
    const double mb = le_decimal_entre(a.valor("-m"), "a memória", 0, 1e12, "megabytes");
    orcamento.bytes = static_cast<long long>(mb * 1024 * 1024);
  }
  if (a.tem("--estados")) {
    // 10^15 states: far beyond any memory, still well within a long long.
    orcamento.estados = le_inteiro_entre(a.valor("--estados"), "o número de estados", 0,
                                         1000000000000000LL, "estados");
    // A budget of states alone: the same outcome on every run.
    if (!a.tem("-t")) orcamento.segundos = std::numeric_limits<double>::infinity();
  }
  // A plan of at most that many times the fewest moves is enough.
  if (a.tem("-w")) orcamento.fator = le_decimal_entre(a.valor("-w"), "o fator", 1, 1e6);
  return orcamento;
}

// How the solve ended, on standard error, and the status it gives: 0 for a
// plan proven optimal or within the factor, status_orcamento otherwise.
int conclui(const tplano* p, const tresumo& r, double fator) {
  if (r.desfecho == tdesfecho::otimo) return 0;
  if (r.desfecho == tdesfecho::aproximado) {
    std::fprintf(stderr,
                 "tintaro_otimo: o plano de %d passos tem no máximo %g vezes os passos do "
                 "ótimo: limite inferior %d (%d <= %g x %d)\n",
                 p->passos, fator, r.limite, p->passos, fator, r.limite);
    return 0;
  }
  std::fprintf(stderr,
               "tintaro_otimo: o orçamento acabou: o plano de %d passos não está provado "
               "ótimo; limite inferior %d\n",
               p->passos, r.limite);
  return status_orcamento;
}

}  // namespace

int main(int argc, char** argv) {
  const tcomando comando{"tintaro_otimo",
                         "[-v] [-t <segundos>] [-m <megabytes>] [--estados <numero>] "
                         "[-j <linhas_de_execucao>] [-w <fator>] [<arquivo_do_tabuleiro>]",
                         "-v -t: -m: --estados: -j: -w:",
                         {"<arquivo_do_tabuleiro>"},
                         0};
  return executa("tintaro_otimo", 1, [&] {
    const tlinha a = le_linha(comando, argc, argv);
    if (responde(comando, a)) return 0;
    const bool verboso = a.tem("-v");
    torcamento orcamento = le_orcamento(a);
    tprogresso progresso("tintaro_otimo");  // cleared before a message on an error
    // The search's news, shown every 100 ms by a thread; before the first
    // (the four rules and the graph of a big board take seconds), the step.
    struct tnoticia {
      std::atomic<long long> expandidos{-1};
      std::atomic<int> limite{0};
    } noticia;
    if (progresso.ativo()) {
      orcamento.dados_aviso = &noticia;
      orcamento.aviso = [](void* dados, long long expandidos, int limite) {
        static_cast<tnoticia*>(dados)->limite = limite;
        static_cast<tnoticia*>(dados)->expandidos = expandidos;
      };
    }
    tpulso pulso(&progresso, [&noticia] {
      const long long expandidos = noticia.expandidos;
      if (expandidos < 0) return regras_por_extenso() + " e o grafo de regiões";
      return conta(expandidos, "estado", "estados") + ", limite inferior " +
             std::to_string(noticia.limite);
    });
    tmapa m{};
    le_mapa_do_arquivo(&m, a.operandos.empty() ? "-" : a.operandos[0]);
    tplano* p = aloca_plano(&m);
    totimo* o = aloca_otimo();
    tresumo r{};
    resolve_otimo(o, &m, &orcamento, p, &r);
    pulso.para();
    progresso.escreve([p] { mostra_plano(p); });
    std::fflush(stdout);
    if (verboso) {
      std::fprintf(stderr,
                   "tintaro_otimo: %d passos, limite inicial %d, %lld estados expandidos, "
                   "%.3f s, pico de memória %ld kB\n",
                   p->passos, r.limite_inicial, r.expandidos, r.segundos, pico_de_memoria());
    }
    return conclui(p, r, orcamento.fator);
  });
}
