// mapa: the board library of the flood-fill puzzle.
//
// A board is a grid of colours 1..ncores; the flooded region is the
// same-coloured region of cell (0,0), and a move (pinta_mapa) recolours it.
// The library holds the board record and its text format, random boards,
// the plain and coloured displays, the flood fill, frontier lists and the
// scans that fill them, colour-change distance maps, plans and record pools.
//
// Memory per cell: a board 4 bytes; a frontier list 12; a plan 4; a distance
// map 4; the replay of a plan 4 for its result (and 8 per move), 8 while it
// runs, and 4 per colour of the header, or, for a header of more colours
// than cells, 4 per cell and 4 per colour present. The record pools take
// memory in the square of the cells. The traversals (flood fill, the plain
// and per-colour scans, the area scan's counts of frontier regions, area,
// distances) keep their pending cells in a work area that no record shows,
// since their operations have nowhere to pass one: 8 bytes per cell of the
// largest board the calling thread has traversed, held by that thread (a
// thread_local) from its first traversal, or reserva_trabalho, until it
// ends; no libera_ operation gives it back, and it is taken anew, the
// smaller one given back first, only for a larger board.
//
// Cost: the flood fill is linear in the region it paints, and the replay of
// a whole plan (calcula_entradas) in the cells plus the moves; a frontier
// scan is linear in the flooded region and its frontier, plus a sort of its
// entries and one sweep of the board; a distance map is a 0-1 breadth-first search,
// linear in the cells. No traversal recurses: the flood fill, the count of a
// region, the per-colour scan and the distances keep their pending cells in
// the work area, and the area scan its path in the board's own cells, so the
// largest board that fits in memory never exhausts the call stack.
//
// Neighbours are always taken in one order: below, right, above, left.
//
// Sources: fronteira.cpp holds the frontier lists and scans, mapa.cpp the
// rest; both follow this header's order.
//
// Names: the board's records, operations and pools keep their own global
// names; everything the library adds to them, here and in its other headers,
// is in namespace tintaro, so that it meets no other library's names.
//
// Errors: the readers (carrega_mapa, le_mapa), confere_dimensoes and
// confere_mapa reject input by throwing erro_mapa with a message that says
// what is wrong and where; aloca_pilhas throws erro_mapa for pools that
// cannot fit in memory. A board made in memory is checked by confere_mapa,
// which the replay and every operation of the other headers that takes a
// board call first. Anything that allocates may throw std::bad_alloc: the
// aloca_ operations, gera_mapa, the readers, simula_plano, calcula_entradas,
// comeca_inundacao and cores_da_borda (a replay's moves take no memory),
// reserva_trabalho, and a traversal (flood fill, scan, area, distances) on a
// board larger than any the work area has served. Nothing else throws, and
// the board's own operations trust their records: a board accepted by the
// reader or by confere_mapa can never make an operation index outside it.
//
// Ownership: a record made by an aloca_ operation belongs to its caller,
// who gives it back by the matching libera_ operation (libera_mapa,
// libera_fronteira, libera_plano), which releases the record itself too.
// A record of the caller's own filled by carrega_mapa, le_mapa or gera_mapa
// gets its rows from them, and gives them back by libera_linhas. The pools'
// records belong to the pools and are never released.
#ifndef TINTARO_MAPA_H
#define TINTARO_MAPA_H

#include <cstdio>
#include <stdexcept>
#include <vector>

// The public interface of libtintaro: everything declared from here to the
// end of the header, exported from the shared library.
#pragma GCC visibility push(default)

// ---------------------------------------------------------------- records

// A board, or a distance map when filled by the distance operations.
struct tmapa {
  int nlinhas;   // rows
  int ncolunas;  // columns
  int ncores;    // board: colour count; distance map: greatest distance + 1
  int lmax;      // distance map only: row of the farthest cell
  int cmax;      // distance map only: column of the farthest cell
  int** mapa;    // mapa[l][c], row 0 at the top, column 0 at the left
};

// A frontier entry: a cell and one value whose meaning the filler sets.
struct tpos {
  int l;
  int c;
  int v;
};

// A frontier list, with room for the cells of the board it was made for.
struct tfronteira {
  int tamanho;  // entries in use, pos[0..tamanho)
  tpos* pos;
};

// A plan: the colours played, in order, with room for one per cell.
struct tplano {
  int solucao;  // travels with the plan; no operation reads it
  int passos;   // moves recorded, cor[0..passos)
  int* cor;
};

namespace tintaro {
// The move at which each cell joined the flooded region in the replay of a
// plan: 0 for the starting region, k for the k-th move, nunca for a cell
// the plan never floods.
struct tentradas {
  static constexpr int nunca = -1;
  std::vector<int> passo;            // per cell, row by row
  std::vector<long long> inundadas;  // cells of the region after moves 0..passos
};

// A replay under way (comeca_inundacao, inunda_com), of a board that its
// caller keeps unchanged and passes to each operation: the flooded region
// grown one move at a time, each cell entering it once. The cells bordering
// the region wait in one list per colour (only the colours present have one
// when the header counts more colours than cells), and a move takes its
// colour's list and floods on from it through cells of that colour, with an
// explicit stack. 12 bytes per cell, and 4 per colour of the header or, for
// more colours than cells, 4 per cell and 4 per colour present.
struct tinundacao {
  static constexpr int espera = -2;  // passo of a cell waiting in a list
  std::vector<int> passo;            // per cell: the move it joined at, espera or nunca
  std::vector<int> cabeca;           // per list, its first cell; -1 for none
  std::vector<int> proximo;          // per cell, the next of its list; -1 for none
  std::vector<int> presentes;        // the colours that have a list, when not all do
  std::vector<int> pilha;            // cells joined whose neighbours are not yet seen
  long long inundadas = 0;           // cells of the region
  int cor = 0;                       // the region's colour
};

// A rejected input: what() says what is wrong and where, in the language of
// the programs' messages.
class erro_mapa : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Outcome of reading one number: erro is a failed read (errno says why),
// fim only the end of the input.
enum class tleitura { ok, fim, nao_numero, fora, erro };
}  // namespace tintaro

// Select-graphic-rendition sequence of each cell value 1..15 of the coloured
// display; index 0 resets the attributes.
extern const char* const cor_ansi[16];

// ------------------------------------------------------ board and format

// New record with mo's dimensions and colour count; cells not initialised.
// The caller's, rows and all, given back by libera_mapa.
tmapa* aloca_mapa(tmapa* mo);
// Releases a record made by aloca_mapa (a `new tmapa`): its rows and the
// record itself. Not for a record of the caller's own, in its frame or a
// member, filled by carrega_mapa, le_mapa or gera_mapa: libera_linhas gives
// back those rows.
void libera_mapa(tmapa* m);
namespace tintaro {
// Releases the rows that carrega_mapa, le_mapa or gera_mapa gave m, a record
// the caller owns and keeps; m->mapa is left null. Only for those rows.
void libera_linhas(tmapa* m);
}  // namespace tintaro
// Copies the cells of mo into md over md's extent; mo is at least as large.
void copia_mapa(tmapa* mo, tmapa* md);
// Every cell of m takes the value cor.
void inunda_mapa(tmapa* m, int cor);
// Seeds rand with semente (0: with the time) and fills m, whose dimensions
// and colour count are set, with new rows holding a random board. The
// programs seed by the play program's rule instead, in which 0 is an
// ordinary seed and a negative one means the time (semente_efetiva): both
// agree for seeds of 1 or more.
void gera_mapa(tmapa* m, int semente);
namespace tintaro {
// The play program's seeding rule: a seed of 0 or more as given, a negative
// one replaced by the time.
unsigned semente_efetiva(int semente);
// The colour of a cell drawn from the generator's number sorteio (0 or
// more): sorteio mod ncores + 1, the rule of every random board.
inline int cor_sorteada(int sorteio, int ncores) {
  return sorteio % ncores + 1;
}
// Draws every cell of m from rand as it stands: one draw per cell, row by
// row, each cor_sorteada. m has its rows and ncores >= 1.
void sorteia_mapa(tmapa* m);
}  // namespace tintaro
// Reads a board in the text format from standard input into m, with new
// rows; throws erro_mapa on anything that is not a board (see le_mapa).
void carrega_mapa(tmapa* m);
namespace tintaro {
// Reads a board from entrada, each number but the last cell as le_valor
// reads it, the last as le_numero (what follows it is not read); throws
// erro_mapa on an input that cannot be read, a missing or non-numeric value
// ("4x" before another value is one, named where it stands), a number
// outside 32 bits, rows or columns below 1, more than 2^31 - 1 cells,
// colours below 1, or a cell outside 1..ncores.
void le_mapa(tmapa* m, std::FILE* entrada);
// Reads one number from entrada as "%d" does (white space, a sign, decimal
// digits; the next character stays unread): ok with *v set, fim at the end
// of input, nao_numero on anything else, fora beyond 32 bits, erro when
// entrada cannot be read (say, a directory).
tleitura le_numero(std::FILE* entrada, int* v);
// le_numero for a value that white space or the end of input must follow:
// "4x" is nao_numero, not 4 and then an "x"; the white space stays unread.
tleitura le_valor(std::FILE* entrada, int* v);
// Throws erro_mapa, with the reader's messages, unless the dimensions and
// colour count make a board: rows, columns and colours at least 1 and at
// most 2^31 - 1 cells.
void confere_dimensoes(int nlinhas, int ncolunas, int ncores);
// Throws erro_mapa, with the reader's messages, unless m is a board the
// library can take: its dimensions and colour count as confere_dimensoes
// wants them, its rows present and every cell a colour from 1 to ncores.
// Linear in the cells. Every operation of the library's other headers that
// takes a board from its caller (solving, the region graph, the exact
// search, the replay, pictures) calls it before trusting the board; the
// board's own operations above and below trust their records.
void confere_mapa(const tmapa* m);
}  // namespace tintaro
// Writes m in the board text format (the plain display) to standard output:
// the header, then each row, each cell followed by a space, with two digits
// from 11 colours.
void mostra_mapa(tmapa* m);
namespace tintaro {
// Writes m as mostra_mapa does, to saida.
void escreve_mapa(const tmapa* m, std::FILE* saida);
}  // namespace tintaro
// Coloured display: two-digit cells from 10 colours; from 16, mostra_mapa.
void mostra_mapa_cor(tmapa* m);
namespace tintaro {
// Coloured display with two-digit cells from `duas_casas` colours; from 16
// colours, mostra_mapa. mostra_mapa_cor is this with duas_casas = 10.
void mostra_mapa_cor_limiar(tmapa* m, int duas_casas);
}  // namespace tintaro

// ------------------------------------------------------------ flood fill

// Floods the region of cell (0,0) with cor; nothing when cor is its colour.
void pinta_mapa(tmapa* m, int cor);
// Paints (l,c) and every cell reachable from it through cells holding
// fundo. With cor equal to fundo only (l,c) is painted.
void pinta(tmapa* m, int l, int c, int fundo, int cor);
// As pinta, entering a neighbour only if it holds fundo in m and ref at the
// same place of r, which is at least as large as m and never changes.
void pinta_ref(tmapa* m, int l, int c, int fundo, int cor, tmapa* r, int ref);

// ------------------------------------------------------ replay of a plan

namespace tintaro {
// Replays the plan cores[0..passos) on m (left unchanged) into e; throws
// erro_mapa unless m is a board (confere_mapa) and every colour is in
// 1..ncores, in time linear in the cells plus the moves, by the moves of a
// tinundacao.
void calcula_entradas(const tmapa* m, const int* cores, int passos, tentradas* e);

// Starts x on m, a board (the caller has checked it): the region of (0,0)
// joins as move 0.
void comeca_inundacao(tinundacao* x, const tmapa* m);
// Move k plays cor, a colour of m: the region takes it, and the cells of
// that colour bordering it join, with every cell reached from them through
// cells of the colour. Returns the cells that join: none for the region's
// own colour or one that borders it nowhere.
long long inunda_com(tinundacao* x, const tmapa* m, int cor, int k);
// The colours of the cells bordering the region, ascending.
std::vector<int> cores_da_borda(const tinundacao* x);
}  // namespace tintaro

// --------------------------------------------------------- frontier list

// New empty list with room for m's nlinhas * ncolunas entries; the
// caller's, given back by libera_fronteira.
tfronteira* aloca_fronteira(tmapa* m);
// Releases the entry array, then the record.
void libera_fronteira(tfronteira* f);
// Writes "(l,c):v " per entry on one line, then the count on its own line.
void mostra_fronteira(tfronteira* f);
// -1, 0 or 1: row-major order of (l1,c1) against (l2,c2).
int compara_pos(int l1, int c1, int l2, int c2);
// Inserts (l,c,v) in position order unless the position is listed.
void insere_fronteira(tfronteira* f, int l, int c, int v);
// Inserts (l,c,v) in value order unless the value is listed.
void insere_fronteira_cores(tfronteira* f, int l, int c, int v);

// -------------------------------------------------------- frontier scans
//
// Each wrapper empties f, scans the flooded region of m depth-first from
// (0,0) and restores m. An entry records the first of its cells reached in
// that order. A step called directly needs an empty list, leaves visited
// cells negated (frontier cells included) and is followed by limpa_mapa.

// Every frontier cell once, value 0, in position order.
void fronteira_mapa(tmapa* m, tfronteira* f);
// One entry per colour of the frontier, value the colour, in colour order.
void fronteira_mapa_cores(tmapa* m, tfronteira* f);
// One entry per frontier region, value its cell count, in position order.
void fronteira_area_mapa(tmapa* m, tfronteira* f);
// Turns every negative cell of m positive.
void limpa_mapa(tmapa* m);
// Step of fronteira_mapa: scans the region of colour fundo holding (l,c).
void fronteira(tmapa* m, int l, int c, int fundo, tfronteira* f);
// Step of fronteira_mapa_cores.
void fronteira_cores(tmapa* m, int l, int c, int fundo, tfronteira* f);
// Step of fronteira_area_mapa.
void fronteira_area(tmapa* m, int l, int c, int fundo, tfronteira* f);
// Negates the edge-connected cells of colour fundo > 0 that hold (l,c),
// (l,c) itself unconditionally, and returns their count.
int area(tmapa* m, int l, int c, int fundo);

// --------------------------------------------------------- distance maps
//
// d has m's dimensions. Distance: the least number of colour changes on a
// walk through edge-neighbours. Computed by 0-1 breadth-first search.

// Stores dist at (l,c), then lowers the cells of d along walks from it: a
// cell takes a walk's length only if that is below its value, and only a
// cell so lowered passes the walk on.
void distancia(tmapa* m, tmapa* d, int l, int c, int dist);
// d = the distances from (l,c); ncores = greatest + 1; (lmax,cmax) = the
// farthest cell: greatest distance, then greatest row + column, then the
// smaller row.
void distancia_mapa(tmapa* m, tmapa* d, int l, int c);
// d starts at nlinhas + ncolunas - i - j and is relaxed from (l,c);
// ncores = greatest value + 1.
void distancia_mapa2(tmapa* m, tmapa* d, int l, int c);
// d += o cell by cell (32-bit wrap-around); ncores = greatest sum + 1, >= 1.
void soma_mapa(tmapa* o, tmapa* d);

// ----------------------------------------------------------------- plans

// New empty plan with room for m's nlinhas * ncolunas colours; the
// caller's, given back by libera_plano.
tplano* aloca_plano(tmapa* m);
// Releases the colour array, then the record.
void libera_plano(tplano* p);
// Appends cor.
void insere_plano(tplano* p, int cor);
// Drops the last move; the plan holds at least one.
void remove_plano(tplano* p);
// pd takes po's solucao, passos and moves; pd has room for them.
void copia_plano(tplano* po, tplano* pd);
// Writes the move count on one line and the colours, each followed by a
// space, on the next.
void mostra_plano(tplano* p);
// Replays p on a copy of m, writing the board before and after each move.
void simula_plano(tmapa* m, tplano* p);

// ---------------------------------------------------------- record pools
//
// Stacks of k = nlinhas * ncolunas preallocated boards, lists and plans of
// one board; push hands out the record at the top index, pop takes back the
// one handed out last. No caller pushes a full pool or pops an empty one.

extern tmapa** MAPAS;
extern tfronteira** FRONTEIRAS;
extern tplano** PLANOS;
extern int topo_mapa;
extern int topo_fronteira;
extern int topo_plano;

// Fills the three pools for mo and sets the top indexes to 0; throws
// erro_mapa before allocating when they cannot fit in memory. The pools own
// their records, lent from a push to its pop, and never release them.
void aloca_pilhas(tmapa* mo);
tmapa* empilha_mapa();
// The board taken back keeps its cells.
void desempilha_mapa();
tfronteira* empilha_fronteira();
// The list taken back is emptied.
void desempilha_fronteira();
tplano* empilha_plano();
// The plan taken back loses its moves and its solucao.
void desempilha_plano();

// ----------------------------------------------------------- work area

namespace tintaro {
// Takes, once, the work area that the traversals (flood fill, the plain and
// per-colour scans, the area scan's counts, area, distances) need for
// boards of m's size, 8 bytes per cell, so that they never allocate
// afterwards; without it they take it themselves on first need. The work
// area is the calling thread's and lasts as long as the thread: threads
// that work on boards of their own (never one board together) do not meet
// in it.
void reserva_trabalho(tmapa* m);
}  // namespace tintaro

#pragma GCC visibility pop

#endif
