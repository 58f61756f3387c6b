// comparacao: what one run of tintaro_compara is and what it gives: its
// command line, read and checked into the run's record; a board's results;
// their rows in CSV (the table's --csv, a part's rows, the file of
// --retoma) and the exact solver's plans (--planos); the header that tells
// one run's parts from another's; and the reading of rows back into
// results, for --junta and --retoma.
//
// A board's results hold the rules' moves and times, the bound, the exact
// solver's plan and each outside solver's run. Reading parts back holds
// every row as text, the run's results and a mark per row of the run;
// checking a row is linear in its fields.
#ifndef TINTARO_COMPARACAO_H
#define TINTARO_COMPARACAO_H

#include <cstdint>
#include <cstdio>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "bancada.h"
#include "mapa.h"
#include "otimo.h"
#include "programa.h"
#include "resolvedor.h"

namespace tintaro {

// The rules compared, all of the solver driver's.
constexpr int nregras = static_cast<int>(std::size(regras));

// What one board gives: each rule's moves and time, the bound, with --otimo
// the exact solver's plan, and each outside solver's run.
struct tresultado {
  int passos[nregras];
  long long micros[nregras];
  int limite;
  int otimo;
  bool provado;
  long long micros_otimo;
  std::vector<int> plano;  // with --otimo, the exact solver's
  std::vector<texecucao> programas;
};

// A board to solve and its number in the output: its seed, or its place in
// the file.
struct ttabuleiro {
  int numero;
  tmapa* m;
};

// What a run compares and on which boards: what its command line says,
// checked, and what its parts record of it.
struct tcomparacao {
  bool otimo = false;
  // The time per board of the exact solver and the outside solvers.
  static constexpr double segundos_padrao = 60;
  torcamento orcamento{segundos_padrao, 0};
  bool sem_prazo = false;  // --estados alone: the exact solver has no time limit
  std::vector<tprograma> programas;
  const char* arquivo = nullptr;  // the boards' file, or drawn boards
  tmapa modelo{};                 // drawn boards: their dimensions
  int ntab = 0;
  std::int64_t semente = 0;  // drawn boards: the first seed
  // The arguments that decide the rows, one per line of a part's header.
  std::vector<std::string> registro;
};

// The command line, read.
struct tpedido {
  bool csv = false, otimo = false, junta = false;
  const char* svg = nullptr;       // the chart's file
  const char* arquivo = nullptr;   // the boards' file
  const char* segundos = nullptr;  // the exact solver's and each program's time per board
  const char* fios = nullptr;      // -j: threads
  const char* parte = nullptr;
  const char* estados = nullptr;  // the exact solver's states per board
  const char* retoma = nullptr;   // the file of the rows solved, to go on from
  const char* planos = nullptr;   // the file of the exact solver's plans
  // --programa and --programa-arg, in order.
  std::vector<std::pair<bool, const char*>> programas;
  std::vector<const char*> operandos;
};

// The rows of one board of a run, by their places: the rules, the outside
// solvers, then the optimum.
struct tvagas {
  const tcomparacao& ex;
  std::size_t nprog() const { return ex.programas.size(); }
  std::size_t total() const { return nregras + nprog() + (ex.otimo ? 1 : 0); }
  // The place of the row named nome, or total() when the run has none.
  std::size_t de(const std::string& nome) const;
  // The name of the row at place vaga.
  const char* nome(std::size_t vaga) const;
};

// ------------------------------------------------------- command line

// tintaro_compara's options and operands.
extern const tcomando comando;

// What argv[1 .. argc) asks for; throws recusa_uso for operands that do not
// fit the options.
tpedido le_comando(const tlinha& a);
// The run that a command line asks for, checked; the boards' file is read
// later, by the run. Throws erro_comando or erro_mapa.
tcomparacao comparacao(const tpedido& a);
// The part that --parte asks for, checked against the rest of the run.
tparte parte_pedida(const tpedido& a, const tcomparacao& ex);
// The exact solver's memory, for each board and for all the boards solved
// at once: a quarter of the machine's memory.
long long memoria_da_comparacao();

// ---------------------------------------------------------------- rows

// The CSV header of the rows: one row per board and rule, then per outside
// solver; in a part, with --otimo, one more for the exact solver, whose time
// the table needs. With outside solvers, a last column says why a board
// failed.
std::string cabecalho_csv(const tcomparacao& ex);
// Board numero's rows on f, with the exact solver's when `parte`.
void escreve_linhas(std::FILE* f, const tcomparacao& ex, int numero, const tresultado& x,
                    bool parte);
// Board numero's line in the file of --planos: its number, the exact
// solver's moves, 1 when they are proven the fewest (0 otherwise), and its
// plan, its colours apart by spaces; written at once. Throws erro_comando
// when it cannot be written.
void escreve_plano(const tarquivo* f, int numero, const tresultado& x);
// The header of a part: its place in the run, then the run's record.
std::vector<std::string> cabecalho_da_parte(tparte parte, const tcomparacao& ex);

// ---------------------------------------------------------------- join

// The parts in their order in the run, each once: all of one run (the same
// number of parts and the same record), none twice, none missing. Throws
// erro_comando otherwise.
std::vector<const tparte_lida*> em_ordem(const std::vector<tparte_lida>& partes);
// The run, as part `base` records it. Throws erro_comando when its record is
// not that of a run.
tcomparacao comparacao_registrada(const tparte_lida& base);
// The board of the run that a row's first field numbers: its seed, or its
// place in the file from 1.
long long numero_do_tabuleiro(const tcomparacao& ex, std::size_t i);
// Reads row c of part p into res, visto marking the rows read. Throws
// erro_comando for a row that is not one of p's, or is there twice.
void le_linha_da_parte(const tvagas& vagas, const tparte_lida& p, const std::vector<std::string>& c,
                       std::vector<tresultado>& res, std::vector<unsigned char>& visto);
// Every board's rows from the parts, each row once and none missing (por_k:
// the parts in their order, as em_ordem gives them). Throws erro_comando
// otherwise.
std::vector<tresultado> le_resultados(const tcomparacao& ex, const std::vector<tparte_lida>& partes,
                                      const std::vector<const tparte_lida*>& por_k);

}  // namespace tintaro

#endif
