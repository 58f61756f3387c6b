// The engine; sections follow motor.h.
#include "motor.h"

#include <algorithm>
#include <climits>
#include <span>

#include "resolvedor.h"

namespace {

enum : unsigned char { fora, fronteira_, inundada };

constexpr int longe = INT_MAX;

// -------------------------------------------------------- colour scores

// The better of two colours by score: the greater, the smaller colour on a
// tie; -1 stands for no colour.
int melhor_cor(const tmotor* e, int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return e->placar[b] > e->placar[a] || (e->placar[b] == e->placar[a] && b < a) ? b : a;
}

void toca(tmotor* e, int k) {
  if (e->tocada[k]) return;
  e->tocada[k] = 1;
  e->tocadas.push_back(k);
}

// Brings the tree up to date with the scores changed since the last call.
void atualiza_arvore(tmotor* e) {
  for (int k : e->tocadas) {
    e->tocada[k] = 0;
    for (int no = (e->folhas + k) / 2; no >= 1; no /= 2) {
      e->arvore[no] = melhor_cor(e, e->arvore[2 * no], e->arvore[2 * no + 1]);
    }
  }
  e->tocadas.clear();
}

// The colour of greatest score, the smaller on a tie.
int maior_placar(const tmotor* e) {
  return e->arvore[1];
}

// -------------------------------------------------------------- joining

// Region r joins the flooded region: its neighbours outside become frontier
// regions, and for h1 its cells' neighbours outside become frontier cells.
void junta(tmotor* e, int r, bool por_casa) {
  tgrafo& g = e->g;
  e->estado[r] = inundada;
  --e->restantes;
  for (int i = g.inicio_vizinhos[r]; i < g.inicio_vizinhos[r + 1]; ++i) {
    const int v = g.vizinhos[i];
    if (e->estado[v] != fora) continue;
    e->estado[v] = fronteira_;
    const int k = g.cor[v];
    if (e->cabeca[k] < 0) {
      e->lugar[k] = static_cast<int>(e->cores_fronteira.size());
      e->cores_fronteira.push_back(k);
    }
    e->proxima[v] = e->cabeca[k];
    e->cabeca[k] = v;
    if (!por_casa) {
      e->placar[k] += g.tamanho[v];
      toca(e, k);
    }
  }
  if (!por_casa) return;
  const int nl = g.nlinhas, nc = g.ncolunas;
  for (int i = g.inicio_casas[r]; i < g.inicio_casas[r + 1]; ++i) {
    const int x = g.casas[i];
    const int l = x / nc, c = x - l * nc;
    const auto olha = [&](int y) {
      const int v = g.regiao[y];
      if (e->estado[v] == inundada || e->casa_fronteira[y]) return;
      e->casa_fronteira[y] = 1;
      ++e->placar[g.cor[v]];
      toca(e, g.cor[v]);
    };
    if (l < nl - 1) olha(x + nc);
    if (c < nc - 1) olha(x + 1);
    if (l > 0) olha(x - nc);
    if (c > 0) olha(x - 1);
  }
}

// Plays colour k: every frontier region of k joins.
void joga(tmotor* e, int k, bool por_casa) {
  int r = e->cabeca[k];
  e->cabeca[k] = -1;
  const int ultima = e->cores_fronteira.back();
  e->cores_fronteira[e->lugar[k]] = ultima;
  e->lugar[ultima] = e->lugar[k];
  e->cores_fronteira.pop_back();
  while (r >= 0) {
    const int proxima = e->proxima[r];
    junta(e, r, por_casa);
    r = proxima;
  }
  e->placar[k] = 0;
  toca(e, k);
  atualiza_arvore(e);
}

// ------------------------------------------------------------ distances
//
// The distance of region r from the flooded region is dist - desvio. A move
// brings some regions one step nearer (they descend) and leaves the others
// where they were (they stay). A region descends exactly when it joins, or
// when one of its parents (its neighbours one step nearer) descends. So the
// regions that descend are found breadth-first from those that join,
// entering only the regions brought nearer, and their dist is lowered; or
// the regions that stay are found breadth-first from the frontier regions
// of the other colours, a region entering when the last of its parents has
// (pais counts each region's parents that are not flooded), their dist is
// raised and desvio goes up by one, which brings every region one step
// nearer. A move takes the search over the set that was the smaller at the
// last move (atualiza_distancias).
//
// While the second search or acha_candidatas runs, the regions it has put
// in its queue carry the bit visto in dist. Stored distances stay below it:
// a distance is less than the regions and desvio less than the moves, and
// there are fewer than casas_maximas of each.
constexpr int visto = 1 << 30;
static_assert(2 * static_cast<long long>(casas_maximas) < visto);

int distancia(const tmotor* e, int r) {
  return e->dist[r] - e->desvio;
}

// Whether region a is a better far point than region b at the same
// distance: the greater row + column of its best cell, then the smaller row.
bool ponto_melhor(const tgrafo* g, int a, int b) {
  const int x = g->melhor[a], y = g->melhor[b], nc = g->ncolunas;
  const int lx = x / nc, ly = y / nc;
  const int sx = lx + (x - lx * nc), sy = ly + (y - ly * nc);
  return sx > sy || (sx == sy && lx < ly);
}

void poe_na_faixa(tmotor* e, int r, int d) {
  e->na_faixa[r] = e->faixa[d];
  e->faixa[d] = r;
}

// The region of the far point: the greatest distance, then the best cell.
// Every region outside the flood is listed under a distance it had, and
// distances only fall, so no region lies above its list: the top list is
// gone through, each region moved to the list of its distance now (a
// flooded one dropped), until the top holds regions at its distance, the
// far point the best of them.
int regiao_distante(tmotor* e) {
  for (;;) {
    const int d = e->topo_faixa;
    int r = e->faixa[d], melhor = -1;
    e->faixa[d] = -1;
    while (r >= 0) {
      const int proxima = e->na_faixa[r], agora = distancia(e, r);
      if (agora == d) {
        if (melhor < 0 || ponto_melhor(&e->g, r, melhor)) melhor = r;
        poe_na_faixa(e, r, d);
      } else if (agora > 0) {
        poe_na_faixa(e, r, agora);
      }
      r = proxima;
    }
    if (melhor >= 0) return melhor;
    --e->topo_faixa;
  }
}

// Lowers the distances breadth-first from the regions fila[0, fim), whose
// dist is set, entering only the regions it brings nearer; returns the end
// of the queue, which then holds every region it lowered.
int baixa(tmotor* e, int fim) {
  const tgrafo& g = e->g;
  int* dist = e->dist.data();
  int* fila = e->fila.data();
  const int* vizinhos = g.vizinhos.data();
  const int* inicio_vizinhos = g.inicio_vizinhos.data();
  // The search is bound by memory latency: the adjacency of the region 8
  // places ahead in the queue, and the start of the one 16 ahead, are
  // fetched early (h6 on a 1000 x 1000 board with 6 colours: 10.5 s without,
  // 7.0 s with; 4 and 8 places: 7.7 s; 16 and 32: 9.1 s).
  for (int inicio = 0; inicio < fim; ++inicio) {
    if (inicio + 8 < fim) __builtin_prefetch(&vizinhos[inicio_vizinhos[fila[inicio + 8]]]);
    if (inicio + 16 < fim) __builtin_prefetch(&inicio_vizinhos[fila[inicio + 16]]);
    const int u = fila[inicio], d = dist[u] + 1;
    for (int i = inicio_vizinhos[u]; i < inicio_vizinhos[u + 1]; ++i) {
      const int v = vizinhos[i];
      if (d < dist[v]) {
        dist[v] = d;
        fila[fim++] = v;
      }
    }
  }
  return fim;
}

// Counts again every region's parents.
void conta_pais(tmotor* e) {
  const tgrafo& g = e->g;
  int* dist = e->dist.data();
  int* pais = e->pais.data();
  for (int r = 0; r < g.nregioes; ++r) {
    if (e->estado[r] == inundada) continue;
    const int d = dist[r] - 1;
    int n = 0;
    for (int i = g.inicio_vizinhos[r]; i < g.inicio_vizinhos[r + 1]; ++i) {
      n += dist[g.vizinhos[i]] == d;
    }
    pais[r] = n;
  }
  e->pais_certos = true;
}

// The first distances, from the flooded region (0,0)'s, the parents of
// every region and the lists by distance.
void mede_distancias(tmotor* e, int origem) {
  const int nr = e->g.nregioes;
  int* dist = e->dist.data();
  std::fill_n(dist, nr, longe);
  dist[origem] = 0;
  e->fila[0] = origem;
  baixa(e, 1);
  conta_pais(e);
  e->desvio = 0;
  e->topo_faixa = *std::max_element(dist, dist + nr);
  e->faixa.assign(static_cast<std::size_t>(e->topo_faixa) + 1, -1);
  for (int r = 0; r < nr; ++r) {
    if (dist[r] > 0) poe_na_faixa(e, r, dist[r]);
  }
  e->ficam = 0;
}

// The regions that descend, for the move of colour k: breadth-first from
// its frontier regions, which come to distance 0, entering only the regions
// it brings nearer. pais is left as it was, no longer true.
void desce(tmotor* e, int k) {
  int fim = 0;
  for (int r = e->cabeca[k]; r >= 0; r = e->proxima[r]) {
    e->dist[r] = e->desvio;
    e->fila[fim++] = r;
  }
  fim = baixa(e, fim);
  e->pais_certos = false;
  e->ficam = e->restantes - fim;
}

// The regions that stay, for the move of colour k: breadth-first from the
// frontier regions of the other colours. A region taken from the queue
// counts down pais of its neighbours one step farther, which enter the queue
// at zero; one that never gets there descends to the level of its parents
// that stay, which are then no parents of it, so its count is already
// right. When a region is taken from the queue its layer is complete, so
// its new count is its parents (all stay) and its level neighbours not in
// the queue (they descend).
void fica(tmotor* e, int k) {
  const tgrafo& g = e->g;
  int* dist = e->dist.data();
  int* pais = e->pais.data();
  int* fila = e->fila.data();
  const int* vizinhos = g.vizinhos.data();
  const int* inicio_vizinhos = g.inicio_vizinhos.data();
  int fim = 0;
  for (int j : e->cores_fronteira) {
    if (j == k) continue;
    for (int r = e->cabeca[j]; r >= 0; r = e->proxima[r]) {
      dist[r] |= visto;
      fila[fim++] = r;
    }
  }
  for (int inicio = 0; inicio < fim; ++inicio) {
    if (inicio + 8 < fim) __builtin_prefetch(&vizinhos[inicio_vizinhos[fila[inicio + 8]]]);
    if (inicio + 16 < fim) __builtin_prefetch(&inicio_vizinhos[fila[inicio + 16]]);
    const int u = fila[inicio], d = dist[u] & ~visto;
    int n = 0;
    for (int i = inicio_vizinhos[u]; i < inicio_vizinhos[u + 1]; ++i) {
      const int v = vizinhos[i], dv = dist[v];
      if (dv == d + 1) {
        if (--pais[v] == 0) {
          dist[v] = dv | visto;
          fila[fim++] = v;
        }
      } else {
        n += (dv & ~visto) < d || dv == d;
      }
    }
    pais[u] = n;
  }
  for (int x = 0; x < fim; ++x) dist[fila[x]] = (dist[fila[x]] & ~visto) + 1;
  ++e->desvio;
  e->ficam = fim;
}

// Brings the distances up to date for the move of colour k, before its
// regions join. A move whose colour is the only one on the frontier leaves
// nothing to stay, whatever pais holds. Otherwise the search goes over the
// set that was the smaller at the last move, weighed by what a region of it
// costs, measured on a 1000 x 1000 board with 6 colours (h6): 20 ns for a
// region that descends, 29 ns for one that stays, 7 ns a region to count
// the parents again. Chosen so, the searches visit 199 million regions there
// instead of 311 million, and the rule takes 5.6 s instead of 6.7 s
// descending always or 7.0 s staying always.
void atualiza_distancias(tmotor* e, int k) {
  const double fica_custa = 1.5, conta_custa = 0.35;
  const double custo_fica =
      fica_custa * e->ficam + (e->pais_certos ? 0 : conta_custa * e->restantes);
  const int descem = e->restantes - e->ficam;  // the others not flooded came nearer
  if (e->cores_fronteira.size() == 1) {
    fica(e, k);  // reads no pais: every region comes nearer, and stays a
                 // parent of the same regions
  } else if (custo_fica < descem) {
    if (!e->pais_certos) conta_pais(e);
    fica(e, k);
  } else {
    desce(e, k);
  }
}

// The frontier regions nearest the far point, found by acha_candidatas: the
// end of the queue, which the search fills from the front.
std::span<const int> candidatas(const tmotor* e) {
  return {e->fila.data() + e->g.nregioes - e->ncandidatas,
          static_cast<std::size_t>(e->ncandidatas)};
}

// Finds the frontier regions nearest the far point: those reached from it by
// walking down one distance layer per step. The regions it reaches are all
// different, so the queue and the list of them never meet; they carry the
// bit visto until solta_candidatas.
void acha_candidatas(tmotor* e) {
  const tgrafo& g = e->g;
  int* dist = e->dist.data();
  const int alvo = regiao_distante(e);
  int topo = g.nregioes, fim = 0;
  if (distancia(e, alvo) == 1) {
    e->fila[--topo] = alvo;
  } else {
    e->fila[fim++] = alvo;
  }
  dist[alvo] |= visto;
  for (int inicio = 0; inicio < fim; ++inicio) {
    const int u = e->fila[inicio];
    const int d = (dist[u] & ~visto) - 1;
    const bool na_fronteira = d - e->desvio == 1;
    for (int i = g.inicio_vizinhos[u]; i < g.inicio_vizinhos[u + 1]; ++i) {
      const int v = g.vizinhos[i];
      if (dist[v] != d) continue;
      dist[v] |= visto;
      if (na_fronteira) {
        e->fila[--topo] = v;
      } else {
        e->fila[fim++] = v;
      }
    }
  }
  e->nvistas = fim;
  e->ncandidatas = g.nregioes - topo;
}

// Takes the bit visto off the regions acha_candidatas reached.
void solta_candidatas(tmotor* e) {
  for (int i = 0; i < e->nvistas; ++i) e->dist[e->fila[i]] &= ~visto;
  for (int r : candidatas(e)) e->dist[r] &= ~visto;
}

// --------------------------------------------------------- the far rules

// h6: among the colours of the nearest regions, the greatest gain, then the
// smaller colour.
int escolhe_cor_distante(tmotor* e) {
  int melhor = -1;
  for (int r : candidatas(e)) melhor = melhor_cor(e, melhor, e->g.cor[r]);
  return melhor;
}

// The area scan's walk, to break a tie of h4: depth-first from (0,0) over
// the flooded cells, each looking at its neighbours below, right, above and
// left, a flooded neighbour walked to the end before the next is looked at.
// Each nearest region of colour gain `ganho` records in its pais the first
// of its cells so reached, as -1 - cell; the walk stops when all have one.
// Instead of a stack, a visited flooded cell holds in the board the way
// back to the cell it was entered from and the next neighbour to look at;
// afterwards the flooded cells take the current colour `cor`.
void varre_empate(tmotor* e, tmapa* m, int ganho, int cor) {
  const tgrafo& g = e->g;
  const int nl = g.nlinhas, nc = g.ncolunas;
  const int* regiao = g.regiao.data();
  int** a = m->mapa;
  int faltam = 0;
  for (int r : candidatas(e)) {
    faltam += e->placar[g.cor[r]] == ganho;
    e->pais[r] = 0;
  }
  constexpr int raiz = 4;  // the way back of (0,0): none
  const auto marca = [](int volta, int proxima) { return -1 - (volta * 5 + proxima); };
  const int dl[4] = {1, 0, -1, 0}, dc[4] = {0, 1, 0, -1};
  int l = 0, c = 0;
  a[0][0] = marca(raiz, 0);
  while (faltam > 0) {
    const int estado = -1 - a[l][c];
    const int volta = estado / 5, lado = estado % 5;
    if (lado == 4) {
      if (volta == raiz) break;
      l += dl[volta];
      c += dc[volta];
      continue;
    }
    a[l][c] = marca(volta, lado + 1);
    const int yl = l + dl[lado], yc = c + dc[lado];
    if (yl < 0 || yl >= nl || yc < 0 || yc >= nc) continue;
    const int r = regiao[yl * nc + yc];
    if (e->estado[r] == inundada) {
      if (a[yl][yc] > 0) {
        a[yl][yc] = marca((lado + 2) % 4, 0);
        l = yl;
        c = yc;
      }
    } else if ((e->dist[r] & visto) != 0 && e->pais[r] >= 0 && e->placar[g.cor[r]] == ganho) {
      e->pais[r] = -1 - (yl * nc + yc);
      --faltam;
    }
  }
  for (int x = 0; x < nl; ++x) {
    const int* rx = regiao + static_cast<std::size_t>(x) * nc;
    for (int y = 0; y < nc; ++y) {
      if (e->estado[rx[y]] == inundada) a[x][y] = cor;
    }
  }
}

// h4: the nearest region whose colour has the greatest gain; between
// colours of equal gain, the earlier entry of the area scan, which lists the
// frontier regions by the position of the first cell its walk reaches.
int escolhe_regiao_distante(tmotor* e, tmapa* m, int atual) {
  const tgrafo& g = e->g;
  const int melhor = escolhe_cor_distante(e);
  const int ganho = e->placar[melhor];
  bool empate = false;
  for (int r : candidatas(e))
    empate = empate || (g.cor[r] != melhor && e->placar[g.cor[r]] == ganho);
  if (!empate) return melhor;
  varre_empate(e, m, ganho, g.original[atual]);
  int primeira = -1, cor = melhor;
  for (int r : candidatas(e)) {
    if (e->placar[g.cor[r]] != ganho) continue;
    const int casa = -1 - e->pais[r];
    if (primeira < 0 || casa < primeira) {
      primeira = casa;
      cor = g.cor[r];
    }
  }
  return cor;
}

// ----------------------------------------------------------- the solve

// Takes the engine's memory for board m and floods the region of (0,0);
// returns its colour.
int prepara(tmotor* e, tmapa* m, bool por_casa, bool distante) {
  tgrafo& g = e->g;
  // The far-point rules number the regions breadth-first: their searches
  // over distances go layer by layer, and a layer's regions then lie
  // together in memory (h6 on a 1000 x 1000 board with 6 colours, in
  // alternate runs on one core: 6.5 to 6.8 s against 7.1 to 7.8 s with the
  // regions in far-point order).
  monta_grafo(&g, m, por_casa, distante ? tordem::largura : tordem::leitura);
  const int nr = g.nregioes, nk = g.ncores;
  e->estado.assign(nr, fora);
  e->proxima.resize(nr);
  e->fila.resize(nr);
  if (por_casa) e->casa_fronteira.assign(g.regiao.size(), 0);
  if (distante) {
    e->dist.resize(nr);
    e->pais.resize(nr);
    e->na_faixa.resize(nr);
  }
  e->cabeca.assign(nk, -1);
  e->placar.assign(nk, 0);
  e->tocada.assign(nk, 0);
  e->tocadas.clear();
  e->tocadas.reserve(nk);
  e->folhas = 1;
  while (e->folhas < nk) e->folhas *= 2;
  e->arvore.assign(2 * static_cast<std::size_t>(e->folhas), -1);
  for (int k = 0; k < nk; ++k) e->arvore[e->folhas + k] = k;
  for (int no = e->folhas - 1; no >= 1; --no) {
    e->arvore[no] = melhor_cor(e, e->arvore[2 * no], e->arvore[2 * no + 1]);
  }
  e->lugar.resize(nk);
  e->cores_fronteira.clear();
  e->cores_fronteira.reserve(nk);
  e->restantes = nr;
  const int origem = g.regiao[0];
  junta(e, origem, por_casa);
  atualiza_arvore(e);
  if (distante) mede_distancias(e, origem);
  return g.cor[origem];
}

}  // namespace

tmotor* aloca_motor() {
  return new tmotor{};
}

void libera_motor(tmotor* e) {
  delete e;
}

void resolve_motor(tmotor* e, tmapa* m, const tregra* r, tplano* p) {
  const bool por_casa = r->criterio == tcriterio::contagem;
  const bool distante =
      r->criterio == tcriterio::ponto_distante || r->criterio == tcriterio::ponto_distante_cor;
  int atual = prepara(e, m, por_casa, distante);
  p->passos = 0;
  while (!e->cores_fronteira.empty()) {
    int k;
    if (e->cores_fronteira.size() == 1 || !distante) {
      k = maior_placar(e);
    } else {
      acha_candidatas(e);
      k = r->criterio == tcriterio::ponto_distante ? escolhe_regiao_distante(e, m, atual)
                                                   : escolhe_cor_distante(e);
      solta_candidatas(e);
    }
    insere_plano(p, e->g.original[k]);
    if (distante) atualiza_distancias(e, k);
    joga(e, k, por_casa);
    atual = k;
  }
  if (p->passos > 0) inunda_mapa(m, e->g.original[atual]);
}
