// The exact search on threads; sections follow otimo_interno.h. Each share
// (one per thread) owns the states that fall to it (see dono), expands them
// and sends each child to its owner in messages; a share with nothing to do
// is given open states of another to expand (see doa); the levels of the
// bound are searched in order by all shares together, a barrier between
// levels. Memory: per share its box of messages and one buffer per other
// share (64 messages before a send), and a record and a set per state it
// was given. Cost: a message per child made for another share and per state
// given, a lock and a ring of its bell per 64 children or 16 states given,
// a barrier per level.
#include <algorithm>
#include <barrier>
#include <bit>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "fios.h"
#include "otimo_interno.h"
#include "otimo_limite.h"

namespace tintaro {
namespace exato {

// A new stamp: the excesses known are empty. (A share's table needs none:
// it is cleared whenever it is made.)
void novo_selo(totimo* o) {
  if (++o->selo == (palavra{1} << 16)) {
    for (auto& x : o->buscas) {
      for (std::size_t i = 0; i < x->memo.palavras; ++i) x->memo.p[i] = 0;
    }
    o->selo = 1;
  }
}

namespace {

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

}  // namespace

// Wakes share x if it sleeps idle (see trabalha).
inline void toca(tbusca* x) {
  x->campainha.fetch_add(1, std::memory_order_release);
  x->campainha.notify_one();
}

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
  toca(x);
  v.clear();
}

namespace {

template <int W>
void expande_da_parte(tbusca* o, tcoordena* c, int x, int fmin, int gt, long long* tirados);

// Stores the children other shares sent o, then expands the states they
// gave it (see doa).
template <int W>
void recebe(tbusca* o, tcoordena* c, int fmin, long long* tirados) {
  {
    std::lock_guard<std::mutex> l(o->trava);
    o->caixa.swap(o->recebidas);
    o->doacoes.swap(o->doadas);
    o->correio.store(false, std::memory_order_relaxed);
  }
  const std::size_t n = o->recebidas.size() / mensagem<W>;
  const std::size_t nd = o->doadas.size() / mensagem<W>;
  // The children and the states given are off their way even when storing
  // or expanding one fails.
  struct tentregues {
    tbusca* o;
    tcoordena* c;
    std::size_t n;
    ~tentregues() {
      o->recebidas.clear();
      o->doadas.clear();
      c->estado.fetch_sub(static_cast<long long>(n));
    }
  } entregues{o, c, n + nd};
  // The table's slots fetched a few children ahead, as a share's own
  // children's are when they are made: a lookup waits on memory otherwise
  // (perf, tintaro_gera 24 24 6 2 on 8 threads: the lookups took 14.6 % of
  // the time, against 9.1 % on one thread; 6.1 % so).
  constexpr std::size_t adiante = 8;
  for (std::size_t i = 0; i < n && !c->esgotou; ++i) {
    if (i + adiante < n && o->lugares > 0) {
      const palavra h = o->recebidas[(i + adiante) * mensagem<W> + W + 3];
      __builtin_prefetch(o->tabela.data() + (h & (o->lugares - 1)));
    }
    const palavra* m = o->recebidas.data() + i * mensagem<W>;
    const palavra a = m[W], b = m[W + 1];
    guarda_filho<W>(o, c, m, m[W + 3], static_cast<int>(a & 0xffffffffu),
                    static_cast<int>((a >> 32) & 0xffff), static_cast<int>(a >> 48),
                    static_cast<int>(b & 0xff), ((b >> 8) & 1) != 0, m[W + 2], fmin);
  }
  // The states given, each expanded from a record of o's own.
  for (std::size_t i = 0; i < nd && !c->esgotou; ++i) {
    const int x = hospeda<W>(o, c, o->doadas.data() + i * mensagem<W>);
    if (x < 0) {
      c->sem_memoria = c->esgotou = true;
      break;
    }
    expande_da_parte<W>(o, c, x, fmin, o->nos[x].g, tirados);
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

// The next open state of share o at level fmin, taken out, its moves in
// *gt: of the most moves first; -1 when none is left or the search stops.
int proximo(tbusca* o, tcoordena* c, int fmin, int* gt) {
  if (c->esgotou || c->parou || fmin >= c->teto.load(std::memory_order_relaxed)) return -1;
  int& topo = o->topo[fmin];
  while (topo >= 0 && o->aberto.vazio(fmin * o->nivel + topo)) --topo;
  if (topo < 0) return -1;
  *gt = topo;
  return o->aberto.tira(fmin * o->nivel + topo);
}

// Once every 1024 states share o takes out (tirados of them so far): the
// deadline looked at, and the progress hook told the states of all shares.
void pulso(tbusca* o, tcoordena* c, long long tirados, int fmin) {
  if (relogio::now() >= o->s->prazo) c->esgotou = true;
  const torcamento* b = o->s->orcamento;
  if (b->aviso == nullptr) return;
  const long long feitos = tirados == 1 ? 0 : 1024;  // since this share's last call
  try {
    b->aviso(b->dados_aviso, c->vistos.fetch_add(feitos, std::memory_order_relaxed) + feitos, fmin);
  } catch (...) {
    falha(o, c);
  }
}

// The children in the share's box stored and the states given to it
// expanded; a share out of room ends the search.
template <int W>
void atende_correio(tbusca* o, tcoordena* c, int fmin, long long* tirados) {
  try {
    recebe<W>(o, c, fmin, tirados);
  } catch (...) {
    falha(o, c);
  }
  if (o->sem_lugar) c->sem_memoria = c->esgotou = true;
}

// State x of the share expanded (gt: its moves), its children sent; the
// news every 1024 states; the search stopped at its budget of states.
template <int W>
void expande_da_parte(tbusca* o, tcoordena* c, int x, int fmin, int gt, long long* tirados) {
  if (((*tirados)++ & 1023) == 0) pulso(o, c, *tirados, fmin);
  try {
    expande<W>(o, c, x, fmin, gt);
  } catch (...) {
    falha(o, c);
  }
  if (o->sem_lugar) c->sem_memoria = c->esgotou = true;
  if (c->expansoes > 0 && o->expandidos >= c->expansoes) c->parou = true;
  if (c->estados >= 0 && o->expandidos >= c->estados) c->esgotou = true;
}

// The bit of share eu among the idle ones, 0 beyond the first 64.
inline palavra bit_ocioso(int eu) {
  return eu < 64 ? palavra{1} << eu : 0;
}

// Open states of share o given to an idle share to expand, x (taken out of
// the bucket of gt moves at level fmin) and up to 15 more, when one asks:
// false when none does, x then left to o. At the end of a level the
// shares with fewer states wait for the others (tintaro_gera 24 24 6 2 on
// 8 threads: 0.0 to 1.3 s each of a 3.6 s solve), and a state's owner is
// a function of the state alone, so that its duplicates meet, where the
// expansion is not: the share that expands it keeps a copy of its record
// outside its table, the parent of its children.
template <int W>
bool doa(tbusca* o, tcoordena* c, int x, int fmin, int gt) {
  const palavra pedem = c->ociosas.load(std::memory_order_relaxed) & ~bit_ocioso(o->eu);
  if (pedem == 0) return false;
  const int d = std::countr_zero(pedem);
  if ((c->ociosas.fetch_and(~bit_ocioso(d)) & bit_ocioso(d)) == 0) return false;
  std::vector<palavra>& v = o->doadas;
  v.clear();
  for (int i = 0; i < 16 && x >= 0; ++i) {
    const std::size_t n = v.size();
    v.resize(n + mensagem<W>);
    if (!para_doar<W>(o, x, fmin, gt, v.data() + n)) v.resize(n);
    if (i + 1 < 16) x = proximo(o, c, fmin, &gt);
  }
  if (v.empty()) {
    c->ociosas.fetch_or(bit_ocioso(d));
    return true;
  }
  tbusca* y = o->s->buscas[d].get();
  {
    std::lock_guard<std::mutex> l(y->trava);
    y->doacoes.insert(y->doacoes.end(), v.begin(), v.end());
    c->estado.fetch_add(static_cast<long long>(v.size() / mensagem<W>));
    y->correio.store(true, std::memory_order_release);
  }
  toca(y);
  v.clear();
  return true;
}

// A share with nothing of its own: what it holds for the others sent, and
// counted idle (*ocioso), asking for states to expand. True when every
// share is idle, the level over, the shares asleep woken to see it.
template <int W>
bool sem_trabalho(tbusca* o, tcoordena* c, bool* ocioso) {
  try {
    for (int d = 0; d < c->n; ++d) envia(o, c, d, mensagem<W>);
  } catch (...) {
    falha(o, c);
  }
  if (!*ocioso) {
    c->estado.fetch_add(1LL << 32);
    c->ociosas.fetch_or(bit_ocioso(o->eu));
    *ocioso = true;
  }
  if (c->estado.load() != static_cast<long long>(c->n) << 32) return false;
  for (int d = 0; d < c->n; ++d) {
    if (d != o->eu) toca(o->s->buscas[d].get());
  }
  return true;
}

// One share's part of the search, level by level with the others. A share
// with nothing to do yields 64 turns, then sleeps until children are sent
// to it or the level ends, so that on a machine with more threads than
// cores the shares with work have the cores (perf, tintaro_gera 24 24 6 2
// on 8 threads at a load of 50 on 15 cores: yielding and switching took
// 10.4 % of the samples when a share only yielded, 1.7 % so).
template <int W, class B>
void trabalha(tbusca* o, tcoordena* c, B* barreira) {
  long long tirados = 0;
  for (;;) {
    const int fmin = c->fmin;
    bool ocioso = false;
    int voltas = 0;  // turns idle since it last had work
    for (;;) {
      // Read before looking for work: a ring after it ends the sleep.
      const unsigned toque = o->campainha.load(std::memory_order_acquire);
      if (o->correio.load(std::memory_order_acquire)) {
        voltas = 0;
        // An idle share is busy again before it stores anything: while it
        // counts as idle it has nothing to do.
        if (ocioso) {
          c->ociosas.fetch_and(~bit_ocioso(o->eu));
          c->estado.fetch_sub(1LL << 32);
          ocioso = false;
        }
        atende_correio<W>(o, c, fmin, &tirados);
        continue;
      }
      int gt = -1;
      const int x = proximo(o, c, fmin, &gt);
      if (x >= 0) {
        voltas = 0;
        bool doou = false;
        try {
          doou = doa<W>(o, c, x, fmin, gt);
        } catch (...) {
          falha(o, c);
          doou = true;
        }
        if (!doou) expande_da_parte<W>(o, c, x, fmin, gt, &tirados);
        continue;
      }
      if (sem_trabalho<W>(o, c, &ocioso)) break;
      if (++voltas < 64) {
        std::this_thread::yield();
      } else {
        o->campainha.wait(toque, std::memory_order_acquire);
      }
    }
    o->pico = std::max(o->pico, memoria_da_busca(o));
    barreira->arrive_and_wait();
    if (c->fim) return;
  }
}

// The zone of the search's shares (see dono): the regions of the colour
// that has the most of them (the first such), the same on every run.
template <int W>
void poe_zona(const totimo* s, tcoordena* c) {
  const palavra* mascara = s->mascara.data();
  const auto regioes = [mascara](int k) {
    int n = 0;
    for (int i = 0; i < W; ++i) n += std::popcount(mascara[k * W + i]);
    return n;
  };
  int k = 0;
  for (int j = 1; j < s->nk; ++j) {
    if (regioes(j) > regioes(k)) k = j;
  }
  std::copy_n(mascara + k * W, W, c->zona);
}

// The first n shares made ready for a search below teto, the memory they
// hold counted as the solve's. Buckets by bound, then by moves: of equal
// bounds, the state with more moves is expanded first, nearer to a plan
// when the bound is the optimum.
template <int W>
void prepara_buscas(totimo* s, int n, int teto) {
  for (int i = 0; i < n; ++i) prepara_busca<W>(s->buscas[i].get(), n, teto);
  long long tomada = 0;
  for (int i = 0; i < n; ++i) tomada += s->buscas[i]->contada;
  toma_da_reserva(s, tomada - s->tomada);
  s->tomada = tomada;
}

// The states the first n shares expanded, and their peak, added to the solve's.
void soma_buscas(totimo* s, int n) {
  long long pico = 0;
  for (int i = 0; i < n; ++i) {
    s->expandidos += s->buscas[i]->expandidos;
    pico += s->buscas[i]->pico;
  }
  s->pico = std::max(s->pico, pico);
}

}  // namespace

// A* from region 0 below the incumbent o->melhor, on n threads. Returns the
// proven lower bound: the incumbent's length when the search ends, the
// level reached when the incumbent is within the solve's factor of it, the
// least open bound when the budget runs out first (*sem_memoria when it was
// the memory's) or, with *parou, when it stopped after expansoes states (if
// not 0); it expands at most estados states (-1: no limit).
template <int W>
int busca_exata(totimo* s, int n, int h0, int hb0, long long expansoes, long long estados,
                bool* parou, bool* sem_memoria) {
  *parou = false;
  tcoordena c;
  // The search ends at the level where the plan is within the solve's
  // factor of it: every state of a lower bound has been expanded.
  auto entre_niveis = [&c, s]() noexcept {
    c.estado = 0;
    c.ociosas = 0;
    if (c.esgotou || c.parou) {
      c.fim = true;
    } else if (++c.fmin >= c.teto || ao_alcance(s->fator, c.teto, c.fmin)) {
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
  prepara_buscas<W>(s, n, teto);
  palavra f[W] = {};
  poe(f, 0);
  if (h0 >= teto) return teto;
  if (ao_alcance(s->fator, teto, h0)) return h0;
  poe_zona<W>(s, &c);
  tbusca* primeira = s->buscas[dono<W>(&c, f)].get();
  guarda_filho<W>(primeira, &c, f, chave_do_conjunto(f, W), -1, 0, hb0, 0, true, 0, h0);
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
  soma_buscas(s, n);
  if (c.plano_id >= 0) guarda_plano(s, &c, c.plano_id, c.plano_cor);
  s->esgotou = c.esgotou;
  *parou = c.parou;
  *sem_memoria = c.sem_memoria;
  return std::min(c.fmin, c.teto.load());
}

#define INSTANCIA(W) \
  template int busca_exata<W>(totimo*, int, int, int, long long, long long, bool*, bool*);
TINTARO_LARGURAS(INSTANCIA)
#undef INSTANCIA

}  // namespace exato
}  // namespace tintaro
