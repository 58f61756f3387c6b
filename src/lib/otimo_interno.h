// otimo_interno: the exact solver's records and the operations its parts
// share; internal to the library, not installed. The solver is in parts,
// each a source of its own, and this header is their table of contents:
//   otimo.cpp            the solve (otimo.h's operations), the graph's bitsets, the rules' plan
//   otimo_orcamento.cpp  the budget: memory counted and drawn, the reserve, the deadline
//   otimo_limite.cpp     the bound (otimo_limite.h): layers, a child's bound, the excess
//   otimo_busca.cpp      the A* search: its table, a state's expansion, its children
//   otimo_fios.cpp       the search on threads: its levels, messages, a share's loop
//   otimo_feixe.cpp      the beam, when the exact search runs out or cannot run
// Memory: as otimo.h says; the records below hold it. Cost: the inline
// operations here are constant per word of a set.
#ifndef TINTARO_OTIMO_INTERNO_H
#define TINTARO_OTIMO_INTERNO_H

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <vector>

#include "grafo.h"
#include "motor.h"
#include "otimo.h"
#include "resolvedor.h"

namespace tintaro {
namespace exato {

// ---------------------------------------------------------------- records

using palavra = std::uint64_t;
using relogio = std::chrono::steady_clock;

// The exact search's widest bitset, in words, and its most colours.
constexpr int palavras_max = 16;
constexpr int cores_max = 64;
// The greedy rules that give the first plan: all of the table's.
constexpr int nregras = static_cast<int>(std::size(regras));

// The factor of a solve whose plans may be longer than the fewest moves,
// in millionths: 1 is milhao.
constexpr long long milhao = 1000000;

// The budget's factor in millionths, rounded down, from 1 to 10^6: the
// plans it allows are never longer than asked for.
inline long long em_milionesimos(double fator) {
  if (!(fator > 1)) return milhao;
  if (fator >= 1e6) return milhao * milhao;
  return static_cast<long long>(fator * 1e6 + 1e-3);
}

// Whether a plan of passos moves is within a factor (in millionths) of a
// proven lower bound: passos <= fator x limite, in integers. With the
// factor 1, whether the plan is proven optimal.
inline bool ao_alcance(long long fator, int passos, int limite) {
  return passos * milhao <= fator * limite;
}
// The most moves of a plan within a factor (in millionths) of limite.
inline int alvo(long long fator, int limite) {
  return static_cast<int>(std::min<long long>(fator * limite / milhao, 0x7fffffff));
}

// A stored state: the state it was reached from (-1 for the start), where
// its flooded set is, the low half of that set's hash, its moves, its
// bound and the colour of its last move.
// Moves and bounds fit in 16 bits: the exact search's graphs have at most
// 1024 regions, and a plan never needs more moves than regions. One word
// of colours serves two sets that are never wanted at once: the colours
// the last move brought to the frontier are read by the cut after a choice
// in the state's first expansion only, and the colours of the children it
// leaves for the next bound exist from then on.
// Only a state that was expanded, the start, one whose parent is in
// another share, or a copy of another share's state given to this one to
// expand keeps its flooded set: any other is its parent's set and
// the regions of its last move's colour next to it (see conjunto_de). Of
// the states stored, most are never expanded (tintaro_gera 24 24 6 21:
// 6.37 M stored, 1.80 M expanded), so a record of 32 bytes and a set for
// the expanded ones take less than a record of 24 and a set for each.
struct tno {
  int pai;              // the state it was reached from (see tbusca::id), -1 for the start
  int conjunto;         // its flooded set in tbusca::estados, -1 when made from its parent's
  std::uint32_t chave;  // the low half of the hash of its flooded set (see chave_do_conjunto)
  std::int16_t g;
  std::int16_t h;   // the best bound known of its flooded set
  std::int16_t hb;  // the bound by the layers alone
  std::int16_t f;   // the bound of the open state it is, or was last expanded as
  std::uint8_t cor;
  bool forcado;  // the last move was the only one tried
  bool exato;    // h is the whole bound, excess included
  bool adiou;    // it was expanded and left children for the next bound
  // With adiou, the colours of those children; before, the colours of which
  // the last move brought regions to the frontier.
  palavra cores;
};
static_assert(sizeof(tno) == 32);

inline tno novo_no(int pai, int g, int h, int hb, int f, int cor, bool forcado, bool exato,
                   palavra novas) {
  return {pai,
          -1,
          0,
          static_cast<std::int16_t>(g),
          static_cast<std::int16_t>(h),
          static_cast<std::int16_t>(hb),
          static_cast<std::int16_t>(f),
          static_cast<std::uint8_t>(cor),
          forcado,
          exato,
          false,
          novas};
}

// A child the beam has scored: its parent in the beam, its colour, its
// score (less is better), its flooded cells and the hash of its flooded set.
struct tcandidato {
  int pai;
  int cor;
  long long pontos;
  long long celulas;
  palavra chave;
};

// A growing array in blocks of 2^bits elements of passo T each, that never
// move: growth copies nothing and never holds an old block beside the new
// one, where a vector that grows by half holds 2.5 times its data at that
// moment. The blocks are kept for the next solve (of the same passo), and
// only those that this solve's elements reach count as its memory, so that
// what an earlier solve left changes nothing of what a budget allows.
template <class T, int bits>
struct tblocos {
  std::vector<std::unique_ptr<T[]>> blocos;
  std::size_t passo = 1;  // T per element
  std::size_t n = 0;      // elements in use

  T* em(std::size_t x) const {
    return blocos[x >> bits].get() + (x & ((std::size_t{1} << bits) - 1)) * passo;
  }
  std::size_t size() const { return n; }
  bool cheio() const { return n == blocos.size() << bits; }
  long long bytes_do_bloco() const {
    return static_cast<long long>(passo << bits) * static_cast<long long>(sizeof(T));
  }
  // The blocks this solve's elements take.
  long long bytes() const {
    return static_cast<long long>((n + (std::size_t{1} << bits) - 1) >> bits) * bytes_do_bloco();
  }
  // The blocks held, those kept from earlier solves included.
  long long bytes_retidos() const {
    return static_cast<long long>(blocos.size()) * bytes_do_bloco();
  }
  // Whether the next element takes a block more of this solve's.
  bool abre_bloco() const { return (n & ((std::size_t{1} << bits) - 1)) == 0; }
  // One block more, left as it comes (its pages are taken as they are written).
  void cresce() { blocos.emplace_back(new T[passo << bits]); }
  // The next element, in a block kept or one more.
  T* acrescenta() {
    if (cheio()) cresce();
    return em(n++);
  }
  // Empty, with elements of p T: blocks of another passo are given back.
  void limpa(std::size_t p) {
    if (p != passo) blocos.clear();
    passo = p;
    n = 0;
  }
};

// The stored states' records, 1024 to a block, as the first room the
// search took before blocks: a budget that fitted it still does.
struct tnos : tblocos<tno, 10> {
  tno& operator[](std::size_t x) const { return *em(x); }
};

// The open states by bucket, each bucket a stack of blocks of 62 from one
// pool: a bucket holds one block partly filled at most, and a block it
// empties goes back to the pool, so the lists take about what they hold.
// (A vector per bucket keeps each bucket's largest ever: 36 MB against the
// 4 MB held at once on the biggest board of b18c6.)
struct tabertos {
  static constexpr int lado = 64;  // ints per block: the next block, the count, 62 states
  tblocos<int, 6> pool;            // 64 blocks to a piece of the pool
  std::vector<int> topo;           // [bucket] the block on top, -1 if empty
  int livre = -1;                  // the first free block, chained through their first int

  bool vazio(int b) const { return topo[b] < 0; }
  // Whether a state put in bucket b takes a new piece of the pool.
  bool cresce_com(int b) const {
    return livre < 0 && pool.abre_bloco() && (topo[b] < 0 || pool.em(topo[b])[1] == lado - 2);
  }
  // Every bucket empty, for nb buckets; the pool's pieces kept for reuse.
  void limpa(int nb) {
    pool.passo = lado;
    pool.n = 0;
    topo.assign(nb, -1);
    livre = -1;
  }
  void poe(int b, int y) {
    int t = topo[b];
    if (t < 0 || pool.em(t)[1] == lado - 2) {
      if (livre < 0) {
        livre = static_cast<int>(pool.n);
        *pool.acrescenta() = -1;
      }
      const int novo = livre;
      int* e = pool.em(novo);
      livre = e[0];
      e[0] = t;
      e[1] = 0;
      topo[b] = t = novo;
    }
    int* e = pool.em(t);
    e[2 + e[1]++] = y;
  }
  // The state last put in bucket b, taken out; b is not empty.
  int tira(int b) {
    const int t = topo[b];
    int* e = pool.em(t);
    const int y = e[2 + --e[1]];
    if (e[1] == 0) {
      topo[b] = e[0];
      e[0] = livre;
      livre = t;
    }
    return y;
  }
};

// The beam's state: the entries of the level searched and of the next (per
// entry its flooded set then its frontier, its cells and its hash), the
// candidates scored, and every level's moves kept, to read a plan back.
struct tfeixe {
  std::vector<palavra> estados, novos;
  std::vector<long long> celulas, celulas_novas;
  std::vector<palavra> chaves, chaves_novas;
  std::vector<tcandidato> candidatos;
  std::vector<int> pais, cores;   // [level * width + entry]: parent entry and colour
  std::vector<int> inicio_nivel;  // where each level begins in pais and cores
  // An entry's frontier by colour: colour k's regions at
  // absorvidas[inicio_cor[k] .. inicio_cor[k + 1]), cursor filling them.
  std::vector<int> absorvidas, inicio_cor, cursor;
};

// The work areas of the bound of a flooded set (limite_fila): the marks,
// queue and distances of its breadth-first search over the regions ([nr]),
// the colours' greatest distances and those seen ([nk]), and the colours
// counted by their greatest distance ([nr + 1]).
struct tlimite {
  std::vector<int> marca, fila, dist, maior, vistas, conta;
  int marca_atual = 0;
  long long distancias = 0;  // the last bound's cells times their distance, summed
};

// The layers of distance of a state kept for its children (see
// camadas_do_estado): its id, its deepest layer, its camadas[0 .. fundo + 1]
// and mais_longe.
struct tcamadas {
  int id = -1;
  int fundo = 0;
  std::vector<palavra> camadas;
  std::vector<int> longe;
  std::size_t contadas = 0;  // the words of camadas counted in this solve's memory
};

// The excesses known of flooded sets, one store that every share of a
// search reads and writes (see prepara_memo): per slot a set, then a word of
// what is known of it: stamp (16 bits), version (24), levels, least and
// greatest excess (8 bits each). A share writes a slot alone, taking it by
// making the version odd and giving it back at the next even one; a share
// that reads the version odd, or changed once it has read the set, takes the
// slot for empty: a slot missed only costs the excess computed again.
struct texcessos {
  std::unique_ptr<std::atomic<palavra>[]> p;
  std::size_t lugares = 0;   // slots, a power of 2; 0 for none
  std::size_t palavras = 0;  // of p
  std::size_t passo = 0;     // words a slot
};

// One thread's share of the exact search: the states it owns (those that
// fall to it, see dono), their table and open states, its work areas, and the
// children other threads made for it; the first share holds the excesses
// known, which every share uses.
struct tbusca {
  totimo* s = nullptr;    // the solver, whose graph and bitsets are read only
  int eu = 0;             // this share's number
  long long contada = 0;  // its memory as last counted in totimo::tomada
  long long pico = 0;
  long long expandidos = 0;
  tblocos<palavra, 10> estados;  // the flooded sets states keep (see tno), frontiers made again
  int palavras = 0;              // words of a stored set: the graph's, W at most
  int bits = 0;                  // of a state's id that name its share (see id_de)
  tnos nos;
  std::vector<std::uint32_t> tabela;  // per slot: a tag of the hash, then state + 1 (0: empty)
  std::size_t lugares = 0;            // the slots of tabela in use (a power of 2), 0 before any
  int bits_lugar = 0;                 // log2 lugares: the bits of a slot's state + 1
  int nivel = 0;                      // buckets per bound
  tabertos aberto;                    // [f * nivel + g] states to expand, last first
  bool sem_lugar = false;             // a state was left out of them, for want of memory
  std::vector<int> topo;              // [f] greatest g of a bucket of f that may hold states
  std::vector<palavra> filhos;        // [nk * 3 * nw] a state's children: taken, flooded, frontier
  std::vector<palavra> chave_filho;   // [nk] their hashes
  std::vector<int> cor_filho;         // [nk] their colours
  std::vector<int> dono_filho;        // [nk] their shares
  // The bound's work areas (otimo_limite.h), where a new bound adds its own.
  std::vector<palavra> camadas;        // [(nr + 2) * nw] layers of a state
  std::vector<tcamadas> guardadas;     // [g] those of the last state made of g moves
  long long palavras_guardadas = 0;    // the words they hold room for
  std::vector<int> mais_longe, conta;  // [nk] farthest layer of each colour; [nr + 2] the terms
  std::vector<int> criticos;           // [nr + 2] depths where a state's bound is reached
  int ncriticos = 0, h_pai = 0;        // their count; the state's bound
  texcessos memo;                      // the excesses known, held by the first share alone
  texcessos* excessos = nullptr;       // the first share's, which this share uses
  // The box, which the other shares write, on cache lines of its own: the
  // fields this share reads at every expansion, on the same line, would be
  // taken from it at every message (-j 8 on a 22-second board: 6.2-6.8 s,
  // and about 4.3 s with the box apart).
  alignas(64) std::mutex trava;                // guards caixa and doacoes
  std::vector<palavra> caixa;                  // children sent here, as messages (see envia)
  std::vector<palavra> doacoes;                // open states of others given here to expand
  std::atomic<bool> correio{false};            // caixa may hold some
  std::atomic<unsigned> campainha{0};          // rung at every send here and level's end
  alignas(64) std::vector<palavra> recebidas;  // the messages being stored
  std::vector<palavra> doadas;                 // the states given being expanded, or being given
  std::vector<std::vector<palavra>> saida;     // [share] children for another share, not yet sent
};

}  // namespace exato

// A solver: the graph of the board being solved and its bitsets, the rules'
// plans, the budget of the solve, and the parts' state, kept for the next
// solve, which allocates only to grow.
struct totimo {
  tgrafo g;
  // Per greedy rule: its engine, its copy of the board and its plan (one
  // set serves every rule on a small board, played in turn).
  tmotor* motor[exato::nregras] = {};
  tmapa* copia[exato::nregras] = {};
  tplano* gulosa[exato::nregras] = {};
  int casas_gulosa[exato::nregras] = {};  // room of gulosa
  int nr = 0, nk = 0, nw = 0;
  std::vector<int> tamanho;             // [nr] cells of each region
  std::vector<exato::palavra> adj;      // [nr * nw] neighbours of each region
  std::vector<exato::palavra> mascara;  // [nk * nw] regions of each colour
  std::vector<exato::palavra> zobrist;  // [nr] hash key of each region
  // Distances between regions, for the exact search's child bound: row q at
  // [q * nr], filled when q is first taken by a move (all of them before a
  // search on threads, which only read them).
  std::vector<std::uint16_t> distancia;
  std::vector<char> distancia_pronta;  // [nr] row q is filled
  std::vector<int> melhor;             // the shortest plan found, board colours
  exato::relogio::time_point inicio, prazo;
  long long bytes = 0;  // budget
  // The bytes the shares of the exact search hold, drawn on by all of them
  // from bytes (see cabe).
  std::atomic<long long> tomada{0};
  // What this solve took of the budget's reserve, given back at its end.
  std::atomic<long long> reservada{0};
  std::atomic<bool> adiado{false};  // the reserve ran out before the budget
  long long pico = 0;
  long long expandidos = 0;
  bool esgotou = false;
  const torcamento* orcamento = nullptr;  // the solve's, with its progress hook
  long long fator = exato::milhao;        // the solve's factor, in millionths (see ao_alcance)
  int limite_atual = 0;                   // the lower bound proven so far
  // Exact search: one share per thread.
  exato::palavra selo = 0;  // stamp of this solve's excesses known (tables are cleared when made)
  std::vector<std::unique_ptr<exato::tbusca>> buscas;
  exato::tfeixe feixe;
  exato::tlimite limite;
};

namespace exato {

// How the shares of the exact search work together. Every state belongs to
// the share that the hash of its flooded set's regions of the zone falls to
// (see dono); a share expands its own states, and those another share
// gives it when it has none, and sends each child to its owner, which looks
// it up and stores it. The bound's levels are searched in order, all
// shares together: a level ends when every share is idle (nothing of that
// level left to expand, nothing in its box) and no child or state given is
// on its way, seen in one word that counts both.
struct tcoordena {
  int n = 1;                             // shares
  int bits = 0;                          // of a state's id that name its share
  int fmin = 0;                          // the level; changed only between levels
  bool fim = false;                      // likewise: the search is over
  std::atomic<int> teto{0};              // moves of the shortest plan known
  std::atomic<bool> esgotou{false};      // the budget ran out
  std::atomic<bool> sem_memoria{false};  // that budget was the memory's
  long long estados = -1;                // states the search may expand (-1: no limit)
  long long expansoes = 0;               // states one share may expand (0: no limit)
  std::atomic<bool> parou{false};        // a share reached that
  // Counted at every message sent, on a line of its own, apart from teto,
  // which every share reads at every child.
  alignas(64) std::atomic<long long> estado{0};  // idle shares << 32, plus children and
                                                 // states given on their way
  // The idle shares among the first 64, a bit each, on a line of its own:
  // read at every state taken out, written when a share stops or starts.
  alignas(64) std::atomic<palavra> ociosas{0};
  alignas(64) std::atomic<long long> vistos{0};  // states expanded by all shares, counted
                                                 // in thousands for the progress hook,
                                                 // when it is set
  std::mutex trava_plano;                        // guards the plan found and erro
  int plano_id = -1, plano_cor = -1;             // its last state and move
  std::exception_ptr erro;                       // the first failure of a share
  palavra zona[palavras_max] = {};               // the regions that name a state's share
};

// A state's id: its index in its share's arrays and its share.
inline int id_de(const tcoordena* c, int eu, int x) {
  return (x << c->bits) | eu;
}

// ------------------------------------------------------------ bitsets

inline bool tem(const palavra* s, int r) {
  return (s[r >> 6] >> (r & 63)) & 1;
}
inline void poe(palavra* s, int r) {
  s[r >> 6] |= palavra{1} << (r & 63);
}

template <class F>
inline void cada_bit(const palavra* s, int nw, F f) {
  for (int i = 0; i < nw; ++i) {
    for (palavra x = s[i]; x != 0; x &= x - 1) f(i * 64 + std::countr_zero(x));
  }
}

// viz |= the neighbours of every region of s: the rows of adj, W words
// each, of s's regions.
template <int W>
inline void junta_vizinhos(const palavra* adj, const palavra* s, palavra* viz) {
  cada_bit(s, W, [&](int r) {
    const palavra* a = adj + static_cast<std::size_t>(r) * W;
    for (int i = 0; i < W; ++i) viz[i] |= a[i];
  });
}

// The hash of a set of nw words: the table's slot and the share of a state,
// the slot of an excess known.
inline palavra chave_do_conjunto(const palavra* s, int nw) {
  palavra h = 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < nw; ++i) {
    h = (h ^ s[i]) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  h = (h ^ (h >> 29)) * 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 32);
}

// The share a state of flooded set f belongs to: the hash of f's regions
// of the zone, those of one colour (see poe_zona). A move of another colour
// leaves its child with its parent's share, which then makes the child's
// layers from the parent's (camadas_do_estado) and stores it with no
// message and no set of its own. A hash of the whole set sends 7 children
// in 8 elsewhere on 8 threads, whose layers are then made from the flooded
// set: 32 % of the time against 5 % on one thread (perf, tintaro_gera 24 24
// 6 2), and 21 % with a zone of an eighth of the regions taken by their hash
// keys. A colour's regions are flooded by its moves alone, so fewer
// children change share than with as many regions taken at random: on that
// board, 1.6 M states of a parent of another share had their layers made
// from their sets, against 5.7 M with the eighth. The shares are less even
// so (the busiest expanded 1.21 to 1.32 times the mean with one colour or
// another, against 1.10), which the states given to idle shares make up
// (see doa).
template <int W>
inline int dono(const tcoordena* c, const palavra* f) {
  if (c->n == 1) return 0;
  palavra z[W];
  for (int i = 0; i < W; ++i) z[i] = f[i] & c->zona[i];
  return static_cast<int>(((chave_do_conjunto(z, W) >> 32) & 0xffff) % static_cast<palavra>(c->n));
}

// The exact search's widths are templates: bitsets of 1 to 8 or 16 words.
template <class F>
int por_largura(int nw, F f) {
  switch (nw) {
    case 1:
      return f.template operator()<1>();
    case 2:
      return f.template operator()<2>();
    case 3:
      return f.template operator()<3>();
    case 4:
      return f.template operator()<4>();
    case 5:
      return f.template operator()<5>();
    case 6:
      return f.template operator()<6>();
    case 7:
      return f.template operator()<7>();
    case 8:
      return f.template operator()<8>();
    default:
      return f.template operator()<16>();
  }
}

// Every width of por_largura, for the parts' explicit instantiations of
// their templates: X(1) X(2) ... X(16).
#define TINTARO_LARGURAS(X) X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(16)

// A child in a message: flooded set, then four words: the id of the state
// it comes from and its moves and bound; its colour and whether it was
// forced; the colours it opened; the set's hash.
template <int W>
constexpr std::size_t mensagem = W + 4;

// ------------------------------------------ the budget (otimo_orcamento.cpp)

// The memory of one share of the exact search, of the beam, of all the
// search's (the beam and every share) for this solve, and what the solver
// holds, what earlier solves kept for reuse included.
long long memoria_da_busca(const tbusca* o);
long long memoria_do_feixe(const tfeixe* x);
long long memoria_busca(const totimo* o);
long long memoria_retida(const totimo* o);
// Whether bytes more (fewer, when negative) can be taken of the reserve of
// the solve's budget, if it has one: then they are.
bool reserva(totimo* s, long long bytes);
// Bytes taken of the reserve (given back, when negative) whatever is free.
void toma_da_reserva(totimo* s, long long bytes);
// Whether share o may take extra bytes more within the solve's budget;
// then they are counted as taken.
bool cabe(tbusca* o, long long extra);
// The solve's peak raised to what the search holds now.
void nota_pico(totimo* o);
// Whether the time or the states of the solve ran out (the progress hook
// called on the way).
bool passou_prazo(totimo* o);
// The moment `segundos` after the solve's start.
relogio::time_point prazo_em(const totimo* o, double segundos);

// ---------------------------------------------- the search (otimo_busca.cpp)

// Stores a child in its owner's share o at level fmin, unless o holds its
// flooded set with no more moves already; hash is the set's.
template <int W>
void guarda_filho(tbusca* o, tcoordena* c, const palavra* f1, palavra hash, int pai, int g1, int hb,
                  int cor, bool forcado, palavra novas, int fmin);
// Expands state x of share o at level fmin, taken from the bucket of gt
// moves, unless it is to wait for a greater bound or was met again.
template <int W>
void expande(tbusca* o, tcoordena* c, int x, int fmin, int gt);
// Writes into m (mensagem<W> words) open state x of share o, taken out of
// the bucket of gt moves at level fmin, for another share to expand; false
// when x is no longer open there.
template <int W>
bool para_doar(tbusca* o, int x, int fmin, int gt, palavra* m);
// The state of such a message made a record of share o, outside its table:
// its index, or -1 when the budget forbids it.
template <int W>
int hospeda(tbusca* o, tcoordena* c, const palavra* m);
// Share o holding no state of this solve (its blocks kept for reuse).
void esvazia(tbusca* o);
// The excesses known, held by the first share x, sized for a search on n
// shares as the budget allows.
void prepara_memo(tbusca* x, int n);
// Share o of n made ready for a search whose plans are shorter than teto.
template <int W>
void prepara_busca(tbusca* o, int n, int teto);

// ---------------------------------------- the search on threads (otimo_fios.cpp)

// A new stamp: the excesses known are empty.
void novo_selo(totimo* o);
// Sends share d the children o has for it, messages of tamanho words.
void envia(tbusca* o, tcoordena* c, int d, std::size_t tamanho);
// A* from region 0 below the incumbent s->melhor, on n threads: the proven
// lower bound (see otimo_fios.cpp).
template <int W>
int busca_exata(totimo* s, int n, int h0, int hb0, long long expansoes, long long estados,
                bool* parou, bool* sem_memoria);

// ----------------------------------------------------- the beam (otimo_feixe.cpp)

// Beams of width 1, 2, 4, ... below the incumbent until the time, the states
// or the memory run out or the plan meets limite.
void busca_feixe(totimo* o, int limite);
// Beams as busca_feixe's, before the exact search and for a plan within the
// solve's factor of limite: within a quarter of the time left, beside the
// exact search's memory, and while doubling the width shortens the plan.
void feixe_previo(totimo* o, int limite);

}  // namespace exato
}  // namespace tintaro

#endif
