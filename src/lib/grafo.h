// grafo: the region graph of a board.
//
// A region is a largest edge-connected set of cells of one colour. The graph
// numbers the regions (in reading order of their first cells, or
// breadth-first from (0,0)), gives each region its colour, its size, its cells and its best
// cell, and lists each region's neighbouring regions once. Two neighbouring regions always differ
// in colour, so one colour change separates them.
//
// Colours are renumbered 0 .. ncores - 1 to those present on the board, in
// ascending order of the original number, so that per-colour storage grows
// with the colours used and "the smaller colour" keeps its meaning; original
// gives back the number a plan prints.
//
// Memory: 4 bytes per cell (the region of each cell), 4 more with the cells
// of each region; 16 per region (20 with the cells) and 4 per adjacency
// entry (twice the number of neighbouring pairs). While it is built, up to 4
// more per cell and per side between regions, in work areas that each step
// of monta_grafo takes and gives back (breadth-first numbering adds 4 per
// cell and 12 per region for its while). A header colour count above the
// cell count costs a sort instead of an array. Cost: monta_grafo makes three
// passes over the cells in reading order (a fourth for the cells of each
// region), with a union-find of provisional labels and no recursion. A graph
// rebuilt for a board that is no bigger (no more cells, regions or sides
// between regions) reallocates none of its arrays; the cells of each region
// are kept only while asked for, and every build takes its work areas anew.
#ifndef TINTARO_GRAFO_H
#define TINTARO_GRAFO_H

#include <vector>

#include "mapa.h"

// The public interface of libtintaro: everything declared from here to the
// end of the header, exported from the shared library.
#pragma GCC visibility push(default)

// ---------------------------------------------------------------- records

// How the regions are numbered.
enum class tordem {
  leitura,  // in reading order of their first cells: region 0 holds (0,0)
  largura,  // breadth-first from the region of (0,0): region 0 holds it,
            // and the regions at one distance from it come together
};

struct tgrafo {
  int nlinhas;
  int ncolunas;
  int nregioes;
  int ncores;                        // colours present on the board
  std::vector<int> original;         // [ncores] board colour of each renumbered colour
  std::vector<int> cor;              // [nregioes] renumbered colour of each region
  std::vector<int> melhor;           // [nregioes] best cell, as l * ncolunas + c: the
                                     // greatest l + c, then the smaller l
  std::vector<int> tamanho;          // [nregioes] cell count
  std::vector<int> inicio_casas;     // [nregioes + 1] cells of r: casas[inicio_casas[r] ..
  std::vector<int> casas;            //   inicio_casas[r + 1]), as l * ncolunas + c; filled
                                     //   only when asked for
  std::vector<int> regiao;           // [cells] region of each cell
  std::vector<int> inicio_vizinhos;  // [nregioes + 1] neighbours of r: vizinhos[
  std::vector<int> vizinhos;         //   inicio_vizinhos[r] .. inicio_vizinhos[r + 1])
};

// The most cells a graph takes: its neighbour lists hold up to 4 entries per
// cell, counted in 32 bits.
constexpr int casas_maximas = 0x7fffffff / 4;

// ------------------------------------------------------------- operations

// Builds g from board m, which holds colours 1 .. ncores (as the reader
// leaves it), numbering the regions in the given order; the cells of each
// region only with com_casas. m is only read. Throws erro_mapa for a board
// of more than casas_maximas cells.
void monta_grafo(tgrafo* g, tmapa* m, bool com_casas, tordem ordem);

#pragma GCC visibility pop

#endif
