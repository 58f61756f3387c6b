// bancada: what tintaro_compara needs beyond the library to compare any
// solver and to split a comparison across machines.
//
// An outside solver is any program that reads a board in the board format on
// standard input and prints a plan: it runs once per board, without a shell
// (its words are the command line as given), in a process group of its own
// so that a deadline stops whatever it started; its plan is checked by
// replaying it on the board (calcula_entradas, linear in the cells plus the
// moves). Each run costs a process, a copy of the board in memory, the
// plan's text and up to 4 KB of its standard error.
//
// A comparison split in parts writes, per part, its rows in CSV after a
// header of lines starting with "#" that record the run's arguments, so that
// the parts of one run can be told from those of another and joined.
#ifndef TINTARO_BANCADA_H
#define TINTARO_BANCADA_H

#include <cstdio>
#include <string>
#include <vector>

#include "mapa.h"
#include "programa.h"

namespace tintaro {

// ------------------------------------------------------ outside solvers

// A solver given on the command line: its name in the table and its words.
struct tprograma {
  std::string nome;
  std::vector<std::string> palavras;  // palavras[0] is looked up in PATH
};

// How one run of a solver on one board went.
struct texecucao {
  int passos = 0;        // the plan's moves, when it floods the board
  long long micros = 0;  // wall time from start to end
  std::string falha;     // why the board counts as failed; "" when it does not
};

// The solver of "NOME=COMANDO": COMANDO split on white space. Throws
// erro_comando when the name or the command is missing, or the name holds a
// comma, white space or a character outside printable ASCII.
tprograma le_programa(const char* texto);

// Runs p once on board m (only read), with the board on standard input, for
// at most `segundos` of wall time; x says how it went. A failure is a
// program that cannot be started, is still running at the deadline, ends by
// a signal or with a status other than 0, prints no plan in the plan format,
// or a plan whose count, colours or replay do not flood m; its reason ends
// with "; erro: " and the first line of the program's standard error, when
// it wrote one (of which the first 4 KB are kept, the rest read and
// dropped). Never throws for what the program does.
void roda_programa(const tprograma* p, const tmapa* m, double segundos, texecucao* x);
// Kills the process groups of the solvers that roda_programa runs now, on
// every thread; safe in a signal handler (termina_por_sinal), so that a
// comparison stopped leaves none running.
void termina_programas() noexcept;

// ------------------------------------------------------------ CSV fields

// The field as written in a CSV row: quoted, with its quotes doubled, when
// it holds a comma, a quote or a line break.
std::string campo_csv(const std::string& s);
// The fields of one CSV row (without its line break), as campo_csv writes
// them. Throws erro_comando for an unclosed quote.
std::vector<std::string> campos_csv(const std::string& linha);

// ------------------------------------------------------------------ parts

// Part k of n: the boards whose index modulo n is k.
struct tparte {
  int k = 0;
  int n = 1;
};

// "K/N", with 0 <= K < N. Throws erro_comando otherwise.
tparte le_parte(const char* texto);

// One part as read: its place in the run, its header, its rows.
struct tparte_lida {
  const char* nome;
  tparte parte;
  std::vector<std::string> registro;  // the header's lines after the first
  std::vector<std::string> linhas;    // the CSV rows, their header first
  std::vector<int> numeros;           // the line number of each row
};

// The part in file f, named nome in messages: a first line "# tintaro_compara
// <version>: parte K de N" (this version, 0 <= K < N < 2^31, nothing after
// it), the header's lines starting with "# ", then the rows, kept as text.
// Throws erro_comando after nome when f is not such a part or cannot be
// read.
tparte_lida le_parte_csv(std::FILE* f, const char* nome);
// The part in the file nome, opened by abre_entrada.
tparte_lida le_parte_csv(const char* nome);
// A whole number of a part's field, 0 to maximo: what the whole run could
// have written there. Throws erro_comando: "\"x\" não é um número de 0 ou
// mais", "\"x\" passa de <maximo>".
long long le_campo_inteiro(const std::string& texto, long long maximo);

// A 64-bit FNV-1a hash of n bytes, going on from h (start with fnv_inicio),
// to tell one boards' file from another in a part's header.
constexpr unsigned long long fnv_inicio = 14695981039346656037ull;
unsigned long long fnv1a(unsigned long long h, const void* p, std::size_t n);

}  // namespace tintaro

#endif
