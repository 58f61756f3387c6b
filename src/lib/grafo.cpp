// The region graph; sections follow grafo.h.
#include "grafo.h"

#include <algorithm>
#include <string>

namespace {

// Root of provisional label p. Every label points to itself or to a smaller
// label, so the root of a region is its first label in reading order.
int raiz(std::vector<int>& pai, int p) {
  while (pai[p] != p) {
    pai[p] = pai[pai[p]];
    p = pai[p];
  }
  return p;
}

// Provisional labels, one pass in reading order: a cell takes the label of
// its left or upper neighbour of the same colour, or a new one; when both
// exist, their sets join under the smaller root. Returns, per label, the
// final number of its region as -1 - number.
std::vector<int> rotula(tgrafo* g, tmapa* m) {
  const int nl = m->nlinhas, nc = m->ncolunas;
  std::vector<int> pai;
  int* rot = g->regiao.data();
  for (int l = 0; l < nl; ++l) {
    const int* linha = m->mapa[l];
    const int* cima = l > 0 ? m->mapa[l - 1] : nullptr;
    int* r = rot + static_cast<std::size_t>(l) * nc;
    for (int c = 0; c < nc; ++c) {
      const int v = linha[c];
      const int a = c > 0 && linha[c - 1] == v ? r[c - 1] : -1;
      const int b = cima != nullptr && cima[c] == v ? r[c - nc] : -1;
      if (a < 0 && b < 0) {
        r[c] = static_cast<int>(pai.size());
        pai.push_back(r[c]);
      } else if (b < 0) {
        r[c] = a;
      } else {
        r[c] = b;
        if (a >= 0 && a != b) {
          const int x = raiz(pai, a), y = raiz(pai, b);
          if (x < y) {
            pai[y] = x;
          } else {
            pai[x] = y;
          }
        }
      }
    }
  }
  // Final numbers: the roots in order of their labels, that is in reading
  // order of the regions' first cells, stored as -1 - number. A label points
  // to a smaller one, which is already final when the label is reached.
  int n = 0;
  for (std::size_t p = 0; p < pai.size(); ++p) {
    pai[p] = pai[p] == static_cast<int>(p) ? -1 - n++ : pai[pai[p]];
  }
  g->nregioes = n;
  return pai;
}

// The cells of each region, by a counting sort of the cells on their
// regions: region x's at casas[inicio[x] .. inicio[x + 1]).
void lista_casas(const tgrafo* g, std::vector<int>* inicio, std::vector<int>* casas) {
  const int nr = g->nregioes;
  inicio->resize(static_cast<std::size_t>(nr) + 1);
  (*inicio)[0] = 0;
  for (int x = 0; x < nr; ++x) (*inicio)[x + 1] = (*inicio)[x] + g->tamanho[x];
  casas->resize(g->regiao.size());
  std::vector<int> livre(inicio->begin(), inicio->end() - 1);
  for (std::size_t i = 0; i < g->regiao.size(); ++i) {
    (*casas)[livre[g->regiao[i]]++] = static_cast<int>(i);
  }
}

// Gives region x the number novo[x] in the per-region arrays, the counts
// grau and the labels of the cells: what exists before the neighbour lists.
void permuta(tgrafo* g, int* grau, const std::vector<int>& novo) {
  const int nr = g->nregioes;
  std::vector<int> copia(nr);
  for (std::vector<int>* v : {&g->cor, &g->melhor, &g->tamanho}) {
    for (int x = 0; x < nr; ++x) copia[novo[x]] = (*v)[x];
    std::copy(copia.begin(), copia.end(), v->begin());
  }
  for (int x = 0; x < nr; ++x) copia[novo[x]] = grau[x];
  std::copy(copia.begin(), copia.end(), grau);
  for (int& x : g->regiao) x = novo[x];
}

// Numbers the regions breadth-first from the region of (0,0), through the
// cells of each region (listed for the while), before the neighbour lists
// are made.
void numera_em_largura(tgrafo* g, int* grau) {
  const int nl = g->nlinhas, nc = g->ncolunas;
  std::vector<int> inicio, casas;
  lista_casas(g, &inicio, &casas);
  std::vector<int> novo(g->nregioes, -1);
  std::vector<int> fila(g->nregioes);
  int fim = 0;
  fila[fim++] = g->regiao[0];
  novo[g->regiao[0]] = 0;
  for (int i = 0; i < fim; ++i) {
    const int u = fila[i];
    for (int k = inicio[u]; k < inicio[u + 1]; ++k) {
      const int x = casas[k];
      const int l = x / nc, c = x - l * nc;
      const auto viu = [&](int y) {
        const int v = g->regiao[y];
        if (novo[v] < 0) {
          novo[v] = fim;
          fila[fim++] = v;
        }
      };
      if (l < nl - 1) viu(x + nc);
      if (c < nc - 1) viu(x + 1);
      if (l > 0) viu(x - nc);
      if (c > 0) viu(x - 1);
    }
  }
  std::vector<int>().swap(casas);
  permuta(g, grau, novo);
}

// Final labels of the cells (rotulos from rotula), colours, sizes, best
// cells and, in grau[x], an upper bound of region x's neighbours: every side
// it shares with another region.
void regioes(tgrafo* g, tmapa* m, const std::vector<int>& rotulos, int* grau) {
  const int nl = m->nlinhas, nc = m->ncolunas, nr = g->nregioes;
  g->cor.resize(nr);
  g->melhor.resize(nr);
  g->tamanho.assign(nr, 0);
  std::vector<int> soma(nr);  // l + c of each region's best cell so far
  int* rot = g->regiao.data();
  int proxima = 0;  // the next region to meet its first cell
  for (int l = 0; l < nl; ++l) {
    int* r = rot + static_cast<std::size_t>(l) * nc;
    for (int c = 0; c < nc; ++c) {
      const int x = -1 - rotulos[r[c]];
      r[c] = x;
      ++g->tamanho[x];
      if (x == proxima) {
        ++proxima;
        g->cor[x] = m->mapa[l][c];
        g->melhor[x] = l * nc + c;
        soma[x] = l + c;
      } else if (l + c > soma[x]) {
        // In reading order the first cell of a greater l + c has the
        // smaller row among its equals.
        g->melhor[x] = l * nc + c;
        soma[x] = l + c;
      }
      if (c > 0 && r[c - 1] != x) ++grau[x], ++grau[r[c - 1]];
      if (l > 0 && r[c - nc] != x) ++grau[x], ++grau[r[c - nc]];
    }
  }
}

// Neighbour lists from the bounds that inicio_vizinhos[1..] holds: every
// shared side listed, then each region's repeats dropped with a mark per
// region.
void vizinhos(tgrafo* g) {
  const int nl = g->nlinhas, nc = g->ncolunas, nr = g->nregioes;
  for (int x = 0; x < nr; ++x) g->inicio_vizinhos[x + 1] += g->inicio_vizinhos[x];
  g->vizinhos.resize(g->inicio_vizinhos[nr]);
  const int* rot = g->regiao.data();
  {
    // The next free entry of each region's list.
    std::vector<int> livre(g->inicio_vizinhos.begin(), g->inicio_vizinhos.end() - 1);
    for (int l = 0; l < nl; ++l) {
      const int* r = rot + static_cast<std::size_t>(l) * nc;
      for (int c = 0; c < nc; ++c) {
        const int x = r[c];
        if (c > 0 && r[c - 1] != x) {
          g->vizinhos[livre[x]++] = r[c - 1];
          g->vizinhos[livre[r[c - 1]]++] = x;
        }
        if (l > 0 && r[c - nc] != x) {
          g->vizinhos[livre[x]++] = r[c - nc];
          g->vizinhos[livre[r[c - nc]]++] = x;
        }
      }
    }
  }
  std::vector<int> visto(nr, -1);  // the last region whose list holds each
  int saida = 0;
  for (int x = 0; x < nr; ++x) {
    const int ini = g->inicio_vizinhos[x], fim = g->inicio_vizinhos[x + 1];
    g->inicio_vizinhos[x] = saida;
    for (int i = ini; i < fim; ++i) {
      const int v = g->vizinhos[i];
      if (visto[v] == x) continue;
      visto[v] = x;
      g->vizinhos[saida++] = v;
    }
  }
  g->inicio_vizinhos[nr] = saida;
  g->vizinhos.resize(saida);
}

// Colours renumbered in ascending order: by an array over the header's
// colours when they are no more than the cells, else by a sort of the
// regions' colours.
void renumera_cores(tgrafo* g, const tmapa* m) {
  const int nr = g->nregioes;
  g->original.clear();
  if (m->ncores <= static_cast<long long>(g->regiao.size())) {
    std::vector<int> indice(static_cast<std::size_t>(m->ncores) + 1, -1);  // by board colour
    for (int x = 0; x < nr; ++x) indice[g->cor[x]] = 0;
    for (int k = 1; k <= m->ncores; ++k) {
      if (indice[k] < 0) continue;
      indice[k] = static_cast<int>(g->original.size());
      g->original.push_back(k);
    }
    for (int x = 0; x < nr; ++x) g->cor[x] = indice[g->cor[x]];
  } else {
    g->original.assign(g->cor.begin(), g->cor.end());
    std::sort(g->original.begin(), g->original.end());
    g->original.erase(std::unique(g->original.begin(), g->original.end()), g->original.end());
    for (int x = 0; x < nr; ++x) {
      g->cor[x] =
          static_cast<int>(std::lower_bound(g->original.begin(), g->original.end(), g->cor[x]) -
                           g->original.begin());
    }
  }
  g->ncores = static_cast<int>(g->original.size());
}

}  // namespace

void monta_grafo(tgrafo* g, tmapa* m, bool com_casas, tordem ordem) {
  const int nl = m->nlinhas, nc = m->ncolunas;
  // The reader bounds the cells by 2^31 - 1; the neighbour lists, up to two
  // entries per side between cells, are indexed in 32 bits as well.
  const int n = nl * nc;
  if (n > casas_maximas) {
    throw erro_mapa("o tabuleiro tem " + std::to_string(n) + " casas; o grafo de regiões cabe em " +
                    std::to_string(casas_maximas));
  }
  g->nlinhas = nl;
  g->ncolunas = nc;
  g->regiao.resize(n);
  {
    const std::vector<int> rotulos = rotula(g, m);
    g->inicio_vizinhos.assign(static_cast<std::size_t>(g->nregioes) + 1, 0);
    regioes(g, m, rotulos, g->inicio_vizinhos.data() + 1);
  }
  if (ordem == tordem::largura) numera_em_largura(g, g->inicio_vizinhos.data() + 1);
  vizinhos(g);
  renumera_cores(g, m);
  // The cells of each region, with com_casas; without, their arrays are
  // given back, so that they do not add to the memory of what is built on
  // the graph.
  if (!com_casas) {
    std::vector<int>().swap(g->inicio_casas);
    std::vector<int>().swap(g->casas);
    return;
  }
  lista_casas(g, &g->inicio_casas, &g->casas);
}
