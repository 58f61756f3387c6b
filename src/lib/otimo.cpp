// The exact search and the beam; sections follow otimo.h.
#include "otimo.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <barrier>
#include <bit>
#include <chrono>
#include <cstdint>
#include <exception>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "fios.h"
#include "grafo.h"
#include "motor.h"
#include "resolvedor.h"

namespace tintaro {

namespace {

using palavra = std::uint64_t;
using relogio = std::chrono::steady_clock;

// The exact search's widest bitset, in words, and its most colours.
constexpr int palavras_max = 16;
constexpr int cores_max = 64;
// The greedy rules that give the first plan: all of the table's.
constexpr int nregras = static_cast<int>(std::size(regras));

// A stored state: the state it was reached from (-1 for the start), its
// moves, its bound and the colour of its last move.
// Moves and bounds fit in 16 bits: the exact search's graphs have at most
// 1024 regions, and a plan never needs more moves than regions. One word
// of colours serves two sets that are never wanted at once: the colours
// the last move brought to the frontier are read by the cut after a choice
// in the state's first expansion only, and the colours of the children it
// leaves for the next bound exist from then on; so a record is 24 bytes.
struct tno {
  int pai;  // the state it was reached from (see tbusca::id), -1 for the start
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
static_assert(sizeof(tno) == 24);

tno novo_no(int pai, int g, int h, int hb, int f, int cor, bool forcado, bool exato,
            palavra novas) {
  return {pai,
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

}  // namespace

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
// queue and distances of its breadth-first search over the regions, and
// the colours' greatest distances.
struct tlimite {
  std::vector<int> marca, fila, dist, maior, vistas;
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

// One thread's share of the exact search: the states it owns (those whose
// hash falls to it), their table and open states, the excesses it knows,
// its work areas, and the children other threads made for it.
struct tbusca {
  totimo* s = nullptr;    // the solver, whose graph and bitsets are read only
  int eu = 0;             // this share's number
  long long contada = 0;  // its memory as last counted in totimo::tomada
  long long pico = 0;
  long long expandidos = 0;
  tblocos<palavra, 10> estados;  // per state: its flooded set (its frontier is made again)
  int palavras = 0;              // words of a stored set: the graph's, W at most
  tnos nos;
  std::vector<palavra> tabela;         // stamp (16 bits), hash tag (16), state + 1 (32)
  std::size_t lugares = 0;             // the slots of tabela in use (a power of 2), 0 before any
  int nivel = 0;                       // buckets per bound
  tabertos aberto;                     // [f * nivel + g] states to expand, last first
  bool sem_lugar = false;              // a state was left out of them, for want of memory
  std::vector<int> topo;               // [f] greatest g of a bucket of f that may hold states
  std::vector<palavra> camadas;        // [(nr + 2) * nw] layers of a state
  std::vector<tcamadas> guardadas;     // [g] those of the last state made of g moves
  long long palavras_guardadas = 0;    // the words they hold room for
  std::vector<int> mais_longe, conta;  // [nk] farthest layer of each colour; [nr + 2]
  std::vector<palavra> filhos;         // [nk * 3 * nw] a state's children: taken, flooded, frontier
  std::vector<palavra> chave_filho;    // [nk] their hashes
  std::vector<int> cor_filho;          // [nk] their colours
  std::vector<int> criticos;           // [nr + 2] depths where a state's bound is reached
  std::vector<palavra> memo;           // excesses known: per slot a set, then stamp (16 bits),
                                       // levels, least and greatest excess (8 bits each)
  int ncriticos = 0, h_pai = 0;        // their count; the state's bound
  // The box, which the other shares write, on cache lines of its own: the
  // fields this share reads at every expansion, on the same line, would be
  // taken from it at every message (-j 8 on a 22-second board: 6.2-6.8 s,
  // and about 4.3 s with the box apart).
  alignas(64) std::mutex trava;                // guards caixa
  std::vector<palavra> caixa;                  // children sent here, as messages (see envia)
  std::atomic<bool> correio{false};            // caixa may hold some
  alignas(64) std::vector<palavra> recebidas;  // the messages being stored
  std::vector<std::vector<palavra>> saida;     // [share] children for another share, not yet sent
};

struct totimo {
  tgrafo g;
  // Per greedy rule: its engine, its copy of the board and its plan (one
  // set serves every rule on a small board, played in turn).
  tmotor* motor[nregras] = {};
  tmapa* copia[nregras] = {};
  tplano* gulosa[nregras] = {};
  int casas_gulosa[nregras] = {};  // room of gulosa
  int nr = 0, nk = 0, nw = 0;
  std::vector<int> tamanho;      // [nr] cells of each region
  std::vector<palavra> adj;      // [nr * nw] neighbours of each region
  std::vector<palavra> mascara;  // [nk * nw] regions of each colour
  std::vector<palavra> zobrist;  // [nr] hash key of each region
  // Distances between regions, for the exact search's child bound: row q at
  // [q * nr], filled when q is first taken by a move (all of them before a
  // search on threads, which only read them).
  std::vector<std::uint16_t> distancia;
  std::vector<char> distancia_pronta;  // [nr] row q is filled
  std::vector<int> melhor;             // the shortest plan found, board colours
  relogio::time_point inicio, prazo;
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
  int limite_atual = 0;                   // the lower bound proven so far
  // Exact search: one share per thread.
  palavra selo = 0;  // stamp of this solve's table slots and excesses
  std::vector<std::unique_ptr<tbusca>> buscas;
  tfeixe feixe;
  tlimite limite;
};

namespace {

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

palavra espalha(const palavra* s, int nw) {
  palavra h = 0x9e3779b97f4a7c15ull;
  for (int i = 0; i < nw; ++i) {
    h = (h ^ s[i]) * 0xff51afd7ed558ccdull;
    h ^= h >> 32;
  }
  h = (h ^ (h >> 29)) * 0xc4ceb9fe1a85ec53ull;
  return h ^ (h >> 32);
}

// ------------------------------------------------------------- the graph

// The memory of one share of the exact search (its box, which the others
// fill, goes back and forth with what it receives, counted here).
long long memoria_da_busca(const tbusca* o) {
  long long b = o->estados.bytes() + o->nos.bytes() + o->aberto.pool.bytes() +
                static_cast<long long>(o->aberto.topo.capacity()) * 4 +
                static_cast<long long>(o->lugares + o->memo.capacity()) * 8 +
                static_cast<long long>(o->recebidas.capacity()) * 8 + o->palavras_guardadas * 8;
  for (const auto& a : o->saida) b += static_cast<long long>(a.capacity()) * 8;
  return b;
}

long long memoria_do_feixe(const tfeixe* x) {
  return static_cast<long long>(x->estados.capacity() + x->novos.capacity()) * 8 +
         static_cast<long long>(x->candidatos.capacity()) * sizeof(tcandidato) +
         static_cast<long long>(x->pais.capacity() + x->cores.capacity()) * 4;
}

long long memoria_busca(const totimo* o) {
  long long b = memoria_do_feixe(&o->feixe);
  for (const auto& x : o->buscas) b += memoria_da_busca(x.get());
  return b;
}

// What the solver holds, what earlier solves kept for reuse included.
long long memoria_retida(const totimo* o) {
  long long b = memoria_do_feixe(&o->feixe);
  for (const auto& x : o->buscas) {
    b += memoria_da_busca(x.get()) - x->estados.bytes() - x->nos.bytes() - x->aberto.pool.bytes() -
         static_cast<long long>(x->lugares) * 8 + x->estados.bytes_retidos() +
         x->nos.bytes_retidos() + x->aberto.pool.bytes_retidos() +
         static_cast<long long>(x->tabela.capacity()) * 8;
  }
  return b;
}

// Whether bytes more (or fewer, when negative) can be taken of the
// reserve of the solve's budget, if it has one: then they are.
bool reserva(totimo* s, long long bytes) {
  treserva* r = s->orcamento->reserva;
  if (r == nullptr || bytes == 0) return true;
  if (r->livre.fetch_sub(bytes) - bytes < 0 && bytes > 0) {
    r->livre += bytes;
    return false;
  }
  s->reservada += bytes;
  return true;
}

// Bytes taken of the reserve (given back, when negative) whatever is free
// there: memory the solve holds already.
void toma_da_reserva(totimo* s, long long bytes) {
  treserva* r = s->orcamento->reserva;
  if (r == nullptr || bytes == 0) return;
  r->livre -= bytes;
  s->reservada += bytes;
}

// Whether share o may take extra bytes more: what it holds, counted again,
// and the extra, within the solve's budget, which every share draws on; the
// extra is then counted as taken. One budget for all the shares, so that
// the one-thread start of a search on threads has all of it.
bool cabe(tbusca* o, long long extra) {
  totimo* s = o->s;
  // What the share took unchecked since (its boxes), counted first.
  const long long agora = memoria_da_busca(o);
  s->tomada += agora - o->contada;
  toma_da_reserva(s, agora - o->contada);
  o->contada = agora;
  if (s->tomada.fetch_add(extra) + extra > s->bytes) {
    s->tomada -= extra;
    return false;
  }
  if (!reserva(s, extra)) {
    s->tomada -= extra;
    s->adiado = true;
    return false;
  }
  o->contada += extra;
  return true;
}

void nota_pico(totimo* o) {
  o->pico = std::max(o->pico, memoria_busca(o));
}

// Bitsets of the graph o->g, of nw words (at least the regions' count):
// neighbours and colours, and room for the distances between regions, for
// the exact search only (they grow as the square of the regions); cells
// per region.
void prepara_bitsets(totimo* o, int palavras, bool exata) {
  const tgrafo& g = o->g;
  o->nw = palavras;
  const std::size_t nw = o->nw;
  o->tamanho.assign(o->nr, 0);
  for (int r : g.regiao) ++o->tamanho[r];
  o->adj.assign(exata ? o->nr * nw : 0, 0);
  o->distancia.resize(exata ? static_cast<std::size_t>(o->nr) * o->nr : 0);
  o->distancia_pronta.assign(exata ? o->nr : 0, 0);
  o->mascara.assign(exata ? o->nk * nw : 0, 0);
  for (int r = 0; exata && r < o->nr; ++r) {
    for (int i = g.inicio_vizinhos[r]; i < g.inicio_vizinhos[r + 1]; ++i) {
      poe(&o->adj[r * nw], g.vizinhos[i]);
    }
    poe(&o->mascara[g.cor[r] * nw], r);
  }
  // Hash keys of the beam, the same for every board.
  palavra x = 0x243f6a8885a308d3ull;
  o->zobrist.resize(o->nr);
  for (int r = 0; r < o->nr; ++r) {
    x += 0x9e3779b97f4a7c15ull;
    palavra z = x;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    o->zobrist[r] = z ^ (z >> 31);
  }
}

// Whether the time or the states of the solve ran out.
bool passou_prazo(totimo* o) {
  if (o->orcamento->aviso != nullptr) {
    o->orcamento->aviso(o->orcamento->dados_aviso, o->expandidos, o->limite_atual);
  }
  if (relogio::now() >= o->prazo) o->esgotou = true;
  if (o->orcamento->estados >= 0 && o->expandidos >= o->orcamento->estados) o->esgotou = true;
  return o->esgotou;
}

// The moment `segundos` after the solve's start (at most 10^9 s after it).
relogio::time_point prazo_em(const totimo* o, double segundos) {
  return o->inicio + std::chrono::duration_cast<relogio::duration>(
                         std::chrono::duration<double>(std::min(segundos, 1e9)));
}

// ----------------------------------------------------- the greedy rules

// The most cells of a board whose rules are played in turn on one thread:
// a thread costs about as much as the rules on a few thousand cells.
constexpr int casas_em_turno = 1 << 16;

// Rule i's plan on board m, on set j of engine, board and plan.
void joga_gulosa(totimo* o, tmapa* m, int i, int j) {
  const int casas = m->nlinhas * m->ncolunas;
  tmapa*& c = o->copia[j];
  if (c == nullptr || c->nlinhas != m->nlinhas || c->ncolunas != m->ncolunas) {
    if (c != nullptr) libera_mapa(c);
    c = aloca_mapa(m);
  }
  c->ncores = m->ncores;
  if (o->casas_gulosa[j] < casas) {
    if (o->gulosa[j] != nullptr) libera_plano(o->gulosa[j]);
    o->gulosa[j] = aloca_plano(m);
    o->casas_gulosa[j] = casas;
  }
  if (o->motor[j] == nullptr) o->motor[j] = aloca_motor();
  copia_mapa(m, c);
  resolve_motor(o->motor[j], c, regras[i], o->gulosa[j]);
}

// The shortest of the rules' plans in o->melhor (the first of them on
// a tie); on a big board, given the threads, the rules run on one each.
void joga_gulosas(totimo* o, tmapa* m, int linhas) {
  o->melhor.clear();
  const auto guarda = [o](const tplano* p) {
    if (o->melhor.empty() || p->passos < static_cast<int>(o->melhor.size())) {
      o->melhor.assign(p->cor, p->cor + p->passos);
    }
  };
  if (linhas <= 1 || m->nlinhas * m->ncolunas <= casas_em_turno) {
    for (int i = 0; i < nregras; ++i) {
      joga_gulosa(o, m, i, 0);
      guarda(o->gulosa[0]);
    }
    return;
  }
  tintaro::reparte(nregras, [o, m](int i) { joga_gulosa(o, m, i, i); });
  for (int i = 0; i < nregras; ++i) guarda(o->gulosa[i]);
}

// ----------------------------------------------------------- the bound

// The bound of a flooded set: the regions of bitset f (if given) and those
// with marca[r] == marca_atual are flooded or queued; the queue holds the
// frontier at distance 1. Returns d - 1 + (colours at distance d or more)
// at its greatest over d.
int limite_fila(totimo* o, int nfila, const palavra* f) {
  const tgrafo& g = o->g;
  int* fila = o->limite.fila.data();
  int* dist = o->limite.dist.data();
  int* marca = o->limite.marca.data();
  const int atual = o->limite.marca_atual;
  for (int i = 0; i < nfila; ++i) {
    const int r = fila[i];
    const int d = dist[r];
    for (int j = g.inicio_vizinhos[r]; j < g.inicio_vizinhos[r + 1]; ++j) {
      const int v = g.vizinhos[j];
      if (marca[v] == atual || (f != nullptr && tem(f, v))) continue;
      marca[v] = atual;
      dist[v] = d + 1;
      fila[nfila++] = v;
    }
  }
  long long soma = 0;
  for (int i = 0; i < nfila; ++i) {
    soma += static_cast<long long>(dist[fila[i]]) * o->tamanho[fila[i]];
  }
  o->limite.distancias = soma;
  // The greatest distance of each colour seen, for limite_das_distancias.
  int nv = 0;
  for (int i = 0; i < nfila; ++i) {
    const int r = fila[i], k = g.cor[r];
    if (o->limite.maior[k] == 0) o->limite.vistas[nv++] = k;
    o->limite.maior[k] = std::max(o->limite.maior[k], dist[r]);
  }
  for (int i = 0; i < nv; ++i) {
    const int k = o->limite.vistas[i];
    o->limite.vistas[i] = o->limite.maior[k];
    o->limite.maior[k] = 0;
  }
  return limite_das_distancias(o->limite.vistas.data(), nv);
}

void nova_marca(totimo* o) {
  if (++o->limite.marca_atual == 0) {
    std::fill(o->limite.marca.begin(), o->limite.marca.end(), 0);
    o->limite.marca_atual = 1;
  }
}

// The bound at the start: region 0 flooded.
int limite_inicio(totimo* o) {
  nova_marca(o);
  const tgrafo& g = o->g;
  o->limite.marca[0] = o->limite.marca_atual;
  int n = 0;
  for (int j = g.inicio_vizinhos[0]; j < g.inicio_vizinhos[1]; ++j) {
    const int v = g.vizinhos[j];
    o->limite.marca[v] = o->limite.marca_atual;
    o->limite.dist[v] = 1;
    o->limite.fila[n++] = v;
  }
  return limite_fila(o, n, nullptr);
}

// ------------------------------------------------------ the exact search

// The bound of the state whose layers 1 .. d and mais_longe are made, and
// the depths where d - 1 + (colours at distance d or more) reaches it: a
// child's bound is one less exactly when it is less at each of them.
// Returns d.
inline int fecha_camadas(tbusca* o, int d) {
  int* conta = o->conta.data();
  std::fill_n(conta, d + 1, 0);
  for (int k = 0; k < o->s->nk; ++k) ++conta[o->mais_longe[k]];
  int h = 0, acumulado = 0;
  for (int e = d; e >= 1; --e) {
    acumulado += conta[e];
    conta[e] = e - 1 + acumulado;
    h = std::max(h, conta[e]);
  }
  o->h_pai = h;
  o->ncriticos = 0;
  for (int e = 1; e <= d; ++e) {
    if (conta[e] == h) o->criticos[o->ncriticos++] = e;
  }
  return d;
}

// The layers of distance of the state being expanded (flooded f, frontier
// fr): camadas[d] for d = 1 .. the deepest, returned, and camadas[0] their
// union with f; mais_longe[k] the deepest layer holding colour k, 0 if
// none.
template <int W>
int monta_camadas(tbusca* o, const palavra* f, const palavra* fr) {
  palavra visto[W];
  palavra* camadas = o->camadas.data();
  const int* cor = o->s->g.cor.data();
  const palavra* adj = o->s->adj.data();
  int* longe = o->mais_longe.data();
  std::fill_n(longe, o->s->nk, 0);
  bool algo = false;
  for (int i = 0; i < W; ++i) {
    visto[i] = f[i] | fr[i];
    camadas[W + i] = fr[i];
    algo |= fr[i] != 0;
  }
  int d = 0;
  while (algo) {
    ++d;
    const palavra* camada = camadas + static_cast<std::size_t>(d) * W;
    palavra* prox = camadas + static_cast<std::size_t>(d + 1) * W;
    // Gathered in a local array, which stays in registers: through prox,
    // which may alias adj, every row would wait on the last row's store.
    palavra viz[W] = {};
    cada_bit(camada, W, [&](int r) {
      longe[cor[r]] = d;
      const palavra* a = adj + static_cast<std::size_t>(r) * W;
      for (int i = 0; i < W; ++i) viz[i] |= a[i];
    });
    algo = false;
    for (int i = 0; i < W; ++i) {
      prox[i] = viz[i] & ~visto[i];
      visto[i] |= prox[i];
      algo |= prox[i] != 0;
    }
  }
  // camadas[0]: the flooded set and every layer, the whole graph, whose
  // balls alcanca takes from the far end.
  for (int i = 0; i < W; ++i) camadas[i] = visto[i];
  return fecha_camadas(o, d);
}

// The layers of the state of flooded set f made from those of its parent,
// p, one move before: the regions the move took are f's in p's first
// layer, and a region of layer d comes one layer nearer exactly when it is
// a neighbour of one of layer d - 1 that did (see limite_filho), the
// shadow of the move, followed until it ends; below it the layers are the
// parent's. A colour's deepest layer is one nearer when all its regions
// there do, and the deepest layer goes when all of it does.
template <int W>
int camadas_do_filho(tbusca* o, const tcamadas& p, const palavra* f) {
  const palavra* pc = p.camadas.data();
  const palavra* adj = o->s->adj.data();
  const palavra* mascara = o->s->mascara.data();
  palavra* camadas = o->camadas.data();
  int* longe = o->mais_longe.data();
  std::copy_n(p.longe.data(), o->s->nk, longe);
  palavra s[W];  // the shadow in layer d
  for (int i = 0; i < W; ++i) {
    camadas[i] = pc[i];
    s[i] = f[i] & pc[W + i];
  }
  int d = 1;
  for (bool algo = true; algo; ++d) {
    const palavra* l = pc + static_cast<std::size_t>(d) * W;
    for (int c = 0; c < o->s->nk; ++c) {
      if (p.longe[c] != d) continue;
      const palavra* mc = mascara + static_cast<std::size_t>(c) * W;
      bool todas = true;
      for (int i = 0; i < W; ++i) todas &= (mc[i] & l[i] & ~s[i]) == 0;
      longe[c] -= todas;
    }
    palavra viz[W] = {};
    junta_vizinhos<W>(adj, s, viz);
    const palavra* l1 = l + W;
    palavra* cd = camadas + static_cast<std::size_t>(d) * W;
    algo = false;
    for (int i = 0; i < W; ++i) {
      const palavra s1 = viz[i] & l1[i];
      cd[i] = (l[i] & ~s[i]) | s1;
      s[i] = s1;
      algo |= s1 != 0;
    }
  }
  // Layers d .. fundo + 1 (the last empty) as the parent's.
  std::copy(pc + static_cast<std::size_t>(d) * W, pc + static_cast<std::size_t>(p.fundo + 2) * W,
            camadas + static_cast<std::size_t>(d) * W);
  int fundo = p.fundo;
  bool vazia = true;
  for (int i = 0; i < W; ++i) vazia &= camadas[static_cast<std::size_t>(fundo) * W + i] == 0;
  if (vazia) --fundo;
  return fecha_camadas(o, fundo);
}

// The most bytes of layers a share keeps for children (see camadas_do_estado).
constexpr long long guardadas_max = 1 << 20;

// The layers of state id (record no, flooded f, frontier fr) into
// camadas, returning its deepest layer, and kept for its children: made
// from its parent's when those are kept, by a breadth-first search
// otherwise. A state's children are mostly taken out right after it, or
// after their siblings and what they lead to, so the parent's layers are
// those last kept for its moves: on the first 200 boards of b18c6, 90 % of
// the layers are made from the parent's, and the search takes 7 % less time
// (the shadow is about a quarter of the regions a search from the flooded
// set goes through, but costs more per region).
template <int W>
int camadas_do_estado(tbusca* o, int id, const tno& no, const palavra* f, const palavra* fr) {
  const int g = no.g;
  if (static_cast<int>(o->guardadas.size()) <= g) o->guardadas.resize(g + 1);
  int fundo;
  if (g > 0 && o->guardadas[g - 1].id == no.pai) {
    fundo = camadas_do_filho<W>(o, o->guardadas[g - 1], f);
  } else {
    fundo = monta_camadas<W>(o, f, fr);
  }
  tcamadas& t = o->guardadas[g];
  const std::size_t n = static_cast<std::size_t>(fundo + 2) * W;
  if (n > t.contadas) {
    // At most 1 MB of layers kept per share, and only within its budget:
    // deep layers of long searches (a strip of a thousand regions) are made
    // again instead.
    const long long mais = static_cast<long long>(n - t.contadas);
    if ((o->palavras_guardadas + mais) * 8 > guardadas_max || !cabe(o, mais * 8)) {
      t.id = -1;
      return fundo;
    }
    o->palavras_guardadas += mais;
    t.contadas = n;
  }
  t.id = id;
  t.fundo = fundo;
  t.camadas.assign(o->camadas.begin(), o->camadas.begin() + n);
  t.longe.assign(o->mais_longe.begin(), o->mais_longe.end());
  return fundo;
}

// Row q of the distances between regions, by a breadth-first search from
// q over the bitsets of neighbours the first time (the graph is connected:
// every region gets its distance).
template <int W>
const std::uint16_t* distancias_de(totimo* o, int q) {
  std::uint16_t* d = o->distancia.data() + static_cast<std::size_t>(q) * o->nr;
  if (o->distancia_pronta[q]) return d;
  const palavra* adj = o->adj.data();
  palavra visto[W] = {}, camada[W] = {};
  poe(visto, q);
  poe(camada, q);
  d[q] = 0;
  for (int e = 1;; ++e) {
    palavra viz[W] = {};
    junta_vizinhos<W>(adj, camada, viz);
    bool algo = false;
    for (int i = 0; i < W; ++i) {
      camada[i] = viz[i] & ~visto[i];
      visto[i] |= camada[i];
      algo |= camada[i] != 0;
    }
    if (!algo) break;
    cada_bit(camada, W, [&](int r) { d[r] = static_cast<std::uint16_t>(e); });
  }
  o->distancia_pronta[q] = 1;
  return d;
}

// The bound of the child that plays colour k on the state of camadas. The
// child's flooded set adds a = the frontier regions of k, so a region's
// distance drops by one or stays: it drops exactly when a shortest path from
// the parent's flooded set starts in a, that is when the region of layer d
// lies within d - 1 of a region of a (such a path then runs through layers
// 1, 2, .., d, none flooded). A colour's deepest layer then drops by one
// when all its regions in that layer are that near a, and stays otherwise;
// k's own regions of layer 1 are all in a, and leave. The bound is the
// parent's, or one less when at each depth where the parent's bound is
// reached, a colour whose deepest layer it is drops. Only the regions of
// those deepest layers are looked at, each against the rows of a in the
// distances between regions: on b18c6 the child bounds take half the time
// so (perf: 17 % of the search when the regions that come nearer were
// followed layer by layer from a, 8 % now and 2 % for the rows).
// So it equals, not only never exceeds, the child's whole bound by the
// layers, the one limite_fila gives on the child's flooded set
// (limite_das_distancias of its colours' greatest distances): the search
// stores it as the child's bound, where a value above would cut the optimum
// and one below would weaken the cuts. limite_otimo_filho gives it to the
// tests, which compare it with the bound of the board the move leaves.
template <int W>
int limite_filho(tbusca* o, int k, const palavra* a) {
  const palavra* camadas = o->camadas.data();
  const palavra* mascara = o->s->mascara.data();
  const int* longe = o->mais_longe.data();
  const int* criticos = o->criticos.data();
  const int nc = o->ncriticos;
  const int h = o->h_pai;
  int j = 0;
  if (criticos[0] == 1) {
    if (longe[k] != 1) return h;
    j = 1;
  }
  if (j == nc) return h - 1;
  const std::uint16_t* linhas[W * 64];  // the rows of a's regions
  int na = 0;
  cada_bit(a, W, [&](int q) { linhas[na++] = distancias_de<W>(o->s, q); });
  for (; j < nc; ++j) {
    const int d = criticos[j];
    const palavra* l = camadas + static_cast<std::size_t>(d) * W;
    bool cai = false;
    for (int c = 0; c < o->s->nk && !cai; ++c) {
      if (longe[c] != d) continue;
      const palavra* mc = mascara + static_cast<std::size_t>(c) * W;
      bool todas = true;
      for (int i = 0; i < W && todas; ++i) {
        for (palavra x = mc[i] & l[i]; x != 0 && todas; x &= x - 1) {
          const int r = i * 64 + std::countr_zero(x);
          bool perto = false;
          for (int m = 0; m < na && !perto; ++m) perto = linhas[m][r] < d;
          todas = perto;
        }
      }
      cai = todas;
    }
    if (!cai) return h;
  }
  return h - 1;
}

// The excess, how many moves beyond the colours outside a flooded set s
// (frontier fr, not empty) it still needs, counted over a few levels of moves.
// A colour whose remaining regions all touch s is played first (that loses
// nothing, and the count of colours outside drops with the move); when none
// does, every move leaves some of its colour behind, the colours outside stay
// as many, and the excess is one more than the least of the moves'. A move
// that is not forced and brings no new region to the frontier is never
// needed (its regions still touch the flooded set when its colour is played
// again, and nothing played meanwhile depends on them), so it is left out.
constexpr int niveis_excesso = 3;

template <int W>
bool excesso_calculado(tbusca* o, palavra* s, palavra* fr, int falta, int niveis);

// Plays colour k's frontier regions a = mk & fr on s, fr.
template <int W>
inline void absorve(const tbusca* o, palavra* s, palavra* fr, const palavra* a) {
  const palavra* adj = o->s->adj.data();
  for (int i = 0; i < W; ++i) {
    s[i] |= a[i];
    fr[i] &= ~a[i];
  }
  junta_vizinhos<W>(adj, a, fr);
  for (int i = 0; i < W; ++i) fr[i] &= ~s[i];
}

// True when the excess of s, fr is at least falta (1 .. niveis).
template <int W>
bool excesso_ao_menos(tbusca* o, palavra* s, palavra* fr, int falta, int niveis) {
  if (falta > niveis) return false;
  // What is known of this set's excess: sets recur, as the balls of the
  // far layers of states that differ near the flooded set.
  palavra* slot = nullptr;
  palavra chave[W];
  int menor = 0, maior = niveis;
  if (niveis > 1 && !o->memo.empty()) {
    std::copy_n(s, W, chave);
    const palavra h = espalha(s, W) + static_cast<palavra>(niveis) * 0x9e3779b97f4a7c15ull;
    slot = o->memo.data() + (h & (o->memo.size() / (W + 1) - 1)) * (W + 1);
    bool igual = (slot[W] >> 48) == o->s->selo && ((slot[W] >> 16) & 0xff) == palavra(niveis);
    for (int i = 0; i < W && igual; ++i) igual = slot[i] == s[i];
    if (igual) {
      menor = static_cast<int>((slot[W] >> 8) & 0xff);
      maior = static_cast<int>(slot[W] & 0xff);
      if (menor >= falta) return true;
      if (maior < falta) return false;
    }
  }
  const bool v = excesso_calculado<W>(o, s, fr, falta, niveis);
  if (slot != nullptr) {
    // The slot may have gone to another set meanwhile: this one's facts only.
    bool igual = (slot[W] >> 48) == o->s->selo && ((slot[W] >> 16) & 0xff) == palavra(niveis);
    for (int i = 0; i < W && igual; ++i) igual = slot[i] == chave[i];
    if (!igual) {
      menor = 0;
      maior = niveis;
      std::copy_n(chave, W, slot);
    }
    if (v) {
      menor = std::max(menor, falta);
    } else {
      maior = std::min(maior, falta - 1);
    }
    slot[W] = (o->s->selo << 48) | (static_cast<palavra>(niveis) << 16) |
              (static_cast<palavra>(menor) << 8) | static_cast<palavra>(maior);
  }
  return v;
}

template <int W>
bool excesso_calculado(tbusca* o, palavra* s, palavra* fr, int falta, int niveis) {
  const palavra* mascara = o->s->mascara.data();
  palavra a[W];
  for (;;) {
    int forcada = -1;
    for (int k = 0; k < o->s->nk && forcada < 0; ++k) {
      const palavra* mk = mascara + static_cast<std::size_t>(k) * W;
      bool toca = false, resta = false;
      for (int i = 0; i < W; ++i) {
        toca |= (mk[i] & fr[i]) != 0;
        resta |= (mk[i] & ~s[i] & ~fr[i]) != 0;
      }
      if (toca && !resta) forcada = k;
    }
    if (forcada < 0) break;
    const palavra* mk = mascara + static_cast<std::size_t>(forcada) * W;
    bool algo = false;
    for (int i = 0; i < W; ++i) a[i] = mk[i] & fr[i];
    absorve<W>(o, s, fr, a);
    for (int i = 0; i < W; ++i) algo |= fr[i] != 0;
    if (!algo) return false;
  }
  if (falta == 1) return true;
  for (int k = 0; k < o->s->nk; ++k) {
    const palavra* mk = mascara + static_cast<std::size_t>(k) * W;
    bool algo = false;
    for (int i = 0; i < W; ++i) {
      a[i] = mk[i] & fr[i];
      algo |= a[i] != 0;
    }
    if (!algo) continue;
    palavra s1[W], fr1[W];
    std::copy_n(s, W, s1);
    std::copy_n(fr, W, fr1);
    absorve<W>(o, s1, fr1, a);
    bool abre = false;
    for (int i = 0; i < W; ++i) abre |= (fr1[i] & ~fr[i]) != 0;
    if (!abre) continue;
    if (!excesso_ao_menos<W>(o, s1, fr1, falta - 1, niveis - 1)) return false;
  }
  return true;
}

// True when the state of camadas (deepest layer fundo) needs at least alvo
// moves. After t moves the flooded set lies in the ball B_t of the state's
// set and its first t layers, and a larger flooded set never needs more
// moves: so the moves are at least t + (colours outside B_t) + (the excess
// of B_t), for every t; the excess is looked at only where it can reach
// alvo. The balls are tried from the far end, B_t being the graph less the
// layers beyond t: on b18c6 a state is lifted mostly by a ball 4 or 5 layers
// short of the end, and the search is about 5 % faster so than from the near
// end.
template <int W>
bool alcanca(tbusca* o, int fundo, int alvo) {
  if (o->h_pai >= alvo) return true;
  const palavra* camadas = o->camadas.data();
  const int* conta = o->conta.data();
  palavra fora[W] = {}, s[W], fr[W];
  for (int t = fundo - 1; t >= 0; --t) {
    const palavra* l = camadas + static_cast<std::size_t>(t + 1) * W;
    for (int i = 0; i < W; ++i) fora[i] |= l[i];
    const int base = conta[t + 1];
    if (base + niveis_excesso < alvo) continue;
    for (int i = 0; i < W; ++i) {
      s[i] = camadas[i] & ~fora[i];
      fr[i] = l[i];
    }
    if (excesso_ao_menos<W>(o, s, fr, alvo - base, niveis_excesso)) return true;
  }
  return false;
}

// Table slots: a slot of another solve's stamp is empty; the tag, the
// hash's top bits, spares most comparisons of states.
inline bool ocupada(const tbusca* o, palavra s) {
  return (s >> 48) == o->s->selo;
}
inline palavra entrada(const tbusca* o, palavra h, std::size_t x) {
  return (o->s->selo << 48) | ((h >> 48) << 32) | (x + 1);
}
inline int estado_de(palavra s) {
  return static_cast<int>((s & 0xffffffffu) - 1);
}

// The slot of state f in the table: its own, or the empty one where it goes.
template <int W>
std::size_t acha(const tbusca* o, const palavra* f, palavra h) {
  const std::size_t mascara = o->lugares - 1;
  const palavra etiqueta = h >> 48;
  for (std::size_t i = h & mascara;; i = (i + 1) & mascara) {
    const palavra s = o->tabela[i];
    if (!ocupada(o, s)) return i;
    if (((s >> 32) & 0xffff) != etiqueta) continue;
    const palavra* e = o->estados.em(static_cast<std::size_t>(estado_de(s)));
    bool igual = true;
    for (int j = 0; j < o->palavras; ++j) igual &= e[j] == f[j];
    if (igual) return i;
  }
}

// Makes room for one more state: a block more of records and sets when
// full, the table doubled when 70 % full; false if the budget forbids it.
// The table is made again from the states, so the old one goes first.
template <int W>
bool cabe_mais_um(tbusca* o) {
  // (The sets' blocks go when the width changes, the records' stay.)
  const bool nos = o->nos.abre_bloco(), conjuntos = o->estados.abre_bloco();
  if (nos || conjuntos) {
    const long long extra =
        (nos ? o->nos.bytes_do_bloco() : 0) + (conjuntos ? o->estados.bytes_do_bloco() : 0);
    if (!cabe(o, extra)) return false;
    if (nos && o->nos.cheio()) o->nos.cresce();
    if (conjuntos && o->estados.cheio()) o->estados.cresce();
  }
  if (10 * (o->nos.size() + 1) > 7 * o->lugares) {
    const std::size_t n = std::max<std::size_t>(4096, o->lugares * 2);
    if (!cabe(o, static_cast<long long>(n - o->lugares) * 8)) return false;
    if (o->tabela.size() < n) {
      std::vector<palavra>().swap(o->tabela);
      o->tabela.assign(n, 0);
    } else {
      std::fill_n(o->tabela.begin(), n, 0);
    }
    o->lugares = n;
    palavra f[W] = {};
    for (std::size_t x = 0; x < o->nos.size(); ++x) {
      std::copy_n(o->estados.em(x), o->palavras, f);
      const palavra h = espalha(f, W);
      o->tabela[acha<W>(o, f, h)] = entrada(o, h, x);
    }
  }
  return true;
}

// The whole bound of the start, region 0 flooded; hb the bound by the layers
// alone. Sizes the arrays of the layers.
template <int W>
int limite_pleno(tbusca* o, int* hb) {
  o->camadas.resize(static_cast<std::size_t>(o->s->nr + 2) * W);
  o->mais_longe.resize(o->s->nk);
  o->conta.resize(o->s->nr + 2);
  o->criticos.resize(o->s->nr + 2);
  palavra f[W] = {}, fr[W];
  poe(f, 0);
  bool algo = false;
  for (int i = 0; i < W; ++i) {
    fr[i] = o->s->adj[i];
    algo |= fr[i] != 0;
  }
  *hb = 0;
  if (!algo) return 0;
  const int fundo = monta_camadas<W>(o, f, fr);
  *hb = o->h_pai;
  int h = o->h_pai;
  while (alcanca<W>(o, fundo, h + 1)) ++h;
  return h;
}

// The bound of the child that plays graph colour k from region 0 alone
// flooded, read from region 0's layers; -1 if k is not on the frontier.
template <int W>
int limite_filho_do_inicio(tbusca* o, int k) {
  o->camadas.resize(static_cast<std::size_t>(o->s->nr + 2) * W);
  o->mais_longe.resize(o->s->nk);
  o->conta.resize(o->s->nr + 2);
  o->criticos.resize(o->s->nr + 2);
  palavra f[W] = {}, fr[W], a[W];
  poe(f, 0);
  const palavra* mk = o->s->mascara.data() + static_cast<std::size_t>(k) * W;
  bool algo = false;
  for (int i = 0; i < W; ++i) {
    fr[i] = o->s->adj[i];
    a[i] = mk[i] & fr[i];
    algo |= a[i] != 0;
  }
  if (!algo) return -1;
  monta_camadas<W>(o, f, fr);
  return limite_filho<W>(o, k, a);
}

// How the shares of the exact search work together. Every state belongs to
// the share its hash falls to; a share expands its own states and sends
// each child to its owner, which looks it up and stores it. The bound's
// levels are searched in order, all shares together: a level ends when
// every share is idle (nothing of that level left to expand, no child in
// its box) and no child is on its way, seen in one word that counts both.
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
  alignas(64) std::atomic<long long> estado{0};  // idle shares << 32, plus children sent
                                                 // and not stored
  alignas(64) std::atomic<long long> vistos{0};  // states expanded by all shares, counted
                                                 // in thousands for the progress hook,
                                                 // when it is set
  std::mutex trava_plano;                        // guards the plan found and erro
  int plano_id = -1, plano_cor = -1;             // its last state and move
  std::exception_ptr erro;                       // the first failure of a share
};

// A state's id: its index in its share's arrays and its share.
inline int id_de(const tcoordena* c, int eu, int x) {
  return (x << c->bits) | eu;
}

// The share a state belongs to.
inline int dono(const tcoordena* c, palavra hash) {
  return static_cast<int>(((hash >> 32) & 0xffff) % static_cast<palavra>(c->n));
}

// A new stamp: the tables and the excesses known are empty.
void novo_selo(totimo* o) {
  if (++o->selo == (palavra{1} << 16)) {
    for (auto& x : o->buscas) {
      std::fill(x->tabela.begin(), x->tabela.end(), 0);
      std::fill(x->memo.begin(), x->memo.end(), 0);
    }
    o->selo = 1;
  }
}

// The moves of state id followed by cor, in board colours.
void guarda_plano(totimo* s, const tcoordena* c, int id, int cor) {
  const int mascara = (1 << c->bits) - 1;
  s->melhor.clear();
  s->melhor.push_back(s->g.original[cor]);
  for (;;) {
    const tno& no = s->buscas[id & mascara]->nos[id >> c->bits];
    if (no.pai < 0) break;
    s->melhor.push_back(s->g.original[no.cor]);
    id = no.pai;
  }
  std::reverse(s->melhor.begin(), s->melhor.end());
}

// Opens state y in the bucket of bound fy and gy moves, unless that takes
// the pool beyond the budget: then the state is left out, and sem_lugar
// ends the search as one out of memory.
inline void abre(tbusca* o, int fy, int gy, int y) {
  const int b = fy * o->nivel + gy;
  if (o->aberto.cresce_com(b) && !cabe(o, o->aberto.pool.bytes_do_bloco())) {
    o->sem_lugar = true;
    return;
  }
  o->aberto.poe(b, y);
  o->topo[fy] = std::max(o->topo[fy], gy);
}

// Stores a child in its owner's share o at level fmin, unless o already
// holds its flooded set with no more moves: flooded f1, the id of the
// state it comes from, its moves, its bound by the layers, its last move,
// whether that move was forced, and the colours it opened.
template <int W>
void guarda_filho(tbusca* o, tcoordena* c, const palavra* f1, int pai, int g1, int hb, int cor,
                  bool forcado, palavra novas, int fmin) {
  if (o->lugares == 0 && !cabe_mais_um<W>(o)) {
    c->sem_memoria = true;
    c->esgotou = true;
    return;
  }
  const palavra hash = espalha(f1, W);
  std::size_t s = acha<W>(o, f1, hash);
  const int teto = c->teto.load(std::memory_order_relaxed);
  if (ocupada(o, o->tabela[s])) {
    const int y = estado_de(o->tabela[s]);
    tno& ny = o->nos[y];
    if (ny.g <= g1 || g1 + ny.h >= teto) return;
    // A bound that drops by more than a move (the excess is not kept from
    // state to state) leaves the state at this level.
    const int fy = std::max(fmin, g1 + ny.h);
    ny = novo_no(pai, g1, ny.h, ny.hb, fy, cor, forcado, ny.exato, novas);
    abre(o, fy, g1, y);
    return;
  }
  const std::size_t lugares = o->lugares;
  if (o->nos.size() + 1 >= (std::size_t{1} << (31 - c->bits)) || !cabe_mais_um<W>(o)) {
    c->sem_memoria = true;
    c->esgotou = true;
    return;
  }
  if (o->lugares != lugares) s = acha<W>(o, f1, hash);
  const int y = static_cast<int>(o->nos.size());
  o->tabela[s] = entrada(o, hash, y);
  palavra* e = o->estados.acrescenta();
  std::copy_n(f1, o->palavras, e);
  const int fy = std::max(fmin, g1 + hb);
  *o->nos.acrescenta() = novo_no(pai, g1, hb, hb, fy, cor, forcado, false, novas);
  abre(o, fy, g1, y);
}

// A child in a message: flooded set, then three words: the id of the state
// it comes from and its moves and bound; its colour and whether it was
// forced; the colours it opened.
template <int W>
constexpr std::size_t mensagem = W + 3;

// Sends share d the children o has for it.
void envia(tbusca* o, tcoordena* c, int d, std::size_t tamanho) {
  std::vector<palavra>& v = o->saida[d];
  if (v.empty()) return;
  tbusca* x = o->s->buscas[d].get();
  {
    // Counted once in the box: a box that cannot grow counts nothing.
    std::lock_guard<std::mutex> l(x->trava);
    x->caixa.insert(x->caixa.end(), v.begin(), v.end());
    c->estado.fetch_add(static_cast<long long>(v.size() / tamanho));
    x->correio.store(true, std::memory_order_release);
  }
  v.clear();
}

// Stores the children other shares sent o.
template <int W>
void recebe(tbusca* o, tcoordena* c, int fmin) {
  {
    std::lock_guard<std::mutex> l(o->trava);
    o->caixa.swap(o->recebidas);
    o->correio.store(false, std::memory_order_relaxed);
  }
  const std::size_t n = o->recebidas.size() / mensagem<W>;
  // The children are off their way even when storing one fails.
  struct tentregues {
    tbusca* o;
    tcoordena* c;
    std::size_t n;
    ~tentregues() {
      o->recebidas.clear();
      c->estado.fetch_sub(static_cast<long long>(n));
    }
  } entregues{o, c, n};
  for (std::size_t i = 0; i < n && !c->esgotou; ++i) {
    const palavra* m = o->recebidas.data() + i * mensagem<W>;
    const palavra a = m[W], b = m[W + 1];
    guarda_filho<W>(o, c, m, static_cast<int>(a & 0xffffffffu),
                    static_cast<int>((a >> 32) & 0xffff), static_cast<int>(a >> 48),
                    static_cast<int>(b & 0xff), ((b >> 8) & 1) != 0, m[W + 2], fmin);
  }
}

// The bound with the excess of state x (flooded set f, frontier fr, record
// no), looked at only as far as it can put the state above level fmin.
// True when it does: the state then waits at the next level, or is dropped
// at the incumbent's teto. It is not lifted further now: of the states
// lifted on b18c6 all went up by one, and most are never taken out again,
// so the scan that would prove the bound exact (every ball failing one
// move higher) is left to the next pop. *fundo gets the state's layers.
template <int W>
bool espera_limite(tbusca* o, int x, int id, const tno& no, const palavra* f, const palavra* fr,
                   int fmin, int teto, int* fundo) {
  *fundo = camadas_do_estado<W>(o, id, no, f, fr);
  const int h = fmin - no.g;
  if (!alcanca<W>(o, *fundo, h + 1)) {
    o->nos[x].exato = h == no.h;
    return false;
  }
  o->nos[x].exato = false;
  o->nos[x].h = static_cast<std::int16_t>(h + 1);
  if (fmin + 1 >= teto) return true;
  o->nos[x].f = static_cast<std::int16_t>(fmin + 1);
  abre(o, fmin + 1, no.g, x);
  return true;
}

// A colour all of whose remaining regions touch the flooded set f
// (frontier fr), or -1.
template <int W>
int cor_forcada(const tbusca* o, const palavra* f, const palavra* fr) {
  const palavra* mascara = o->s->mascara.data();
  for (int k = 0; k < o->s->nk; ++k) {
    const palavra* mk = mascara + k * W;
    bool toca = false, resta = false;
    for (int i = 0; i < W; ++i) {
      toca |= (mk[i] & fr[i]) != 0;
      resta |= (mk[i] & ~f[i] & ~fr[i]) != 0;
    }
    if (toca && !resta) return k;
  }
  return -1;
}

// The children of the state (f, fr, record no; state id for the plan) worth
// a look, into o->filhos, o->chave_filho and o->cor_filho, each table slot
// of this share fetched ahead; returns their count. A child that floods
// the board lowers the incumbent (and *teto) instead.
template <int W>
int faz_filhos(tbusca* o, tcoordena* c, const tno& no, bool de_novo, const palavra* f,
               const palavra* fr, int forcada, int id, int* teto) {
  const palavra* mascara = o->s->mascara.data();
  const palavra* adj = o->s->adj.data();
  const int nk = o->s->nk;
  const int g1 = no.g + 1;
  // When the last move was a choice: a colour below it that brings no
  // region the last move brought to the frontier is better played before
  // it (the same regions, and the last move's colour then takes at least as
  // many), so it is not tried after it.
  const bool corta = !no.forcado && !de_novo && !no.adiou && forcada < 0;
  int nfilhos = 0;
  for (int k = forcada < 0 ? 0 : forcada; k < (forcada < 0 ? nk : forcada + 1); ++k) {
    if (de_novo && ((no.cores >> k) & 1) == 0) continue;
    const palavra* mk = mascara + k * W;
    palavra* a = o->filhos.data() + static_cast<std::size_t>(nfilhos) * 3 * W;
    palavra* f1 = a + W;
    palavra* fr1 = a + 2 * W;
    bool algo = false;
    for (int i = 0; i < W; ++i) {
      a[i] = mk[i] & fr[i];
      algo |= a[i] != 0;
      f1[i] = f[i] | a[i];
      fr1[i] = fr[i] & ~a[i];
    }
    if (!algo) continue;
    if (corta && ((no.cores >> k) & 1) == 0) {
      if (k < no.cor) continue;
      // A colour above it: cut only when playing it first would open
      // regions of the last move's colour, so that order takes more.
      palavra viz[W] = {};
      junta_vizinhos<W>(adj, a, viz);
      const palavra* mp = mascara + no.cor * W;
      bool abre_cor = false;
      for (int i = 0; i < W; ++i) abre_cor |= (viz[i] & mp[i] & ~f[i]) != 0;
      if (abre_cor) continue;
    }
    junta_vizinhos<W>(adj, a, fr1);
    bool resta = false, abre_algo = false;
    for (int i = 0; i < W; ++i) {
      fr1[i] &= ~f1[i];
      resta |= fr1[i] != 0;
      abre_algo |= (fr1[i] & ~fr[i]) != 0;
    }
    // A move that is not forced and opens nothing is never needed.
    if (forcada < 0 && !abre_algo) continue;
    if (!resta) {
      // Flooded: the bound of the parent says no shorter plan is open.
      std::lock_guard<std::mutex> l(c->trava_plano);
      if (g1 < c->teto.load()) {
        c->teto = g1;
        c->plano_id = id;
        c->plano_cor = k;
      }
      *teto = c->teto.load();
      continue;
    }
    const palavra hash = espalha(f1, W);
    if (dono(c, hash) == o->eu) __builtin_prefetch(o->tabela.data() + (hash & (o->lugares - 1)));
    o->chave_filho[nfilhos] = hash;
    o->cor_filho[nfilhos] = k;
    ++nfilhos;
  }
  return nfilhos;
}

// The children that faz_filhos made, each given its bound and then stored
// by this share or sent to its owner; those whose bound is the state's wait
// for the next level, and their colours are returned. *parou when the
// budget ran out while storing.
template <int W>
palavra entrega_filhos(tbusca* o, tcoordena* c, const tno& no, bool de_novo, const palavra* f,
                       const palavra* fr, int nfilhos, int forcada, int id, int fmin, int teto,
                       int fundo, bool* parou) {
  const palavra* mascara = o->s->mascara.data();
  const int nk = o->s->nk;
  const int g1 = no.g + 1;
  palavra adiadas = 0;
  for (int j = 0; j < nfilhos; ++j) {
    const int k = o->cor_filho[j];
    const palavra* a = o->filhos.data() + static_cast<std::size_t>(j) * 3 * W;
    const palavra* f1 = a + W;
    const palavra* fr1 = a + 2 * W;
    const int d = dono(c, o->chave_filho[j]);
    if (d == o->eu) {
      // Met already with no more moves: nothing to make of it.
      const std::size_t s = acha<W>(o, f1, o->chave_filho[j]);
      if (ocupada(o, o->tabela[s]) && o->nos[estado_de(o->tabela[s])].g <= g1) continue;
    }
    if (!de_novo && fundo < 0) fundo = camadas_do_estado<W>(o, id, no, f, fr);
    // A child left for the next bound has the state's bound.
    const int hb = de_novo ? no.hb : limite_filho<W>(o, k, a);
    if (g1 + hb >= teto) continue;
    if (g1 + hb > fmin) {
      // Its bound is the state's: it waits until the search gets there.
      adiadas |= palavra{1} << k;
      continue;
    }
    palavra novas = 0;
    for (int q = 0; q < nk; ++q) {
      const palavra* mq = mascara + q * W;
      bool nova = false;
      for (int i = 0; i < W; ++i) nova |= (mq[i] & fr1[i] & ~fr[i]) != 0;
      novas |= static_cast<palavra>(nova) << q;
    }
    if (d == o->eu) {
      guarda_filho<W>(o, c, f1, id, g1, hb, k, forcada >= 0, novas, fmin);
      if (c->esgotou) {
        *parou = true;
        return adiadas;
      }
      continue;
    }
    std::vector<palavra>& v = o->saida[d];
    v.insert(v.end(), f1, f1 + W);
    v.push_back(static_cast<palavra>(static_cast<unsigned>(id)) | static_cast<palavra>(g1) << 32 |
                static_cast<palavra>(hb) << 48);
    v.push_back(static_cast<palavra>(k) | static_cast<palavra>(forcada >= 0) << 8);
    v.push_back(novas);
    if (v.size() >= 64 * mensagem<W>) envia(o, c, d, mensagem<W>);
  }
  return adiadas;
}

// Expands state x of share o at level fmin, taken from the bucket of gt
// moves, unless it is to wait for a greater bound or was met again: its
// bound first, then its children, then their bounds and their places.
template <int W>
void expande(tbusca* o, tcoordena* c, int x, int fmin, int gt) {
  const tno no = o->nos[x];
  // Expanded again for the children it left for a greater bound.
  const bool de_novo = no.adiou && no.f + 1 == fmin && no.g == gt;
  if (!de_novo && (no.f != fmin || no.g != gt)) return;  // reached again with fewer moves
  if (de_novo) {
    o->nos[x].adiou = false;
    o->nos[x].cores = 0;
  }
  palavra f[W] = {}, fr[W] = {};
  const palavra* e = o->estados.em(static_cast<std::size_t>(x));
  std::copy_n(e, o->palavras, f);
  // The frontier, made again from the flooded set rather than stored: a
  // third of a state's memory (tintaro_gera 24 24 6 21, one thread: a peak
  // of 1005 MB before, 657 MB now, 365 bytes a state expanded, for 3 % more
  // time).
  junta_vizinhos<W>(o->s->adj.data(), f, fr);
  for (int i = 0; i < W; ++i) fr[i] &= ~f[i];
  int teto = c->teto.load(std::memory_order_relaxed);
  int fundo = -1;  // the state's layers
  const int id = id_de(c, o->eu, x);
  if (!de_novo && !no.exato && espera_limite<W>(o, x, id, no, f, fr, fmin, teto, &fundo)) return;
  ++o->expandidos;
  const int forcada = cor_forcada<W>(o, f, fr);
  const int nfilhos = faz_filhos<W>(o, c, no, de_novo, f, fr, forcada, id, &teto);
  bool parou = false;
  const palavra adiadas =
      entrega_filhos<W>(o, c, no, de_novo, f, fr, nfilhos, forcada, id, fmin, teto, fundo, &parou);
  if (parou) return;
  if (adiadas != 0) {
    o->nos[x].adiou = true;
    o->nos[x].cores = adiadas;
    o->nos[x].f = static_cast<std::int16_t>(fmin);
    abre(o, fmin + 1, no.g, x);
  }
}

// A share that fails (no memory for a child, a hook that throws) records
// the first failure, for the search to rethrow, and ends the search as a
// spent budget does, its unsent children dropped; it keeps to the levels'
// steps, so that the other shares end too.
void falha(tbusca* o, tcoordena* c) {
  {
    std::lock_guard<std::mutex> l(c->trava_plano);
    if (!c->erro) c->erro = std::current_exception();
  }
  c->esgotou = true;
  for (auto& v : o->saida) v.clear();
}

// One share's part of the search, level by level with the others.
template <int W, class B>
void trabalha(tbusca* o, tcoordena* c, B* barreira) {
  long long tirados = 0;
  for (;;) {
    const int fmin = c->fmin;
    bool ocioso = false;
    for (;;) {
      if (o->correio.load(std::memory_order_acquire)) {
        // An idle share is busy again before it stores anything: while it
        // counts as idle it has nothing to do.
        if (ocioso) {
          c->estado.fetch_sub(1LL << 32);
          ocioso = false;
        }
        try {
          recebe<W>(o, c, fmin);
        } catch (...) {
          falha(o, c);
        }
        if (o->sem_lugar) c->sem_memoria = c->esgotou = true;
        continue;
      }
      int x = -1, gt = -1;
      if (!c->esgotou && !c->parou && fmin < c->teto.load(std::memory_order_relaxed)) {
        int& topo = o->topo[fmin];
        while (topo >= 0 && o->aberto.vazio(fmin * o->nivel + topo)) --topo;
        if (topo >= 0) {
          gt = topo;
          x = o->aberto.tira(fmin * o->nivel + gt);
        }
      }
      if (x >= 0) {
        if ((tirados++ & 1023) == 0) {
          if (relogio::now() >= o->s->prazo) c->esgotou = true;
          const torcamento* b = o->s->orcamento;
          if (b->aviso != nullptr) {
            const long long feitos = tirados == 1 ? 0 : 1024;  // since this share's last call
            try {
              b->aviso(b->dados_aviso,
                       c->vistos.fetch_add(feitos, std::memory_order_relaxed) + feitos, fmin);
            } catch (...) {
              falha(o, c);
            }
          }
        }
        try {
          expande<W>(o, c, x, fmin, gt);
        } catch (...) {
          falha(o, c);
        }
        if (o->sem_lugar) c->sem_memoria = c->esgotou = true;
        if (c->expansoes > 0 && o->expandidos >= c->expansoes) c->parou = true;
        if (c->estados >= 0 && o->expandidos >= c->estados) c->esgotou = true;
        continue;
      }
      try {
        for (int d = 0; d < c->n; ++d) envia(o, c, d, mensagem<W>);
      } catch (...) {
        falha(o, c);
      }
      if (!ocioso) {
        c->estado.fetch_add(1LL << 32);
        ocioso = true;
      }
      if (c->estado.load() == static_cast<long long>(c->n) << 32) break;
      std::this_thread::yield();
    }
    o->pico = std::max(o->pico, memoria_da_busca(o));
    barreira->arrive_and_wait();
    if (c->fim) return;
  }
}

// Share o holding no state of this solve (the blocks it has are kept for
// reuse).
void esvazia(tbusca* o) {
  o->nos.n = 0;
  o->estados.n = 0;
  o->aberto.pool.n = 0;
  o->lugares = 0;
  o->palavras_guardadas = 0;
  for (auto& t : o->guardadas) t.contadas = 0;
}

// The excesses known of share o: 65 536 slots, when the share's number plus
// one times four times their bytes fits in the budget, none otherwise (they
// only spare time: the bounds are the same without them); made unless
// `fazer` is false, when only those beyond the budget go. A slot of
// another width could read as one of this width: cleared.
void prepara_memo(tbusca* x, bool fazer = true) {
  const totimo* o = x->s;
  const std::size_t palavras = (std::size_t{1} << 16) * (o->nw + 1);
  if (static_cast<long long>(palavras * 8) * 4 * (x->eu + 1) <= o->bytes) {
    if (fazer && x->memo.size() != palavras) x->memo.assign(palavras, 0);
  } else {
    std::vector<palavra>().swap(x->memo);
  }
}

// Share o of n made ready for a search whose plans are shorter than teto:
// no state, its buckets and work areas sized, its counts at 0.
template <int W>
void prepara_busca(tbusca* o, int n, int teto) {
  const totimo* s = o->s;
  o->nos.limpa(1);
  // The sets are stored in the graph's words, not the width's: on 20 x 20
  // boards with 6 colours, 5 words of 8.
  o->palavras = (s->nr + 63) / 64;
  o->estados.limpa(static_cast<std::size_t>(o->palavras));
  o->lugares = 0;
  o->nivel = teto + 1;
  o->aberto.limpa(o->nivel * o->nivel);
  o->topo.assign(o->nivel, -1);
  o->camadas.resize(static_cast<std::size_t>(s->nr + 2) * W);
  for (auto& t : o->guardadas) {
    t.id = -1;  // ids of another search
    t.contadas = 0;
  }
  o->palavras_guardadas = 0;
  prepara_memo(o);
  o->mais_longe.resize(s->nk);
  o->conta.resize(s->nr + 2);
  o->criticos.resize(s->nr + 2);
  o->filhos.resize(static_cast<std::size_t>(s->nk) * 3 * W);
  o->chave_filho.resize(s->nk);
  o->cor_filho.resize(s->nk);
  o->saida.resize(n);
  for (auto& v : o->saida) v.clear();
  o->caixa.clear();
  o->sem_lugar = false;
  o->expandidos = 0;
  o->pico = 0;
  o->contada = memoria_da_busca(o);
}

// A* from region 0 below the incumbent o->melhor, on n threads. Returns the
// proven lower bound: the incumbent's length when the search ends, the
// least open bound when the budget runs out first (*sem_memoria when it was
// the memory's) or, with *parou, when it stopped after expansoes states (if
// not 0); it expands at most estados states (-1: no limit).
template <int W>
int busca_exata(totimo* s, int n, int h0, int hb0, long long expansoes, long long estados,
                bool* parou, bool* sem_memoria) {
  *parou = false;
  tcoordena c;
  auto entre_niveis = [&c]() noexcept {
    c.estado = 0;
    if (c.esgotou || c.parou) {
      c.fim = true;
    } else if (++c.fmin >= c.teto) {
      c.fim = true;
    }
  };
  std::optional<std::barrier<decltype(entre_niveis)>> barreira;
  // The threads first: the shares are as many as could be started.
  tintaro::tequipe equipe(
      n, [&](int w) { trabalha<W>(s->buscas[static_cast<std::size_t>(w)].get(), &c, &*barreira); });
  n = equipe.tamanho();
  *sem_memoria = false;
  novo_selo(s);
  for (int q = 0; n > 1 && q < s->nr; ++q) distancias_de<W>(s, q);
  c.n = n;
  c.expansoes = expansoes;
  c.estados = estados;
  c.bits = n == 1 ? 0 : std::bit_width(static_cast<unsigned>(n - 1));
  c.teto = static_cast<int>(s->melhor.size());
  c.fmin = h0;
  const int teto = c.teto;
  // Buckets by bound, then by moves: of equal bounds, the state with more
  // moves is expanded first, nearer to a plan when the bound is the optimum.
  for (int i = 0; i < n; ++i) prepara_busca<W>(s->buscas[i].get(), n, teto);
  long long tomada = 0;
  for (int i = 0; i < n; ++i) tomada += s->buscas[i]->contada;
  toma_da_reserva(s, tomada - s->tomada);
  s->tomada = tomada;
  palavra f[W] = {};
  poe(f, 0);
  if (h0 >= teto) return teto;
  tbusca* primeira = s->buscas[dono(&c, espalha(f, W))].get();
  guarda_filho<W>(primeira, &c, f, -1, 0, hb0, 0, true, 0, h0);
  if (c.esgotou || primeira->sem_lugar) {
    *sem_memoria = true;
    return h0;
  }
  primeira->nos[0].h = static_cast<std::int16_t>(h0);
  primeira->nos[0].exato = true;

  barreira.emplace(n, entre_niveis);
  equipe.solta();
  trabalha<W>(s->buscas[0].get(), &c, &*barreira);
  equipe.junta();
  if (c.erro) std::rethrow_exception(c.erro);
  for (int i = 0; i < n; ++i) s->expandidos += s->buscas[i]->expandidos;
  long long pico = 0;
  for (int i = 0; i < n; ++i) pico += s->buscas[i]->pico;
  s->pico = std::max(s->pico, pico);
  if (c.plano_id >= 0) guarda_plano(s, &c, c.plano_id, c.plano_cor);
  s->esgotou = c.esgotou;
  *parou = c.parou;
  *sem_memoria = c.sem_memoria;
  return std::min(c.fmin, c.teto.load());
}

// The exact search's widths are templates: bitsets of 1 to 4, 8 or 16 words.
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
    case 8:
      return f.template operator()<8>();
    default:
      return f.template operator()<16>();
  }
}

// The states a search on threads expands first on one, 0.1 to 0.3 s.
constexpr long long expansoes_em_uma = 1 << 16;

// Words of the exact search's bitsets for nr regions.
int palavras_exatas(int nr) {
  const int nw = (nr + 63) / 64;
  return nw <= 4 ? nw : nw <= 8 ? 8 : 16;
}

// ------------------------------------------------------------- the beam
//
// Level by level from region 0, every move of every entry scored; the best
// `largura` distinct states go on. The score of a state is the sum over the
// cells left of their distance from the flooded set, plus its bound times a
// sixteenth of the board's cells (less is better; then the more flooded
// cells): on 100 x 100 boards with 6 colours and -t 10 this gives plans of
// 116 to 119 moves where the bound alone, then the cells, gave 125 to 130.
// Scoring a state is a search of the remaining graph by adjacency lists,
// linear in it; nothing is allocated once the beam has grown.

// Regions of entry e's frontier by colour: a[inicio[k] .. inicio[k + 1]).
void agrupa_fronteira(totimo* o, const palavra* fr) {
  std::fill(o->feixe.inicio_cor.begin(), o->feixe.inicio_cor.end(), 0);
  cada_bit(fr, o->nw, [&](int r) { ++o->feixe.inicio_cor[o->g.cor[r] + 1]; });
  for (int k = 0; k < o->nk; ++k) o->feixe.inicio_cor[k + 1] += o->feixe.inicio_cor[k];
  std::copy(o->feixe.inicio_cor.begin(), o->feixe.inicio_cor.end() - 1, o->feixe.cursor.begin());
  cada_bit(fr, o->nw, [&](int r) { o->feixe.absorvidas[o->feixe.cursor[o->g.cor[r]]++] = r; });
}

// Marks the regions a[0 .. n) that a move takes and queues the frontier
// after it, at distance 1; returns the queue's length.
int fronteira_depois(totimo* o, const palavra* f, const palavra* fr, const int* a, int n) {
  nova_marca(o);
  const tgrafo& g = o->g;
  const int atual = o->limite.marca_atual;
  for (int i = 0; i < n; ++i) o->limite.marca[a[i]] = atual;
  int nf = 0;
  cada_bit(fr, o->nw, [&](int r) {
    if (o->limite.marca[r] == atual) return;
    o->limite.marca[r] = atual;
    o->limite.dist[r] = 1;
    o->limite.fila[nf++] = r;
  });
  for (int i = 0; i < n; ++i) {
    for (int j = g.inicio_vizinhos[a[i]]; j < g.inicio_vizinhos[a[i] + 1]; ++j) {
      const int v = g.vizinhos[j];
      if (o->limite.marca[v] == atual || tem(f, v)) continue;
      o->limite.marca[v] = atual;
      o->limite.dist[v] = 1;
      o->limite.fila[nf++] = v;
    }
  }
  return nf;
}

bool melhor_candidato(const tcandidato& a, const tcandidato& b) {
  if (a.pontos != b.pontos) return a.pontos < b.pontos;
  if (a.celulas != b.celulas) return a.celulas > b.celulas;
  if (a.pai != b.pai) return a.pai < b.pai;
  return a.cor < b.cor;
}

// The beam's first level: one entry, region 0 flooded.
void comeca_feixe(totimo* o) {
  tfeixe& x = o->feixe;
  const std::size_t nw = o->nw;
  x.estados.assign(2 * nw, 0);
  poe(x.estados.data(), 0);
  for (int j = o->g.inicio_vizinhos[0]; j < o->g.inicio_vizinhos[1]; ++j) {
    poe(x.estados.data() + nw, o->g.vizinhos[j]);
  }
  x.celulas.assign(1, o->tamanho[0]);
  x.chaves.assign(1, o->zobrist[0]);
  x.pais.clear();
  x.cores.clear();
  x.inicio_nivel.assign(1, 0);
}

// The candidates of every move from the level's entries that can still
// beat teto moves, scored by the cells left times their distance plus the
// bound times peso. Returns the index of one that floods the board, -1 if
// none does, or -2 if the time ran out.
int pontua_candidatos(totimo* o, int nivel, int teto, long long peso) {
  tfeixe& x = o->feixe;
  const std::size_t nw = o->nw, passo = 2 * nw;
  const int n = static_cast<int>(x.celulas.size());
  x.candidatos.clear();
  for (int e = 0; e < n; ++e) {
    if ((e & 63) == 63 && passou_prazo(o)) return -2;
    const palavra* f = x.estados.data() + e * passo;
    const palavra* fr = f + nw;
    agrupa_fronteira(o, fr);
    for (int k = 0; k < o->nk; ++k) {
      const int* a = o->feixe.absorvidas.data() + o->feixe.inicio_cor[k];
      const int na = o->feixe.inicio_cor[k + 1] - o->feixe.inicio_cor[k];
      if (na == 0) continue;
      long long cel = x.celulas[e];
      palavra ch = x.chaves[e];
      for (int i = 0; i < na; ++i) {
        cel += o->tamanho[a[i]];
        ch ^= o->zobrist[a[i]];
      }
      const int nf = fronteira_depois(o, f, fr, a, na);
      if (nf == 0) {
        x.candidatos.push_back({e, k, 0, cel, ch});
        return static_cast<int>(x.candidatos.size()) - 1;
      }
      if (o->orcamento->estados >= 0 && o->expandidos >= o->orcamento->estados) {
        o->esgotou = true;
        return -2;
      }
      const int h = limite_fila(o, nf, f);
      ++o->expandidos;
      if (nivel + 1 + h >= teto) continue;
      x.candidatos.push_back({e, k, o->limite.distancias + h * peso, cel, ch});
    }
  }
  return -1;
}

// o->melhor = the moves of candidate `meta` of level nivel: those of its
// entry, read back through the levels, then its own.
void plano_do_candidato(totimo* o, int meta, int nivel) {
  const tfeixe& x = o->feixe;
  o->melhor.clear();
  o->melhor.push_back(o->g.original[x.candidatos[meta].cor]);
  for (int e = x.candidatos[meta].pai, l = nivel; l > 0; --l) {
    const int i = x.inicio_nivel[l] + e;
    o->melhor.push_back(o->g.original[x.cores[i]]);
    e = x.pais[i];
  }
  std::reverse(o->melhor.begin(), o->melhor.end());
}

// Keeps one candidate per state, the best, then the best largura of them,
// in order.
void escolhe_candidatos(tfeixe* x, int largura) {
  auto& c = x->candidatos;
  std::sort(c.begin(), c.end(), [](const tcandidato& a, const tcandidato& b) {
    return a.chave != b.chave ? a.chave < b.chave : melhor_candidato(a, b);
  });
  c.erase(std::unique(c.begin(), c.end(),
                      [](const tcandidato& a, const tcandidato& b) { return a.chave == b.chave; }),
          c.end());
  if (static_cast<int>(c.size()) > largura) {
    std::nth_element(c.begin(), c.begin() + largura, c.end(), melhor_candidato);
    c.resize(largura);
  }
  std::sort(c.begin(), c.end(), melhor_candidato);
}

// The next level: each candidate kept played on its entry.
void proximo_nivel(totimo* o) {
  tfeixe& x = o->feixe;
  const std::size_t nw = o->nw, passo = 2 * nw;
  const auto& c = x.candidatos;
  const int m = static_cast<int>(c.size());
  x.novos.assign(m * passo, 0);
  x.celulas_novas.resize(m);
  x.chaves_novas.resize(m);
  x.inicio_nivel.push_back(static_cast<int>(x.pais.size()));
  for (int i = 0; i < m; ++i) {
    const palavra* f = x.estados.data() + c[i].pai * passo;
    const palavra* fr = f + nw;
    palavra* f1 = x.novos.data() + i * passo;
    palavra* fr1 = f1 + nw;
    std::copy_n(f, nw, f1);
    int na = 0;
    cada_bit(fr, nw, [&](int r) {
      if (o->g.cor[r] == c[i].cor) o->feixe.absorvidas[na++] = r;
    });
    for (int j = 0; j < na; ++j) poe(f1, o->feixe.absorvidas[j]);
    const int nf = fronteira_depois(o, f, fr, o->feixe.absorvidas.data(), na);
    for (int j = 0; j < nf; ++j) poe(fr1, o->limite.fila[j]);
    x.celulas_novas[i] = c[i].celulas;
    x.chaves_novas[i] = c[i].chave;
    x.pais.push_back(c[i].pai);
    x.cores.push_back(c[i].cor);
  }
  x.estados.swap(x.novos);
  x.celulas.swap(x.celulas_novas);
  x.chaves.swap(x.chaves_novas);
}

// One run of width largura below the incumbent; false if the time ran out.
bool roda_feixe(totimo* o, int largura) {
  const int teto = static_cast<int>(o->melhor.size());
  comeca_feixe(o);
  const long long peso =
      std::max<long long>(1, static_cast<long long>(o->g.nlinhas) * o->g.ncolunas / 16);
  for (int nivel = 0; nivel + 1 < teto; ++nivel) {
    const int meta = pontua_candidatos(o, nivel, teto, peso);
    if (meta == -2) return false;
    if (meta >= 0) {
      plano_do_candidato(o, meta, nivel);
      return true;
    }
    if (o->feixe.candidatos.empty()) return true;
    if (passou_prazo(o)) return false;
    escolhe_candidatos(&o->feixe, largura);
    proximo_nivel(o);
    nota_pico(o);
  }
  return true;
}

// Beams of width 1, 2, 4, ... until the time, the states or the memory run
// out or the plan meets the bound. A beam's arrays are reserved in full
// before it runs, so that they hold what the budget was asked for; a beam
// that does not fit beside what the exact search holds has the whole
// budget, the exact search's states given back. So the widths run depend
// on the budget alone, and a larger one never gives a longer plan when the
// time does not end the beams.
void busca_feixe(totimo* o, int limite) {
  tfeixe& x = o->feixe;
  x.inicio_cor.resize(o->nk + 1);
  x.cursor.resize(o->nk);
  x.absorvidas.resize(o->nr);
  long long exata = 0, reservados = 0;
  for (const auto& b : o->buscas) exata += memoria_da_busca(b.get());
  for (long long largura = 1; static_cast<int>(o->melhor.size()) > limite; largura *= 2) {
    // Two levels of entries, the candidates and the moves kept.
    const long long teto = static_cast<long long>(o->melhor.size());
    const long long entradas = largura * 2 * o->nw, candidatos = largura * std::max(o->nk, 1);
    const long long bytes =
        2 * entradas * 8 + candidatos * sizeof(tcandidato) + largura * 40 + largura * teto * 8;
    if (bytes > o->bytes || largura > (1 << 24)) break;
    if (exata > 0 && exata + bytes > o->bytes) {
      o->buscas.clear();
      exata = 0;
      toma_da_reserva(o, -o->tomada);
      o->tomada = 0;
    }
    if (bytes > reservados) {
      if (!reserva(o, bytes - reservados)) {
        o->adiado = true;
        break;
      }
      reservados = bytes;
    }
    x.estados.reserve(entradas);
    x.novos.reserve(entradas);
    x.candidatos.reserve(candidatos);
    x.pais.reserve(largura * teto);
    x.cores.reserve(largura * teto);
    if (!roda_feixe(o, static_cast<int>(largura))) break;
  }
  // Given back: the next solve's beams take only what its budget allows.
  std::vector<palavra>().swap(x.estados);
  std::vector<palavra>().swap(x.novos);
  std::vector<tcandidato>().swap(x.candidatos);
  std::vector<int>().swap(x.pais);
  std::vector<int>().swap(x.cores);
}

// The graph of m and what the searches take of it; true when the exact
// search can run on it (at most 1024 regions and 64 colours).
bool prepara(totimo* o, tmapa* m, int linhas) {
  monta_grafo(&o->g, m, false, tordem::leitura);
  o->nr = o->g.nregioes;
  o->nk = o->g.ncores;
  const int nw = (o->nr + 63) / 64;
  const bool exata = nw <= palavras_max && o->nk <= cores_max;
  prepara_bitsets(o, exata ? palavras_exatas(o->nr) : nw, exata);
  // The shares of the exact search.
  const int n = exata ? std::max(1, linhas) : 1;
  while (static_cast<int>(o->buscas.size()) < n) {
    o->buscas.push_back(std::make_unique<tbusca>());
    o->buscas.back()->s = o;
    o->buscas.back()->eu = static_cast<int>(o->buscas.size()) - 1;
  }
  o->buscas.resize(n);
  novo_selo(o);
  // The first share's excesses serve the bound at the start; the others'
  // are made when a search on threads begins.
  for (auto& x : o->buscas) {
    esvazia(x.get());
    if (exata) prepara_memo(x.get(), x->eu == 0);
    if (!exata) std::vector<palavra>().swap(x->memo);
  }
  o->limite.marca.assign(o->nr, 0);
  o->limite.marca_atual = 0;
  o->limite.fila.resize(o->nr);
  o->limite.dist.resize(o->nr);
  o->limite.maior.assign(o->nk, 0);
  o->limite.vistas.resize(o->nk);
  return exata;
}

}  // namespace

totimo* aloca_otimo() {
  return new totimo;
}

void libera_otimo(totimo* o) {
  for (int j = 0; j < nregras; ++j) {
    if (o->motor[j] != nullptr) libera_motor(o->motor[j]);
    if (o->copia[j] != nullptr) libera_mapa(o->copia[j]);
    if (o->gulosa[j] != nullptr) libera_plano(o->gulosa[j]);
  }
  delete o;
}

void resolve_otimo(totimo* o, tmapa* m, const torcamento* b, tplano* p, tresumo* r) {
  confere_mapa(m);
  o->inicio = relogio::now();
  o->orcamento = b;
  o->bytes = b->bytes;
  o->pico = 0;
  o->expandidos = 0;
  o->esgotou = false;
  o->adiado = false;
  o->tomada = 0;
  o->reservada = 0;
  if (memoria_retida(o) > o->bytes) {
    // What earlier solves left is beyond this budget: given back.
    o->buscas.clear();
    o->feixe = tfeixe{};
  }
  joga_gulosas(o, m, b->linhas);
  const bool exata = prepara(o, m, b->linhas);
  const int n = static_cast<int>(o->buscas.size());

  const int gulosa = static_cast<int>(o->melhor.size());
  int hb0 = limite_inicio(o);
  const int h0 =
      exata ? por_largura(o->nw, [&]<int W>() { return limite_pleno<W>(o->buscas[0].get(), &hb0); })
            : hb0;
  int limite = h0;
  o->limite_atual = h0;
  // All the time for the proof; what a search out of memory leaves, for the
  // beam.
  o->prazo = prazo_em(o, b->segundos);
  if (gulosa > limite && exata && b->estados != 0) {
    // A budget of states is spent on one thread, where the states expanded
    // are the same on every run.
    const int linhas = b->estados > 0 ? 1 : n;
    // On one thread first: most searches end before threads would pay; one
    // that does not starts again on all of them, from the plan it found.
    const std::vector<int> da_gulosa(o->melhor.begin(), o->melhor.end());
    bool parou = false, sem_memoria = false;
    int h = por_largura(o->nw, [&]<int W>() {
      return busca_exata<W>(o, 1, h0, hb0, linhas > 1 ? expansoes_em_uma : 0, b->estados, &parou,
                            &sem_memoria);
    });
    if (parou) {
      h = por_largura(o->nw, [&]<int W>() {
        return busca_exata<W>(o, linhas, h0, hb0, 0, -1, &parou, &sem_memoria);
      });
      if (sem_memoria && !o->adiado && relogio::now() < o->prazo) {
        // Out of memory on threads, which hold a little more than one: the
        // search of one thread, from the rules' plan, with all the memory,
        // in the time left, so that the thread count changes only the time.
        o->buscas.resize(1);
        o->melhor = da_gulosa;
        h = por_largura(o->nw, [&]<int W>() {
          return busca_exata<W>(o, 1, h0, hb0, 0, -1, &parou, &sem_memoria);
        });
      }
    }
    limite = std::max(limite, h);
    o->esgotou = false;
  }
  if (static_cast<int>(o->melhor.size()) > limite && !o->adiado) {
    o->limite_atual = limite;
    busca_feixe(o, limite);
  }
  if (b->reserva != nullptr) {
    // The solves that share a reserve keep nothing from each other: this
    // one's states go back with what it took of it.
    b->reserva->livre += o->reservada;
    o->buscas.clear();
    o->feixe = tfeixe{};
  }
  o->reservada = 0;

  const int passos = static_cast<int>(o->melhor.size());
  p->passos = 0;
  for (int cor : o->melhor) insere_plano(p, cor);
  r->desfecho = passos <= limite ? tdesfecho::otimo
                : o->adiado      ? tdesfecho::adiado
                                 : tdesfecho::orcamento;
  r->limite_inicial = h0;
  r->limite = std::min(limite, passos);
  r->gulosa = gulosa;
  r->expandidos = o->expandidos;
  r->memoria = o->pico;
  r->segundos = std::chrono::duration<double>(relogio::now() - o->inicio).count();
}

int limite_otimo(totimo* o, tmapa* m) {
  confere_mapa(m);
  const bool exata = prepara(o, m, 1);
  int hb = limite_inicio(o);
  return exata
             ? por_largura(o->nw, [&]<int W>() { return limite_pleno<W>(o->buscas[0].get(), &hb); })
             : hb;
}

int limite_otimo_filho(totimo* o, tmapa* m, int cor) {
  confere_mapa(m);
  if (!prepara(o, m, 1)) return -1;
  for (int k = 0; k < o->nk; ++k) {
    if (o->g.original[k] != cor) continue;
    return por_largura(o->nw,
                       [&]<int W>() { return limite_filho_do_inicio<W>(o->buscas[0].get(), k); });
  }
  return -1;
}

long long memoria_fisica() {
  const long paginas = sysconf(_SC_PHYS_PAGES), tamanho = sysconf(_SC_PAGESIZE);
  return paginas > 0 && tamanho > 0 ? static_cast<long long>(paginas) * tamanho : 1LL << 32;
}

}  // namespace tintaro
