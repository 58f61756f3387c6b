// The rules of regra.h: for each, the driver's choice (its definition) and
// its record. The engine's parts of a rule are the engine's own functions
// (motor_interno.h) unless the rule brings its own; a new rule is its
// choices and one record here, and its entry in regras.
#include <algorithm>
#include <cassert>

#include "motor_interno.h"
#include "regra.h"
#include "resolvedor.h"

namespace tintaro {

// ------------------------------------------------- the driver's choices
//
// Each relies on what resolvedor.h says a choice may rely on.

namespace {

int cor_de(tmapa* m, const tpos& e) {
  return m->mapa[e.l][e.c];
}

// The colour of greatest score, the smaller on a tie; 0 scores never win.
int maior_placar(const int* placar, int ncores) {
  int melhor = 0, cor = 0;
  for (int k = 1; k <= ncores; ++k) {
    if (placar[k] > melhor) {
      melhor = placar[k];
      cor = k;
    }
  }
  assert(cor > 0);  // an entry of the list scores
  return cor;
}

// ncorfront[k] = the gain of colour k: the area of its frontier regions.
void soma_ganhos(tresolvedor* s, tmapa* m) {
  for (int i = 0; i < s->f->tamanho; ++i) s->ncorfront[cor_de(m, s->f->pos[i])] += s->f->pos[i].v;
}

int escolhe_contagem(tresolvedor* s, tmapa* m) {
  for (int i = 0; i < s->f->tamanho; ++i) ++s->ncorfront[cor_de(m, s->f->pos[i])];
  return maior_placar(s->ncorfront, m->ncores);
}

int escolhe_ganho(tresolvedor* s, tmapa* m) {
  soma_ganhos(s, m);
  return maior_placar(s->ncorfront, m->ncores);
}

int escolhe_ponto_distante(tresolvedor* s, tmapa* m) {
  soma_ganhos(s, m);
  const tfronteira* f = s->f;
  assert(f->tamanho > 0);
  int dist = s->dmax->ncores + 1;
  int fpos = 0;
  for (int i = 0; i < f->tamanho; ++i) {
    const int d = s->dmax->mapa[f->pos[i].l][f->pos[i].c];
    if (d < dist) {
      dist = d;
      fpos = i;
    } else if (d == dist &&
               s->ncorfront[cor_de(m, f->pos[i])] > s->ncorfront[cor_de(m, f->pos[fpos])]) {
      fpos = i;
    }
  }
  return cor_de(m, f->pos[fpos]);
}

int escolhe_ponto_distante_cor(tresolvedor* s, tmapa* m) {
  const int longe = s->dmax->ncores;
  std::fill_n(s->distfront + 1, m->ncores, longe);
  for (int i = 0; i < s->f->tamanho; ++i) {
    const tpos& e = s->f->pos[i];
    const int c = cor_de(m, e);
    s->ncorfront[c] += e.v;
    s->distfront[c] = std::min(s->distfront[c], s->dmax->mapa[e.l][e.c]);
  }
  int dist = longe + 1, ncor = 0, cor = 0;
  for (int k = 1; k <= m->ncores; ++k) {
    if (s->ncorfront[k] <= 0) continue;
    if (s->distfront[k] < dist || (s->distfront[k] == dist && s->ncorfront[k] > ncor)) {
      dist = s->distfront[k];
      ncor = s->ncorfront[k];
      cor = k;
    }
  }
  assert(cor > 0);  // the colour of an entry of the list
  return cor;
}

}  // namespace

// ------------------------------------------------------------ the rules

const tregra regra_h1 = {"tintaro_h1",
                         fronteira_mapa,
                         false,
                         escolhe_contagem,
                         {{true, sem_parte, pontua_casas}, escolhe_motor_placar, sem_desempate}};
const tregra regra_h2 = {"tintaro_h2",
                         fronteira_area_mapa,
                         false,
                         escolhe_ganho,
                         {{false, pontua_ganho, sem_parte}, escolhe_motor_placar, sem_desempate}};
const tregra regra_h4 = {
    "tintaro_h4",
    fronteira_area_mapa,
    true,
    escolhe_ponto_distante,
    {{false, pontua_ganho, sem_parte}, escolhe_motor_regiao_distante, nota_juntas_alcancadas}};
const tregra regra_h6 = {
    "tintaro_h6",
    fronteira_area_mapa,
    true,
    escolhe_ponto_distante_cor,
    {{false, pontua_ganho, sem_parte}, escolhe_motor_cor_distante, sem_desempate}};

}  // namespace tintaro
