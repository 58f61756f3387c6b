// passeio: the area scan's walk, whose order decides h4's ties, written once
// for the scan (mapa.cpp) and for the engine's walk, which follows it from
// move to move (motor.cpp). Internal to the library; not installed.
//
// The walk goes depth-first from (0,0) over the flooded cells. A cell looks
// at its sides in the order 0 .. 3: below, right, above, left. A flooded
// neighbour not yet walked is entered and walked to its end; then the cell
// goes on with the side after the one it was entered by. A frontier region
// is reached at the first of its cells the walk meets, from the side the
// flooded cell looked at; later meetings add nothing. The regions are listed
// by the reading position of that first cell: a cell in an earlier row, or
// further left in the same row, makes the earlier entry.
#ifndef TINTARO_PASSEIO_H
#define TINTARO_PASSEIO_H

constexpr int lados = 4;
constexpr int passo_linha[lados] = {1, 0, -1, 0};
constexpr int passo_coluna[lados] = {0, 1, 0, -1};

// The side of a cell that looks back at its neighbour on side d.
constexpr int oposto(int d) {
  return (d + 2) % lados;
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

// Whether a region first reached at the cell numbered x is listed before one
// first reached at the cell numbered y.
inline bool alcance_antes(int x, int y) {
  return x < y;
}

#endif
