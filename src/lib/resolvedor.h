// resolvedor: the greedy solver driver, which plays the choice rules
// (regra.h) literally, and a lower bound on the optimal plan.
//
// The driver floods a board one move at a time: scan the frontier, let the
// rule choose a colour, play it, record it, until the scan finds nothing.
// A rule is defined once, by its record (tregra, in regra.h's table): its
// program, the driver's scan, whether the driver fills the two distance maps
// each move, the driver's choice (the definition of the rule), and what the
// engine needs to play it (tjogo). Everything a solve needs is taken by aloca_resolvedor;
// a move allocates nothing. A move costs one scan, one flood fill and, for
// the far-point rules, two distance maps: linear in the cells, so a solve
// costs cells x moves. The driver is the definition of the rules; the
// programs play them through the engine (motor.h), which gives the same
// plans at a cost that grows with the board, not with the board times the
// moves.
//
// What a choice may rely on: the board holds its colours (the scan has
// restored it) and has more than one; the list is the rule's scan of it, not
// empty, in position order; ncorfront[1..ncores] is 0; for the far-point
// rules dini holds the distances from (0,0), whose farthest cell is
// (dini->lmax, dini->cmax), and dmax the distances from that cell. It
// returns the colour of some entry's cell and changes neither the board nor
// the list.
#ifndef TINTARO_RESOLVEDOR_H
#define TINTARO_RESOLVEDOR_H

#include "mapa.h"
#include "regra.h"

// The public interface of libtintaro: everything declared from here to the
// end of the header, exported from the shared library.
#pragma GCC visibility push(default)

namespace tintaro {

// The working state of one solve, reusable for any board with no more
// cells and colours than the one it was made for, of any shape: the
// far-point rules take new distance maps for a board of another shape.
struct tresolvedor {
  const tregra* regra;
  tfronteira* f;   // the frontier of the current move
  tplano* p;       // the moves played
  tmapa* dini;     // far-point rules: distances from (0,0)
  tmapa* dmax;     // far-point rules: distances from the far point
  int* ncorfront;  // score of each colour 1..ncores
  int* distfront;  // per-colour far-point rule: least distance of each colour
  int casas;       // the cells f and p have room for
  int cores;       // the colours ncorfront and distfront have room for
};

// Takes everything a solve of m by r needs, the library's work area
// included; throws erro_mapa unless m is a board (confere_mapa). The caller
// owns the state and gives it back with libera_resolvedor.
tresolvedor* aloca_resolvedor(tmapa* m, const tregra* r);
// Releases all that aloca_resolvedor took but the work area.
void libera_resolvedor(tresolvedor* s);
// Solves m in place (it ends as one colour); the plan is left in s->p.
// Throws erro_mapa, before touching m, unless m is a board (confere_mapa)
// with no more cells and colours than s has room for.
void resolve(tresolvedor* s, tmapa* m);

// A lower bound on the moves of any plan that floods m. A cell at distance
// d from (0,0) joins the region at move d or later, by a move of its own
// colour; so for every d >= 1, if the cells at distance d or more hold n
// colours, a plan has at least d - 1 + n moves. d is a distance map of m's
// size and maior room for ncores + 1 integers, both overwritten. Throws
// erro_mapa unless m is a board (confere_mapa) and d has its shape.
int limite_inferior(tmapa* m, tmapa* d, int* maior);
// The bound from the greatest distance of each colour, maior[0..n): with
// them in descending order v1 >= v2 >= ..., the cells at distance vj or more
// hold at least j colours, so a plan has at least vj - 1 + j moves; returns
// the greatest of these (0 for none), after sorting maior. A colour whose
// greatest distance is 0 counts nothing. The distances are a board's (at
// most its cells): they are counted in an array of the greatest + 1.
int limite_das_distancias(int* maior, int n);
// The same bound from the colours counted by their greatest distance:
// conta[e], e = 1 .. fundo, the colours whose farthest cell or region lies
// at distance e. conta[e] becomes e - 1 + (the colours at distance e or
// more), the bound's term at e; returns the greatest term (0 when fundo is
// 0). limite_inferior, limite_das_distancias and every bound by the layers
// of the exact search (otimo.h) end here.
int limite_das_camadas(int* conta, int fundo);

}  // namespace tintaro

#pragma GCC visibility pop

#endif
