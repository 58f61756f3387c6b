// The picture library: the replay that finds when each cell joined the
// flooded region, against the board library's flood fill move by move, and
// the palette.
#include "desenho.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "apoio.h"

namespace {

// The reference: play each move with pinta_mapa and mark the cells of the
// region (negated by area) that were not in it before.
tentradas repete(tmapa* m, const std::vector<int>& plano) {
  tmapa* w = aloca_mapa(m);
  copia_mapa(m, w);
  tentradas e;
  const int nc = w->ncolunas;
  e.passo.assign(static_cast<std::size_t>(w->nlinhas) * nc, tentradas::nunca);
  for (std::size_t k = 0; k <= plano.size(); ++k) {
    if (k > 0) pinta_mapa(w, plano[k - 1]);
    e.inundadas.push_back(area(w, 0, 0, w->mapa[0][0]));
    for (int l = 0; l < w->nlinhas; ++l) {
      for (int c = 0; c < nc; ++c) {
        int& p = e.passo[static_cast<std::size_t>(l) * nc + c];
        if (w->mapa[l][c] < 0 && p == tentradas::nunca) p = static_cast<int>(k);
      }
    }
    limpa_mapa(w);
  }
  libera_mapa(w);
  return e;
}

TEST(Entradas, IgualAoPreenchimentoPassoAPasso) {
  std::mt19937 rng(12);
  for (int caso = 0; caso < 400; ++caso) {
    const int nl = 1 + rng() % 9, nc = 1 + rng() % 9, k = 1 + rng() % 6;
    tmapa* m = novo_mapa(aleatoria(rng, nl, nc, k), k);
    // Random colours: moves of the region's own colour, colours that are
    // gone, and moves after the board is one colour.
    std::vector<int> plano(rng() % 30);
    for (int& cor : plano) cor = 1 + static_cast<int>(rng() % k);
    tentradas e;
    calcula_entradas(m, plano.data(), static_cast<int>(plano.size()), &e);
    const tentradas r = repete(m, plano);
    ASSERT_EQ(e.passo, r.passo) << "caso " << caso;
    ASSERT_EQ(e.inundadas, r.inundadas) << "caso " << caso;
    libera_mapa(m);
  }
}

TEST(Entradas, MaisCoresQueCasas) {
  // 1000 colours on six cells: only those present get a list; a move of an
  // absent colour changes the region's colour and floods nothing.
  tmapa* m = novo_mapa({{1, 500, 1000}, {500, 1, 999}}, 1000);
  const std::vector<int> plano = {500, 7, 1, 1000, 999, 3};
  tentradas e;
  calcula_entradas(m, plano.data(), static_cast<int>(plano.size()), &e);
  const tentradas r = repete(m, plano);
  EXPECT_EQ(e.passo, r.passo);
  EXPECT_EQ(e.inundadas, r.inundadas);
  EXPECT_EQ(e.passo, (std::vector<int>{0, 1, 4, 1, 3, 5}));
  libera_mapa(m);
}

TEST(Cores, AsDoTerminalParaUmAQuinze) {
  // The display's sequences are 31-37 and 30-37 bright: xterm's palette.
  EXPECT_EQ(hexa(cor_da_casa(1)), "#cd0000");
  EXPECT_EQ(hexa(cor_da_casa(4)), "#0000ee");
  EXPECT_EQ(hexa(cor_da_casa(7)), "#e5e5e5");
  EXPECT_EQ(hexa(cor_da_casa(8)), "#7f7f7f");
  EXPECT_EQ(hexa(cor_da_casa(12)), "#5c5cff");
  EXPECT_EQ(hexa(cor_da_casa(15)), "#ffffff");
}

TEST(Cores, VizinhasAfastadasDepoisDeQuinze) {
  auto distancia = [](trgb a, trgb b) { return std::hypot(a.r - b.r, a.g - b.g, a.b - b.b); };
  for (int v = 16; v < 5000; ++v) {
    EXPECT_GT(distancia(cor_da_casa(v), cor_da_casa(v + 1)), 60.0) << v;
  }
  for (int v : {1 << 20, 2147483646}) {
    EXPECT_GT(distancia(cor_da_casa(v), cor_da_casa(v + 1)), 60.0) << v;
  }
}

TEST(Legenda, CadaPassoAteDezDepoisOnze) {
  EXPECT_EQ(passos_da_legenda(0), (std::vector<int>{0}));
  EXPECT_EQ(passos_da_legenda(3), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(passos_da_legenda(21), (std::vector<int>{0, 2, 4, 6, 8, 11, 13, 15, 17, 19, 21}));
  EXPECT_EQ(passos_da_legenda(2147483647).back(), 2147483647);
}

}  // namespace
