// h4's tie-break in the engine: the area scan's order of reach, by a walk
// of the board kept from move to move (motor_interno.h); its own part of
// the engine, beside motor.cpp.
#include <cassert>

#include "motor_interno.h"
#include "passeio.h"

namespace tintaro {

namespace {

// h4's ties: the area scan lists each frontier region at the first of its
// cells that its walk reaches. The engine keeps one such walk (passeio.h)
// over the board's cells from move to move, and goes on with it only as far
// as a tie needs: it is the scan's walk of the board as it stands up to the
// first reach of a region that has joined since, where it is taken back to.
// Its guide enters the flooded cells not yet walked (positive: the engine
// reads no colour of the board) and keeps the walk's marks; a reached
// frontier region holds in its alcance (tligacao) the cell reached and the side, as lados *
// cell + side (-1 not yet), and that cell of the board, which the engine
// reads no more outside the flood, the order of the reach plus 1.
int& casa(tmapa* m, int nc, int x) {
  return m->mapa[x / nc][x % nc];
}

// The order in which the walk reached frontier region r, which it has.
int alcance(const tmotor* e, tmapa* m, int r) {
  return casa(m, e->g.ncolunas, e->ligacao[r].alcance / lados) - 1;
}

// A region about to join was reached by the walk: the walk will be taken
// back to the first such reach.
void nota_juntas(tmotor* e, tmapa* m, int k) {
  for (int r = e->cabeca[k]; r >= 0; r = e->proxima_da_cor[r]) {
    assert(e->estado[r] == fronteira_);  // its ligacao is its alcance
    if (e->ligacao[r].alcance >= 0 && alcance(e, m, r) < e->volta_ordem) {
      e->volta_ordem = alcance(e, m, r);
      e->volta_registro = e->ligacao[r].alcance;
    }
  }
}

// The walk's guide: a frontier region is noted at its first reach, which
// counts when it is one of the tied regions (nearest, of colour gain
// ganho).
struct tguia_empate {
  static constexpr bool retoma = true;
  tmotor* e;
  int** a;
  int ganho;
  tvista olha(int l, int c, int x, int d) {
    const int r = e->g.regiao[x];
    if (e->estado[r] == inundada) return a[l][c] > 0 ? tvista::entra : tvista::nada;
    if (e->ligacao[r].alcance >= 0) return tvista::nada;
    e->ligacao[r].alcance = lados * x + d;
    a[l][c] = ++e->proxima_ordem;
    return (e->dist[r] & visto) != 0 && e->placar[e->g.cor[r]] == ganho ? tvista::alcance
                                                                        : tvista::nada;
  }
};

// The walk of the board from (0,0), at its cursor.
tpasseio passeio_do_motor(const tmotor* e, tmapa* m) {
  const int nc = e->g.ncolunas;
  return tpasseio{m, e->cursor / nc, e->cursor % nc};
}

// Takes the walk back to just before the reach noted by nota_juntas; the
// reaches after it are forgotten.
void recua_passeio(tmotor* e, tmapa* m) {
  const tgrafo& g = e->g;
  const int nc = g.ncolunas;
  const int limite = e->volta_ordem;
  const int alcancada = e->volta_registro / lados, lado = e->volta_registro % lados;
  tpasseio p = passeio_do_motor(e, m);
  const int l = alcancada / nc - passo_linha[lado], c = alcancada % nc - passo_coluna[lado];
  volta_passeio(&p, l, c, lado, 1, [e, m, limite](int, int, int y) {
    const int r = e->g.regiao[y];
    if (e->estado[r] == fronteira_ && e->ligacao[r].alcance >= 0 && alcance(e, m, r) > limite) {
      e->ligacao[r].alcance = -1;
    }
  });
  e->cursor = posicao(p.l, p.c, nc);
  e->proxima_ordem = limite + 1;  // the order of the next reach, plus 1
  e->volta_ordem = sem_volta;
}

// Goes on with the walk until the faltam tied regions (nearest, of colour
// gain ganho) are all reached, or the walk ends.
void anda(tmotor* e, tmapa* m, int faltam, int ganho) {
  tpasseio p = passeio_do_motor(e, m);
  tguia_empate guia{e, m->mapa, ganho};
  anda_passeio(&p, faltam, guia);
  e->cursor = posicao(p.l, p.c, e->g.ncolunas);
}

// h4: the nearest region whose colour has the greatest gain; between
// colours of equal gain, the earlier entry of the area scan, which lists the
// frontier regions by the position of the first cell its walk reaches.
int escolhe_regiao_distante(tmotor* e, tmapa* m) {
  const tgrafo& g = e->g;
  const int melhor = escolhe_cor_distante(e);
  const int ganho = e->placar[melhor];
  bool empate = false;
  for (int r : candidatas(e))
    empate = empate || (g.cor[r] != melhor && e->placar[g.cor[r]] == ganho);
  if (!empate) return melhor;
  if (e->cursor < 0) {
    tpasseio p;
    comeca_passeio(&p, m, 0, 0);
    e->cursor = 0;
  } else if (e->volta_ordem != sem_volta) {
    recua_passeio(e, m);
  }
  int faltam = 0;
  for (int r : candidatas(e)) faltam += e->placar[g.cor[r]] == ganho && e->ligacao[r].alcance < 0;
  anda(e, m, faltam, ganho);
  int primeira = -1, cor = melhor;
  for (int r : candidatas(e)) {
    if (e->placar[g.cor[r]] != ganho) continue;
    const int x = e->ligacao[r].alcance / lados;
    if (primeira < 0 || alcance_antes(x, primeira)) {
      primeira = x;
      cor = g.cor[r];
    }
  }
  return cor;
}

}  // namespace

int escolhe_motor_regiao_distante(tmotor* e, tmapa* m) {
  assert(e->cores_fronteira.size() > 1 && e->distante);
  acha_candidatas(e);
  const int k = escolhe_regiao_distante(e, m);
  solta_candidatas(e);
  return k;
}

void nota_juntas_alcancadas(tmotor* e, tmapa* m, int k) {
  // The walk begins at the first tie.
  if (e->cursor >= 0) nota_juntas(e, m, k);
}

}  // namespace tintaro
