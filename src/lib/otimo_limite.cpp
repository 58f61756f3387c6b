// The exact solver's lower bound: what it holds, its memory and its costs
// are otimo_limite.h's opening; sections follow that header.
#include "otimo_limite.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <vector>

namespace tintaro {
namespace exato {

// ------------------------------------- by a breadth-first search (the beam)

void nova_marca(totimo* o) {
  if (++o->limite.marca_atual == 0) {
    std::fill(o->limite.marca.begin(), o->limite.marca.end(), 0);
    o->limite.marca_atual = 1;
  }
}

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
  // The colours seen, counted by their greatest distance: the queue is in
  // the order of distance, its last region the farthest.
  int* maior = o->limite.maior.data();
  int* vistas = o->limite.vistas.data();
  int* conta = o->limite.conta.data();
  int nv = 0;
  for (int i = 0; i < nfila; ++i) {
    const int r = fila[i], k = g.cor[r];
    if (maior[k] == 0) vistas[nv++] = k;
    maior[k] = std::max(maior[k], dist[r]);
  }
  const int fundo = nfila > 0 ? dist[fila[nfila - 1]] : 0;
  std::fill_n(conta, fundo + 1, 0);
  for (int i = 0; i < nv; ++i) {
    ++conta[maior[vistas[i]]];
    maior[vistas[i]] = 0;
  }
  return limite_das_camadas(conta, fundo);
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

// ------------------------------------------------- of a share's states

void prepara_camadas(tbusca* o) {
  const std::size_t nr = static_cast<std::size_t>(o->s->nr),
                    nw = static_cast<std::size_t>(o->s->nw);
  o->camadas.resize((nr + 2) * nw);
  o->mais_longe.resize(o->s->nk);
  o->conta.resize(nr + 2);
  o->criticos.resize(nr + 2);
}

namespace {

// The bound of the state whose layers 1 .. d and mais_longe are made, and
// the depths where d - 1 + (colours at distance d or more) reaches it: a
// child's bound is one less exactly when it is less at each of them.
// Returns d.
inline int fecha_camadas(tbusca* o, int d) {
  int* conta = o->conta.data();
  std::fill_n(conta, d + 1, 0);
  for (int k = 0; k < o->s->nk; ++k) ++conta[o->mais_longe[k]];
  const int h = limite_das_camadas(conta, d);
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

}  // namespace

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
  if (camadas_do_pai(o, no)) {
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
// (limite_das_camadas of its colours counted by their greatest distance): the search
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

namespace {

// The excess, how many moves beyond the colours outside a flooded set s
// (frontier fr, not empty) it still needs, counted over a few levels of moves.
// A colour whose remaining regions all touch s is played first (that loses
// nothing, and the count of colours outside drops with the move); when none
// does, every move leaves some of its colour behind, the colours outside stay
// as many, and the excess is one more than the least of the moves'. A move
// that is not forced and brings no new region to the frontier is never
// needed (its regions still touch the flooded set when its colour is played
// again, and nothing played meanwhile depends on them), so it is left out.
// Four levels: on one thread, tintaro_gera 24 24 6 s for s = 206, 316 and
// 433 expand 0.28 to 0.51 of the states of three levels in 0.67 to 0.85 of
// the time, with 0.30 to 0.60 of the peak (bench/um_fio_otimo.sh); five
// levels expand half the states of four on seed 2, in twice the time.
constexpr int niveis_excesso = 4;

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

// A slot's word of what is known: its version's lowest bit, and the whole
// version, which moves by one as a share takes the slot and by one more as
// it gives it back.
constexpr palavra versao_impar = palavra{1} << 24;
constexpr palavra versoes = ((palavra{1} << 24) - 1) << 24;

inline palavra versao_mais(palavra x, palavra d) {
  return ((x & versoes) + d * versao_impar) & versoes;
}

// Whether slot holds set s at niveis levels in the solve of stamp selo:
// then *menor and *maior get what is known of its excess.
template <int W>
bool le_excesso(const std::atomic<palavra>* slot, const palavra* s, palavra selo, int niveis,
                int* menor, int* maior) {
  const palavra x = slot[W].load(std::memory_order_acquire);
  if ((x >> 48) != selo || ((x >> 16) & 0xff) != palavra(niveis) || (x & versao_impar) != 0) {
    return false;
  }
  // Acquire loads (plain loads on x86), so that the word is read again
  // after the set; a set written after x was read makes it read otherwise.
  bool igual = true;
  for (int i = 0; i < W; ++i) igual &= slot[i].load(std::memory_order_acquire) == s[i];
  if (!igual || slot[W].load(std::memory_order_relaxed) != x) return false;
  *menor = static_cast<int>((x >> 8) & 0xff);
  *maior = static_cast<int>(x & 0xff);
  return true;
}

// Adds to slot that the excess of set s at niveis levels is at least falta
// (v) or less (not v); the slot goes to s if it held another set. Left as it
// is while another share writes it.
template <int W>
void escreve_excesso(std::atomic<palavra>* slot, const palavra* s, palavra selo, int niveis,
                     int falta, bool v) {
  palavra x = slot[W].load(std::memory_order_relaxed);
  if ((x & versao_impar) != 0 ||
      !slot[W].compare_exchange_strong(x, (x & ~versoes) | versao_mais(x, 1),
                                       std::memory_order_acquire, std::memory_order_relaxed)) {
    return;
  }
  int menor = 0, maior = niveis;
  bool igual = (x >> 48) == selo && ((x >> 16) & 0xff) == palavra(niveis);
  for (int i = 0; i < W; ++i) igual &= slot[i].load(std::memory_order_relaxed) == s[i];
  if (igual) {
    menor = static_cast<int>((x >> 8) & 0xff);
    maior = static_cast<int>(x & 0xff);
  } else {
    // Release stores: a share that reads one reads the version taken.
    for (int i = 0; i < W; ++i) slot[i].store(s[i], std::memory_order_release);
  }
  if (v) {
    menor = std::max(menor, falta);
  } else {
    maior = std::min(maior, falta - 1);
  }
  slot[W].store((selo << 48) | versao_mais(x, 2) | (static_cast<palavra>(niveis) << 16) |
                    (static_cast<palavra>(menor) << 8) | static_cast<palavra>(maior),
                std::memory_order_release);
}

// True when the excess of s, fr is at least falta (1 .. niveis).
template <int W>
bool excesso_ao_menos(tbusca* o, palavra* s, palavra* fr, int falta, int niveis) {
  if (falta > niveis) return false;
  // What is known of this set's excess: sets recur, as the balls of the
  // far layers of states that differ near the flooded set.
  std::atomic<palavra>* slot = nullptr;
  palavra chave[W];
  const texcessos* m = o->excessos;
  if (niveis > 1 && m != nullptr && m->lugares > 0) {
    std::copy_n(s, W, chave);
    const palavra h =
        chave_do_conjunto(s, W) + static_cast<palavra>(niveis) * 0x9e3779b97f4a7c15ull;
    slot = m->p.get() + (h & (m->lugares - 1)) * (W + 1);
    int menor, maior;
    if (le_excesso<W>(slot, s, o->s->selo, niveis, &menor, &maior)) {
      if (menor >= falta) return true;
      if (maior < falta) return false;
    }
  }
  const bool v = excesso_calculado<W>(o, s, fr, falta, niveis);
  if (slot != nullptr) escreve_excesso<W>(slot, chave, o->s->selo, niveis, falta, v);
  return v;
}

template <int W>
bool excesso_calculado(tbusca* o, palavra* s, palavra* fr, int falta, int niveis) {
  const palavra* mascara = o->s->mascara.data();
  palavra a[W];
  for (;;) {
    const int forcada = cor_forcada<W>(o, s, fr);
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

}  // namespace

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

// ------------------------------------------------------ of the start

// The whole bound of the start, region 0 flooded; hb the bound by the layers
// alone. Sizes the arrays of the layers.
template <int W>
int limite_pleno(tbusca* o, int* hb) {
  prepara_camadas(o);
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
  prepara_camadas(o);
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

#define INSTANCIA(W)                                                                           \
  template int camadas_do_estado<W>(tbusca*, int, const tno&, const palavra*, const palavra*); \
  template int limite_filho<W>(tbusca*, int, const palavra*);                                  \
  template bool alcanca<W>(tbusca*, int, int);                                                 \
  template const std::uint16_t* distancias_de<W>(totimo*, int);                                \
  template int cor_forcada<W>(const tbusca*, const palavra*, const palavra*);                  \
  template int limite_pleno<W>(tbusca*, int*);                                                 \
  template int limite_filho_do_inicio<W>(tbusca*, int);
TINTARO_LARGURAS(INSTANCIA)
#undef INSTANCIA

}  // namespace exato
}  // namespace tintaro
