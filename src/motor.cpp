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
  e->proxima[r] = e->pendentes;
  e->pendentes = r;
  for (int i = g.inicio_vizinhos[r]; i < g.inicio_vizinhos[r + 1]; ++i) {
    const int v = g.vizinhos[i];
    if (e->estado[v] != fora) continue;
    e->estado[v] = fronteira_;
    const int k = g.cor[v];
    if (e->cabeca[k] < 0) ++e->ncores_fronteira;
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
  --e->ncores_fronteira;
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

// Lowers the distances from the regions that joined since the last call: a
// breadth-first search from them that enters only the regions it brings
// nearer. Their new distance is the least of the old one and the distance
// from the regions that joined, and a region brought nearer is reached only
// through regions brought nearer, so the search is exact.
void atualiza_distancias(tmotor* e) {
  const tgrafo& g = e->g;
  int inicio = 0, fim = 0;
  for (int r = e->pendentes; r >= 0; r = e->proxima[r]) {
    e->dist[r] = 0;
    e->fila[fim++] = r;
  }
  e->pendentes = -1;
  // The search is bound by memory latency: the adjacency of the region 8
  // places ahead in the queue, and the start of the one 16 ahead, are
  // fetched early (h6 on a 1000 x 1000 board with 6 colours: 10.5 s without,
  // 7.0 s with; 4 and 8 places: 7.7 s; 16 and 32: 9.1 s).
  int* dist = e->dist.data();
  int* fila = e->fila.data();
  const int* vizinhos = g.vizinhos.data();
  const int* inicio_vizinhos = g.inicio_vizinhos.data();
  while (inicio < fim) {
    if (inicio + 8 < fim) {
      const int w = fila[inicio + 8];
      __builtin_prefetch(&vizinhos[inicio_vizinhos[w]]);
    }
    if (inicio + 16 < fim) __builtin_prefetch(&inicio_vizinhos[fila[inicio + 16]]);
    const int u = fila[inicio++];
    const int d = dist[u] + 1;
    for (int i = inicio_vizinhos[u]; i < inicio_vizinhos[u + 1]; ++i) {
      const int v = vizinhos[i];
      if (d < dist[v]) {
        dist[v] = d;
        fila[fim++] = v;
      }
    }
  }
}

// A heap entry: a distance a region had, and the region's rank by best cell
// (postos_de_ponto_distante), which breaks the ties.
unsigned long long entrada(int dist, int posto) {
  return static_cast<unsigned long long>(dist) << 32 | static_cast<unsigned>(posto);
}

// The region of the far point: the greatest distance, then the best cell.
// Distances only fall, so the distances in the heap are upper bounds; the
// top is corrected until it is exact, and then no region beats it.
int regiao_distante(tmotor* e) {
  for (;;) {
    const unsigned long long t = e->heap[0];
    const int posto = static_cast<int>(t & 0xffffffffu);
    const int r = e->regiao_do_posto[posto];
    const int d = static_cast<int>(t >> 32);
    if (d == e->dist[r]) return r;
    std::pop_heap(e->heap.begin(), e->heap.end());
    e->heap.back() = entrada(e->dist[r], posto);
    std::push_heap(e->heap.begin(), e->heap.end());
  }
}

// The first distances, from the flooded region, and the heap of them.
void mede_distancias(tmotor* e) {
  const int nr = e->g.nregioes;
  std::fill(e->dist.begin(), e->dist.end(), longe);
  atualiza_distancias(e);
  for (int k = 0; k < nr; ++k) e->heap[k] = entrada(e->dist[e->regiao_do_posto[k]], k);
  std::make_heap(e->heap.begin(), e->heap.end());
  std::fill(e->marca.begin(), e->marca.end(), 0);
  e->busca = 0;
}

// The frontier regions nearest the far point, found by acha_candidatas: the
// end of the queue, which the search fills from the front.
std::span<const int> candidatas(const tmotor* e) {
  return {e->fila.data() + e->g.nregioes - e->ncandidatas,
          static_cast<std::size_t>(e->ncandidatas)};
}

// Finds the frontier regions nearest the far point: those reached from it by
// walking down one distance layer per step. The regions it reaches are all
// different, so the queue and the list of them never meet.
void acha_candidatas(tmotor* e) {
  atualiza_distancias(e);
  const tgrafo& g = e->g;
  const int alvo = regiao_distante(e);
  const int busca = ++e->busca;
  int topo = g.nregioes;
  e->marca[alvo] = busca;
  if (e->dist[alvo] == 1) {
    e->fila[--topo] = alvo;
    e->ncandidatas = 1;
    return;
  }
  int inicio = 0, fim = 0;
  e->fila[fim++] = alvo;
  while (inicio < fim) {
    const int u = e->fila[inicio++];
    const int d = e->dist[u] - 1;
    for (int i = g.inicio_vizinhos[u]; i < g.inicio_vizinhos[u + 1]; ++i) {
      const int v = g.vizinhos[i];
      if (e->dist[v] != d || e->marca[v] == busca) continue;
      e->marca[v] = busca;
      if (d == 1) {
        e->fila[--topo] = v;
      } else {
        e->fila[fim++] = v;
      }
    }
  }
  e->ncandidatas = g.nregioes - topo;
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
// Each nearest region of colour gain `ganho` records in its marca the first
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
  for (int r : candidatas(e)) faltam += e->placar[g.cor[r]] == ganho;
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
    } else if (e->marca[r] == e->busca && e->placar[g.cor[r]] == ganho) {
      e->marca[r] = -1 - (yl * nc + yc);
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
    const int casa = -1 - e->marca[r];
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
    postos_de_ponto_distante(&g, &e->fila);
    e->regiao_do_posto.resize(nr);
    for (int r = 0; r < nr; ++r) e->regiao_do_posto[e->fila[r]] = r;
    e->dist.resize(nr);
    e->heap.resize(nr);
    e->marca.resize(nr);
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
  e->ncores_fronteira = 0;
  e->pendentes = -1;
  const int origem = g.regiao[0];
  junta(e, origem, por_casa);
  atualiza_arvore(e);
  if (distante) mede_distancias(e);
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
  while (e->ncores_fronteira > 0) {
    int k;
    if (e->ncores_fronteira == 1 || !distante) {
      k = maior_placar(e);
    } else {
      acha_candidatas(e);
      k = r->criterio == tcriterio::ponto_distante ? escolhe_regiao_distante(e, m, atual)
                                                   : escolhe_cor_distante(e);
    }
    insere_plano(p, e->g.original[k]);
    joga(e, k, por_casa);
    atual = k;
  }
  if (p->passos > 0) inunda_mapa(m, e->g.original[atual]);
}
