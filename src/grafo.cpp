// The region graph; sections follow grafo.h.
#include "grafo.h"

#include <algorithm>

void monta_grafo(tgrafo* g, tmapa* m) {
  const int nl = m->nlinhas, nc = m->ncolunas;
  const int n = nl * nc;  // the reader bounds the cells by 2^31 - 1
  g->nlinhas = nl;
  g->ncolunas = nc;
  g->regiao.assign(n, -1);
  g->casas.resize(n);
  g->inicio_casas.clear();
  g->cor.clear();
  g->melhor.clear();

  // Regions by breadth-first search from each unlabelled cell in reading
  // order; the queue is the cell list itself, so each region's cells end up
  // together.
  int topo = 0;
  for (int s = 0; s < n; ++s) {
    if (g->regiao[s] >= 0) continue;
    const int r = static_cast<int>(g->cor.size());
    const int cor = m->mapa[s / nc][s % nc];
    g->inicio_casas.push_back(topo);
    g->cor.push_back(cor);
    g->regiao[s] = r;
    g->casas[topo++] = s;
    int melhor = s, ml = s / nc, mc = s % nc;
    for (int i = g->inicio_casas[r]; i < topo; ++i) {
      const int x = g->casas[i];
      const int l = x / nc, c = x % nc;
      if (l + c > ml + mc || (l + c == ml + mc && l < ml)) {
        melhor = x;
        ml = l;
        mc = c;
      }
      const auto entra = [&](int y, int yl, int yc) {
        if (g->regiao[y] < 0 && m->mapa[yl][yc] == cor) {
          g->regiao[y] = r;
          g->casas[topo++] = y;
        }
      };
      if (l < nl - 1) entra(x + nc, l + 1, c);
      if (c < nc - 1) entra(x + 1, l, c + 1);
      if (l > 0) entra(x - nc, l - 1, c);
      if (c > 0) entra(x - 1, l, c - 1);
    }
    g->melhor.push_back(melhor);
  }
  const int nr = static_cast<int>(g->cor.size());
  g->nregioes = nr;
  g->inicio_casas.push_back(topo);

  // Colours renumbered in ascending order: by an array over the header's
  // colours when they are no more than the cells, else by a sort of the
  // regions' colours.
  g->original.clear();
  if (m->ncores <= n) {
    g->trabalho.assign(static_cast<std::size_t>(m->ncores) + 1, -1);
    for (int r = 0; r < nr; ++r) g->trabalho[g->cor[r]] = 0;
    for (int k = 1; k <= m->ncores; ++k) {
      if (g->trabalho[k] < 0) continue;
      g->trabalho[k] = static_cast<int>(g->original.size());
      g->original.push_back(k);
    }
    for (int r = 0; r < nr; ++r) g->cor[r] = g->trabalho[g->cor[r]];
  } else {
    g->original = g->cor;
    std::sort(g->original.begin(), g->original.end());
    g->original.erase(std::unique(g->original.begin(), g->original.end()), g->original.end());
    for (int r = 0; r < nr; ++r) {
      g->cor[r] =
          static_cast<int>(std::lower_bound(g->original.begin(), g->original.end(), g->cor[r]) -
                           g->original.begin());
    }
  }
  g->ncores = static_cast<int>(g->original.size());

  // Neighbours of each region, each once: a mark per region says which
  // region last listed it.
  g->trabalho.assign(nr, -1);
  g->inicio_vizinhos.resize(static_cast<std::size_t>(nr) + 1);
  g->vizinhos.clear();
  for (int r = 0; r < nr; ++r) {
    g->inicio_vizinhos[r] = static_cast<int>(g->vizinhos.size());
    for (int i = g->inicio_casas[r]; i < g->inicio_casas[r + 1]; ++i) {
      const int x = g->casas[i];
      const int l = x / nc, c = x % nc;
      const auto viu = [&](int y) {
        const int v = g->regiao[y];
        if (v != r && g->trabalho[v] != r) {
          g->trabalho[v] = r;
          g->vizinhos.push_back(v);
        }
      };
      if (l < nl - 1) viu(x + nc);
      if (c < nc - 1) viu(x + 1);
      if (l > 0) viu(x - nc);
      if (c > 0) viu(x - 1);
    }
  }
  g->inicio_vizinhos[nr] = static_cast<int>(g->vizinhos.size());
}
