// grafo: the region graph of a board.
//
// A region is a largest edge-connected set of cells of one colour. The graph
// numbers the regions in reading order of their first cell, so region 0 is
// the flooded region of the board as it stands; it gives each region its
// colour, its cells and its best cell, and lists each region's neighbouring
// regions once. Two neighbouring regions always differ in colour, so one
// colour change separates them.
//
// Colours are renumbered 0 .. ncores - 1 to those present on the board, in
// ascending order of the original number, so that per-colour storage grows
// with the colours used and "the smaller colour" keeps its meaning; original
// gives back the number a plan prints.
//
// Memory: 8 bytes per cell (the region of each cell, the cells of each
// region), 16 per region and 4 per adjacency entry (twice the number of
// neighbouring pairs); a header colour count above the cell count costs a
// sort instead of an array. Cost: monta_grafo is linear in the cells, with
// no recursion; a graph reused for boards of no more cells reallocates
// nothing.
#ifndef TINTARO_GRAFO_H
#define TINTARO_GRAFO_H

#include <vector>

#include "mapa.h"

// ---------------------------------------------------------------- records

struct tgrafo {
  int nlinhas;
  int ncolunas;
  int nregioes;
  int ncores;                        // colours present on the board
  std::vector<int> original;         // [ncores] board colour of each renumbered colour
  std::vector<int> cor;              // [nregioes] renumbered colour of each region
  std::vector<int> melhor;           // [nregioes] best cell, as l * ncolunas + c: the
                                     // greatest l + c, then the smaller l
  std::vector<int> inicio_casas;     // [nregioes + 1] cells of r: casas[inicio_casas[r] ..
  std::vector<int> casas;            //   inicio_casas[r + 1]), as l * ncolunas + c
  std::vector<int> regiao;           // [cells] region of each cell
  std::vector<int> inicio_vizinhos;  // [nregioes + 1] neighbours of r: vizinhos[
  std::vector<int> vizinhos;         //   inicio_vizinhos[r] .. inicio_vizinhos[r + 1])
  std::vector<int> trabalho;         // work area of monta_grafo
};

// ------------------------------------------------------------- operations

// Builds g from board m, which holds colours 1 .. ncores (as the reader
// leaves it). m is only read.
void monta_grafo(tgrafo* g, tmapa* m);
// Cell count of region r.
inline int tamanho_regiao(const tgrafo* g, int r) {
  return g->inicio_casas[r + 1] - g->inicio_casas[r];
}

#endif
