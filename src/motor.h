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
// - far-point rules: the distance of every region from the flooded region
//   and its count of parents (neighbours one step nearer). A move brings a
//   region one step nearer or leaves it, and it is worked out over the
//   regions that come nearer or over those that stay, whichever were fewer
//   at the last move: each move visits the least of the two sets and their
//   neighbours, what limits these rules on big boards. The far point comes
//   from lists of the regions by a distance they had, only the top list
//   gone through at a move.
// The far point lies at distance D from the flooded region; the frontier
// regions nearest to it lie at D - 1 from it, and they are exactly those from
// which a walk climbs one distance layer per step up to the far point. A
// move of a far-point rule walks down these layers from the far point, which
// costs the regions on shortest walks between the two. When only one colour
// borders the flooded region every rule plays it, and no region stays.
// h4 breaks a tie of distance and gain between regions of different colours
// by the order of the area scan: such a move walks the flooded cells in that
// scan's order, linear in the board, and only on those moves.
//
// Memory per cell, with the regions of a random board with 6 colours (two
// thirds of a region per cell): the graph's 4 and the engine's per-region
// state, about 30 in all for h2, 40 with the distances; h1 adds the cells of
// each region and a mark per cell (5). The board itself the engine reads,
// and the far-point rule's tie walk borrows its cells; it ends flooded with
// the last colour. Everything is taken at the start of a solve and reused by
// later solves; a move allocates nothing, and nothing is shared between
// engines, so each thread can have its own.
#ifndef TINTARO_MOTOR_H
#define TINTARO_MOTOR_H

#include <vector>

#include "grafo.h"
#include "mapa.h"

// The public interface of libtintaro: everything declared from here to the
// end of the header, exported from the shared library.
#pragma GCC visibility push(default)

struct tregra;

// ---------------------------------------------------------------- records

// A block of the region graph: a largest set of regions that no single
// region cuts, with its head, the region through which every walk from
// (0,0)'s region enters it. Each region but (0,0)'s is a member (not the
// head) of exactly one block. A block is open once its head is flooded;
// then the distances of its members are its own and kept here.
struct tbloco {
  int cabeca;        // the head region
  int desvio;        // what dist holds above the distance; -1 while closed
  int restantes;     // members not flooded
  int ficam;         // members that stayed at its last search; the others
                     // not flooded came nearer
  int nfronteira;    // members on the frontier
  int frente;        // first member on the frontier, through liga; flooded
                     // ones are dropped when the list is gone through
  int juntam;        // members that join at this move
  int cadeia;        // the first of them, through pais
  bool pais_certos;  // whether its members' pais are up to date
};

struct tmotor {
  tgrafo g;
  bool distante;  // the solve is of a far-point rule
  // Per region.
  std::vector<unsigned char> estado;  // outside, frontier or flooded
  std::vector<int> proxima;           // next frontier region of its colour; -1 ends
  std::vector<int> fila;              // queue of the searches
  // Per region, far-point rules. dist holds, for a member of an open block
  // not flooded, its distance plus the block's desvio; for a member of a
  // closed block, -1 - its distance from the block's head; for a flooded
  // region, -1.
  std::vector<int> dist;
  std::vector<int> pais;      // neighbours one step nearer, not flooded; on the
                              // frontier, free for h4's tie walk and the
                              // list of the regions that join
  std::vector<int> na_faixa;  // next region listed at the same distance
  std::vector<int> bloco;     // the block the region is a member of; -1 for (0,0)'s
  std::vector<int> alem;      // how much farther than the region the farthest
                              // region beyond it lies (the region itself, in
                              // the blocks it heads and theirs on)
  std::vector<int> liga;      // next frontier member of the same block
  std::vector<int> membros;   // the members of each block, block by block
  std::vector<int> alcance;   // h4: the order in which its walk reached the region
  // Per cell (h1).
  std::vector<unsigned char> casa_fronteira;
  // Per distance.
  std::vector<int> faixa;  // the first region listed at a distance, -1 none
  // Per block.
  std::vector<tbloco> blocos;
  std::vector<int> inicio_membros;  // members of b: membros[inicio_membros[b] ..
                                    //   inicio_membros[b + 1])
  std::vector<int> sujos;           // the blocks with members that join at this move
  // Per colour.
  std::vector<int> cabeca;           // first frontier region of the colour, -1 none
  std::vector<int> placar;           // h1: frontier cells; the others: gain
  std::vector<char> tocada;          // score changed in this move
  std::vector<int> tocadas;          // the colours so changed
  std::vector<int> arvore;           // best colour of each subtree of scores
  std::vector<int> cores_fronteira;  // the colours with frontier regions
  std::vector<int> lugar;            // the place of each in cores_fronteira
  int folhas;                        // leaves of the tree, a power of 2
  int topo_faixa;                    // no region is listed above it
  int cursor;                        // h4: the cell its walk is at, -1 not begun
  int proxima_ordem;                 // h4: the order of the walk's next reach
  int volta_ordem;                   // h4: the first reach of a region joined since
  int volta_registro;                //   the walk went on (INT_MAX none), and its cell
  int nvistas;                       // regions acha_candidatas went through
  int ncandidatas;                   // the frontier regions it found nearest the far point
};

// ------------------------------------------------------------- operations

// A new engine, which takes its memory at each solve.
tmotor* aloca_motor();
// Releases the engine and all it took.
void libera_motor(tmotor* e);
// p = the plan of rule r for board m, in the board's colour numbers; m ends
// of one colour. p has room for m's cells.
void resolve_motor(tmotor* e, tmapa* m, const tregra* r, tplano* p);

#pragma GCC visibility pop

#endif
