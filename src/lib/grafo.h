// grafo: the region graph of a board.
//
// A region is a largest edge-connected set of cells of one colour. The graph
// numbers the regions (in reading order of their first cells, breadth-first
// from (0,0), or by square tiles of the board), gives each region its colour,
// its size, its cells and its best cell, and lists each region's neighbouring regions once. Two
// neighbouring regions always differ in colour, so one colour change separates them.
//
// Colours are renumbered 0 .. ncores - 1 to those present on the board, in
// ascending order of the original number, so that per-colour storage grows
// with the colours used and "the smaller colour" keeps its meaning; original
// gives back the number a plan prints.
//
// Memory, all of it kept by the graph from build to build: 4 bytes per
// cell (the region of each cell); 24 per region (16 in the graph's arrays,
// 8 in the work areas of the build, tmontagem); 8 of room per side between
// regions for the neighbour lists (made of every shared side, they then
// hold 8 per pair of neighbouring regions); for the colours, room for 4 per
// colour of the header or per region, whichever is fewer, and for 4 per
// colour of the header or per cell, whichever is fewer. The cells of each
// region add 4 per cell and 4 per region; numbered breadth-first, the build
// takes 12 more per region; by tiles, 8 more per region and room for 8 per
// tile of the most tiles a board of its cells can have (a 64th of the cells
// on a square, an 8th on a board one cell wide). A caller may lend the work
// areas memory of its own for a build, by swapping arrays in and out, as the
// engine does. Cost: monta_grafo makes three passes over the cells in
// reading order (breadth-first, two more, and a walk over the sides of the
// regions breadth-first; by tiles, one more and a sort of the tiles; the
// cells of each region, one more), labelling
// the cells by a union-find in their own region array, with no recursion.
// A build takes memory only where the board needs more room than every
// earlier build of the graph took, and gives none back: a graph rebuilt for
// a board no bigger (no more cells, regions, sides between regions or
// colours in its header), in the order of an earlier build or in reading
// order, with the cells of each region only if an earlier build had them,
// allocates nothing.
#ifndef TINTARO_GRAFO_H
#define TINTARO_GRAFO_H

#include <vector>

#include "mapa.h"

// The public interface of libtintaro: everything declared from here to the
// end of the header, exported from the shared library.
#pragma GCC visibility push(default)

namespace tintaro {

// ---------------------------------------------------------------- records

// How the regions are numbered.
enum class tordem {
  leitura,    // in reading order of their first cells: region 0 holds (0,0)
  largura,    // breadth-first from the region of (0,0): region 0 holds it,
              // and the regions at one distance from it come together
  ladrilhos,  // by the square tile of lado_ladrilho cells a side that holds
              // their first cells, the tiles along the Z-order curve (the
              // bits of a tile's row and column interleaved, the row's
              // above), and in reading order of their first cells inside a
              // tile: region 0 holds (0,0), and neighbouring regions mostly
              // lie near each other
};

// The side of the tiles of tordem::ladrilhos, in cells.
constexpr int lado_ladrilho = 8;

// The work areas of monta_grafo, each for one of its steps, kept by the
// graph so that a rebuild takes no memory; between builds a caller may swap
// in arrays of its own for them, and take them back after.
struct tmontagem {
  std::vector<int> soma;     // [nregioes] l + c of each region's best cell so far
  std::vector<int> novo;     // [nregioes] breadth-first or by tiles: the number
                             // of each region of the reading order
  std::vector<int> fila;     // [nregioes] breadth-first: the regions in the order
                             // they are numbered
  std::vector<int> copia;    // [nregioes] breadth-first or by tiles: an array of
                             // the regions in the new order, copied back
  std::vector<int> ordem_z;  // [tiles + 1] by tiles: the tiles along the curve,
                             // then where the numbers of each place's regions start
  std::vector<int> lugar_z;  // [tiles] by tiles: the place of each on the curve
  std::vector<int> visto;    // [nregioes] the last region whose neighbour list
                             // holds each
  std::vector<int> indice;   // [header colours + 1] the renumbered colour of
                             // each board colour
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
  std::vector<int> casas;            //   inicio_casas[r + 1]), as l * ncolunas + c; empty
                                     //   unless asked for (their room is kept)
  std::vector<int> regiao;           // [cells] region of each cell
  std::vector<int> inicio_vizinhos;  // [nregioes + 1] neighbours of r: vizinhos[
  std::vector<int> vizinhos;         //   inicio_vizinhos[r] .. inicio_vizinhos[r + 1])
  tmontagem montagem;                // what monta_grafo works in
};

// The most cells a graph takes: its neighbour lists hold up to 4 entries per
// cell, counted in 32 bits.
constexpr int casas_maximas = 0x7fffffff / 4;

// ------------------------------------------------------------- operations

// Builds g from board m, numbering the regions in the given order; the cells
// of each region only with com_casas. m is only read. Throws erro_mapa
// unless m is a board (confere_mapa) of at most casas_maximas cells.
void monta_grafo(tgrafo* g, tmapa* m, bool com_casas, tordem ordem);

}  // namespace tintaro

#pragma GCC visibility pop

#endif
