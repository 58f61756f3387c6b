// The solver driver and its rules, checked by replaying their plans, and
// the lower bound, checked against exhaustive search on small boards.
#include "resolvedor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "apoio.h"
#include "programa.h"

using namespace tintaro;

namespace {

std::vector<int> resolve_grade(const Grade& g, int ncores, const tregra* r) {
  tmapa* m = novo_mapa(g, ncores);
  tresolvedor* s = aloca_resolvedor(m, r);
  resolve(s, m);
  // The moves are copied out before the solver state is released, so the returned plan depends on
  // neither record.
  std::vector<int> plano(s->p->cor, s->p->cor + s->p->passos);
  libera_resolvedor(s);
  libera_mapa(m);
  return plano;
}

TEST(Resolvedor, PlanosInundamSemRepetirACorDaRegiao) {
  std::mt19937 rng(17);
  const int formas[][2] = {{1, 1}, {1, 30}, {30, 1}, {5, 5}, {12, 12}, {7, 19}, {20, 9}, {17, 17}};
  for (const auto& forma : formas) {
    for (int ncores = 1; ncores <= 12; ++ncores) {
      for (int rep = 0; rep < 4; ++rep) {
        const Grade g = aleatoria(rng, forma[0], forma[1], ncores);
        for (const tregra* r : regras) {
          const std::vector<int> plano = resolve_grade(g, ncores, r);
          // A move that helps adds at least one cell to the flooded region, which starts with one
          // or more: a 5 x 5 board needs at most 24 moves, and a 1 x 1 board none.
          EXPECT_LE(static_cast<int>(plano.size()), forma[0] * forma[1] - 1);
          const Repeticao x = repete_plano(g, ncores, plano);
          // Checked first because the replay stops at a move outside the colours, which leaves the
          // other two results incomplete.
          ASSERT_FALSE(x.fora) << r->nome;
          ASSERT_FALSE(x.repete) << r->nome;
          EXPECT_TRUE(x.inunda) << r->nome << " " << forma[0] << "x" << forma[1];
        }
      }
    }
  }
}

TEST(Resolvedor, ReutilizavelEntreTabuleiros) {
  // One solver state for many boards of one size, as a comparison uses it.
  std::mt19937 rng(23);
  const Grade primeiro = aleatoria(rng, 9, 9, 5);
  tmapa* m = novo_mapa(primeiro, 5);
  // The state is made from m, so later boards keep its size and its 5 colours.
  tresolvedor* s = aloca_resolvedor(m, &regra_h6);
  for (int i = 0; i < 20; ++i) {
    const Grade g = aleatoria(rng, 9, 9, 5);
    for (int l = 0; l < 9; ++l) {
      // Cells are overwritten in the same record, so s and m stay paired through all the rounds.
      for (int c = 0; c < 9; ++c) m->mapa[l][c] = g[l][c];
    }
    resolve(s, m);
    // A solver made afresh for the same board gives the expected plan; anything left over from an
    // earlier board would show as a difference.
    EXPECT_EQ(std::vector<int>(s->p->cor, s->p->cor + s->p->passos),
              resolve_grade(g, 5, &regra_h6));
  }
  libera_resolvedor(s);
  libera_mapa(m);
}

// Least moves to flood g, by breadth-first search over boards.
int otimo(const Grade& g, int ncores) {
  std::map<Grade, int> visto{{g, 0}};
  std::vector<Grade> fila{g};
  for (std::size_t i = 0; i < fila.size(); ++i) {
    // A copy, not a reference: push_back below may move the queue's elements.
    const Grade atual = fila[i];
    const int passos = visto[atual];
    std::set<int> cores;
    for (const auto& linha : atual) cores.insert(linha.begin(), linha.end());
    // Boards leave the queue in order of moves made, so the first one found in a single colour
    // gives the minimum.
    if (cores.size() == 1) return passos;
    for (int cor = 1; cor <= ncores; ++cor) {
      if (cor == atual[0][0]) continue;
      tmapa* m = novo_mapa(atual, ncores);
      pinta_mapa(m, cor);
      Grade prox = grade(m);
      libera_mapa(m);
      // emplace refuses a board already seen, which keeps its smaller count and lets the search
      // end.
      if (visto.emplace(prox, passos + 1).second) fila.push_back(prox);
    }
  }
  return -1;
}

int limite(const Grade& g, int ncores) {
  tmapa* m = novo_mapa(g, ncores);
  tmapa* d = aloca_mapa(m);
  // One slot more than the colours, so that a colour from 1 to ncores can be an index.
  std::vector<int> maior(ncores + 1);
  const int r = limite_inferior(m, d, maior.data());
  // The bound must leave the board as it was.
  EXPECT_EQ(grade(m), g);
  libera_mapa(m);
  libera_mapa(d);
  return r;
}

TEST(LimiteInferior, NuncaPassaDoOtimo) {
  std::mt19937 rng(29);
  int iguais = 0;
  for (int caso = 0; caso < 150; ++caso) {
    // The two remainders go through all 16 shapes up to 4 x 4, small enough for the exhaustive
    // search; case 6 is 3 x 2 with 3 colours.
    const int nl = 1 + caso % 4, nc = 1 + (caso / 4) % 4, ncores = 1 + caso % 4;
    const Grade g = aleatoria(rng, nl, nc, ncores);
    const int lim = limite(g, ncores), opt = otimo(g, ncores);
    ASSERT_LE(lim, opt) << "caso " << caso;
    iguais += lim == opt;
  }
  EXPECT_GT(iguais, 75);  // the bound is close, not just sound
}

// No rule can beat the optimum, so a sound bound can't pass any plan's length. This tests boards
// too large for otimo, up to 23 x 19.
TEST(LimiteInferior, NuncaPassaDeNenhumaRegra) {
  std::mt19937 rng(31);
  for (int caso = 0; caso < 300; ++caso) {
    const int nl = 1 + caso % 23, nc = 1 + (caso * 7) % 19, ncores = 1 + caso % 12;
    const Grade g = aleatoria(rng, nl, nc, ncores);
    const int lim = limite(g, ncores);
    for (const tregra* r : regras) {
      ASSERT_LE(lim, static_cast<int>(resolve_grade(g, ncores, r).size())) << r->nome;
    }
  }
}

TEST(Programas, SorteioDoExemploUsaASementeZeroComoDada) {
  // The play program's rule: 0 and positive seeds as given, one draw per
  // cell in row-major order.
  for (int semente : {0, 1, 7, 2147483647}) {
    tmapa mo{4, 3, 11, 0, 0, nullptr};
    tmapa* m = sorteia_exemplo(&mo, semente);
    // Seeding again restarts the sequence, so the calls below repeat the draws made by
    // sorteia_exemplo; this must come after that call.
    std::srand(static_cast<unsigned>(semente));
    for (int l = 0; l < 4; ++l) {
      for (int c = 0; c < 3; ++c) EXPECT_EQ(m->mapa[l][c], std::rand() % 11 + 1) << semente;
    }
    libera_mapa(m);
  }
}

TEST(Programas, DimensoesComoOLeitorAsConfere) {
  constexpr auto atoi = tleitura_argumento::como_atoi;
  const tmapa m = dimensoes(" 3", "+4x", "5", atoi);
  EXPECT_EQ(m.nlinhas, 3);
  EXPECT_EQ(m.ncolunas, 4);
  EXPECT_EQ(m.ncores, 5);
  // Read as atoi does, "abc" is 0 and no command error arises; it is the check of the dimensions
  // that rejects it.
  EXPECT_THROW(dimensoes("abc", "4", "5", atoi), erro_mapa);
  // 46341 squared is 2147488281, above the largest 32-bit int, 2147483647; 46340 squared is
  // 2147395600 and fits.
  EXPECT_THROW(dimensoes("46341", "46341", "5", atoi), erro_mapa);
  EXPECT_NO_THROW(dimensoes("46340", "46340", "5", atoi));
}

TEST(LimiteInferior, Exemplos) {
  EXPECT_EQ(limite({{3, 3}, {3, 3}}, 3), 0);
  EXPECT_EQ(limite({{1, 2, 3, 4}}, 4), 3);          // distance 3
  EXPECT_EQ(limite({{1, 2}, {3, 4}}, 4), 3);        // three colours around
  // The greatest distances are 2, 1, 1 and 3 for colours 1 to 4; in descending order 3, 2, 1, 1
  // they give 3, 3, 3 and 4, so the bound is 4.
  EXPECT_EQ(limite({{1, 2, 1}, {3, 1, 4}}, 4), 4);  // 1 again, at distance 2, with 2, 3, 4
}

}  // namespace

// The bound from each colour's greatest distance, in any order: the greatest
// vj - 1 + j over them in descending order, colours at distance 0 counting
// nothing.
TEST(Limite, DasMaioresDistanciasDasCores) {
  struct Caso {
    std::vector<int> maior;
    int limite;
  };
  // For {4, 4, 1, 1} the terms are 4, 5, 3 and 4, so the greatest is neither the first nor the
  // last; {2, 5, 1} must be put in order before the terms are taken.
  const Caso casos[] = {{{}, 0},     {{0, 0}, 0},    {{1}, 1},          {{1, 1, 1}, 3},
                        {{1, 3}, 3}, {{2, 5, 1}, 5}, {{2, 0, 2, 2}, 4}, {{4, 4, 1, 1}, 5}};
  for (const Caso& k : casos) {
    // The function gets a writable pointer, so it works on a copy and the failure message can show
    // the original order.
    std::vector<int> v = k.maior;
    EXPECT_EQ(limite_das_distancias(v.data(), static_cast<int>(v.size())), k.limite)
        << testing::PrintToString(k.maior);
  }
}
