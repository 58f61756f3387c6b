// otimo_limite: the exact solver's lower bound, what the searches ask of it;
// internal to the library, not installed. Every bound the searches take of
// a flooded set comes through here, so a new bound plugs in here alone.
//   By the layers: for every distance d from the flooded set, d - 1 plus
//   the colours at distance d or more (limite_das_camadas, resolvedor.h).
//   A child's: read from its parent's layers, equal to the child's own.
//   With the excess: the moves beyond one per colour a ball of the first
//   layers still needs, four moves deep, each set's excess kept in a memo.
// Memory: per share the layers of one state ((regions + 2) x the width),
// the kept layers of one state per number of moves (1 MB at most); in the
// first share, the memo of excesses that all shares use (65 536 slots of a
// set and a word per share, 262 144 at least, when the budget allows); per
// solver the distances between regions (2 bytes a pair) and the work areas
// of a breadth-first search (a few integers per region).
// Cost: a state's layers, a breadth-first search over the regions' bitsets
// (or its parent's layers followed where the move casts its shadow); a
// child's bound, the regions of the colours' deepest layers against the
// rows of the move's regions; the excess, up to nk^4 moves per ball.
#ifndef TINTARO_OTIMO_LIMITE_H
#define TINTARO_OTIMO_LIMITE_H

#include "otimo_interno.h"

namespace tintaro {
namespace exato {

// ------------------------------------- by a breadth-first search (the beam)

// A new mark: every region of the search unmarked.
void nova_marca(totimo* o);
// The bound of a flooded set: the regions of bitset f (if given) and those
// marked are flooded or queued; the queue o->limite.fila[0 .. nfila) holds
// the frontier at distance 1.
int limite_fila(totimo* o, int nfila, const palavra* f);
// The bound by the layers at the start: region 0 flooded.
int limite_inicio(totimo* o);

// ------------------------------------------------- of a share's states

// The arrays of share o's layers sized for its graph.
void prepara_camadas(tbusca* o);
// Whether the layers of the parent of state no are kept: then the state's
// are made from them, and its frontier is the first of them.
inline bool camadas_do_pai(const tbusca* o, const tno& no) {
  return no.g > 0 && static_cast<int>(o->guardadas.size()) >= no.g &&
         o->guardadas[no.g - 1].id == no.pai;
}
// The layers of state id (record no, flooded f, frontier fr, which is read
// only when camadas_do_pai is false) made, and kept for its children;
// returns its deepest layer. Sets the state's bound by the layers, o->h_pai.
template <int W>
int camadas_do_estado(tbusca* o, int id, const tno& no, const palavra* f, const palavra* fr);
// The bound by the layers of the child that plays colour k (frontier regions
// a) on the state whose layers were made last: exactly the child's own.
template <int W>
int limite_filho(tbusca* o, int k, const palavra* a);
// Row q of the distances between regions, made the first time.
template <int W>
const std::uint16_t* distancias_de(totimo* o, int q);
// A colour all of whose remaining regions touch the flooded set f
// (frontier fr), or -1: the one move worth playing.
template <int W>
int cor_forcada(const tbusca* o, const palavra* f, const palavra* fr);

// True when the state whose layers were made last (deepest layer fundo)
// needs at least alvo moves, the excess counted.
template <int W>
bool alcanca(tbusca* o, int fundo, int alvo);

// ------------------------------------------------------ of the start

// The whole bound of the start, region 0 flooded; *hb the bound by the
// layers alone.
template <int W>
int limite_pleno(tbusca* o, int* hb);
// The bound of the child that plays graph colour k from region 0 alone
// flooded; -1 if k is not on the frontier.
template <int W>
int limite_filho_do_inicio(tbusca* o, int k);

}  // namespace exato
}  // namespace tintaro

#endif
