// The walker of the area scan's order, as the engine's tie walk uses it:
// stepped a few reaches at a time, taken back when cells it has reached
// join the walked set, and checked at every point against a recursive walk
// of the set as it stands.
#include "passeio.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "apoio.h"

using namespace tintaro;

namespace {

// The walked set: the flooded region of (0,0) on a board of colours, grown
// by moves. The walker runs over a board of its own, whose cells it takes
// for its marks (positive: not walked).
struct Jogo {
  Grade cores;
  std::vector<std::vector<char>> inundada;
};

// The cells outside the set next to it, in the order of their first reach
// by the depth-first walk from (0,0), recursive, sides below, right, above,
// left.
void ref_anda(const Jogo& j, int l, int c, std::vector<std::vector<char>>* visto,
              std::vector<int>* alcances) {
  (*visto)[l][c] = 1;
  const int nl = static_cast<int>(j.cores.size()), nc = static_cast<int>(j.cores[0].size());
  const int dl[] = {1, 0, -1, 0}, dc[] = {0, 1, 0, -1};
  for (int d = 0; d < 4; ++d) {
    const int vl = l + dl[d], vc = c + dc[d];
    if (vl < 0 || vl >= nl || vc < 0 || vc >= nc || (*visto)[vl][vc]) continue;
    if (j.inundada[vl][vc]) {
      ref_anda(j, vl, vc, visto, alcances);
    } else {
      (*visto)[vl][vc] = 1;
      alcances->push_back(vl * nc + vc);
    }
  }
}

std::vector<int> ref_alcances(const Jogo& j) {
  std::vector<std::vector<char>> visto(j.cores.size(), std::vector<char>(j.cores[0].size(), 0));
  std::vector<int> alcances;
  ref_anda(j, 0, 0, &visto, &alcances);
  return alcances;
}

// A reach the walk made: the cell reached, the side it was reached from,
// and its order.
struct Alcance {
  int casa, lado, ordem;
};

// The walk's guide: it enters the set's cells not yet walked, and every cell
// outside the set is a reach the first time it is met, each counted.
struct Guia {
  static constexpr bool retoma = true;
  const Jogo* j;
  tmapa* m;
  std::vector<int>* ordem_da_casa;  // -1 not reached
  std::vector<Alcance>* feitos;
  int* proxima;
  tvista olha(int l, int c, int x, int d) {
    if (j->inundada[l][c]) return m->mapa[l][c] > 0 ? tvista::entra : tvista::nada;
    if ((*ordem_da_casa)[x] >= 0) return tvista::nada;
    (*ordem_da_casa)[x] = *proxima;
    feitos->push_back({x, d, (*proxima)++});
    return tvista::alcance;
  }
};

std::vector<int> casas_de(const std::vector<Alcance>& feitos) {
  std::vector<int> v;
  for (const Alcance& a : feitos) v.push_back(a.casa);
  return v;
}

TEST(Passeio, AndaTomaDeVoltaEContinuaComoOPasseioDoConjuntoComoEsta) {
  std::mt19937 rng(5);
  auto ate = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  int voltas = 0;
  for (int caso = 0; caso < 400; ++caso) {
    const int nl = ate(1, 24), nc = ate(1, 24), k = ate(2, 4);
    Jogo j{aleatoria(rng, nl, nc, k), std::vector<std::vector<char>>(nl, std::vector<char>(nc))};
    // The cells of colour cor next to the set join it, and so on from
    // them: (0,0)'s region at the start, the frontier regions of cor at a
    // move.
    const auto junta = [&](int cor) {
      for (bool cresceu = true; cresceu;) {
        cresceu = false;
        for (int l = 0; l < nl; ++l) {
          for (int c = 0; c < nc; ++c) {
            if (j.inundada[l][c] || j.cores[l][c] != cor) continue;
            if ((l > 0 && j.inundada[l - 1][c]) || (l + 1 < nl && j.inundada[l + 1][c]) ||
                (c > 0 && j.inundada[l][c - 1]) || (c + 1 < nc && j.inundada[l][c + 1])) {
              j.inundada[l][c] = 1;
              cresceu = true;
            }
          }
        }
      }
    };
    j.inundada[0][0] = 1;
    junta(j.cores[0][0]);
    tmapa* m = novo_mapa(Grade(nl, std::vector<int>(nc, 1)), 1);
    std::vector<int> ordem_da_casa(nl * nc, -1);
    std::vector<Alcance> feitos;
    int proxima = 0;
    Guia guia{&j, m, &ordem_da_casa, &feitos, &proxima};
    tpasseio p;
    comeca_passeio(&p, m, 0, 0);
    const std::string onde = "caso " + std::to_string(caso);
    for (int lance = 0; lance < 4 * nl * nc; ++lance) {
      // A few reaches more: the first ones of the set's walk.
      const int n = ate(0, 4);
      const int faltam = anda_passeio(&p, n, guia);
      const std::vector<int> esperados = ref_alcances(j);
      ASSERT_LE(feitos.size(), esperados.size()) << onde;
      // Short of n only at the walk's end.
      if (faltam > 0) {
        ASSERT_EQ(feitos.size(), esperados.size()) << onde;
      }
      ASSERT_EQ(casas_de(feitos),
                std::vector<int>(esperados.begin(), esperados.begin() + std::ssize(feitos)))
          << onde;
      // Run to its end on a copy, the whole walk of the set.
      {
        tmapa* copia = novo_mapa(grade(m), 1);
        std::vector<int> ordem2 = ordem_da_casa;
        std::vector<Alcance> feitos2 = feitos;
        int proxima2 = proxima;
        Guia guia2{&j, copia, &ordem2, &feitos2, &proxima2};
        tpasseio p2{copia, p.l, p.c};
        acaba_passeio(&p2, guia2);
        ASSERT_EQ(casas_de(feitos2), esperados) << onde << ", lance " << lance;
        libera_mapa(copia);
      }
      if (esperados.empty()) break;
      // A move: every region of one frontier colour joins; the walk is
      // taken back to the first reach of a cell that joins.
      const int y = esperados[ate(0, static_cast<int>(esperados.size()) - 1)];
      const int joga = j.cores[y / nc][y % nc];
      const std::vector<std::vector<char>> antes = j.inundada;
      junta(joga);
      int primeiro = -1;
      for (std::size_t i = 0; i < feitos.size() && primeiro < 0; ++i) {
        const int x = feitos[i].casa;
        if (j.inundada[x / nc][x % nc] && !antes[x / nc][x % nc]) primeiro = static_cast<int>(i);
      }
      if (primeiro < 0) continue;
      ++voltas;
      const Alcance volta = feitos[primeiro];
      const int limite = volta.ordem;
      const int l = volta.casa / nc - passo_linha[volta.lado];
      const int c = volta.casa % nc - passo_coluna[volta.lado];
      volta_passeio(&p, l, c, volta.lado, 1, [&](int, int, int x) {
        if (ordem_da_casa[x] > limite) ordem_da_casa[x] = -1;
      });
      std::vector<Alcance> ficam;
      for (const Alcance& a : feitos) {
        if (ordem_da_casa[a.casa] == a.ordem && a.ordem < limite) ficam.push_back(a);
      }
      feitos = ficam;
      proxima = limite + 1;
    }
    libera_mapa(m);
  }
  EXPECT_GT(voltas, 1000);
}

}  // namespace
