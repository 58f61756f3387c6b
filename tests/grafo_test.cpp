// The region graph against its definition: regions, colours and neighbours
// from the cells, the breadth-first and tiled orders, the refusal of a board that does
// not index in 32 bits, and a rebuild that keeps its arrays.
#include "grafo.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "apoio.h"

using namespace tintaro;

namespace {

TEST(Grafo, RecusaOQueNaoIndexaEm32Bits) {
  // Refused before a cell is read: the rows are never looked at.
  tmapa m{};
  m.nlinhas = 32768;
  m.ncolunas = 32768;
  m.ncores = 2;
  tgrafo g;
  EXPECT_THROW(monta_grafo(&g, &m, false, tordem::leitura), erro_mapa);
}

// A graph rebuilt for the same board, or for a smaller board of one region,
// keeps every array where it was: no reallocation.
TEST(Grafo, ReconstruidoNaoRealocaSeusVetores) {
  std::mt19937 rng(11);
  for (const tordem ordem : {tordem::leitura, tordem::largura, tordem::ladrilhos}) {
    int ncores;
    const Grade b = sorteia(rng, &ncores);
    tmapa* m = novo_mapa(b, ncores);
    tmapa* uma = novo_mapa(Grade(2, std::vector<int>(3, 1)), 1);
    tgrafo g;
    monta_grafo(&g, m, true, ordem);
    const std::vector<std::vector<int>*> vetores = {
        &g.original, &g.cor,    &g.melhor,          &g.tamanho, &g.inicio_casas,
        &g.casas,    &g.regiao, &g.inicio_vizinhos, &g.vizinhos};
    std::vector<const int*> antes;
    for (const std::vector<int>* v : vetores) antes.push_back(v->data());
    for (tmapa* outro : {m, uma, m}) {
      monta_grafo(&g, outro, true, ordem);
      for (std::size_t i = 0; i < vetores.size(); ++i) {
        EXPECT_EQ(vetores[i]->data(), antes[i]) << "vetor " << i << ", " << mostra(b);
      }
    }
    libera_mapa(uma);
    libera_mapa(m);
  }
}

TEST(Grafo, RegioesCoresEVizinhos) {
  std::mt19937 rng(5);
  tgrafo g;
  for (int caso = 0; caso < 300; ++caso) {
    int ncores;
    const Grade b = sorteia(rng, &ncores);
    tmapa* m = novo_mapa(b, ncores);
    const tordem ordem = std::array{tordem::leitura, tordem::largura, tordem::ladrilhos}[caso % 3];
    monta_grafo(&g, m, true, ordem);
    const int nl = m->nlinhas, nc = m->ncolunas;
    // Every cell is in exactly one region's list, of the cell's colour.
    std::vector<int> vezes(nl * nc, 0);
    for (int r = 0; r < g.nregioes; ++r) {
      ASSERT_EQ(g.tamanho[r], g.inicio_casas[r + 1] - g.inicio_casas[r]);
      ASSERT_GT(g.tamanho[r], 0);
      int melhor = -1;
      for (int i = g.inicio_casas[r]; i < g.inicio_casas[r + 1]; ++i) {
        const int x = g.casas[i];
        ++vezes[x];
        EXPECT_EQ(g.regiao[x], r);
        EXPECT_EQ(g.original[g.cor[r]], b[x / nc][x % nc]);
        const int l = x / nc, c = x % nc;
        if (melhor < 0 || l + c > melhor / nc + melhor % nc ||
            (l + c == melhor / nc + melhor % nc && l < melhor / nc)) {
          melhor = x;
        }
      }
      EXPECT_EQ(g.melhor[r], melhor);
    }
    for (int v : vezes) ASSERT_EQ(v, 1);
    // In reading order of the first cells; by tiles, of their tiles' places
    // on the Z-order curve first: bit i of a tile's column at place 2i, of
    // its row at 2i + 1.
    const auto chave = [&](int r) {
      const int x = g.casas[g.inicio_casas[r]];
      const int l = x / nc / lado_ladrilho, c = x % nc / lado_ladrilho;
      long long z = 0;
      for (int i = 0; ordem == tordem::ladrilhos && i < 16; ++i) {
        z |= static_cast<long long>((c >> i) & 1) << (2 * i) | static_cast<long long>((l >> i) & 1)
                                                                   << (2 * i + 1);
      }
      return std::pair{z, x};
    };
    for (int r = 1; ordem != tordem::largura && r < g.nregioes; ++r) {
      EXPECT_LT(chave(r - 1), chave(r)) << "região " << r;
    }
    // Regions are the connected one-colour sets: neighbouring cells share a
    // region exactly when they share a colour, and the neighbour lists hold
    // exactly the pairs of regions that touch, each once.
    std::set<std::pair<int, int>> pares;
    for (int l = 0; l < nl; ++l) {
      for (int c = 0; c < nc; ++c) {
        const int x = l * nc + c;
        for (const auto& [y, dentro] :
             {std::pair{x + 1, c + 1 < nc}, std::pair{x + nc, l + 1 < nl}}) {
          if (!dentro) continue;
          EXPECT_EQ(g.regiao[x] == g.regiao[y], b[l][c] == b[y / nc][y % nc]);
          if (g.regiao[x] != g.regiao[y]) {
            pares.insert({g.regiao[x], g.regiao[y]});
            pares.insert({g.regiao[y], g.regiao[x]});
          }
        }
      }
    }
    std::set<std::pair<int, int>> listados;
    for (int r = 0; r < g.nregioes; ++r) {
      for (int i = g.inicio_vizinhos[r]; i < g.inicio_vizinhos[r + 1]; ++i) {
        EXPECT_TRUE(listados.insert({r, g.vizinhos[i]}).second) << "vizinho repetido";
      }
    }
    EXPECT_EQ(listados, pares);
    if (ordem == tordem::largura) {
      // Breadth-first from the region of (0,0): distances in the graph do
      // not fall as the numbers grow.
      EXPECT_EQ(g.regiao[0], 0);
      std::vector<int> d(g.nregioes, -1);
      std::vector<int> fila{0};
      d[0] = 0;
      for (std::size_t i = 0; i < fila.size(); ++i) {
        for (int j = g.inicio_vizinhos[fila[i]]; j < g.inicio_vizinhos[fila[i] + 1]; ++j) {
          if (d[g.vizinhos[j]] < 0) {
            d[g.vizinhos[j]] = d[fila[i]] + 1;
            fila.push_back(g.vizinhos[j]);
          }
        }
      }
      for (int r = 1; r < g.nregioes; ++r) EXPECT_LE(d[r - 1], d[r]);
    }
    // Renumbered colours ascend with the originals.
    for (int k = 1; k < g.ncores; ++k) EXPECT_LT(g.original[k - 1], g.original[k]);
    libera_mapa(m);
  }
}

}  // namespace
