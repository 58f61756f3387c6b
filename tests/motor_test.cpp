// The engine against the solver driver: every rule's plan, move for move, on
// thousands of boards drawn to make ties likely, and on the public board
// sets when they are at hand; and the region graph against its definition.
#include "motor.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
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
  std::set<int> cores;
  for (const auto& linha : grade(m)) cores.insert(linha.begin(), linha.end());
  EXPECT_EQ(cores.size(), 1u);
  libera_plano(p);
  libera_mapa(m);
  return x;
}

std::string mostra(const Grade& g) {
  std::string s = std::to_string(g.size()) + " x " + std::to_string(g[0].size()) + ":\n";
  for (const auto& linha : g) {
    for (int v : linha) s += std::to_string(v) + " ";
    s += "\n";
  }
  return s;
}

// Boards that make ties likely: few colours, stripes, checkerboards, big
// single-coloured areas, thin shapes; and some plain random ones.
Grade sorteia(std::mt19937& rng, int* ncores) {
  auto ate = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  int nl, nc;
  if (ate(0, 2) == 0) {
    // Plain random boards of the public sets' sizes and colours, where the
    // far-point rule's ties between regions of equal gain are common.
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
    for (int c = 0; c < nc; ++c) {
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
      g[l][c] = v + 1;
    }
  }
  // Big single-coloured areas.
  if (ate(0, 2) == 0) {
    for (int n = ate(1, 4); n > 0; --n) {
      const int l0 = ate(0, nl - 1), c0 = ate(0, nc - 1);
      const int l1 = ate(l0, nl - 1), c1 = ate(c0, nc - 1);
      const int v = ate(1, k);
      for (int l = l0; l <= l1; ++l) {
        for (int c = c0; c <= c1; ++c) g[l][c] = v;
      }
    }
  }
  return g;
}

TEST(Motor, PlanosIguaisAosDoResolvedor) {
  std::mt19937 rng(2026);
  tmotor* e = aloca_motor();
  for (int caso = 0; caso < 3000; ++caso) {
    int ncores;
    const Grade g = sorteia(rng, &ncores);
    for (const tregra* r : regras) {
      const Planos x = planos(g, ncores, r, e);
      ASSERT_EQ(x.motor, x.referencia) << r->nome << " no caso " << caso << ", " << mostra(g);
    }
  }
  libera_motor(e);
}

// Every rule's plan on board g, through the engine, equals the driver's.
void confere(const Grade& g, int ncores, tmotor* e, const std::string& caso) {
  for (const tregra* r : regras) {
    const Planos x = planos(g, ncores, r, e);
    ASSERT_EQ(x.motor, x.referencia) << r->nome << " em " << caso << ", " << mostra(g);
  }
}

// A strip of nl x nc cells, each line along its length in runs of 1 to 3
// cells of a colour drawn from 1 .. k, so that regions of one colour often
// cut the strip and the region graph falls into many blocks.
Grade faixa(std::mt19937& rng, int nl, int nc, int k) {
  auto ate = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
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

TEST(Motor, PlanosIguaisEmFaixasEstreitas) {
  // Boards 1, 2 or 3 cells across, lying and standing: short ones by the
  // hundred and one of a few thousand cells of each shape, where every
  // region that cuts the board splits the far-point rules' distances.
  std::mt19937 rng(19);
  auto ate = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  tmotor* e = aloca_motor();
  const struct {
    int largura;
    bool deitada;
  } formas[] = {{1, true}, {2, true}, {3, true}, {2, false}, {3, false}};
  for (const auto& f : formas) {
    for (int caso = 0; caso <= 120; ++caso) {
      const int comprimento = caso == 120 ? 3000 / f.largura : ate(2, 200);
      const int k = ate(2, 6);
      const int nl = f.deitada ? f.largura : comprimento, nc = f.deitada ? comprimento : f.largura;
      const Grade g = ate(0, 3) == 0 ? aleatoria(rng, nl, nc, k) : faixa(rng, nl, nc, k);
      confere(g, k, e,
              std::to_string(nl) + " x " + std::to_string(nc) + ", caso " + std::to_string(caso));
      if (HasFatalFailure()) break;
    }
  }
  libera_motor(e);
}

// A maze of (2a + 1) x (2b + 1) cells: walls of colour 1 between corridors
// one cell wide carved by a depth-first search over the a x b rooms (an
// explicit stack), the corridors of colours 2 .. k, so that each corridor
// region is one cell across. With aberta, some wall cells take corridor
// colours, which breaks the wall into regions and joins corridors.
Grade labirinto(std::mt19937& rng, int a, int b, int k, bool aberta) {
  auto ate = [&rng](int x, int y) { return std::uniform_int_distribution<int>(x, y)(rng); };
  const int nl = 2 * a + 1, nc = 2 * b + 1;
  Grade g(nl, std::vector<int>(nc, 1));
  std::vector<char> visto(a * b, 0);
  std::vector<int> pilha{0};
  visto[0] = 1;
  const auto abre = [&](int l, int c) { g[l][c] = ate(2, k); };
  abre(1, 1);
  while (!pilha.empty()) {
    const int x = pilha.back(), l = x / b, c = x % b;
    std::vector<int> livres;
    for (const auto& [dl, dc] : {std::pair{1, 0}, {0, 1}, {-1, 0}, {0, -1}}) {
      const int yl = l + dl, yc = c + dc;
      if (yl >= 0 && yl < a && yc >= 0 && yc < b && !visto[yl * b + yc])
        livres.push_back(yl * b + yc);
    }
    if (livres.empty()) {
      pilha.pop_back();
      continue;
    }
    const int y = livres[ate(0, static_cast<int>(livres.size()) - 1)];
    visto[y] = 1;
    abre(l + y / b + 1, c + y % b + 1);  // the wall between the two rooms
    abre(2 * (y / b) + 1, 2 * (y % b) + 1);
    pilha.push_back(y);
  }
  if (aberta) {
    for (int n = ate(1, a + b); n > 0; --n) abre(ate(0, nl - 1), ate(0, nc - 1));
  }
  return g;
}

TEST(Motor, PlanosIguaisEmLabirintos) {
  // Corridors one region wide between one-colour walls, (0,0) in the wall
  // or, after a shift, in a corridor; walls whole and broken.
  std::mt19937 rng(23);
  auto ate = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  tmotor* e = aloca_motor();
  for (int caso = 0; caso < 400; ++caso) {
    const int k = ate(3, 6);
    Grade g = labirinto(rng, ate(1, 20), ate(1, 20), k, caso % 2 == 1);
    if (caso % 4 >= 2) {
      g.erase(g.begin());
      for (auto& linha : g) linha.erase(linha.begin());
    }
    if (g.empty() || g[0].empty()) continue;
    confere(g, k, e, "caso " + std::to_string(caso));
    if (HasFatalFailure()) break;
  }
  libera_motor(e);
}

// Boards on which the far point jumps between distant regions from move to
// move: a square mirrored about its diagonal from (0,0), so that the two far
// corners lie about as far from the flood, a few cells changed so that the
// balance tips to and fro; and rings, square bands of one colour each
// around the centre, broken in a few cells, whose far end goes round as the
// flood does.
Grade duas_pontas(std::mt19937& rng, int n, int k) {
  auto ate = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  Grade g = aleatoria(rng, n, n, k);
  for (int l = 0; l < n; ++l) {
    for (int c = 0; c < l; ++c) g[l][c] = g[c][l];
  }
  for (int j = ate(0, n / 2); j > 0; --j) g[ate(0, n - 1)][ate(0, n - 1)] = ate(1, k);
  return g;
}

Grade aneis(std::mt19937& rng, int nl, int nc, int k) {
  auto ate = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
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

TEST(Motor, PlanosIguaisComOPontoDistanteASaltar) {
  std::mt19937 rng(29);
  auto ate = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  tmotor* e = aloca_motor();
  for (int caso = 0; caso < 600; ++caso) {
    const int k = ate(2, 7);
    const Grade g =
        caso % 2 == 0 ? duas_pontas(rng, ate(2, 48), k) : aneis(rng, ate(3, 48), ate(3, 48), k);
    confere(g, k, e, "caso " + std::to_string(caso));
    if (HasFatalFailure()) break;
  }
  libera_motor(e);
}

TEST(Motor, EmpatesDoPontoDistanteNaOrdemDaVarredura) {
  // h4 breaks a tie of distance and gain by the order in which the area
  // scan's walk reaches the tied regions; an order that differs only on the
  // rare cells with both the cell above and the one on the left still to be
  // reached shows on about one board in a few thousand of these.
  std::mt19937 rng(1);
  auto ate = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  tmotor* e = aloca_motor();
  for (int caso = 0; caso < 6000; ++caso) {
    const int nl = ate(12, 30), nc = ate(12, 30), k = ate(3, 8);
    const Grade g = aleatoria(rng, nl, nc, k);
    const Planos x = planos(g, k, &regra_h4, e);
    ASSERT_EQ(x.motor, x.referencia) << "caso " << caso << ", " << mostra(g);
  }
  libera_motor(e);
}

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
  if (!std::filesystem::is_directory(dir)) GTEST_SKIP() << dir << " não está nesta máquina";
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
      for (const tregra* r : regras) {
        const Planos x = planos(g, ncores, r, e);
        ASSERT_EQ(x.motor, x.referencia) << r->nome << " em " << nome << ": " << linha;
      }
      ++tabuleiros;
    }
  }
  EXPECT_EQ(tabuleiros, 4000);
  libera_motor(e);
}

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
  for (const tordem ordem : {tordem::leitura, tordem::largura}) {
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
    const tordem ordem = caso % 2 == 0 ? tordem::leitura : tordem::largura;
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
    for (int r = 1; ordem == tordem::leitura && r < g.nregioes; ++r) {
      // In reading order of the first cells.
      EXPECT_LT(g.casas[g.inicio_casas[r - 1]], g.casas[g.inicio_casas[r]]);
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
