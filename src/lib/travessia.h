// travessia: what the board library's two sources share for their
// traversals: the cell count, the checks of a cell or board given by a
// caller, the traversals' work area and the flood's loop (enche), which the
// flood fill, the plain scan, the area scan's counts and area all run.
// Internal to the library; not installed.
//
// Memory: the work area, 8 bytes per cell of the largest board the calling
// thread has traversed (mapa.h). Cost: enche is linear in the cells it
// paints.
#ifndef TINTARO_TRAVESSIA_H
#define TINTARO_TRAVESSIA_H

#include <cstddef>

#include "mapa.h"

namespace tintaro::travessia {

// nlinhas * ncolunas, 0 for a record with no cells.
inline std::size_t casas(const tmapa* m) {
  if (m->nlinhas <= 0 || m->ncolunas <= 0) return 0;
  return static_cast<std::size_t>(m->nlinhas) * static_cast<std::size_t>(m->ncolunas);
}

// Whether (l,c) is a cell of m, for the asserts of the operations that take
// a cell from their caller.
inline bool no_mapa(const tmapa* m, int l, int c) {
  return l >= 0 && l < m->nlinhas && c >= 0 && c < m->ncolunas;
}

// Whether o has at least the rows and columns of m.
inline bool cobre(const tmapa* o, const tmapa* m) {
  return o->nlinhas >= m->nlinhas && o->ncolunas >= m->ncolunas;
}

// The calling thread's work area, two ints per cell of m at least, taken
// anew only for a board larger than any before (mapa.cpp, the last section).
int* trabalho(const tmapa* m);

// Paints (l,c) with cor, then every cell reachable from it through cells for
// which entra(l,c) holds; entra must fail on a painted cell. Pending cells
// go on pilha, a row and a column each. Returns the number of cells painted.
template <class Entra>
int enche(tmapa* m, int l, int c, int cor, int* pilha, Entra entra) {
  int** a = m->mapa;
  const int nl = m->nlinhas, nc = m->ncolunas;
  a[l][c] = cor;
  int pintadas = 1;
  std::size_t topo = 0;
  pilha[topo++] = l;
  pilha[topo++] = c;
  auto entra_em = [&](int vl, int vc) {
    if (entra(vl, vc)) {
      a[vl][vc] = cor;
      ++pintadas;
      pilha[topo++] = vl;
      pilha[topo++] = vc;
    }
  };
  while (topo > 0) {
    c = pilha[--topo];
    l = pilha[--topo];
    if (l + 1 < nl) entra_em(l + 1, c);
    if (c + 1 < nc) entra_em(l, c + 1);
    if (l > 0) entra_em(l - 1, c);
    if (c > 0) entra_em(l, c - 1);
  }
  return pintadas;
}

}  // namespace tintaro::travessia

#endif
