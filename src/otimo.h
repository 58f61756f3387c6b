// otimo: plans with the fewest moves, proven, on the region graph, and the
// best plan a budget of time and memory allows when the proof is out of
// reach.
//
// A state of the search is the set of flooded regions, a bitset over the
// regions of the graph. A move takes every frontier region of its colour;
// neighbouring regions differ in colour, so that is all it takes. The search
// is A* with a bound that never exceeds the moves a state still needs: for
// every distance d from the flooded set, d - 1 plus the colours of the
// regions at distance d or more (such a region joins at move d or later, by
// a move of its own colour). Of equal bounds, the state with more moves is
// expanded first.
// The bound of a child is read from its parent's layers of distance: the
// regions whose distance drops are the shadow of the regions the move takes.
// The bound drops by at most one per move, so a state is expanded once, with
// its fewest moves; the shadow is followed only as deep as it decides
// whether it drops. The table slots of a state's children are fetched
// ahead of their look-ups. Moves that cannot help are cut: only colours of the
// frontier are tried, and a colour whose remaining regions all touch the
// flooded set is played at once as the only move (taking it now is never
// worse). States already reached with as few moves are not stored again.
// A child whose bound is above its parent's is not stored when it is made:
// the parent goes back to the open states at that bound, and when the
// search gets there it is expanded again for those children only (their
// bound is then known, the parent's), so children beyond the optimum take
// no memory.
// The greedy rules' best plan is the first incumbent: a state whose bound
// reaches it is not kept, and when the search ends without a shorter plan,
// that plan is the optimum.
//
// Budget: the exact search runs on graphs of up to 1024 regions and 64
// colours, with half the time budget and the memory budget; when it runs out
// (or the graph is larger) an anytime beam search, with widths 1, 2, 4, ...
// until the time is spent, keeps the shortest plan found. A plan whose length
// equals a proven lower bound is optimal whatever found it.
//
// Memory: the graph (see grafo.h), per region two bitsets of adjacency, two
// of layers (a state's and a child's shadow) and a few integers; per stored
// state two bitsets (flooded, frontier), 32 bytes and 8 in the table; the
// beam twice its width in states. What a solve takes stays for the next,
// which reallocates only to grow.
#ifndef TINTARO_OTIMO_H
#define TINTARO_OTIMO_H

#include "mapa.h"

// The public interface of libtintaro: everything declared from here to the
// end of the header, exported from the shared library.
#pragma GCC visibility push(default)

struct totimo;

// ---------------------------------------------------------------- records

// What a solve may spend: seconds of wall time and bytes of the search's
// own memory (states, table, beams).
struct torcamento {
  double segundos;
  long long bytes;
  int linhas = 1;  // threads the solve may use
};

// How a solve ended.
enum class tdesfecho {
  otimo,     // the plan has the fewest moves
  orcamento  // the budget ran out first: the plan is the best found
};

struct tresumo {
  tdesfecho desfecho;
  int limite_inicial;    // lower bound of the board as given
  int limite;            // best proven lower bound (the plan's length if optimal)
  int gulosa;            // moves of the best greedy rule
  long long expandidos;  // states expanded (the beam counts the states it scored)
  long long memoria;     // bytes the search held at its peak
  double segundos;       // wall time of the solve
};

// ------------------------------------------------------------- operations

// A new solver; it takes its memory at the first solve.
totimo* aloca_otimo();
// Releases the solver and all it took.
void libera_otimo(totimo* o);
// p = a plan for board m within budget b, in the board's colour numbers,
// never longer than the best greedy rule's; r says how it ended. m is only
// read. p has room for m's cells.
void resolve_otimo(totimo* o, tmapa* m, const torcamento* b, tplano* p, tresumo* r);
// The lower bound the exact search takes for board m as given, in full:
// never above the fewest moves that flood it. m is only read.
int limite_otimo(totimo* o, tmapa* m);

#pragma GCC visibility pop

#endif
