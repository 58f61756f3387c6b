// passeio: the area scan's walk, whose order decides h4's ties, written once
// as one walker over a borrowed board: the area scan runs it to its end
// (mapa.cpp); the engine's tie walk steps it from move to move, only as far
// as a tie needs, and takes it back (motor.cpp). The per-colour scan walks
// in the same order with a stack (mapa.cpp says why). Internal to the
// library; not installed.
//
// The order. The walk goes depth-first from its first cell over the cells
// its guide lets it enter (the flooded ones). A cell looks at its sides in
// the order 0 .. 3: below, right, above, left. A neighbour to enter is
// walked to its end before the next side is looked at; then the cell goes
// on with the side after it. A frontier region is reached at the first of
// its cells the walk meets, from the side the walked cell looked at; later
// meetings add nothing. The regions are listed by the reading position of
// that first cell: a cell in an earlier row, or further left in the same
// row, makes the earlier entry.
//
// Memory: none of its own. The record is a board pointer and a cell; the
// walk's path is kept in the walked cells of the board, each holding a
// mark (negative) with its way back and those of its nearest ancestors and
// the next side it looks at, so a walk of any length needs no stack and no
// work area. A walk that is stopped, gone on with and taken back keeps a
// mark in every walked cell; one run to its end, in one cell of niveis on
// its path, the others holding the guide's value for a walked cell.
//
// Cost: a walk looks at each walked cell's sides once, each in constant
// time, and reads a way back from the board at one cell of niveis as it
// goes back, so a walk to its end costs the walked cells; stepping again
// goes on from where it stopped. Taking back costs the cells undone, each
// looking at its sides again, and the path above them up to the first cell
// the walk had not gone back from.
//
// A guide (what the walk may enter and what it counts, not a solver's rule),
// given by the caller to the operations below, is a record with
//   tvista olha(int l, int c, int x, int d)  the neighbour (l, c), cell number
//       x, on side d of the cell walked: entra for a cell to walk, not yet
//       walked; alcance for a reach that counts towards anda_passeio's n;
//       nada for anything else (a reach the guide notes without counting
//       it, a cell walked, a cell met again);
//   static constexpr bool retoma  whether every walked cell keeps its mark,
//       so that the walk can stop at a reach, go on and be taken back;
//       without it the walk goes to its end and every cell it walked ends
//       holding the guide's int andada (negative), which most hold from the
//       start;
// and, for volta_passeio, esquece(l, c, x): a reach of cell (l, c) that
// may come after the point the walk goes back to is forgotten.
#ifndef TINTARO_PASSEIO_H
#define TINTARO_PASSEIO_H

#include "mapa.h"

namespace tintaro {

// ------------------------------------------------------------- the order

constexpr int lados = 4;
constexpr int passo_linha[lados] = {1, 0, -1, 0};
constexpr int passo_coluna[lados] = {0, 1, 0, -1};

// The side of a cell that looks back at its neighbour on side d.
constexpr int oposto(int d) {
  return (d + 2) & (lados - 1);
}

// (*vl, *vc) = the cell on side d of (l, c); false when that is off an
// nl x nc board.
inline bool ao_lado(int nl, int nc, int l, int c, int d, int* vl, int* vc) {
  *vl = l + passo_linha[d];
  *vc = c + passo_coluna[d];
  // A negative coordinate reads as a large unsigned one.
  return static_cast<unsigned>(*vl) < static_cast<unsigned>(nl) &&
         static_cast<unsigned>(*vc) < static_cast<unsigned>(nc);
}

// The side of (pl, pc) on which its neighbour (l, c) lies.
inline int lado_de_vizinho(int pl, int pc, int l, int c) {
  int d = 0;
  while (pl + passo_linha[d] != l || pc + passo_coluna[d] != c) ++d;
  return d;
}

// The number of cell (l, c) on a board of nc columns, its reading position:
// row by row, each row from the left.
inline int posicao(int l, int c, int nc) {
  return l * nc + c;
}

// How far the number of the cell on side d lies from a cell's number, on a
// board of nc columns.
constexpr int passo_posicao(int d, int nc) {
  return passo_linha[d] * nc + passo_coluna[d];
}

// Whether a region first reached at the cell numbered x is listed before one
// first reached at the cell numbered y.
inline bool alcance_antes(int x, int y) {
  return x < y;
}

// ------------------------------------------------------------ the walker

// A walk over a borrowed board: the cell it is at, whose mark, like the
// other walked cells', is in the board.
struct tpasseio {
  tmapa* m;
  int l;
  int c;
};

// What a guide says of a neighbour met by the walk.
enum class tvista { nada, entra, alcance };

// A walked cell's mark, always negative: the next side it looks at (lados:
// none left; feita: walked back from) and the ways back, each the side its
// parent lies on, of the cell and of its ancestors up to the nearest one
// whose mark holds niveis of them (2 bits each, the cell's own lowest),
// with their count (sem_pai for the first cell, which has none). So going
// back reads a mark only at every niveis-th cell of the path, and a walk
// that keeps no marks keeps only those.
constexpr int feita = lados + 1;
constexpr int niveis = 12;
constexpr int sem_pai = niveis + 1;
constexpr int marca_passeio(unsigned caminho, int conhecidos, int lado) {
  return static_cast<int>(
      ~(caminho << 7 | static_cast<unsigned>(conhecidos) << 3 | static_cast<unsigned>(lado)));
}
constexpr unsigned caminho_da_marca(int marca) {
  return ~static_cast<unsigned>(marca) >> 7;
}
constexpr int conhecidos_da_marca(int marca) {
  return static_cast<int>(~static_cast<unsigned>(marca) >> 3 & 15);
}
constexpr int volta_da_marca(int marca) {
  return static_cast<int>(caminho_da_marca(marca) & 3);
}
constexpr int lado_da_marca(int marca) {
  return static_cast<int>(~static_cast<unsigned>(marca) & 7);
}
// The mark with lado as its next side.
constexpr int com_lado(int marca, int lado) {
  return static_cast<int>((static_cast<unsigned>(marca) | 7) & ~static_cast<unsigned>(lado));
}

// Begins a walk of board m at (l, c), which the guide would enter.
inline void comeca_passeio(tpasseio* p, tmapa* m, int l, int c) {
  *p = tpasseio{m, l, c};
  m->mapa[l][c] = marca_passeio(0, sem_pai, 0);
}

// Goes on with the walk until n more reaches that count are made (none for
// n <= 0), or the walk ends; returns how many of the n were not made. A
// guide that keeps no marks has its walk go to the end.
template <class Guia>
[[gnu::always_inline]] inline int anda_passeio(tpasseio* p, int n, Guia& guia) {
  if (n <= 0) return n;
  constexpr bool retoma = Guia::retoma;
  int** a = p->m->mapa;
  const int nl = p->m->nlinhas, nc = p->m->ncolunas;
  int l = p->l, c = p->c, x = posicao(l, c, nc);
  // The cell's mark, kept here as the walk goes: with the per-colour scan's
  // guide, a read of each parent's mark on the way back made the walk 2.4
  // times slower than a stack of the path, and a store of every cell's mark
  // 1.5 times (bench_varreduras).
  unsigned caminho = caminho_da_marca(a[l][c]);
  int conhecidos = conhecidos_da_marca(a[l][c]);
  int vl = 0, vc = 0;
  tvista v = tvista::nada;
  const auto olha = [&](int lado) {
    if (!ao_lado(nl, nc, l, c, lado, &vl, &vc)) return tvista::nada;
    return guia.olha(vl, vc, x + passo_posicao(lado, nc), lado);
  };
  // Each side has code of its own, each a constant, and going back jumps
  // straight to the side the parent goes on with: a loop over the sides
  // made the per-colour scan 1.7 times slower, and a test of the next side
  // at every step made that walk 1.15 times slower.
  static_assert(lados == 4 && oposto(0) == 2 && oposto(1) == 3);
  // The way back, as the walk steps up to the parent: from the parent's
  // mark once none of it is known.
  const auto sobe = [&] {
    if (conhecidos == 1) {
      caminho = caminho_da_marca(a[l][c]);
      conhecidos = conhecidos_da_marca(a[l][c]);
    } else {
      caminho >>= 2;
      --conhecidos;
    }
  };
  // What the walk does with a cell to walk or a reach that counts, met on
  // side d: true when it has stepped down into it; false when the walk
  // goes on with the next side, or stops (n is 0).
  const auto segue = [&](int d, tvista vista) {
    if constexpr (retoma) a[l][c] = marca_passeio(caminho, conhecidos, d + 1);
    if (vista == tvista::alcance) {
      --n;
      return false;
    }
    l = vl;
    c = vc;
    x += passo_posicao(d, nc);
    const bool cheio = conhecidos >= niveis;
    caminho = (cheio ? 0 : caminho << 2) | static_cast<unsigned>(oposto(d));
    conhecidos = cheio ? 1 : conhecidos + 1;
    if constexpr (retoma) {
      a[l][c] = marca_passeio(caminho, conhecidos, 0);
    } else {
      a[l][c] = conhecidos == niveis ? marca_passeio(caminho, conhecidos, 0) : guia.andada;
    }
    return true;
  };
  switch (lado_da_marca(a[l][c])) {
    case 0:
      goto lado_0;
    case 1:
      goto lado_1;
    case 2:
      goto lado_2;
    case 3:
      goto lado_3;
    default:
      goto feita_;
  }
lado_0:
  if ((v = olha(0)) != tvista::nada && segue(0, v)) goto lado_0;
  if (n == 0) goto fim;
lado_1:
  if ((v = olha(1)) != tvista::nada && segue(1, v)) goto lado_0;
  if (n == 0) goto fim;
lado_2:
  if ((v = olha(2)) != tvista::nada && segue(2, v)) goto lado_0;
  if (n == 0) goto fim;
lado_3:
  if ((v = olha(3)) != tvista::nada && segue(3, v)) goto lado_0;
  if (n == 0) goto fim;
feita_:
  // Done with (l, c): back to its parent, which goes on with the side after
  // this cell.
  if constexpr (retoma) {
    a[l][c] = marca_passeio(caminho, conhecidos, feita);
    if (conhecidos == sem_pai) goto fim;
  } else {
    a[l][c] = guia.andada;
    if (conhecidos == sem_pai) goto fim;
  }
  // To the parent, each way back with steps of its own, constants, and on
  // to the side after this cell.
  switch (caminho & 3) {
    case 0:  // the cell was above its parent
      ++l, x += nc;
      sobe();
      goto lado_3;
    case 1:  // on its left: that was the last side
      ++c, ++x;
      sobe();
      goto feita_;
    case 2:  // below it
      --l, x -= nc;
      sobe();
      goto lado_1;
    default:  // on its right
      --c, --x;
      sobe();
      goto lado_2;
  }
fim:
  p->l = l;
  p->c = c;
  return n;
}

// Walks to the end.
template <class Guia>
void acaba_passeio(tpasseio* p, Guia& guia) {
  anda_passeio(p, 1 << 30, guia);
}

namespace passeio_detalhe {

// Whether the cell holding v, on side d of the cell it is beside, was
// entered from it by the walk.
constexpr bool filha(int v, int d) {
  return v < 0 && conhecidos_da_marca(v) != sem_pai && volta_da_marca(v) == oposto(d);
}

// Takes back the part of walk p below (l0, c0), that cell included: its
// cells get livre, the reaches from them are forgotten. Goes down and back
// through the ways back, without a stack.
template <class Esquece>
void desfaz_abaixo(const tpasseio* p, int l0, int c0, int livre, Esquece& esquece) {
  int** a = p->m->mapa;
  const int nl = p->m->nlinhas, nc = p->m->ncolunas;
  int l = l0, c = c0, vl = 0, vc = 0;
  for (;;) {
    bool desce = false;
    for (int d = 0; d < lados && !desce; ++d) {
      desce = ao_lado(nl, nc, l, c, d, &vl, &vc) && filha(a[vl][vc], d);
    }
    if (desce) {
      l = vl;
      c = vc;
      continue;
    }
    for (int d = 0; d < lados; ++d) {
      if (ao_lado(nl, nc, l, c, d, &vl, &vc)) esquece(vl, vc, posicao(vl, vc, nc));
    }
    const int volta = volta_da_marca(a[l][c]);
    a[l][c] = livre;
    if (l == l0 && c == c0) return;
    l += passo_linha[volta];
    c += passo_coluna[volta];
  }
}

}  // namespace passeio_detalhe

// Takes the walk back to just before the reach that cell (l, c) made on
// side d: the cell looks at that side next, the cells walked after it get
// livre (a value the guide enters) and esquece hears of every cell a reach
// after it may have been made of. Needs the marks kept, and no negative
// cell but the walk's next to the walked ones.
template <class Esquece>
void volta_passeio(tpasseio* p, int l, int c, int d, int livre, Esquece esquece) {
  int** a = p->m->mapa;
  const int nl = p->m->nlinhas, nc = p->m->ncolunas;
  int yl = l, yc = c, desde = d, zl = 0, zc = 0;
  for (;;) {
    for (int lado = desde + 1; lado < lados; ++lado) {
      if (!ao_lado(nl, nc, yl, yc, lado, &zl, &zc)) continue;
      if (passeio_detalhe::filha(a[zl][zc], lado)) {
        passeio_detalhe::desfaz_abaixo(p, zl, zc, livre, esquece);
      } else {
        esquece(zl, zc, posicao(zl, zc, nc));
      }
    }
    a[yl][yc] = com_lado(a[yl][yc], yl == l && yc == c ? d : desde + 1);
    if (conhecidos_da_marca(a[yl][yc]) == sem_pai) break;
    const int volta = volta_da_marca(a[yl][yc]);
    const int al = yl + passo_linha[volta], ac = yc + passo_coluna[volta];
    const int para_y = oposto(volta);
    if (lado_da_marca(a[al][ac]) == para_y + 1) break;  // not gone back from
    yl = al;
    yc = ac;
    desde = para_y;
  }
  p->l = l;
  p->c = c;
}

}  // namespace tintaro

#endif
