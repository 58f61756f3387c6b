// motor_interno: the engine's record (motor.h), for the engine itself, the
// rules' own functions, the tests and the benchmarks; not installed. What each array holds
// and for which regions is said beside it; where one array's memory serves
// another step of a solve, that step's record or function names it
// (tareas_blocos, candidatas, troca_com_a_montagem in motor.cpp), so that
// every name keeps one meaning without more memory.
#ifndef TINTARO_MOTOR_INTERNO_H
#define TINTARO_MOTOR_INTERNO_H

#include <climits>
#include <span>
#include <vector>

#include "grafo.h"
#include "motor.h"
#include "regra.h"

namespace tintaro {

// ---------------------------------------------------------------- records

// A block of the region graph: a largest set of regions that no single
// region cuts, with its head, the region through which every walk from
// (0,0)'s region enters it. Each region but (0,0)'s is a member (not the
// head) of exactly one block. A block is open once its head is flooded;
// then the distances of its members are its own and kept here.
struct tbloco_grafo {
  int cabeca;        // the head region
  int desvio;        // what dist holds above the distance; -1 while closed
  int membros;       // its regions but the head
  int restantes;     // members not flooded
  int ficam;         // members that stayed at its last search; the others
                     // not flooded came nearer
  int nfronteira;    // members on the frontier
  int juntam;        // members that join at this move
  int cadeia;        // the first of them, through tligacao::junta_depois
  bool pais_certos;  // whether its members' pais are up to date
};

// What a region of a far-point rule holds beside its distance, by where it
// is: each region is outside, then on the frontier, then joins, and each
// member is read only while the region is where it belongs.
union tligacao {
  int pais;          // outside: its neighbours one step nearer, not flooded
  int alcance;       // on the frontier: where h4's walk first reached it, as
                     // lados * cell + side, -1 not yet
  int junta_depois;  // joining at this move: the next region of its block
                     // that joins, -1 none
};

struct tmotor {
  tgrafo g;
  const tjogo* jogo;  // how the rule of the solve is played
  bool distante;      // the solve is of a far-point rule
  // Per region.
  std::vector<unsigned char> estado;  // outside, frontier or flooded
  std::vector<int> proxima_da_cor;    // next frontier region of its colour; -1 ends
  std::vector<int> fila;              // the queue of the distance searches, one
                                      // place more than the regions
  // Per region, far-point rules. dist holds, for a member of an open block
  // not flooded, its distance plus the block's desvio; for a member of a
  // closed block, -1 - its distance from the block's head; for a flooded
  // region, -1.
  std::vector<int> dist;
  std::vector<tligacao> ligacao;
  std::vector<int> na_faixa;  // next region listed at the same distance
  std::vector<int> bloco;     // the block the region is a member of; -1 for (0,0)'s
  std::vector<int> alem;      // how much farther than the region the farthest
                              // region beyond it lies (the region itself, in
                              // the blocks it heads and theirs on)
  std::vector<int> cone;      // the regions on shortest walks from the flood to
                              // the far point, layer by layer from it
  // Per cell (h1).
  std::vector<unsigned char> casa_fronteira;
  // Per distance.
  std::vector<int> faixa;   // the first region listed at a distance, -1 none
  std::vector<int> camada;  // where each layer of cone starts
  // Per block.
  std::vector<tbloco_grafo> blocos;
  std::vector<int> sujos;  // the blocks with members that join at this move
  // Per colour.
  std::vector<int> cabeca;           // first frontier region of the colour, -1 none
  std::vector<int> placar;           // its score, by the rule's tplacar_motor
  std::vector<char> tocada;          // score changed in this move
  std::vector<int> tocadas;          // the colours so changed
  std::vector<int> arvore;           // best colour of each subtree of scores
  std::vector<int> cores_fronteira;  // the colours with frontier regions
  std::vector<int> lugar;            // the place of each in cores_fronteira
  int folhas;                        // leaves of the tree, a power of 2
  int topo_faixa;                    // no region is listed above it
  int nfronteira;                    // far-point rules: frontier regions
  int cursor;                        // h4: the cell its walk is at, -1 not begun
  int proxima_ordem;                 // h4: the order of its walk's next reach
  int volta_ordem;                   // h4: the first reach of a region joined since
  int volta_registro;                //   the walk went on (INT_MAX none), and its cell
  int jogadas;                       // moves played in this solve
  int alvo_cone;                     // far-point rules: the region the layers of cone
  int topo_cone;                     //   go down from (-1 none), at what distance from
  int jogada_cone;                   //   the flood, after how many moves
  int ncandidatas;                   // the frontier regions found nearest the far point
  // Called after every move with the moves played, when set (a solver's
  // progress at a terminal); unset, it costs one test per move.
  void (*aviso)(void* dados, int passos) = nullptr;
  void* dados_aviso = nullptr;
};

// Where a region is (tmotor::estado).
enum testado : unsigned char { fora, fronteira_, inundada };

// The mark of a region in dist while a search of the far-point rules has it
// in its queue (motor.cpp, the distances): stored distances stay below it, a
// distance being less than the regions and desvio less than the moves.
constexpr int visto = 1 << 30;
static_assert(2 * static_cast<long long>(casas_maximas) < visto);

// volta_ordem while no region the walk of h4 has reached has joined.
constexpr int sem_volta = INT_MAX;

// ------------------------------------------------------------- operations

// The far point's tie-break, between cells x and y of graph g at the same
// distance: the greater row + column, then the smaller row (the order of
// tgrafo::melhor).
inline bool casa_alem(const tgrafo* g, int x, int y) {
  const int nc = g->ncolunas, lx = x / nc, ly = y / nc;
  const int sx = lx + (x - lx * nc), sy = ly + (y - ly * nc);
  return sx > sy || (sx == sy && lx < ly);
}
// Whether region a of g is a better far point than region b at the same
// distance: by the tie-break between their best cells.
inline bool ponto_melhor(const tgrafo* g, int a, int b) {
  return casa_alem(g, g->melhor[a], g->melhor[b]);
}

// The far point's nearest frontier regions, for the far-point choices
// (motor.cpp, and h4's tie-break in motor_empate.cpp): candidatas gives
// them while the rule chooses (the end of the queue, which no search uses
// then), acha_candidatas finds them, each marked with visto in dist, and
// solta_candidatas takes the marks off.
std::span<const int> candidatas(const tmotor* e);
void acha_candidatas(tmotor* e);
void solta_candidatas(tmotor* e);
// Among the colours of the candidates, the greatest score, then the
// smaller colour (h6's choice, and h4's before its ties).
int escolhe_cor_distante(tmotor* e);

// The engine's parts of the rules, for their records (tjogo, regra.h).

// Adds n to colour k's score, for a score's entra or junta.
void soma_placar(tmotor* e, int k, int n);

// Scores' parts (tplacar_motor). The gain: frontier region v scores its
// cells (h2, h4, h6).
void pontua_ganho(tmotor* e, int v);
// Frontier cells: the cells next to region r's, not flooded and not counted
// before, score one each for their colour (h1; needs the regions' cells).
void pontua_casas(tmotor* e, int r);
// A part that brings nothing.
void sem_parte(tmotor* e, int r);

// The engine's choices (tjogo::escolhe): each is called in a solve with more
// than one colour on the frontier, and returns the colour of the move in
// the graph's numbers (e->g.original gives the board's).
// The greatest score, the smaller colour on a tie (h1, h2).
int escolhe_motor_placar(tmotor* e, tmapa* m);
// The frontier region nearest the far point; then the greater score of its
// colour, then the area scan's order of reach, found by a walk over the
// flooded cells of m kept from move to move (h4; its tie-break is
// nota_juntas_alcancadas).
int escolhe_motor_regiao_distante(tmotor* e, tmapa* m);
// The colour whose nearest region is nearest the far point; then the
// greater score, then the smaller colour (h6).
int escolhe_motor_cor_distante(tmotor* e, tmapa* m);

// Tie-breaks (tjogo::antes_de_juntar), before colour k's regions join.
// h4's walk of the area scan's order: a region about to join that the walk
// has reached takes the walk back to its first reach at the next tie.
void nota_juntas_alcancadas(tmotor* e, tmapa* m, int k);
// A choice that keeps nothing from move to move.
void sem_desempate(tmotor* e, tmapa* m, int k);

}  // namespace tintaro

#endif
