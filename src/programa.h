// programa: what the suite's programs share at their edge: turning a
// rejected input into one line on standard error, the solvers' main, the
// command-line board of the play program, and its seeding rule.
#ifndef TINTARO_PROGRAMA_H
#define TINTARO_PROGRAMA_H

#include <cstdio>
#include <new>

#include "mapa.h"
#include "motor.h"
#include "resolvedor.h"

// Runs corpo and returns its status. A rejected input (erro_mapa), a lack of
// memory or a failed write of standard output instead gives the line
// "<programa>: <message>" on standard error and the status `falha`.
template <class Corpo>
int executa(const char* programa, int falha, Corpo corpo) {
  try {
    const int status = corpo();
    if (std::fflush(stdout) != 0) throw erro_mapa("não foi possível escrever a saída");
    return status;
  } catch (const erro_mapa& e) {
    std::fprintf(stderr, "%s: %s\n", programa, e.what());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: memória insuficiente\n", programa);
  }
  return falha;
}

// Main of a solver program: reads a board from standard input and prints the
// plan of rule r, played by the engine; status 0, or 1 with one line on standard error for a bad
// board.
int roda_resolvedor(const tregra* r);

// The board of the command line <linhas> <colunas> <cores>, read with atoi
// and checked as the reader checks a header; its rows are not allocated.
tmapa dimensoes(const char* linhas, const char* colunas, const char* cores);
// The play program's seeding rule: a seed of 0 or more as given, a negative
// one replaced by the time.
unsigned semente_efetiva(int semente);
// Seeds rand with semente_efetiva(semente).
void semeia(int semente);
// A new board of m's dimensions and colours drawn from the seed `semente`
// by the play program's rule: what tintaro_exemplo shows first.
tmapa* sorteia_exemplo(tmapa* m, int semente);

// For the programs whose command line is <numero_de_linhas>
// <numero_de_colunas> <numero_de_cores> [<semente_aleatoria>]: false, after
// writing the usage line on standard output, unless argc is 4 or 5.
bool uso_de_sorteio(int argc, char** argv);
// The board that such a command line asks for, drawn as tintaro_exemplo
// draws it (no seed: the time); throws erro_mapa if it makes no board.
tmapa* sorteia_argumentos(int argc, char** argv);

#endif
