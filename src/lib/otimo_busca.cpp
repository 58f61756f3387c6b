// The exact search, A* over the flooded sets; sections follow
// otimo_interno.h. A share's table of the states it owns, by their hash,
// open addressing over 4-byte slots; its open states by bound and moves.
// Memory: per state its record and 4 to 8 bytes of table, per expanded
// state its set (see otimo.h). Cost: a state's expansion is its set made
// from its parent's when it keeps none, its frontier made again, its
// bound (otimo_limite.h), and per colour of the frontier a child, its
// bound and a look-up in its owner's table.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <mutex>
#include <vector>

#include "otimo_interno.h"
#include "otimo_limite.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace tintaro {
namespace exato {

namespace {

// ---------------------------------------------------------- the table

// Table slots of 4 bytes: the state + 1 in the low bits_lugar bits (the
// table has more slots than states), 0 for none, and in the bits above it
// a tag made of the low half of the hash that the record keeps, which
// spares most comparisons of states (a state made from its parent's set
// costs a little to compare): 8 bits at 16 M slots. A slot is placed by
// that low half too, so the table is made again from the records alone.
// (The table is cleared whenever it is made: no stamp is needed.)
inline std::uint32_t etiqueta(const tbusca* o, std::uint32_t chave) {
  const palavra m = (static_cast<palavra>(chave) * 0x9e3779b97f4a7c15ull) >> 32;
  return static_cast<std::uint32_t>((m >> o->bits_lugar) << o->bits_lugar);
}
inline std::uint32_t estado_mais_um(const tbusca* o, std::uint32_t s) {
  return static_cast<std::uint32_t>(s & ((palavra{1} << o->bits_lugar) - 1));
}
inline bool ocupada(const tbusca* o, std::uint32_t s) {
  return estado_mais_um(o, s) != 0;
}
inline std::uint32_t entrada(const tbusca* o, std::uint32_t chave, std::size_t x) {
  return etiqueta(o, chave) | static_cast<std::uint32_t>(x + 1);
}
inline int estado_de(const tbusca* o, std::uint32_t s) {
  return static_cast<int>(estado_mais_um(o, s)) - 1;
}

// The flooded set of the parent of state no, which keeps its own, into p
// (W words); returns the mask of the regions of no's last move's colour.
template <int W>
const palavra* conjunto_do_pai(const tbusca* o, const tno& no, palavra* p) {
  const tno& pai = o->nos[static_cast<std::size_t>(no.pai >> o->bits)];
  std::copy_n(o->estados.em(static_cast<std::size_t>(pai.conjunto)), o->palavras, p);
  std::fill(p + o->palavras, p + W, 0);
  return o->s->mascara.data() + no.cor * W;
}

// Whether region r touches set p (W words).
template <int W>
bool toca_o_conjunto(const tbusca* o, int r, const palavra* p) {
  const palavra* a = o->s->adj.data() + static_cast<std::size_t>(r) * W;
  bool junto = false;
  for (int i = 0; i < W; ++i) junto |= (a[i] & p[i]) != 0;
  return junto;
}

// The flooded set of state x, into f (W words): its own, or its parent's
// (of this share, and expanded, so keeping its own) with the regions of
// the last move's colour on that set's frontier, read from the parent's
// layers when they are kept (mostly: see camadas_do_estado), else found
// among that colour's regions by their neighbours (tintaro_gera 24 24 6 21:
// 12 % of the time, against 3 % with the kept layers).
template <int W>
void conjunto_de(const tbusca* o, int x, palavra* f) {
  const tno& no = o->nos[static_cast<std::size_t>(x)];
  if (no.conjunto >= 0) {
    std::copy_n(o->estados.em(static_cast<std::size_t>(no.conjunto)), o->palavras, f);
    std::fill(f + o->palavras, f + W, 0);
    return;
  }
  palavra p[W], novas[W];
  const palavra* mk = conjunto_do_pai<W>(o, no, p);
  if (camadas_do_pai(o, no)) {
    // Layer 1 of the parent's layers is its frontier.
    const palavra* fr = o->guardadas[no.g - 1].camadas.data() + W;
    for (int i = 0; i < W; ++i) f[i] = p[i] | (mk[i] & fr[i]);
    return;
  }
  for (int i = 0; i < W; ++i) {
    f[i] = p[i];
    novas[i] = mk[i] & ~p[i];
  }
  cada_bit(novas, W, [&](int r) {
    if (toca_o_conjunto<W>(o, r, p)) poe(f, r);
  });
}

// State x keeps flooded set f (W words) from now on; false if the budget
// forbids the block it takes.
template <int W>
bool guarda_conjunto(tbusca* o, int x, const palavra* f) {
  if (o->estados.abre_bloco()) {
    if (!cabe(o, o->estados.bytes_do_bloco())) return false;
    if (o->estados.cheio()) o->estados.cresce();
  }
  o->nos[static_cast<std::size_t>(x)].conjunto = static_cast<int>(o->estados.size());
  std::copy_n(f, o->palavras, o->estados.acrescenta());
  return true;
}

// Whether state y's flooded set is f, whose frontier fr is given or null.
// A set y keeps, or one made as conjunto_de makes it, is compared whole.
// Else y's set is its parent's, p, and the regions of y's colour k on p's
// frontier: it is f when f holds p and, beyond p, regions of k only (each
// of which then touches p, a flooded set being connected and two regions
// that touch being of different colours), and no region of k on f's
// frontier touches p (those next to p lie in f or on its frontier). That
// looks at the few regions of k on f's frontier rather than at every region
// of k outside p (perf, tintaro_gera 24 24 6 601, one thread: 1.4 M
// comparisons, nearly all of sets made so; the table's look-ups and the
// sets made 9.4 % of the samples before, 7.3 % after).
template <int W>
bool e_o_conjunto(const tbusca* o, int y, const palavra* f, const palavra* fr) {
  const tno& no = o->nos[static_cast<std::size_t>(y)];
  if (fr != nullptr && no.conjunto < 0 && !camadas_do_pai(o, no)) {
    palavra p[W], b[W];
    const palavra* mk = conjunto_do_pai<W>(o, no, p);
    palavra fora = 0;
    for (int i = 0; i < W; ++i) {
      fora |= (p[i] & ~f[i]) | (f[i] & ~p[i] & ~mk[i]);
      b[i] = mk[i] & fr[i];
    }
    if (fora != 0) return false;
    bool junto = false;
    cada_bit(b, W, [&](int r) { junto |= toca_o_conjunto<W>(o, r, p); });
    return !junto;
  }
  palavra e[W];
  conjunto_de<W>(o, y, e);
  bool igual = true;
  for (int j = 0; j < W; ++j) igual &= e[j] == f[j];
  return igual;
}

// The slot of state f in the table: its own, or the empty one where it goes;
// fr, f's frontier if given, spares making a state's set to compare it.
template <int W>
std::size_t acha(const tbusca* o, const palavra* f, palavra h, const palavra* fr = nullptr) {
  const std::size_t mascara = o->lugares - 1;
  const std::uint32_t chave = static_cast<std::uint32_t>(h);
  const std::uint32_t marca = etiqueta(o, chave);
  for (std::size_t i = chave & mascara;; i = (i + 1) & mascara) {
    const std::uint32_t s = o->tabela[i];
    if (!ocupada(o, s)) return i;
    if (static_cast<palavra>(s ^ marca) >> o->bits_lugar != 0) continue;
    const int y = estado_de(o, s);
    if (o->nos[static_cast<std::size_t>(y)].chave != chave) continue;
    if (e_o_conjunto<W>(o, y, f, fr)) return i;
  }
}

// Asks the system for pages of 2 MB where the bytes at p, not yet
// written, hold whole ones: the table's slots are read at random, and with
// pages of 4 kB nearly every look-up of a big table misses the TLB
// (tintaro_gera 24 24 6 132, one thread: 50.3 s of CPU, against 55.6 s two
// changes before, one of which gave about 2 %, and 50.2 s with every
// allocation of the process on such pages). Nothing changes where the
// system does not give them.
inline void paginas_grandes(void* p, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t grande = std::uintptr_t{1} << 21;
  const std::uintptr_t inicio = (reinterpret_cast<std::uintptr_t>(p) + grande - 1) & ~(grande - 1);
  const std::uintptr_t fim = (reinterpret_cast<std::uintptr_t>(p) + bytes) & ~(grande - 1);
  if (fim > inicio) madvise(reinterpret_cast<void*>(inicio), fim - inicio, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}

// Makes room for one more state: a block more of records when full, the
// table doubled when 70 % full; false if the budget forbids it. The table
// is made again from the records, so the old one goes first.
template <int W>
bool cabe_mais_um(tbusca* o) {
  if (o->nos.abre_bloco()) {
    if (!cabe(o, o->nos.bytes_do_bloco())) return false;
    if (o->nos.cheio()) o->nos.cresce();
  }
  if (10 * (o->nos.size() + 1) > 7 * o->lugares) {
    const std::size_t n = std::max<std::size_t>(4096, o->lugares * 2);
    if (!cabe(o, static_cast<long long>(n - o->lugares) * 4)) return false;
    if (o->tabela.size() < n) {
      std::vector<std::uint32_t>().swap(o->tabela);
      o->tabela.reserve(n);
      paginas_grandes(o->tabela.data(), n * sizeof(std::uint32_t));
      o->tabela.assign(n, 0);
    } else {
      std::fill_n(o->tabela.begin(), n, 0);
    }
    o->lugares = n;
    o->bits_lugar = std::countr_zero(n);
    const std::size_t mascara = n - 1;
    for (std::size_t x = 0; x < o->nos.size(); ++x) {
      const std::uint32_t chave = o->nos[x].chave;
      std::size_t i = chave & mascara;
      while (ocupada(o, o->tabela[i])) i = (i + 1) & mascara;
      o->tabela[i] = entrada(o, chave, x);
    }
  }
  return true;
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

}  // namespace

// ------------------------------------------------------- the states

// Stores a child in its owner's share o at level fmin, unless o already
// holds its flooded set with no more moves: flooded f1 and its hash, the
// id of the state it comes from, its moves, its bound by the layers, its
// last move, whether that move was forced, and the colours it opened.
template <int W>
void guarda_filho(tbusca* o, tcoordena* c, const palavra* f1, palavra hash, int pai, int g1, int hb,
                  int cor, bool forcado, palavra novas, int fmin) {
  if (o->lugares == 0 && !cabe_mais_um<W>(o)) {
    c->sem_memoria = true;
    c->esgotou = true;
    return;
  }
  std::size_t s = acha<W>(o, f1, hash);
  const int teto = c->teto.load(std::memory_order_relaxed);
  // A child keeps its own set unless its parent is one of this share's.
  const bool de_fora = pai < 0 || (pai & ((1 << o->bits) - 1)) != o->eu;
  if (ocupada(o, o->tabela[s])) {
    const int y = estado_de(o, o->tabela[s]);
    tno& ny = o->nos[y];
    if (ny.g <= g1 || g1 + ny.h >= teto) return;
    if (ny.conjunto < 0 && de_fora && !guarda_conjunto<W>(o, y, f1)) {
      c->sem_memoria = true;
      c->esgotou = true;
      return;
    }
    // A bound that drops by more than a move (the excess is not kept from
    // state to state) leaves the state at this level.
    const int fy = std::max(fmin, g1 + ny.h);
    const int conjunto = ny.conjunto;
    const std::uint32_t chave = ny.chave;
    ny = novo_no(pai, g1, ny.h, ny.hb, fy, cor, forcado, ny.exato, novas);
    ny.conjunto = conjunto;
    ny.chave = chave;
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
  const int fy = std::max(fmin, g1 + hb);
  tno* ny = o->nos.acrescenta();
  *ny = novo_no(pai, g1, hb, hb, fy, cor, forcado, false, novas);
  ny->chave = static_cast<std::uint32_t>(hash);
  if (de_fora && !guarda_conjunto<W>(o, y, f1)) {
    --o->nos.n;
    c->sem_memoria = true;
    c->esgotou = true;
    return;
  }
  o->tabela[s] = entrada(o, ny->chave, y);
  abre(o, fy, g1, y);
}

namespace {

// The bound with the excess of state x (flooded set f, frontier fr, record
// no), looked at only as far as it can put the state above level fmin.
// True when it does: the state then waits at the next level, or is dropped
// at the incumbent's teto. It is not lifted further now: of the states
// lifted on b18c6 all went up by one, and most are never taken out again,
// so the scan that would prove the bound exact (every ball failing one
// move higher) is left to the next pop. *fundo gets the state's layers,
// unless it has them (*fundo >= 0).
template <int W>
bool espera_limite(tbusca* o, int x, int id, const tno& no, const palavra* f, const palavra* fr,
                   int fmin, int teto, int* fundo) {
  if (*fundo < 0) *fundo = camadas_do_estado<W>(o, id, no, f, fr);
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

// Whether colour k, whose frontier regions are a, is better played before
// the last move of state no (flooded f), a choice, when k brings to the
// frontier no region that move brought: a colour below it takes the same
// regions, and the last move's colour then takes at least as many; a colour
// above it, only when playing it first would open regions of the last
// move's colour, so that order takes more.
template <int W>
inline bool melhor_antes(const tbusca* o, const tno& no, int k, const palavra* a,
                         const palavra* f) {
  if (((no.cores >> k) & 1) != 0) return false;
  if (k < no.cor) return true;
  palavra viz[W] = {};
  junta_vizinhos<W>(o->s->adj.data(), a, viz);
  const palavra* mp = o->s->mascara.data() + no.cor * W;
  bool abre_cor = false;
  for (int i = 0; i < W; ++i) abre_cor |= (viz[i] & mp[i] & ~f[i]) != 0;
  return abre_cor;
}

// A plan of g1 moves found, state id's followed by colour k: the incumbent
// when shorter (the bound of the parent says no shorter plan is open).
// Returns the incumbent's moves.
inline int inunda(tcoordena* c, int g1, int id, int k) {
  std::lock_guard<std::mutex> l(c->trava_plano);
  if (g1 < c->teto.load()) {
    c->teto = g1;
    c->plano_id = id;
    c->plano_cor = k;
  }
  return c->teto.load();
}

// The children of the state (f, fr, record no; state id for the plan) worth
// a look, into o->filhos, o->chave_filho, o->cor_filho and o->dono_filho, each table slot
// of this share fetched ahead; returns their count. A child that floods
// the board lowers the incumbent (and *teto) instead.
template <int W>
int faz_filhos(tbusca* o, tcoordena* c, const tno& no, bool de_novo, const palavra* f,
               const palavra* fr, int forcada, int id, int* teto) {
  const palavra* mascara = o->s->mascara.data();
  const palavra* adj = o->s->adj.data();
  const int nk = o->s->nk;
  const int g1 = no.g + 1;
  // When the last move was a choice, a colour better played before it is
  // not tried after it.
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
    if (corta && melhor_antes<W>(o, no, k, a, f)) continue;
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
      *teto = inunda(c, g1, id, k);
      continue;
    }
    const palavra hash = chave_do_conjunto(f1, W);
    const int d = dono<W>(c, f1);
    if (d == o->eu) __builtin_prefetch(o->tabela.data() + (hash & (o->lugares - 1)));
    o->chave_filho[nfilhos] = hash;
    o->dono_filho[nfilhos] = d;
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
    const int d = o->dono_filho[j];
    if (d == o->eu) {
      // Met already with no more moves: nothing to make of it.
      const std::size_t s = acha<W>(o, f1, o->chave_filho[j], fr1);
      if (ocupada(o, o->tabela[s]) && o->nos[estado_de(o, o->tabela[s])].g <= g1) continue;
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
      guarda_filho<W>(o, c, f1, o->chave_filho[j], id, g1, hb, k, forcada >= 0, novas, fmin);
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
    v.push_back(o->chave_filho[j]);
    if (v.size() >= 64 * mensagem<W>) envia(o, c, d, mensagem<W>);
  }
  return adiadas;
}

// Whether state x of share o, taken out of the bucket of gt moves at level
// fmin, is still open there (false: reached again with fewer moves since).
// *de_novo: it is taken again for the children it left for a greater bound,
// which its record then no longer holds as left.
bool toma_aberto(tbusca* o, int x, int fmin, int gt, bool* de_novo) {
  tno& no = o->nos[x];
  *de_novo = no.adiou && no.f + 1 == fmin && no.g == gt;
  if (!*de_novo) return no.f == fmin && no.g == gt;
  no.adiou = false;
  no.cores = 0;
  return true;
}

}  // namespace

// Expands state x of share o at level fmin, taken from the bucket of gt
// moves, unless it is to wait for a greater bound or was met again: its
// bound first, then its children, then their bounds and their places.
template <int W>
void expande(tbusca* o, tcoordena* c, int x, int fmin, int gt) {
  const tno no = o->nos[x];
  bool de_novo = false;
  if (!toma_aberto(o, x, fmin, gt, &de_novo)) return;
  palavra f[W] = {}, fr[W] = {};
  conjunto_de<W>(o, x, f);
  int teto = c->teto.load(std::memory_order_relaxed);
  int fundo = -1;  // the state's layers
  const int id = id_de(c, o->eu, x);
  // The frontier, made again rather than stored (a third of a state's
  // memory: tintaro_gera 24 24 6 21, one thread, a peak of 1005 MB before,
  // 657 MB after): the first of the state's layers when they are made from
  // its parent's, which the state's bound and its children's need anyway,
  // else from the flooded set's neighbours (tintaro_gera 24 24 6 s, s = 601,
  // 617 and 725, one thread: 0.85, 0.90 and 0.83 of the time of a frontier
  // always made from the neighbours).
  if (!de_novo && camadas_do_pai(o, no)) {
    fundo = camadas_do_estado<W>(o, id, no, f, nullptr);
    std::copy_n(o->camadas.data() + W, W, fr);
  } else {
    junta_vizinhos<W>(o->s->adj.data(), f, fr);
    for (int i = 0; i < W; ++i) fr[i] &= ~f[i];
  }
  if (!de_novo && !no.exato && espera_limite<W>(o, x, id, no, f, fr, fmin, teto, &fundo)) return;
  ++o->expandidos;
  const int forcada = cor_forcada<W>(o, f, fr);
  const int nfilhos = faz_filhos<W>(o, c, no, de_novo, f, fr, forcada, id, &teto);
  // Its children of this share are made from its set.
  if (nfilhos > 0 && o->nos[x].conjunto < 0 && !guarda_conjunto<W>(o, x, f)) {
    c->sem_memoria = true;
    c->esgotou = true;
    return;
  }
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

// The message of open state x of share o, taken out of the bucket of gt
// moves at level fmin, for another share to expand (see hospeda): its
// flooded set, then its record's fields; false, and nothing written, when x
// is not open there any more. Expanded again for the children it left for
// a greater bound, it leaves them to that share.
template <int W>
bool para_doar(tbusca* o, int x, int fmin, int gt, palavra* m) {
  const tno no = o->nos[x];
  bool de_novo = false;
  if (!toma_aberto(o, x, fmin, gt, &de_novo)) return false;
  conjunto_de<W>(o, x, m);
  m[W] = static_cast<palavra>(static_cast<unsigned>(no.pai)) | static_cast<palavra>(no.chave) << 32;
  m[W + 1] = static_cast<palavra>(static_cast<std::uint16_t>(no.g)) |
             static_cast<palavra>(static_cast<std::uint16_t>(no.h)) << 16 |
             static_cast<palavra>(static_cast<std::uint16_t>(no.hb)) << 32 |
             static_cast<palavra>(static_cast<std::uint16_t>(no.f)) << 48;
  m[W + 2] = static_cast<palavra>(no.cor) | static_cast<palavra>(no.forcado) << 8 |
             static_cast<palavra>(no.exato) << 9 | static_cast<palavra>(no.adiou) << 10;
  m[W + 3] = no.cores;
  return true;
}

// The state of message m (see para_doar) made a record of share o that
// keeps its set, outside o's table: its index, or -1 when the budget
// forbids it. (A table made again from the records takes it in, where no
// look-up meets it: its set is another share's.)
template <int W>
int hospeda(tbusca* o, tcoordena* c, const palavra* m) {
  if (o->nos.size() + 1 >= (std::size_t{1} << (31 - c->bits)) || !cabe_mais_um<W>(o)) return -1;
  const int x = static_cast<int>(o->nos.size());
  tno* no = o->nos.acrescenta();
  const auto campo = [&](int i, int j) {
    return static_cast<std::int16_t>(static_cast<std::uint16_t>(m[W + i] >> (16 * j)));
  };
  *no = novo_no(static_cast<int>(static_cast<unsigned>(m[W])), campo(1, 0), campo(1, 1),
                campo(1, 2), campo(1, 3), static_cast<int>(m[W + 2] & 0xff),
                ((m[W + 2] >> 8) & 1) != 0, ((m[W + 2] >> 9) & 1) != 0, m[W + 3]);
  no->adiou = ((m[W + 2] >> 10) & 1) != 0;
  no->chave = static_cast<std::uint32_t>(m[W] >> 32);
  if (!guarda_conjunto<W>(o, x, m)) {
    --o->nos.n;
    return -1;
  }
  return x;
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

// The excesses known, held by the first share x, for a search on n shares:
// 65 536 slots a share (their count rounded up to a power of 2), and 262 144
// at least, halved while four times their bytes exceed the budget, and none
// when even 65 536 do (they only spare time: the bounds are the same without
// them). A search on one thread has as many whatever the threads given. With
// the excess four moves deep, 262 144 slots on one thread take 0.87 of the
// time of 65 536 on tintaro_gera 24 24 6 206 (21.3 s against 24.6 s, two
// runs each) and 0.94 on seed 2, for 12 MB more. One store for all
// the shares, because a state is expanded by its owner and its children
// mostly by others, which meet its far balls: tintaro_gera 24 24 6 2 on 8
// threads computed 8.7 million excesses with a store per share, 1.6 million
// with this one (1.8 million on one thread). A slot of another
// width could read as one of this width: the store is made again.
void prepara_memo(tbusca* x, int n) {
  const totimo* o = x->s;
  texcessos& m = x->memo;
  const std::size_t passo = static_cast<std::size_t>(o->nw) + 1;
  const auto bytes = [passo](std::size_t lugares) {
    return static_cast<long long>(lugares * passo * 8) * 4;
  };
  std::size_t lugares =
      std::size_t{1} << std::max(
          18, 16 + static_cast<int>(std::bit_width(static_cast<unsigned>(n - 1))));
  while (lugares > (std::size_t{1} << 16) && bytes(lugares) > o->bytes) lugares /= 2;
  if (bytes(lugares) > o->bytes) lugares = 0;
  if (lugares * passo != m.palavras || passo != m.passo) {
    m.p.reset();
    if (lugares > 0) m.p.reset(new std::atomic<palavra>[lugares * passo]());
  }
  m.lugares = lugares;
  m.palavras = lugares * passo;
  m.passo = passo;
}

// Share o of n made ready for a search whose plans are shorter than teto:
// no state, its buckets and work areas sized, its counts at 0.
template <int W>
void prepara_busca(tbusca* o, int n, int teto) {
  const totimo* s = o->s;
  o->nos.limpa(1);
  // The sets are stored in the graph's words, not the width's: on a graph
  // of 600 regions, 10 words of 16.
  o->palavras = (s->nr + 63) / 64;
  o->estados.limpa(static_cast<std::size_t>(o->palavras));
  o->bits = n == 1 ? 0 : std::bit_width(static_cast<unsigned>(n - 1));
  o->lugares = 0;
  o->nivel = teto + 1;
  o->aberto.limpa(o->nivel * o->nivel);
  o->topo.assign(o->nivel, -1);
  prepara_camadas(o);
  for (auto& t : o->guardadas) {
    t.id = -1;  // ids of another search
    t.contadas = 0;
  }
  o->palavras_guardadas = 0;
  if (o->eu == 0) prepara_memo(o, n);
  o->excessos = &s->buscas[0]->memo;
  o->filhos.resize(static_cast<std::size_t>(s->nk) * 3 * W);
  o->chave_filho.resize(s->nk);
  o->cor_filho.resize(s->nk);
  o->dono_filho.resize(s->nk);
  o->saida.resize(n);
  for (auto& v : o->saida) v.clear();
  o->caixa.clear();
  if (n == 1) {
    // One share sends nothing: the boxes of an earlier search on threads,
    // counted in its memory, are given back, so that a search made again on
    // one thread after one on threads ran out has the budget of one alone.
    std::vector<palavra>().swap(o->caixa);
    std::vector<palavra>().swap(o->recebidas);
    std::vector<palavra>().swap(o->saida[0]);
  }
  o->sem_lugar = false;
  o->expandidos = 0;
  o->pico = 0;
  o->contada = memoria_da_busca(o);
}

#define INSTANCIA(W)                                                                              \
  template void guarda_filho<W>(tbusca*, tcoordena*, const palavra*, palavra, int, int, int, int, \
                                bool, palavra, int);                                              \
  template void expande<W>(tbusca*, tcoordena*, int, int, int);                                   \
  template bool para_doar<W>(tbusca*, int, int, int, palavra*);                                   \
  template int hospeda<W>(tbusca*, tcoordena*, const palavra*);                                   \
  template void prepara_busca<W>(tbusca*, int, int);
TINTARO_LARGURAS(INSTANCIA)
#undef INSTANCIA

}  // namespace exato
}  // namespace tintaro
