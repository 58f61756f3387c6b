// The picture library: the palette.
#include "desenho.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tintaro;

namespace {

// Pins the palette's first colours by their exact hex values, the contrast between neighbours
// beyond colour 15 by a distance in RGB, and the legend's steps by whole lists.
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
  // 2147483646 is the last v whose neighbour v + 1 still fits an int.
  for (int v : {1 << 20, 2147483646}) {
    EXPECT_GT(distancia(cor_da_casa(v), cor_da_casa(v + 1)), 60.0) << v;
  }
}

TEST(Legenda, CadaPassoAteDezDepoisOnze) {
  EXPECT_EQ(passos_da_legenda(0), (std::vector<int>{0}));
  EXPECT_EQ(passos_da_legenda(3), (std::vector<int>{0, 1, 2, 3}));
  // Past ten, the eleven marks are 21 * i / 10 rounded: 10.5 gives 11, 12.6 gives 13.
  EXPECT_EQ(passos_da_legenda(21), (std::vector<int>{0, 2, 4, 6, 8, 11, 13, 15, 17, 19, 21}));
  EXPECT_EQ(passos_da_legenda(2147483647).back(), 2147483647);
}

}  // namespace
