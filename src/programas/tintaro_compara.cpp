// tintaro_compara: draws boards from consecutive seeds, as tintaro_gera
// draws them, or reads them from a file, solves each with the four rules
// through the engine, and prints per rule the mean, least and greatest move
// count, the boards on which it used the fewest moves, and its solving time,
// beside the mean of a lower bound on the optimum. --csv prints one line per
// board and rule; --svg F also writes a box plot of the moves per rule, of
// the bound and, with --otimo, of the optimum; --otimo adds the exact
// solver's plan of each board. --programa NOME=COMANDO adds an outside
// solver (see bancada.h), run once per board, beside the rules. --parte K/N
// solves only the boards whose index modulo N is K and writes their rows
// after a header that records the run; --junta joins such parts into the
// table that the whole run prints. Boards are solved on -j threads, in
// batches drawn or read in order, and every total is summed in board order,
// so only the times depend on the threads or the parts.
//
// This file reads the command line and strings the pieces together; the
// pieces are the workbench's (the bancada library): the run and its rows
// (comparacao.h), the boards and their solving on threads (lotes.h), the
// table (tabela.h), the files written as boards are solved (retomada.h),
// the outside solvers and the parts (bancada.h).

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bancada.h"
#include "comparacao.h"
#include "lotes.h"
#include "programa.h"
#include "retomada.h"
#include "tabela.h"

using namespace tintaro;

namespace {

// Where a run's boards go as they are solved: the files written at once
// (--retoma's rows, --planos' plans), the rows on standard output, and the
// table.
struct tsaidas {
  // The boards a stopped run solved, by their place in the run.
  std::vector<tresultado> feitos;
  std::vector<char> feito;
  std::unique_ptr<tretomada> retomada;
  std::unique_ptr<tarquivo> planos;  // the exact solver's plans
  bool csv = false, em_partes = false;
};

// Solves the boards of lotes on nfios threads, those a stopped run solved
// taken from its file, each board's rows and plan written as it is solved,
// each batch's rows printed and added to tabela in the run's order.
void resolve_lotes(tlotes* lotes, const tcomparacao& ex, int nfios, tsaidas* s, ttabela* tabela,
                   tandamento* andamento) {
  std::vector<ttrabalhador> trabalhadores(static_cast<std::size_t>(nfios));
  std::vector<tresultado> res;
  std::vector<char> pular;
  for (;;) {
    const std::vector<ttabuleiro>& lote = lotes->proximo();
    if (lote.empty()) break;
    res.assign(lote.size(), tresultado{});
    pular.assign(lote.size(), 0);
    for (std::size_t j = 0; s->retomada && j < lote.size(); ++j) {
      const std::size_t i = static_cast<std::size_t>(
          ex.arquivo != nullptr ? lote[j].numero - 1 : lote[j].numero - ex.semente);
      if (s->feito[i] == 0) continue;
      res[j] = s->feitos[i];
      pular[j] = 1;
      andamento->resolvido();
    }
    resolve_lote(trabalhadores, lote, ex, res, pular, andamento, [&](std::size_t j) {
      if (s->retomada) s->retomada->escreve(lote[j].numero, res[j]);
      if (s->planos) escreve_plano(s->planos.get(), lote[j].numero, res[j]);
    });
    if (s->csv) {
      andamento->progresso.escreve([&] {
        for (std::size_t j = 0; j < lote.size(); ++j) {
          escreve_linhas(stdout, ex, lote[j].numero, res[j], s->em_partes);
        }
      });
    }
    for (std::size_t j = 0; j < lote.size(); ++j) tabela->soma(res[j], lote[j].numero);
  }
}

int compara(const tpedido& a) {
  tcomparacao ex = comparacao(a);
  const int nfios = le_fios(a.fios);
  tsaidas s;
  s.em_partes = a.parte != nullptr;
  const tparte parte = s.em_partes ? parte_pedida(a, ex) : tparte{};
  ex.orcamento.bytes = memoria_da_comparacao();
  tlotes lotes(&ex, parte, s.em_partes || a.retoma != nullptr);
  if (a.retoma != nullptr) {
    s.feitos.resize(static_cast<std::size_t>(ex.ntab));
    s.feito.assign(s.feitos.size(), 0);
    s.retomada = std::make_unique<tretomada>(a.retoma, parte, ex, &s.feitos, &s.feito);
  }
  if (a.planos != nullptr) s.planos = abre_planos(a.planos, ex);

  s.csv = a.csv || s.em_partes;
  ttabela tabela(ex, a.svg != nullptr);
  // Cleared before the table, and before a message on an error.
  tandamento andamento(lotes.total());
  // The chart's file, opened before any output.
  std::unique_ptr<tarquivo> grafico;
  if (a.svg != nullptr) grafico = abre_saida(a.svg);
  if (s.em_partes) {
    for (const std::string& l : cabecalho_da_parte(parte, ex)) std::printf("%s\n", l.c_str());
  }
  if (s.csv) std::printf("%s\n", cabecalho_csv(ex).c_str());
  resolve_lotes(&lotes, ex, nfios, &s, &tabela, &andamento);
  andamento.para();
  conclui(&tabela, std::move(grafico), s.csv);
  return 0;
}

// Joins the parts named by a's operands: the same table (or chart, or rows)
// that the whole run gives.
int junta(const tpedido& a) {
  if (a.otimo || a.arquivo != nullptr || a.segundos != nullptr || a.fios != nullptr ||
      !a.programas.empty()) {
    throw erro_comando("--junta toma das partes os argumentos da execução; só --svg e --csv valem");
  }
  std::vector<tparte_lida> partes;
  for (const char* nome : a.operandos) partes.push_back(le_parte_csv(nome));
  const std::vector<const tparte_lida*> por_k = em_ordem(partes);
  const tcomparacao ex = comparacao_registrada(partes[0]);
  const std::vector<tresultado> res = le_resultados(ex, partes, por_k);

  std::unique_ptr<tarquivo> grafico;
  if (a.svg != nullptr) grafico = abre_saida(a.svg);
  ttabela tabela(ex, a.svg != nullptr);
  if (a.csv) std::printf("%s\n", cabecalho_csv(ex).c_str());
  for (std::size_t i = 0; i < res.size(); ++i) {
    const int numero = static_cast<int>(numero_do_tabuleiro(ex, i));
    if (a.csv) escreve_linhas(stdout, ex, numero, res[i], false);
    tabela.soma(res[i], numero);
  }
  conclui(&tabela, std::move(grafico), a.csv);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  termina_por_sinal(termina_programas);
  return executa("tintaro_compara", 1, [&] {
    const tlinha lida = le_linha(comando, argc, argv);
    if (responde(comando, lida)) return 0;
    const tpedido a = le_comando(lida);
    return a.junta ? junta(a) : compara(a);
  });
}
