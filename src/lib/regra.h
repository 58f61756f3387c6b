// regra: the greedy rules, each one record that the solver driver
// (resolvedor.h) and the engine (motor.h) both read, and the table of them.
// It sits below both: it names their states (tresolvedor, tmotor) only by
// declaration, and the table (regras.cpp) is where a rule's functions for
// each of them meet.
//
// A rule is its program's name, the driver's scan and choice (the
// definition of the rule), and how the engine plays it: what a colour
// scores, kept up to date as regions join; whether the choice reads the
// distances to the far point; the engine's choice; and what its tie-break
// keeps from move to move. The engine reads all of it through the record
// and asks no rule who it is. Costs nothing: the records are constants.
#ifndef TINTARO_REGRA_H
#define TINTARO_REGRA_H

#include "mapa.h"

// The public interface of libtintaro: everything declared from here to the
// end of the header, exported from the shared library.
#pragma GCC visibility push(default)

namespace tintaro {

struct tresolvedor;
struct tmotor;

// ---------------------------------------------------------------- records

// What a colour scores in the engine, for its choices: the score of a colour
// is the sum of its frontier regions' parts. The engine calls entra when
// region v comes to the frontier and junta once region r has joined, its
// neighbours on the frontier; each adds to the scores what it brings (the
// engine's soma_placar). The engine keeps each region's cells only for a
// score with casas.
struct tplacar_motor {
  bool casas;                       // the parts read each region's cells
  void (*entra)(tmotor* e, int v);  // v's part, as it comes to the frontier
  void (*junta)(tmotor* e, int r);  // what r's joining brings the others
};

// How the engine (motor.h) plays a rule: what a colour scores, the engine's
// choice when more than one colour borders the flooded region (with one,
// every rule plays it), and what its tie-break keeps. Whether it keeps the
// distances to the far point is the rule's distancias. Choices return the colour of the move in
// the engine's graph.
struct tjogo {
  tplacar_motor placar;
  int (*escolhe)(tmotor* e, tmapa* m);  // the colour of the move
  // Called before the regions of colour k join, at every move: what the
  // tie-break of the choice keeps of them from move to move.
  void (*antes_de_juntar)(tmotor* e, tmapa* m, int k);
};

// A choice rule: the one record that defines it, read by the driver, the
// engine and the programs.
struct tregra {
  const char* nome;                        // the program that plays it
  void (*varre)(tmapa* m, tfronteira* f);  // the driver's frontier scan
  // The choice reads the distances to the far point: the driver fills dini
  // and dmax before each choice, the engine keeps them move by move.
  bool distancias;
  int (*escolhe)(tresolvedor* s, tmapa* m);  // the driver's choice: the colour of the move
  tjogo motor;                               // the same rule, as the engine plays it
};

// ------------------------------------------------------------ the rules

// h1: most frontier cells; ties to the smaller colour.
extern const tregra regra_h1;
// h2: greatest gain (cells added); ties to the smaller colour.
extern const tregra regra_h2;
// h4: the frontier region nearest the far point; then greater gain of its
// colour, then the earlier list entry.
extern const tregra regra_h4;
// h6: the colour whose nearest region is nearest the far point; then
// greater gain, then the smaller colour.
extern const tregra regra_h6;
// All of them, in program order: std::size(regras) rules, each with its
// program's name.
inline constexpr const tregra* regras[] = {&regra_h1, &regra_h2, &regra_h4, &regra_h6};

}  // namespace tintaro

#pragma GCC visibility pop

#endif
