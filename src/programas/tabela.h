// tabela: tintaro_compara's totals and what it prints of them: per rule,
// outside solver and the exact solver, the mean, least and greatest move
// count, the boards on which it used the fewest moves and its summed time,
// beside the mean bound and optimum; an outside solver's failures by reason;
// and the box plot of the moves. Boards are added in the run's order, each
// in time linear in the rules and solvers. Memory: a few numbers per rule
// and solver, at most motivos_maximos reasons per outside solver, and, with
// the chart, 4 bytes per board and series.
#ifndef TINTARO_TABELA_H
#define TINTARO_TABELA_H

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "comparacao.h"
#include "desenho.h"
#include "programa.h"

namespace tintaro {

// One row's totals: a rule's, an outside solver's or the exact solver's.
struct ttotais {
  long long passos = 0;
  int menor = INT_MAX, maior = 0, melhores = 0;
  long long micros = 0;
  // Outside solvers: the boards they failed, and the bound and optimum of
  // those they solved, which their row is measured against.
  int falhas = 0;
  long long limites = 0, otimos = 0;
};

// Why an outside solver failed boards: each reason as the run gives it
// (the same text is the same kind), with its count and the first board that
// gave it, in the order first seen; beyond motivos_maximos kinds the rest
// are counted together, so that the memory does not grow with the boards.
struct tmotivos {
  static constexpr std::size_t motivos_maximos = 10;
  struct tmotivo {
    std::string texto;
    int vezes;
    long long primeiro;  // the board's number (its seed, or its place)
  };
  std::vector<tmotivo> tipos;
  int outros = 0;

  // One more failure for the reason texto, on board numero.
  void soma(const std::string& texto, long long numero);
};

// The rows and the chart: the totals of every rule, solver and the
// optimum, summed in board order.
class ttabela {
 public:
  // The totals of run ex, which outlives the table; the chart's series
  // kept only when com_grafico.
  ttabela(const tcomparacao& ex, bool com_grafico);
  // Adds board `numero`'s results.
  void soma(const tresultado& x, long long numero);
  // What the run compares on: "N tabuleiros de L x C com K cores", or of
  // its file.
  std::string descricao() const;
  // The box plot, on f.
  void escreve_grafico(std::FILE* f);
  // The table, on standard output.
  void escreve() const;
  // Under the table, each outside solver's failures by reason, the most
  // frequent first: "tres: 8 falhas" then "       8  saiu com o status 3
  // (a primeira na semente 1)".
  void escreve_motivos() const;

 private:
  static void soma_passos(ttotais* t, int passos, long long micros);

  const tcomparacao& ex_;
  ttotais tot_[nregras], tot_otimo_;
  std::vector<ttotais> progs_;
  std::vector<tmotivos> motivos_;
  long long soma_limites_ = 0, soma_otimos_ = 0;
  int nao_provados_ = 0;
  bool com_grafico_;
  std::vector<tserie> series_;
};

// Writes the chart on its file, when there is one, and then the table unless
// the run prints rows. Throws erro_comando when the chart cannot be written.
void conclui(ttabela* tabela, std::unique_ptr<tarquivo> grafico, bool linhas_csv);

}  // namespace tintaro

#endif
