// The engine against the solver driver: every rule's plan, move for move, on
// thousands of boards of each kind in one table of generators (drawn to make
// ties likely, strips, mazes, far points that jump), on colours beyond those
// used, and on the public board sets when they are at hand.
#include "motor.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "apoio.h"
#include "grafo.h"
#include "resolvedor.h"

using namespace tintaro;

namespace {

std::vector<int> plano_de(const tplano* p) {
  return std::vector<int>(p->cor, p->cor + p->passos);
}

// The plan of the driver and of the engine for rule r on board g.
struct Planos {
  std::vector<int> referencia, motor;
};
Planos planos(const Grade& g, int ncores, const tregra* r, tmotor* e) {
  Planos x;
  tmapa* m = novo_mapa(g, ncores);
  tresolvedor* s = aloca_resolvedor(m, r);
  resolve(s, m);
  x.referencia = plano_de(s->p);
  libera_resolvedor(s);
  libera_mapa(m);
  m = novo_mapa(g, ncores);
  tplano* p = aloca_plano(m);
  resolve_motor(e, m, r, p);
  x.motor = plano_de(p);
  // The engine leaves the board flooded, as the driver does.
  EXPECT_TRUE(uma_cor(m));
  libera_plano(p);
  libera_mapa(m);
  return x;
}

// Every rule's plan on board g (or rule r's alone, when given), through the
// engine, equals the driver's.
void confere(const Grade& g, int ncores, const tregra* r, tmotor* e, const std::string& caso) {
  for (const tregra* x : regras) {
    if (r != nullptr && x != r) continue;
    const Planos p = planos(g, ncores, x, e);
    ASSERT_EQ(p.motor, p.referencia) << x->nome << " em " << caso << ", " << mostra(g);
  }
}

// A kind of board: casos boards drawn from one seed, the caso-th by
// sorteia (an empty board is skipped), compared on every rule or on one.
struct Gerador {
  const char* nome;
  unsigned semente;
  int casos;
  Grade (*sorteia)(std::mt19937& rng, int caso, int* ncores);
  const tregra* regra;  // nullptr: every rule
};

// Boards 1, 2 or 3 cells across, lying and standing: short ones by the
// hundred and one of a few thousand cells of each shape, where every
// region that cuts the board splits the far-point rules' distances.
Grade faixa_estreita(std::mt19937& rng, int caso, int* ncores) {
  const struct {
    int largura;
    bool deitada;
  } formas[] = {{1, true}, {2, true}, {3, true}, {2, false}, {3, false}};
  const auto ate = sorteio(rng);
  const auto& f = formas[caso / 121];
  const int comprimento = caso % 121 == 120 ? 3000 / f.largura : ate(2, 200);
  const int k = *ncores = ate(2, 6);
  const int nl = f.deitada ? f.largura : comprimento, nc = f.deitada ? comprimento : f.largura;
  return ate(0, 3) == 0 ? aleatoria(rng, nl, nc, k) : faixa(ate, nl, nc, k);
}

// Corridors one region wide between one-colour walls, (0,0) in the wall
// or, after a shift, in a corridor; walls whole and broken.
Grade corredores(std::mt19937& rng, int caso, int* ncores) {
  const auto ate = sorteio(rng);
  const int k = *ncores = ate(3, 6);
  const int b = ate(1, 20);  // the columns' rooms drawn first, then the rows'
  const int a = ate(1, 20);
  Grade g = labirinto(ate, a, b, k, caso % 2 == 1);
  if (caso % 4 >= 2) {
    g.erase(g.begin());
    for (auto& linha : g) linha.erase(linha.begin());
  }
  if (!g.empty() && g[0].empty()) g.clear();
  return g;
}

// Squares with two far corners and broken rings, in turn.
Grade ponto_distante(std::mt19937& rng, int caso, int* ncores) {
  const auto ate = sorteio(rng);
  const int k = *ncores = ate(2, 7);
  if (caso % 2 == 0) return duas_pontas(rng, ate(2, 48), k);
  const int nc = ate(3, 48);  // the columns drawn first, then the rows
  const int nl = ate(3, 48);
  return aneis(rng, nl, nc, k);
}

// h4 breaks a tie of distance and gain by the order in which the area
// scan's walk reaches the tied regions; an order that differs only on the
// rare cells with both the cell above and the one on the left still to be
// reached shows on about one board in a few thousand of these.
Grade empates(std::mt19937& rng, int, int* ncores) {
  const auto ate = sorteio(rng);
  const int nl = ate(12, 30), nc = ate(12, 30), k = *ncores = ate(3, 8);
  return aleatoria(rng, nl, nc, k);
}

Grade sorteado(std::mt19937& rng, int, int* ncores) {
  return sorteia(rng, ncores);
}

const Gerador geradores[] = {
    {"Sorteados", 2026, 3000, sorteado, nullptr},
    {"FaixasEstreitas", 19, 5 * 121, faixa_estreita, nullptr},
    {"Labirintos", 23, 400, corredores, nullptr},
    {"PontoDistanteASaltar", 29, 600, ponto_distante, nullptr},
    {"EmpatesDoPontoDistanteNaOrdemDaVarredura", 1, 6000, empates, &regra_h4},
};

// A generator shows as its name in the test's listing.
void PrintTo(const Gerador& x, std::ostream* os) {
  *os << x.nome;
}

class PlanosIguais : public testing::TestWithParam<Gerador> {};

TEST_P(PlanosIguais, AosDoResolvedor) {
  const Gerador& x = GetParam();
  std::mt19937 rng(x.semente);
  tmotor* e = aloca_motor();
  for (int caso = 0; caso < x.casos && !HasFatalFailure(); ++caso) {
    int ncores = 0;
    const Grade g = x.sorteia(rng, caso, &ncores);
    if (!g.empty()) confere(g, ncores, x.regra, e, "caso " + std::to_string(caso));
  }
  libera_motor(e);
}

INSTANTIATE_TEST_SUITE_P(Motor, PlanosIguais, testing::ValuesIn(geradores),
                         [](const testing::TestParamInfo<Gerador>& i) { return i.param.nome; });

TEST(Motor, CoresDoCabecalhoAlemDasUsadas) {
  // Colours are renumbered to those on the board, and plans print the
  // originals. Renaming the colours in the same order renames the plan of
  // the driver (only the order of colours breaks ties): so the engine's plan
  // with colours up to 2000000000 is the driver's plan of colours 1 to 4,
  // renamed, which the driver can afford.
  std::mt19937 rng(9);
  tmotor* e = aloca_motor();
  const int usadas[] = {3, 8, 1999999999, 2000000000};
  for (int caso = 0; caso < 50; ++caso) {
    const Grade pequena = aleatoria(rng, 1 + caso % 7, 1 + caso / 7, 4);
    Grade g = pequena;
    for (auto& linha : g) {
      for (int& v : linha) v = usadas[v - 1];
    }
    for (const tregra* r : regras) {
      tmapa* m = novo_mapa(g, 2000000000);
      tplano* p = aloca_plano(m);
      resolve_motor(e, m, r, p);
      std::vector<int> esperado = planos(pequena, 4, r, e).referencia;
      for (int& v : esperado) v = usadas[v - 1];
      EXPECT_EQ(plano_de(p), esperado) << r->nome;
      libera_plano(p);
      libera_mapa(m);
    }
  }
  libera_motor(e);
}

// The public sets: one square board per line, single digits, no header.
TEST(Motor, PlanosIguaisNosConjuntosPublicos) {
  const std::filesystem::path dir = TINTARO_DADOS;
  if (!std::filesystem::is_directory(dir)) {
    GTEST_SKIP() << "pulado: os conjuntos públicos não estão em " << dir
                 << " (TINTARO_DADOS, ao lado do diretório do projeto)";
  }
  tmotor* e = aloca_motor();
  int tabuleiros = 0;
  for (const char* nome : {"pc19.txt", "b14c8.txt", "b18c6.txt", "b24c4.txt"}) {
    std::ifstream f(dir / nome);
    std::string linha;
    while (std::getline(f, linha)) {
      while (!linha.empty() && std::isspace(static_cast<unsigned char>(linha.back()))) {
        linha.pop_back();
      }
      if (linha.empty()) continue;
      int lado = 1;
      while (lado * lado < static_cast<int>(linha.size())) ++lado;
      ASSERT_EQ(lado * lado, static_cast<int>(linha.size())) << nome;
      Grade g(lado, std::vector<int>(lado));
      int ncores = 1;
      for (int i = 0; i < lado * lado; ++i) {
        g[i / lado][i % lado] = linha[i] - '0';
        ncores = std::max(ncores, linha[i] - '0');
      }
      confere(g, ncores, nullptr, e, nome + (": " + linha));
      if (HasFatalFailure()) break;
      ++tabuleiros;
    }
  }
  EXPECT_EQ(tabuleiros, 4000);
  libera_motor(e);
}

}  // namespace
