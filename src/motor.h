// motor: the four greedy rules played on the region graph of a board, with
// what each rule reads kept up to date as regions join the flooded region
// instead of rescanning the board. It prints, move for move, the plan of the
// solver driver (resolve, in resolvedor.h), which stays the definition of
// the rules.
//
// What is kept, per move and in total:
// - the frontier regions, in one list per colour: a move takes its colour's
//   list whole, and each region enters and leaves the frontier once;
// - the score of every colour (h1: frontier cells, each cell entering the
//   frontier once; the others: gain) in a tree that gives the best colour,
//   the smaller on a tie, in log(colours);
// - far-point rules: the distance of every region from the flooded region,
//   lowered from the regions that joined, and only when a move needs it (a
//   region's distance falls at most to 0, so this costs the sum of the
//   distances at most); the far point, from a heap of regions by distance
//   and best cell that is repaired at its top only.
// The far point lies at distance D from the flooded region; the frontier
// regions nearest to it lie at D - 1 from it, and they are exactly those from
// which a walk climbs one distance layer per step up to the far point. A
// move of a far-point rule walks down these layers from the far point, which
// costs the regions on shortest walks between the two. When only one colour
// borders the flooded region every rule plays it and nothing is computed.
// The far-point rule breaks a tie of distance and gain between regions of
// different colours by the order of the area scan; such a move paints the
// flooded region on the board and runs the library's scan: linear in the
// flooded region, and only on those moves.
//
// Memory: the region graph (8 bytes per cell and about 60 per region with
// the engine's state), 1 more byte per cell for h1, and the board itself,
// which the engine reads and leaves flooded with the last colour. Everything
// is taken at the start of a solve and reused by later solves of boards no
// larger; a move allocates nothing.
#ifndef TINTARO_MOTOR_H
#define TINTARO_MOTOR_H

#include <vector>

#include "grafo.h"
#include "mapa.h"

struct tregra;

// ---------------------------------------------------------------- records

struct tmotor {
  tgrafo g;
  // Per region.
  std::vector<unsigned char> estado;     // outside, frontier or flooded
  std::vector<int> proxima;              // next frontier region of its colour, or next
                                         // region that joined; -1 ends
  std::vector<int> dist;                 // distance from the flooded region, once measured
  std::vector<unsigned long long> heap;  // (distance, region) of the far-point heap
  std::vector<int> marca;                // last search that reached the region
  std::vector<int> fila;                 // queue of the searches
  // Per cell (h1).
  std::vector<unsigned char> casa_fronteira;
  // Per colour.
  std::vector<int> cabeca;   // first frontier region of the colour, -1 none
  std::vector<int> placar;   // h1: frontier cells; the others: gain
  std::vector<char> tocada;  // score changed in this move
  std::vector<int> tocadas;  // the colours so changed
  std::vector<int> arvore;   // best colour of each subtree of scores
  int folhas;                // leaves of the tree, a power of 2
  int ncores_fronteira;      // colours with frontier regions
  int pendentes;             // regions that joined since the distances were
                             // lowered, linked by proxima
  int busca;                 // the number of the last search
  int ncandidatas;           // the frontier regions it found nearest the far point
};

// ------------------------------------------------------------- operations

// A new engine, which takes its memory at each solve.
tmotor* aloca_motor();
// Releases the engine and all it took.
void libera_motor(tmotor* e);
// p = the plan of rule r for board m, in the board's colour numbers; m ends
// of one colour. p has room for m's cells.
void resolve_motor(tmotor* e, tmapa* m, const tregra* r, tplano* p);

#endif
