// tintaro_otimo: reads a board (a file, or standard input) and prints a plan with the
// fewest moves (see otimo.h), within a budget of time and memory. Status 0
// when the plan is proven optimal; 2 when the budget ran out first, with the
// best plan found on standard output and one line on standard error; 1 for
// a bad board or command line.
#include <sys/resource.h>

#include <cstdio>
#include <string>

#include "otimo.h"
#include "programa.h"

namespace {

constexpr int status_orcamento = 2;

// A decimal of 0 or more on the command line.
double le_nao_negativo(const char* texto, const char* nome) {
  const double v = le_decimal(texto, nome);
  if (v < 0) throw erro_comando(std::string(nome) + " é " + texto + "; deve ser 0 ou mais");
  return v;
}

}  // namespace

int main(int argc, char** argv) {
  const tcomando comando{"tintaro_otimo",
                         "[-v] [-t <segundos>] [-m <megabytes>] [-j <linhas_de_execucao>] "
                         "[<arquivo_do_tabuleiro>]",
                         "-v -t: -m: -j:",
                         {"<arquivo_do_tabuleiro>"},
                         0};
  return executa("tintaro_otimo", 1, [&] {
    const tlinha a = le_linha(comando, argc, argv);
    if (responde(comando, a)) return 0;
    const bool verboso = a.tem("-v");
    torcamento orcamento{60.0, memoria_fisica() / 4, le_linhas_de_execucao(a.valor("-j"))};
    if (a.tem("-t")) orcamento.segundos = le_nao_negativo(a.valor("-t"), "o tempo");
    if (a.tem("-m")) {
      const double mb = le_nao_negativo(a.valor("-m"), "a memória");
      if (mb > 1e12) throw erro_comando("a memória passa de 10^12 megabytes");
      orcamento.bytes = static_cast<long long>(mb * 1024 * 1024);
    }
    tprogresso progresso("tintaro_otimo");  // cleared before a message on an error
    if (progresso.ativo()) {
      orcamento.dados_aviso = &progresso;
      orcamento.aviso = [](void* dados, long long expandidos, int limite) {
        static_cast<tprogresso*>(dados)->mostra([expandidos, limite] {
          return conta(expandidos, "estado", "estados") + ", limite inferior " +
                 std::to_string(limite);
        });
      };
    }
    tmapa m{};
    le_mapa_do_arquivo(&m, a.operandos.empty() ? "-" : a.operandos[0]);
    tplano* p = aloca_plano(&m);
    totimo* o = aloca_otimo();
    tresumo r{};
    resolve_otimo(o, &m, &orcamento, p, &r);
    progresso.escreve([p] { mostra_plano(p); });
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
