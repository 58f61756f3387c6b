// The region graph; sections follow grafo.h.
#include "grafo.h"

#include <algorithm>
#include <string>

namespace tintaro {

namespace {

// Root of the set of cell p, through the labels of the cells: a label
// names a cell of the same set met before in reading order, or the cell
// itself, which is then the root.
int raiz(int* rotulo, int p) {
  while (rotulo[p] != p) {
    rotulo[p] = rotulo[rotulo[p]];
    p = rotulo[p];
  }
  return p;
}

// Labels, one pass in reading order, in the cells' own region array: a cell
// takes the label of its left or upper neighbour of the same colour, or
// its own number as a new set; when both neighbours' sets differ, they join
// under the smaller root. A cell is a root only while no earlier cell is
// known to share its region, so each region's root ends as its first cell
// in reading order. Counts the regions.
void rotula(tgrafo* g, tmapa* m) {
  const int nl = m->nlinhas, nc = m->ncolunas;
  int* rot = g->regiao.data();
  int n = 0;
  for (int l = 0; l < nl; ++l) {
    const int* linha = m->mapa[l];
    const int* cima = l > 0 ? m->mapa[l - 1] : nullptr;
    int* r = rot + static_cast<std::size_t>(l) * nc;
    for (int c = 0; c < nc; ++c) {
      const int v = linha[c];
      const int a = c > 0 && linha[c - 1] == v ? r[c - 1] : -1;
      const int b = cima != nullptr && cima[c] == v ? r[c - nc] : -1;
      if (a < 0 && b < 0) {
        r[c] = l * nc + c;
        ++n;
      } else if (b < 0) {
        r[c] = a;
      } else {
        r[c] = b;
        if (a >= 0 && a != b) {
          const int x = raiz(rot, a), y = raiz(rot, b);
          if (x < y) {
            rot[y] = x;
            --n;
          } else if (y < x) {
            rot[x] = y;
            --n;
          }
        }
      }
    }
  }
  g->nregioes = n;
}

// The cells' regions from their labels (numbered in reading order of their
// first cells, the roots), the regions' colours, sizes, best cells and, in
// grau[x], an upper bound of region x's neighbours: every side it shares
// with another region.
void regioes(tgrafo* g, tmapa* m, int* grau) {
  const int nl = m->nlinhas, nc = m->ncolunas, nr = g->nregioes;
  g->cor.resize(nr);
  g->melhor.resize(nr);
  g->tamanho.resize(nr);
  std::vector<int>& soma = g->montagem.soma;
  soma.resize(nr);
  int* rot = g->regiao.data();
  int proxima = 0;  // the next region to meet its first cell
  for (int l = 0; l < nl; ++l) {
    int* r = rot + static_cast<std::size_t>(l) * nc;
    for (int c = 0; c < nc; ++c) {
      // A label names this cell, the root and first cell of a region, or
      // an earlier cell, which already holds its region.
      const int p = l * nc + c, rotulo = r[c];
      int x;
      if (rotulo == p) {
        x = proxima++;
        g->tamanho[x] = 1;
        g->cor[x] = m->mapa[l][c];
        g->melhor[x] = p;
        soma[x] = l + c;
      } else {
        x = rot[rotulo];
        ++g->tamanho[x];
        if (l + c > soma[x]) {
          // In reading order the first cell of a greater l + c has the
          // smaller row among its equals.
          g->melhor[x] = p;
          soma[x] = l + c;
        }
      }
      r[c] = x;
      if (c > 0 && r[c - 1] != x) ++grau[x], ++grau[r[c - 1]];
      if (l > 0 && r[c - nc] != x) ++grau[x], ++grau[r[c - nc]];
    }
  }
}

// Lists laid end to end in one array: with conta[x] entries for each x of
// n, proxima[x] = where x's list starts, the entries of all before it; it is
// the next free entry of x's list while the lists are filled, and ends as
// where x's list ends. conta may be proxima itself. Returns the entries.
int comeca_listas(const int* conta, int* proxima, int n) {
  int soma = 0;
  for (int x = 0; x < n; ++x) {
    const int k = conta[x];
    proxima[x] = soma;
    soma += k;
  }
  return soma;
}

// The cells of each region, by a counting sort of the cells on their
// regions: region x's at casas[inicio_casas[x] .. inicio_casas[x + 1]).
// inicio_casas[x + 1] holds the next free entry of x's list while the cells
// are placed, and so ends as the start of x + 1's.
void lista_casas(tgrafo* g) {
  const int nr = g->nregioes;
  std::vector<int>& inicio = g->inicio_casas;
  inicio.resize(static_cast<std::size_t>(nr) + 1);
  inicio[0] = 0;
  int* proxima = inicio.data() + 1;
  g->casas.resize(comeca_listas(g->tamanho.data(), proxima, nr));
  for (std::size_t i = 0; i < g->regiao.size(); ++i) {
    g->casas[proxima[g->regiao[i]]++] = static_cast<int>(i);
  }
}

// Gives region x the number novo[x] in the per-region arrays, the counts
// grau and the labels of the cells: what exists before the neighbour lists.
void permuta(tgrafo* g, int* grau) {
  const int nr = g->nregioes;
  const std::vector<int>& novo = g->montagem.novo;
  std::vector<int>& copia = g->montagem.copia;
  copia.resize(nr);
  for (std::vector<int>* v : {&g->cor, &g->melhor, &g->tamanho}) {
    for (int x = 0; x < nr; ++x) copia[novo[x]] = (*v)[x];
    std::copy(copia.begin(), copia.end(), v->begin());
  }
  for (int x = 0; x < nr; ++x) copia[novo[x]] = grau[x];
  std::copy(copia.begin(), copia.end(), grau);
  for (int& x : g->regiao) x = novo[x];
}

// Numbers the regions breadth-first from the region of (0,0), before the
// neighbour lists are made. Each region's sides are first listed, in the
// neighbour lists' own arrays, in the order a walk over its cells in
// reading order meets them, a cell's sides below, right, above, left: a
// region's new neighbours are numbered in that order. The bounds grau are
// given back as they were.
void numera_em_largura(tgrafo* g, int* grau) {
  const int nl = g->nlinhas, nc = g->ncolunas, nr = g->nregioes;
  int* proxima = g->inicio_vizinhos.data() + 1;  // the next free entry of each list
  g->vizinhos.resize(comeca_listas(grau, proxima, nr));
  const int* rot = g->regiao.data();
  int* lista = g->vizinhos.data();
  for (int l = 0; l < nl; ++l) {
    const int* r = rot + static_cast<std::size_t>(l) * nc;
    const int* baixo = l < nl - 1 ? r + nc : nullptr;
    const int* cima = l > 0 ? r - nc : nullptr;
    for (int c = 0; c < nc; ++c) {
      const int u = r[c];
      int k = proxima[u];
      if (baixo != nullptr && baixo[c] != u) lista[k++] = baixo[c];
      if (c < nc - 1 && r[c + 1] != u) lista[k++] = r[c + 1];
      if (cima != nullptr && cima[c] != u) lista[k++] = cima[c];
      if (c > 0 && r[c - 1] != u) lista[k++] = r[c - 1];
      proxima[u] = k;
    }
  }
  // proxima[x] now ends x's list, which inicio_vizinhos[x] starts.
  std::vector<int>& novo = g->montagem.novo;
  std::vector<int>& fila = g->montagem.fila;
  novo.assign(nr, -1);
  fila.resize(nr);
  int fim = 0;
  fila[fim++] = g->regiao[0];
  novo[g->regiao[0]] = 0;
  for (int i = 0; i < fim; ++i) {
    const int u = fila[i];
    for (int k = g->inicio_vizinhos[u]; k < g->inicio_vizinhos[u + 1]; ++k) {
      const int v = g->vizinhos[k];
      if (novo[v] < 0) {
        novo[v] = fim;
        fila[fim++] = v;
      }
    }
  }
  for (int x = nr - 1; x >= 0; --x) grau[x] = proxima[x] - g->inicio_vizinhos[x];
  permuta(g, grau);
}

// The bits of x at the even places of the result.
unsigned long long espalha(unsigned x) {
  unsigned long long v = x;
  v = (v | v << 16) & 0x0000ffff0000ffffULL;
  v = (v | v << 8) & 0x00ff00ff00ff00ffULL;
  v = (v | v << 4) & 0x0f0f0f0f0f0f0f0fULL;
  v = (v | v << 2) & 0x3333333333333333ULL;
  v = (v | v << 1) & 0x5555555555555555ULL;
  return v;
}

// Numbers the regions by tiles (tordem::ladrilhos), before the neighbour
// lists are made: the tiles sorted along the Z-order curve, then a
// counting sort of the regions, met in reading order of their first cells,
// on the place of that cell's tile. Room for the tiles is kept for the
// most a board of these cells can have, ceil(nl / s) * ceil(nc / s) <=
// nl * nc / s^2 + (nl + nc) / s + 1 with nl + nc <= nl * nc + 1, so that a
// rebuild for a board no bigger takes none.
void numera_em_ladrilhos(tgrafo* g, int* grau) {
  const int nl = g->nlinhas, nc = g->ncolunas, nr = g->nregioes, lado = lado_ladrilho;
  const long long casas = static_cast<long long>(nl) * nc;
  const int por_linha = (nc + lado - 1) / lado;
  const int ladrilhos = (nl + lado - 1) / lado * por_linha;
  std::vector<int>& ordem = g->montagem.ordem_z;
  std::vector<int>& lugar = g->montagem.lugar_z;
  const auto folga = static_cast<std::size_t>(casas / (lado * lado) + (casas + 1) / lado + 4);
  ordem.reserve(folga);
  lugar.reserve(folga);
  ordem.resize(ladrilhos);
  for (int t = 0; t < ladrilhos; ++t) ordem[t] = t;
  const auto z = [por_linha](int t) {
    return espalha(static_cast<unsigned>(t / por_linha)) << 1 |
           espalha(static_cast<unsigned>(t % por_linha));
  };
  // With one row or one column of tiles the curve runs in reading order.
  if (por_linha > 1 && ladrilhos > por_linha) {
    std::sort(ordem.begin(), ordem.end(), [&z](int a, int b) { return z(a) < z(b); });
  }
  lugar.resize(ladrilhos);
  for (int i = 0; i < ladrilhos; ++i) lugar[ordem[i]] = i;
  // ordem now counts the regions of each place, then where they start.
  ordem.assign(static_cast<std::size_t>(ladrilhos) + 1, 0);
  std::vector<int>& novo = g->montagem.novo;  // the place of each region's tile, then its number
  novo.resize(nr);
  // Regions are numbered in reading order of their first cells, so the
  // first cell of the next region is the first cell that holds it.
  const int* rot = g->regiao.data();
  int proxima = 0;
  for (int l = 0; l < nl && proxima < nr; ++l) {
    const int* r = rot + static_cast<std::size_t>(l) * nc;
    const int* lugares = lugar.data() + static_cast<std::size_t>(l / lado) * por_linha;
    for (int c = 0; c < nc; ++c) {
      if (r[c] != proxima) continue;
      const int p = lugares[c / lado];
      novo[proxima++] = p;
      ++ordem[p + 1];
    }
  }
  for (int p = 0; p < ladrilhos; ++p) ordem[p + 1] += ordem[p];
  for (int x = 0; x < nr; ++x) novo[x] = ordem[novo[x]]++;
  permuta(g, grau);
}

// Neighbour lists from the bounds that inicio_vizinhos[1..] holds: every
// shared side listed, then each region's repeats dropped with a mark per
// region. While the sides are listed, inicio_vizinhos[x + 1] holds the next
// free entry of x's list, and so ends as the end of that list.
void vizinhos(tgrafo* g) {
  const int nl = g->nlinhas, nc = g->ncolunas, nr = g->nregioes;
  int* proxima = g->inicio_vizinhos.data() + 1;
  g->vizinhos.resize(comeca_listas(proxima, proxima, nr));
  const int* rot = g->regiao.data();
  for (int l = 0; l < nl; ++l) {
    const int* r = rot + static_cast<std::size_t>(l) * nc;
    for (int c = 0; c < nc; ++c) {
      const int x = r[c];
      if (c > 0 && r[c - 1] != x) {
        g->vizinhos[proxima[x]++] = r[c - 1];
        g->vizinhos[proxima[r[c - 1]]++] = x;
      }
      if (l > 0 && r[c - nc] != x) {
        g->vizinhos[proxima[x]++] = r[c - nc];
        g->vizinhos[proxima[r[c - nc]]++] = x;
      }
    }
  }
  std::vector<int>& visto = g->montagem.visto;  // the last region whose list holds each
  visto.assign(nr, -1);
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
// regions' colours. Both branches' arrays are given the room the other
// would take, so that a rebuild for a board no bigger takes none.
void renumera_cores(tgrafo* g, const tmapa* m) {
  const int nr = g->nregioes;
  const long long ncasas = static_cast<long long>(g->regiao.size());
  g->original.clear();
  g->original.reserve(static_cast<std::size_t>(std::min<long long>(m->ncores, nr)));
  std::vector<int>& indice = g->montagem.indice;  // by board colour
  indice.reserve(static_cast<std::size_t>(std::min<long long>(m->ncores, ncasas)) + 1);
  if (m->ncores <= ncasas) {
    indice.assign(static_cast<std::size_t>(m->ncores) + 1, -1);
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
  confere_mapa(m);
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
  rotula(g, m);
  g->inicio_vizinhos.assign(static_cast<std::size_t>(g->nregioes) + 1, 0);
  int* grau = g->inicio_vizinhos.data() + 1;
  regioes(g, m, grau);
  if (ordem == tordem::largura) numera_em_largura(g, grau);
  if (ordem == tordem::ladrilhos) numera_em_ladrilhos(g, grau);
  vizinhos(g);
  renumera_cores(g, m);
  // The cells of each region, with com_casas; without, their arrays are
  // left empty, and keep their room for a later build.
  if (com_casas) {
    lista_casas(g);
  } else {
    g->inicio_casas.clear();
    g->casas.clear();
  }
}

}  // namespace tintaro
