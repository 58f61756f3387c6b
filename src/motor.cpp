// The engine; sections follow motor.h.
#include "motor.h"

#include <algorithm>
#include <climits>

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
  e->inundadas.push_back(r);
  for (int i = g.inicio_vizinhos[r]; i < g.inicio_vizinhos[r + 1]; ++i) {
    const int v = g.vizinhos[i];
    if (e->estado[v] != fora) continue;
    e->estado[v] = fronteira_;
    const int k = g.cor[v];
    if (e->cabeca[k] < 0) ++e->ncores_fronteira;
    e->proxima[v] = e->cabeca[k];
    e->cabeca[k] = v;
    if (!por_casa) {
      e->placar[k] += tamanho_regiao(&g, v);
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
  for (int i = e->medidas; i < static_cast<int>(e->inundadas.size()); ++i) {
    const int r = e->inundadas[i];
    e->dist[r] = 0;
    e->fila[fim++] = r;
  }
  e->medidas = static_cast<int>(e->inundadas.size());
  while (inicio < fim) {
    const int u = e->fila[inicio++];
    const int d = e->dist[u] + 1;
    for (int i = g.inicio_vizinhos[u]; i < g.inicio_vizinhos[u + 1]; ++i) {
      const int v = g.vizinhos[i];
      if (d < e->dist[v]) {
        e->dist[v] = d;
        e->fila[fim++] = v;
      }
    }
  }
}

// Heap order: a below b when b is farther, or as far with a better best cell.
struct abaixo {
  const tmotor* e;
  bool operator()(int a, int b) const {
    const int da = e->dist_heap[a], db = e->dist_heap[b];
    return da != db ? da < db : e->chave[a] < e->chave[b];
  }
};

// The region of the far point: the greatest distance, then the best cell.
// Distances only fall, so the heap's stored distances are upper bounds; the
// top is corrected until it is exact, and then no region beats it.
int regiao_distante(tmotor* e) {
  const abaixo ordem{e};
  for (;;) {
    const int t = e->heap[0];
    if (e->dist_heap[t] == e->dist[t]) return t;
    std::pop_heap(e->heap.begin(), e->heap.end(), ordem);
    e->dist_heap[t] = e->dist[t];
    std::push_heap(e->heap.begin(), e->heap.end(), ordem);
  }
}

// Measures the first distances and fills the heap, at the first move that
// needs them.
void mede_distancias(tmotor* e) {
  const tgrafo& g = e->g;
  const int nr = g.nregioes;
  std::fill(e->dist.begin(), e->dist.end(), longe);
  e->medidas = 0;
  atualiza_distancias(e);
  std::copy(e->dist.begin(), e->dist.end(), e->dist_heap.begin());
  for (int r = 0; r < nr; ++r) {
    const int l = g.melhor[r] / g.ncolunas, c = g.melhor[r] % g.ncolunas;
    e->chave[r] =
        static_cast<long long>(l + c) * (static_cast<long long>(g.nlinhas) + 1) + (g.nlinhas - l);
  }
  for (int r = 0; r < nr; ++r) e->heap[r] = r;
  std::make_heap(e->heap.begin(), e->heap.end(), abaixo{e});
  std::fill(e->marca.begin(), e->marca.end(), 0);
  e->busca = 0;
  e->distancias = true;
}

// Fills candidatas with the frontier regions nearest the far point: those
// reached from it by walking down one distance layer per step.
void acha_candidatas(tmotor* e) {
  if (!e->distancias) mede_distancias(e);
  atualiza_distancias(e);
  const tgrafo& g = e->g;
  const int alvo = regiao_distante(e);
  const int busca = ++e->busca;
  e->candidatas.clear();
  e->marca[alvo] = busca;
  if (e->dist[alvo] == 1) {
    e->candidatas.push_back(alvo);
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
        e->candidatas.push_back(v);
      } else {
        e->fila[fim++] = v;
      }
    }
  }
}

// --------------------------------------------------------- the far rules

// h6: among the colours of the nearest regions, the greatest gain, then the
// smaller colour.
int escolhe_cor_distante(tmotor* e) {
  int melhor = -1;
  for (int r : e->candidatas) melhor = melhor_cor(e, melhor, e->g.cor[r]);
  return melhor;
}

// h4: the nearest region whose colour has the greatest gain; between
// colours of equal gain, the earlier entry of the area scan. The board is
// brought to the current position for the scan: the flooded cells take the
// current colour, the others have kept theirs.
int escolhe_regiao_distante(tmotor* e, tmapa* m, int atual) {
  const tgrafo& g = e->g;
  const int melhor = escolhe_cor_distante(e);
  bool empate = false;
  for (int r : e->candidatas) {
    empate = empate || (g.cor[r] != melhor && e->placar[g.cor[r]] == e->placar[melhor]);
  }
  if (!empate) return melhor;

  const int nc = g.ncolunas;
  const int cor = g.original[atual];
  for (int r : e->inundadas) {
    for (int i = g.inicio_casas[r]; i < g.inicio_casas[r + 1]; ++i) {
      m->mapa[g.casas[i] / nc][g.casas[i] % nc] = cor;
    }
  }
  tfronteira f{0, e->entradas.data()};
  fronteira_area_mapa(m, &f);
  for (int i = 0; i < f.tamanho; ++i) {
    const int r = g.regiao[f.pos[i].l * nc + f.pos[i].c];
    if (e->marca[r] == e->busca && e->placar[g.cor[r]] == e->placar[melhor]) return g.cor[r];
  }
  return melhor;  // not reached: a candidate of greatest gain is listed
}

// ----------------------------------------------------------- the solve

// Takes the engine's memory for board m and floods region 0.
void prepara(tmotor* e, tmapa* m, bool por_casa, bool distante) {
  tgrafo& g = e->g;
  monta_grafo(&g, m);
  const int nr = g.nregioes, nk = g.ncores;
  e->estado.assign(nr, fora);
  e->proxima.resize(nr);
  e->fila.resize(nr);
  e->inundadas.clear();
  e->inundadas.reserve(nr);
  e->candidatas.clear();
  e->candidatas.reserve(nr);
  if (por_casa) e->casa_fronteira.assign(g.regiao.size(), 0);
  if (distante) {
    e->dist.resize(nr);
    e->dist_heap.resize(nr);
    e->chave.resize(nr);
    e->heap.resize(nr);
    e->marca.resize(nr);
    e->entradas.resize(nr);
    reserva_trabalho(m);  // the area scan of a tie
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
  e->medidas = 0;
  e->distancias = false;
  junta(e, 0, por_casa);
  atualiza_arvore(e);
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
  prepara(e, m, por_casa, distante);
  p->passos = 0;
  int atual = e->g.cor[0];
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
