// The solver driver; sections follow resolvedor.h.
#include "resolvedor.h"

#include <algorithm>
#include <cassert>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace tintaro {

// Plays a greedy rule on a board until its frontier is empty, and computes a lower bound on the
// moves of any plan. The state is taken once for a board and a rule; each solve then repeats scan,
// distance maps if the rule reads them, choice, flood and record. The bound passes through three
// functions: greatest distance per colour, colours counted by distance, then a running sum from
// the deepest layer up.
tresolvedor* aloca_resolvedor(tmapa* m, const tregra* r) {
  confere_mapa(m);
  std::unique_ptr<tresolvedor> s(new tresolvedor{r, nullptr, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, m->nlinhas * m->ncolunas, m->ncores});
  s->f = aloca_fronteira(m);
  s->p = aloca_plano(m);
  if (r->distancias) {
    s->dini = aloca_mapa(m);
    s->dmax = aloca_mapa(m);
  }
  const std::size_t cores = static_cast<std::size_t>(m->ncores) + 1;
  s->ncorfront = new int[cores];
  if (r->distancias) s->distfront = new int[cores];
  reserva_trabalho(m);
  return s.release();
}

void libera_resolvedor(tresolvedor* s) {
  libera_fronteira(s->f);
  libera_plano(s->p);
  // Null for a rule without distancias. distfront is null then too, but delete[] accepts null.
  if (s->dini != nullptr) libera_mapa(s->dini);
  if (s->dmax != nullptr) libera_mapa(s->dmax);
  delete[] s->ncorfront;
  delete[] s->distfront;
  delete s;
}

void resolve(tresolvedor* s, tmapa* m) {
  confere_mapa(m);
  if (m->nlinhas * m->ncolunas > s->casas || m->ncores > s->cores) {
    throw erro_mapa("o tabuleiro de " + std::to_string(m->nlinhas) + " x " +
                    std::to_string(m->ncolunas) + " com " + std::to_string(m->ncores) +
                    " cores não cabe no resolvedor, feito para " + std::to_string(s->casas) +
                    " casas e " + std::to_string(s->cores) + " cores");
  }
  const tregra* r = s->regra;
  // The distance maps are cell grids of the board's shape: another shape
  // of no more cells takes new ones, the only allocation of a reuse.
  if (s->dini != nullptr && (s->dini->nlinhas != m->nlinhas || s->dini->ncolunas != m->ncolunas)) {
    // Both new maps are taken before either old one is released, so a failed allocation leaves s
    // with its old pair.
    tmapa* dini = aloca_mapa(m);
    tmapa* dmax = nullptr;
    try {
      dmax = aloca_mapa(m);
    } catch (...) {
      libera_mapa(dini);
      throw;
    }
    libera_mapa(s->dini);
    libera_mapa(s->dmax);
    s->dini = dini;
    s->dmax = dmax;
  }
  s->p->passos = 0;
  r->varre(m, s->f);
  while (s->f->tamanho > 0) {
    if (r->distancias) {
      distancia_mapa(m, s->dini, 0, 0);
      // Starts at the farthest cell that the call above has just found, so the two calls cannot
      // trade places.
      distancia_mapa(m, s->dmax, s->dini->lmax, s->dini->cmax);
    }
    // The choices add into these scores, so those of the last move must be cleared first.
    std::fill_n(s->ncorfront + 1, m->ncores, 0);
    const int cor = r->escolhe(s, m);
    assert(cor >= 1 && cor <= m->ncores);
    pinta_mapa(m, cor);
    insere_plano(s->p, cor);
    r->varre(m, s->f);
  }
}

int limite_inferior(tmapa* m, tmapa* d, int* maior) {
  confere_mapa(m);
  if (d->nlinhas != m->nlinhas || d->ncolunas != m->ncolunas) {
    throw erro_mapa("o mapa de distâncias não tem a forma do tabuleiro");
  }
  distancia_mapa(m, d, 0, 0);
  std::fill_n(maior + 1, m->ncores, 0);
  for (int l = 0; l < m->nlinhas; ++l) {
    for (int c = 0; c < m->ncolunas; ++c) {
      int& v = maior[m->mapa[l][c]];
      v = std::max(v, d->mapa[l][c]);
    }
  }
  // Colours count from 1, so slot 0 is skipped. The sort leaves maior no longer indexed by colour.
  return limite_das_distancias(maior + 1, m->ncores);
}

int limite_das_distancias(int* maior, int n) {
  std::sort(maior, maior + n, std::greater<int>());
  if (n == 0 || maior[0] <= 0) return 0;
  // Distances 0, 3, 1 sort to 3, 1, 0: conta gets four slots, with one colour at 3 and one at 1,
  // and the bound is 3.
  std::vector<int> conta(static_cast<std::size_t>(maior[0]) + 1, 0);
  for (int j = 0; j < n && maior[j] > 0; ++j) ++conta[maior[j]];
  return limite_das_camadas(conta.data(), maior[0]);
}

int limite_das_camadas(int* conta, int fundo) {
  int limite = 0, acumulado = 0;
  // Colours 2, 1, 1 at distances 1, 2, 3 give the terms 3, 3, 4 from the deepest up: the
  // shallowest layer can decide.
  for (int e = fundo; e >= 1; --e) {
    acumulado += conta[e];
    conta[e] = e - 1 + acumulado;
    limite = std::max(limite, conta[e]);
  }
  return limite;
}

}  // namespace tintaro
