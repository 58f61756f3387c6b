// The exact solver: a solve, from the rules' plan through the exact search
// to the beam; sections follow otimo.h. Its parts are in otimo_*.cpp (see
// otimo_interno.h); here the graph's bitsets and the rules' plans.
// Memory: the bitsets of neighbours and colours (nr x nw words each), the
// distances between regions (2 bytes a pair), an engine, a board and a plan
// per rule. Cost: the graph, linear in the cells; the rules, each a greedy
// play of the board.
#include "otimo.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "fios.h"
#include "grafo.h"
#include "motor.h"
#include "otimo_interno.h"
#include "otimo_limite.h"
#include "resolvedor.h"

namespace tintaro {

using namespace exato;

namespace {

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
void joga_gulosas(totimo* o, tmapa* m, int fios) {
  o->melhor.clear();
  const auto guarda = [o](const tplano* p) {
    if (o->melhor.empty() || p->passos < static_cast<int>(o->melhor.size())) {
      o->melhor.assign(p->cor, p->cor + p->passos);
    }
  };
  if (fios <= 1 || m->nlinhas * m->ncolunas <= casas_em_turno) {
    for (int i = 0; i < nregras; ++i) {
      joga_gulosa(o, m, i, 0);
      guarda(o->gulosa[0]);
    }
    return;
  }
  tintaro::reparte(nregras, [o, m](int i) { joga_gulosa(o, m, i, i); });
  for (int i = 0; i < nregras; ++i) guarda(o->gulosa[i]);
}

// The states a search on threads expands first on one, a few hundredths of
// a second: the threads start again from the start, so on a board that
// needs them these states are done twice. On tintaro_gera 24 24 6 2 (4.5 s
// on 8 threads) the threads started 0.34 to 0.48 s into the solve after
// 65 536 states, 0.10 to 0.15 s after 16 384 and 0.06 s after 4096.
constexpr long long expansoes_em_uma = 1 << 13;

// Words of the exact search's bitsets for nr regions.
int palavras_exatas(int nr) {
  const int nw = (nr + 63) / 64;
  return nw <= 8 ? nw : 16;
}

// The graph of m and what the searches take of it; true when the exact
// search can run on it (at most 1024 regions and 64 colours).
bool prepara(totimo* o, tmapa* m, int fios) {
  monta_grafo(&o->g, m, false, tordem::leitura);
  o->nr = o->g.nregioes;
  o->nk = o->g.ncores;
  const int nw = (o->nr + 63) / 64;
  const bool exata = nw <= palavras_max && o->nk <= cores_max;
  prepara_bitsets(o, exata ? palavras_exatas(o->nr) : nw, exata);
  // The shares of the exact search.
  const int n = exata ? std::max(1, fios) : 1;
  while (static_cast<int>(o->buscas.size()) < n) {
    o->buscas.push_back(std::make_unique<tbusca>());
    o->buscas.back()->s = o;
    o->buscas.back()->eu = static_cast<int>(o->buscas.size()) - 1;
  }
  o->buscas.resize(n);
  novo_selo(o);
  // The excesses known serve the bound at the start, sized for one share
  // until a search on threads begins.
  for (auto& x : o->buscas) {
    esvazia(x.get());
    x->excessos = &o->buscas[0]->memo;
  }
  if (exata) {
    prepara_memo(o->buscas[0].get(), 1);
  } else {
    o->buscas[0]->memo = texcessos{};
  }
  o->limite.marca.assign(o->nr, 0);
  o->limite.marca_atual = 0;
  o->limite.fila.resize(o->nr);
  o->limite.dist.resize(o->nr);
  o->limite.maior.assign(o->nk, 0);
  o->limite.vistas.resize(o->nk);
  o->limite.conta.resize(o->nr + 1);
  return exata;
}

// A solve's counts at its start, under budget b; what earlier solves left
// beyond it, given back.
void comeca(totimo* o, const torcamento* b) {
  o->inicio = relogio::now();
  o->orcamento = b;
  o->fator = em_milionesimos(b->fator);
  o->bytes = b->bytes;
  o->pico = 0;
  o->expandidos = 0;
  o->esgotou = false;
  o->adiado = false;
  o->tomada = 0;
  o->reservada = 0;
  if (memoria_retida(o) > o->bytes) {
    o->buscas.clear();
    o->feixe = tfeixe{};
  }
}

// The exact search from bound h0 (hb0 by the layers alone) below the rules'
// plan: on one thread first, since most searches end before threads would
// pay; one that does not starts again on all of them, from the plan it
// found. Returns the proven lower bound. A budget of states is spent on one
// thread, where the states expanded are the same on every run.
int busca_em_fases(totimo* o, const torcamento* b, int h0, int hb0) {
  const int fios = b->estados > 0 ? 1 : static_cast<int>(o->buscas.size());
  // What a beam before it left of a budget of states.
  const long long estados = b->estados < 0 ? -1 : b->estados - o->expandidos;
  if (estados == 0) return h0;
  const std::vector<int> da_gulosa(o->melhor.begin(), o->melhor.end());
  bool parou = false, sem_memoria = false;
  int h = por_largura(o->nw, [&]<int W>() {
    return busca_exata<W>(o, 1, h0, hb0, fios > 1 ? expansoes_em_uma : 0, estados, &parou,
                          &sem_memoria);
  });
  if (!parou) return h;
  h = por_largura(o->nw, [&]<int W>() {
    return busca_exata<W>(o, fios, h0, hb0, 0, -1, &parou, &sem_memoria);
  });
  if (sem_memoria && !o->adiado && relogio::now() < o->prazo) {
    // Out of memory on threads, which hold a little more than one: the
    // search of one thread, from the rules' plan, with all the memory, in
    // the time left, so that the thread count changes only the time.
    o->buscas.resize(1);
    o->melhor = da_gulosa;
    h = por_largura(
        o->nw, [&]<int W>() { return busca_exata<W>(o, 1, h0, hb0, 0, -1, &parou, &sem_memoria); });
  }
  return h;
}

// The solves that share a reserve keep nothing from each other: this one's
// states go back with what it took of it.
void devolve_reserva(totimo* o, const torcamento* b) {
  if (b->reserva != nullptr) {
    b->reserva->livre += o->reservada;
    o->buscas.clear();
    o->feixe = tfeixe{};
  }
  o->reservada = 0;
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
  comeca(o, b);
  joga_gulosas(o, m, b->fios);
  const bool exata = prepara(o, m, b->fios);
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
  if (!ao_alcance(o->fator, gulosa, limite) && exata && b->estados != 0) {
    // Within a factor, the beam's plan first: the search may then end at a
    // lower level of its bound.
    if (o->fator > milhao) feixe_previo(o, alvo(o->fator, limite));
    if (!ao_alcance(o->fator, static_cast<int>(o->melhor.size()), limite)) {
      limite = std::max(limite, busca_em_fases(o, b, h0, hb0));
    }
    o->esgotou = false;
  }
  if (!ao_alcance(o->fator, static_cast<int>(o->melhor.size()), limite) && !o->adiado) {
    o->limite_atual = limite;
    busca_feixe(o, alvo(o->fator, limite));
  }
  devolve_reserva(o, b);
  const int passos = static_cast<int>(o->melhor.size());
  p->passos = 0;
  for (int cor : o->melhor) insere_plano(p, cor);
  r->desfecho = passos <= limite                       ? tdesfecho::otimo
                : ao_alcance(o->fator, passos, limite) ? tdesfecho::aproximado
                : o->adiado                            ? tdesfecho::adiado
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
