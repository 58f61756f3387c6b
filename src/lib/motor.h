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
// - far-point rules: the blocks of the region graph (its largest sets that
//   no single region cuts, found once per solve by a depth-first search
//   with a stack of its own), and the distance from the flooded region of
//   every region in the open blocks, those whose head (the region through
//   which walks from (0,0) enter) is flooded, with its count of parents
//   (neighbours one step nearer). Inside an open block the nearest walks
//   from the flood stay in the block; beyond a region not flooded,
//   distances are its own plus fixed offsets, and the farthest region there
//   is found once. A move works only in the blocks where regions join: in
//   each, it brings a region one step nearer or leaves it, worked out over
//   the regions that come nearer or over those that stay, whichever were
//   fewer at the block's last move, and visits the least of the two sets
//   and their neighbours. On a board that no region cuts (random squares,
//   strips 8 or more cells wide) that is one block of nearly every region,
//   and what limits these rules on big boards. The far point comes from
//   lists of the open blocks' regions by a distance (plus the farthest
//   beyond them) they had, only the top list gone through at a move.
// The far point lies at distance D from the flooded region; every walk to it
// from the flood passes through the region of an open block it is reached
// by, and the frontier regions nearest to it are exactly those from which a
// walk climbs one distance layer per step up to that region. The rule walks
// down these layers, which costs the regions on shortest walks between the
// two, and keeps them: while the far point is reached through the same
// region, each move brings it one step nearer, and the frontier regions
// nearest it at a later move lie in the layers already walked, so the walk
// is made again only when that region changes (h6 on 16 x 60 000 cells
// with 6 colours: 37 walks in 37 062 choices, 77 294 regions in all; on
// 1000 x 1000, 706 in 1 269, 378 538 regions). When only one colour borders the flooded region
// every rule plays it, and no region stays.
// h4 breaks a tie of distance and gain between regions of different colours
// by the order of the area scan: the engine keeps the scan's walk over the
// flooded cells from move to move, goes on with it only as far as a tie
// needs, and takes it back, at the next tie, only to the first reach of a
// region that has joined since; so a solve walks each part of the flood
// again only where the flood has grown into what the walk had gone past.
//
// Memory per cell, with the regions of a random board with 6 colours (two
// thirds of a region and five thirds of a side between regions per cell):
// the graph's (grafo.h) and the engine's per-region state, about 34 in all
// for h2, 50 for the far-point rules, which add the distances, the blocks
// and the layers walked; h1 adds the cells of each region and a mark per cell (8). The
// graph's work areas are the engine's per-region arrays, lent to it while
// it is built. The board itself the engine reads, and h4's walk borrows
// its cells (the flooded ones for the walk, one of each frontier region
// reached for the order of the reach); it ends flooded with the last
// colour. Everything is taken at the start of a solve and reused by later
// solves: a move allocates nothing, and a solve of a board the engine has
// solved before by the same rule allocates nothing at all. Nothing is
// shared between engines, so each thread can have its own.
#ifndef TINTARO_MOTOR_H
#define TINTARO_MOTOR_H

#include "mapa.h"

// The public interface of libtintaro: everything declared from here to the
// end of the header, exported from the shared library.
#pragma GCC visibility push(default)

namespace tintaro {

struct tregra;

// ---------------------------------------------------------------- records

// The engine: its graph of the board and what it keeps of a solve, private
// to the library (motor_interno.h).
struct tmotor;

// ------------------------------------------------------------- operations

// A new engine, which takes its memory at each solve; the caller's, given
// back by libera_motor.
tmotor* aloca_motor();
// Releases the engine and all it took.
void libera_motor(tmotor* e);
// After every move of a solve, aviso(dados, moves played) is called (a
// solver's progress at a terminal); a null aviso, the default, calls
// nothing.
void poe_aviso_motor(tmotor* e, void (*aviso)(void* dados, int passos), void* dados);
// p = the plan of rule r for board m, in the board's colour numbers; m ends
// of one colour. p has room for m's cells. The rule's tjogo (regra.h) says
// how.
// Throws erro_mapa, before touching m, unless m is a board (confere_mapa).
void resolve_motor(tmotor* e, tmapa* m, const tregra* r, tplano* p);

}  // namespace tintaro

#pragma GCC visibility pop

#endif
