// Boards in memory for the tests and the fuzz targets (no GoogleTest here):
// a board as rows of colours, made into a record of aloca_mapa and read
// back; boards drawn to make ties likely (stripes, strips, mazes, far
// points that jump); and a plan replayed move by move with pinta_mapa, the
// independent check of every solver's plan.
//
// The drawn shapes take their choices from a source ate(a, b) of integers
// in [a, b]: the tests draw from a std::mt19937 (sorteio), the fuzz targets
// from their input's bytes. A draw is made in one fixed order, so a seed or
// an input always makes the same board.
#ifndef TINTARO_TESTES_TABULEIROS_H
#define TINTARO_TESTES_TABULEIROS_H

#include <algorithm>
#include <cstdlib>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "mapa.h"

using Grade = std::vector<std::vector<int>>;

// ------------------------------------------------------ boards as rows

// A board made by aloca_mapa with the given cells and colour count.
inline tmapa* novo_mapa(const Grade& g, int ncores) {
  tmapa mo{};
  mo.nlinhas = static_cast<int>(g.size());
  mo.ncolunas = g.empty() ? 0 : static_cast<int>(g[0].size());
  mo.ncores = ncores;
  tmapa* m = aloca_mapa(&mo);
  for (int l = 0; l < mo.nlinhas; ++l) {
    for (int c = 0; c < mo.ncolunas; ++c) m->mapa[l][c] = g[l][c];
  }
  return m;
}

// The cells of m as rows.
inline Grade grade(const tmapa* m) {
  Grade g(m->nlinhas, std::vector<int>(m->ncolunas));
  for (int l = 0; l < m->nlinhas; ++l) {
    for (int c = 0; c < m->ncolunas; ++c) g[l][c] = m->mapa[l][c];
  }
  return g;
}

// True when every cell of m has one colour.
inline bool uma_cor(const tmapa* m) {
  for (int l = 0; l < m->nlinhas; ++l) {
    for (int c = 0; c < m->ncolunas; ++c) {
      if (m->mapa[l][c] != m->mapa[0][0]) return false;
    }
  }
  return true;
}

// "nl x nc:" and the rows, for a failure's message.
inline std::string mostra(const Grade& g) {
  std::string s = std::to_string(g.size()) + " x " + std::to_string(g[0].size()) + ":\n";
  for (const auto& linha : g) {
    for (int v : linha) s += std::to_string(v) + " ";
    s += "\n";
  }
  return s;
}

// ------------------------------------------------------ drawn boards

// The source ate(a, b) of the tests: a uniform draw from rng.
inline auto sorteio(std::mt19937& rng) {
  return [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
}

// nl x nc cells of colours drawn uniformly from 1 .. ncores.
inline Grade aleatoria(std::mt19937& rng, int nl, int nc, int ncores) {
  std::uniform_int_distribution<int> cor(1, ncores);
  Grade g(nl, std::vector<int>(nc));
  for (auto& linha : g) {
    for (int& v : linha) v = cor(rng);
  }
  return g;
}

// A strip of nl x nc cells, each line along its length in runs of 1 to 3
// cells of a colour drawn from 1 .. k, so that regions of one colour often
// cut the strip and the region graph falls into many blocks.
template <class Ate>
Grade faixa(Ate ate, int nl, int nc, int k) {
  const bool deitada = nc >= nl;
  const int linhas = deitada ? nl : nc, comprimento = deitada ? nc : nl;
  Grade g(nl, std::vector<int>(nc));
  for (int x = 0; x < linhas; ++x) {
    int resta = 0, cor = 1;
    for (int y = 0; y < comprimento; ++y) {
      if (resta-- == 0) resta = ate(0, 2), cor = ate(1, k);
      (deitada ? g[x][y] : g[y][x]) = cor;
    }
  }
  return g;
}

// A maze of (2a + 1) x (2b + 1) cells: walls of colour 1 between corridors
// one cell wide carved by a depth-first search over the a x b rooms (an
// explicit stack), the corridors of colours 2 .. k, so that each corridor
// region is one cell across. With aberta, some wall cells take corridor
// colours, which breaks the wall into regions and joins corridors.
template <class Ate>
Grade labirinto(Ate ate, int a, int b, int k, bool aberta) {
  const int nl = 2 * a + 1, nc = 2 * b + 1;
  Grade g(nl, std::vector<int>(nc, 1));
  std::vector<char> visto(static_cast<std::size_t>(a) * b, 0);
  std::vector<int> pilha{0};
  visto[0] = 1;
  const auto abre = [&](int l, int c) { g[l][c] = ate(2, k); };
  abre(1, 1);
  while (!pilha.empty()) {
    const int x = pilha.back(), l = x / b, c = x % b;
    int livres[4], nlivres = 0;  // the rooms not yet reached: below, right, above, left
    if (l + 1 < a && !visto[x + b]) livres[nlivres++] = x + b;
    if (c + 1 < b && !visto[x + 1]) livres[nlivres++] = x + 1;
    if (l > 0 && !visto[x - b]) livres[nlivres++] = x - b;
    if (c > 0 && !visto[x - 1]) livres[nlivres++] = x - 1;
    if (nlivres == 0) {
      pilha.pop_back();
      continue;
    }
    const int y = livres[ate(0, nlivres - 1)];
    visto[y] = 1;
    abre(l + y / b + 1, c + y % b + 1);  // the wall between the two rooms
    abre(2 * (y / b) + 1, 2 * (y % b) + 1);
    pilha.push_back(y);
  }
  if (aberta) {
    for (int n = ate(1, a + b); n > 0; --n) {
      const int c = ate(0, nc - 1);  // the column drawn first, then the row
      const int l = ate(0, nl - 1);
      abre(l, c);
    }
  }
  return g;
}

// A cell of the pattern forma in stripes of width largura (0 to 2 stripes,
// 3 a checkerboard, else random), a few broken by noise: a colour in 1..k.
inline int cor_do_padrao(std::mt19937& rng, int forma, int largura, int k, int l, int c) {
  const auto ate = sorteio(rng);
  int v;
  switch (forma) {
    case 0:
      v = (l / largura) % k;
      break;  // horizontal stripes
    case 1:
      v = (c / largura) % k;
      break;  // vertical stripes
    case 2:
      v = ((l + c) / largura) % k;
      break;  // diagonal stripes
    case 3:
      v = ((l / largura + c / largura) % 2) * (k / 2);
      break;  // checkerboard
    default:
      v = ate(0, k - 1);
      break;  // random
  }
  // Noise breaks the patterns in a few cells.
  if (forma <= 3 && ate(0, 9) == 0) v = ate(0, k - 1);
  return v + 1;
}

// Big single-coloured areas, one time in three: up to four rectangles of g
// painted in one colour of 1..k each.
inline void pinta_areas(std::mt19937& rng, Grade& g, int k) {
  const auto ate = sorteio(rng);
  const int nl = static_cast<int>(g.size()), nc = static_cast<int>(g[0].size());
  if (ate(0, 2) != 0) return;
  for (int n = ate(1, 4); n > 0; --n) {
    const int l0 = ate(0, nl - 1), c0 = ate(0, nc - 1);
    const int l1 = ate(l0, nl - 1), c1 = ate(c0, nc - 1);
    const int v = ate(1, k);
    for (int l = l0; l <= l1; ++l) {
      for (int c = c0; c <= c1; ++c) g[l][c] = v;
    }
  }
}

// Boards that make ties likely: few colours, stripes, checkerboards, big
// single-coloured areas, thin shapes; and some plain random ones of the
// public sets' sizes, where the far-point rule's ties between regions of
// equal gain are common. The colour count is left in *ncores.
inline Grade sorteia(std::mt19937& rng, int* ncores) {
  const auto ate = sorteio(rng);
  int nl, nc;
  if (ate(0, 2) == 0) {
    nl = ate(8, 24), nc = ate(8, 24);
    *ncores = ate(3, 8);
    return aleatoria(rng, nl, nc, *ncores);
  }
  switch (ate(0, 5)) {
    case 0:
      nl = 1, nc = ate(1, 80);
      break;
    case 1:
      nl = ate(1, 80), nc = 1;
      break;
    case 2:
      nl = nc = ate(2, 60);
      break;
    default:
      nl = ate(2, 60), nc = ate(2, 60);
      break;
  }
  const int pesos[] = {1, 2, 2, 3, 3, 3, 4, 4, 5, 6, 8, 12};
  const int k = pesos[ate(0, 11)];
  *ncores = k;
  Grade g(nl, std::vector<int>(nc));
  const int largura = ate(1, 4);
  const int forma = ate(0, 6);
  for (int l = 0; l < nl; ++l) {
    for (int c = 0; c < nc; ++c) g[l][c] = cor_do_padrao(rng, forma, largura, k, l, c);
  }
  pinta_areas(rng, g, k);
  return g;
}

// Boards on which the far point jumps between distant regions from move to
// move: a square mirrored about its diagonal from (0,0), so that the two far
// corners lie about as far from the flood, a few cells changed so that the
// balance tips to and fro (duas_pontas); and rings, square bands of one
// colour each around the centre, broken in a few cells, whose far end goes
// round as the flood does (aneis).
inline Grade duas_pontas(std::mt19937& rng, int n, int k) {
  const auto ate = sorteio(rng);
  Grade g = aleatoria(rng, n, n, k);
  for (int l = 0; l < n; ++l) {
    for (int c = 0; c < l; ++c) g[l][c] = g[c][l];
  }
  for (int j = ate(0, n / 2); j > 0; --j) g[ate(0, n - 1)][ate(0, n - 1)] = ate(1, k);
  return g;
}

inline Grade aneis(std::mt19937& rng, int nl, int nc, int k) {
  const auto ate = sorteio(rng);
  const int largura = ate(1, 3);
  std::vector<int> cor(nl + nc);
  for (int& x : cor) x = ate(1, k);
  Grade g(nl, std::vector<int>(nc));
  for (int l = 0; l < nl; ++l) {
    for (int c = 0; c < nc; ++c) {
      const int anel = std::max(std::abs(2 * l - (nl - 1)), std::abs(2 * c - (nc - 1))) / 2;
      g[l][c] = cor[anel / largura];
    }
  }
  for (int j = ate(0, nl + nc); j > 0; --j) g[ate(0, nl - 1)][ate(0, nc - 1)] = ate(1, k);
  return g;
}

// ------------------------------------------------------ plans replayed

// What a plan does to a board, replayed move by move with pinta_mapa.
struct Repeticao {
  bool fora = false;    // a move outside 1 .. ncores: the replay stopped there
  bool repete = false;  // a move of the flooded region's own colour
  bool inunda = false;  // no move outside, and the board ends in one colour
};

// The passos moves cor replayed on a copy of m; m is only read.
inline Repeticao repete_plano(tmapa* m, const int* cor, int passos) {
  Repeticao x;
  tmapa* w = aloca_mapa(m);
  copia_mapa(m, w);
  for (int i = 0; i < passos && !x.fora; ++i) {
    x.fora = cor[i] < 1 || cor[i] > w->ncores;
    x.repete |= cor[i] == w->mapa[0][0];
    if (!x.fora) pinta_mapa(w, cor[i]);
  }
  x.inunda = !x.fora && uma_cor(w);
  libera_mapa(w);
  return x;
}

inline Repeticao repete_plano(tmapa* m, const tplano* p) {
  return repete_plano(m, p->cor, p->passos);
}

// The plan replayed on the board g of ncores colours.
inline Repeticao repete_plano(const Grade& g, int ncores, const std::vector<int>& plano) {
  tmapa* m = novo_mapa(g, ncores);
  const Repeticao x = repete_plano(m, plano.data(), static_cast<int>(plano.size()));
  libera_mapa(m);
  return x;
}

#endif
