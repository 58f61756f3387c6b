// otimo: plans with the fewest moves, proven, on the region graph, and the
// best plan a budget of time and memory allows when the proof is out of
// reach.
//
// A state of the search is the set of flooded regions, a bitset over the
// regions of the graph. A move takes every frontier region of its colour;
// neighbouring regions differ in colour, so that is all it takes. The search
// is A* with a bound that never exceeds the moves a state still needs. By
// the layers: for every distance d from the flooded set, d - 1 plus the
// colours of the regions at distance d or more. With the excess: after t
// moves the flooded set lies inside the ball of its first t layers, and a
// larger set never needs more moves, so for every t the moves are at least
// t + the colours outside the ball + the ball's excess, the moves beyond one
// per colour it still needs, counted four moves deep (a colour all of
// whose regions touch is played first; when none does, every move leaves
// some of its colour behind). The excess is looked at when a state is taken
// out, only as far as it can lift it one level above the search's, and what
// is known of each set is kept. Of equal bounds, the state with more moves
// is expanded first; a state whose bound drops by more than a move waits at
// the current level, and one reached again with fewer moves is opened again.
// The bound by the layers of a child is read from its parent's layers: a
// region's distance drops when it lies within one less of the regions the
// move takes, looked up in a table of distances between regions for the
// colours' deepest layers that decide whether the bound drops; a state's own
// layers are its parent's with the regions that come nearer moved up, when
// its parent's are still kept (those of the last state of each number of
// moves are), or by a breadth-first search. Moves that cannot help are
// cut: only colours of the frontier are tried; a colour whose remaining
// regions all touch the flooded set is played at once as the only move; a
// move that is not forced and brings no new region to the frontier is
// never needed; after a choice, a colour below it that it did not bring to
// the frontier is better played before it. A child whose bound is above
// its parent's is not stored when it is made: the parent is expanded again
// for those children when the search reaches that bound.
// The greedy rules' best plan is the first incumbent: a state whose bound
// reaches it is not kept, and when the search ends without a shorter plan,
// that plan is the optimum.
//
// Threads: on N threads each state belongs to one, by the hash of part of
// its flooded set, so that a child often stays with its parent; a thread
// expands its own states and sends each child to its owner, which looks it
// up and stores it. The levels of the bound are searched in order by all
// threads together, so the plan's length and the outcome do not depend on
// N (the plan itself may). A search starts on one thread and goes on all
// of them, from the start, once it has expanded 8192 states; one that
// runs out of memory on threads (they hold a little more than one) is made
// again on one thread, from the rules' plan, in the time left. On a big
// board the rules run on a thread each.
//
// Budget: the exact search runs on graphs of up to 1024 regions and 64
// colours, with all the time left after the rules and the whole memory
// budget, which its threads draw on together; when it runs out of memory
// (or the graph is larger) an anytime beam search, with widths 1, 2, 4, ...
// until the time is spent, keeps the shortest plan found, with the whole
// memory budget when a beam does not fit beside the states of the exact
// search, which are then given back. So a larger memory budget never gives
// a longer plan on the same board when the time does not end the search.
// A budget of states expanded (the beam counts the states it scores) is
// spent by one thread, the same on every run whatever the threads: the
// outcome and the plan depend only on the board and the budgets of memory
// and states when the time does not run out first. A plan whose length
// equals a proven lower bound is optimal whatever found it. The time
// counts from the start of the solve, the rules included.
//
// Within a factor: with a factor W above 1, a plan of at most W times the
// fewest moves is enough. The beam runs first, within a quarter of the time
// left and while doubling its width still shortens the plan, so that the
// exact search starts from a short plan; the search then ends at the first
// level B of its bound at which the plan's L moves are at most W x B. Every
// state whose bound is below B has been expanded then, so no plan is
// shorter than B, and L is within W of the fewest moves.
//
// Memory: the graph (see grafo.h); per region a few integers, and for the
// exact search two bitsets of adjacency and two of layers, and 2 bytes per
// pair of regions for their distance (2 MB at 1024 regions); per stored
// state a record of 32 bytes, 4 to 8 bytes in the table and about 4 in the
// open lists, and per expanded state its flooded set in the graph's words
// (a state not expanded is its parent's set and one move; the frontier is
// made again when a state is expanded), taken in blocks that never move; per
// thread the layers of one state per number of moves (1 MB at most); one
// store of excesses known that the threads share, of a bitset and a word a
// slot, 65 536 slots a thread (rounded up to a power of 2) and 262 144 at
// least, halved while 4 times their bytes exceed the memory budget, none
// when even 65 536 do (they spare time only: the bounds are the same
// without them); the beam twice its width in states. The states, the table, the open lists, the
// excesses, the kept layers and the beam are held within the memory budget;
// the graph and what is fixed by it (the bitsets and the distances, at most
// 2.2 MB, and each thread's work areas of a few sets) are not counted in it.
// What a solve takes stays for the next, which allocates only to grow; of
// it, only what the next solve uses counts in its budget. The parts of the
// solver, none of them installed, are listed in otimo_interno.h.
#ifndef TINTARO_OTIMO_H
#define TINTARO_OTIMO_H

#include <atomic>

#include "mapa.h"

// The public interface of libtintaro: everything declared from here to the
// end of the header, exported from the shared library.
#pragma GCC visibility push(default)

namespace tintaro {

struct totimo;

// ---------------------------------------------------------------- records

// Memory that solves running at once on several threads share (the boards
// of a comparison): each draws on it what its search takes, beside its own
// budget, and gives it all back at its end. Owned by the caller, who sets
// livre and keeps it for as long as the solves run.
struct treserva {
  std::atomic<long long> livre{0};  // bytes not taken
};

// What a solve may spend: seconds of wall time, bytes of the search's own
// memory (states, table, beams), and states expanded.
struct torcamento {
  double segundos;
  long long bytes;
  int fios = 1;            // threads the exact search may use, and the rules on a big board
  long long estados = -1;  // states the search may expand, exact and beam (-1: no limit)
  // Called now and then during a solve when set (a thousand states apart
  // at most, from any of its threads), with the states expanded and the
  // lower bound proven so far: the progress of a long solve.
  void (*aviso)(void* dados, long long expandidos, int limite) = nullptr;
  void* dados_aviso = nullptr;
  // When set, the memory shared with other solves: a solve that finds it
  // taken before its own budget runs out ends at once as adiado; a solve
  // with a reserve gives back all its search's memory at its end.
  treserva* reserva = nullptr;
  // A plan of at most fator times the fewest moves is enough (taken in
  // millionths, rounded down; below 1 or not a number, 1; above 10^6,
  // 10^6): the solve ends as soon as its plan is within fator of the proven
  // lower bound, as aproximado. 1: the fewest moves.
  double fator = 1;
};

// How a solve ended.
enum class tdesfecho {
  otimo,       // the plan has the fewest moves
  orcamento,   // the budget ran out first: the plan is the best found
  adiado,      // the shared memory ran out first: the plan is the rules'; solve it again
               // when more is free (alone, with the whole budget, it ends otherwise)
  aproximado,  // the plan has at most fator times the fewest moves: at most fator x limite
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

// A new solver; it takes its memory at the first solve. The caller's, given
// back by libera_otimo.
totimo* aloca_otimo();
// Releases the solver and all it took.
void libera_otimo(totimo* o);
// Each of the three below throws erro_mapa unless m is a board
// (confere_mapa).
// p = a plan for board m within budget b, in the board's colour numbers,
// never longer than the best greedy rule's; r says how it ended. m is only
// read. p has room for m's cells.
void resolve_otimo(totimo* o, tmapa* m, const torcamento* b, tplano* p, tresumo* r);
// The lower bound the exact search takes for board m as given, in full:
// never above the fewest moves that flood it. m is only read.
int limite_otimo(totimo* o, tmapa* m);
// The bound by the layers of the board m after a move of colour cor, as the
// exact search reads a child's bound from its parent's layers: equal to the
// bound of limite_das_distancias on that board (see limite_inferior). -1 when
// the move takes no region, or m's graph is beyond the exact search. m is only
// read.
int limite_otimo_filho(totimo* o, tmapa* m, int cor);
// The machine's physical memory in bytes, or 4 GiB when it cannot be read;
// the exact solver's default budget is a quarter of it.
long long memoria_fisica();

}  // namespace tintaro

#pragma GCC visibility pop

#endif
