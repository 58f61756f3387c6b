// A region graph rebuilt for a board no bigger, an engine that solves a
// board again and a game's moves take no memory: their allocations and
// releases counted by a replaced global
// operator new and operator delete. They are replaced for this executable
// alone, so that the other tests run on the allocator as it is.
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "apoio.h"
#include "grafo.h"
#include "motor.h"
#include "otimo.h"
#include "resolvedor.h"
#include "tintaro.hpp"

using namespace tintaro;

namespace {

bool contando = false;  // count only while set
long alocacoes = 0;
long liberacoes = 0;
// The bytes held through operator new (as the allocator sizes them), always,
// and their peak while pico_de is set.
long long vivos = 0, pico = 0;
bool medindo = false;

void* aloca(std::size_t n) {
  if (contando) ++alocacoes;
  if (void* p = std::malloc(n == 0 ? 1 : n)) {
    vivos += static_cast<long long>(malloc_usable_size(p));
    if (medindo) pico = std::max(pico, vivos);
    return p;
  }
  throw std::bad_alloc();
}

void libera(void* p) {
  if (contando && p != nullptr) ++liberacoes;
  if (p != nullptr) vivos -= static_cast<long long>(malloc_usable_size(p));
  std::free(p);
}

}  // namespace

void* operator new(std::size_t n) {
  return aloca(n);
}
void* operator new[](std::size_t n) {
  return aloca(n);
}
void operator delete(void* p) noexcept {
  libera(p);
}
void operator delete[](void* p) noexcept {
  libera(p);
}
void operator delete(void* p, std::size_t) noexcept {
  libera(p);
}
void operator delete[](void* p, std::size_t) noexcept {
  libera(p);
}

namespace {

// What a build's memory depends on, counted on the cells themselves: cells,
// regions (by a flood of their own) and sides between cells of different
// colours.
struct Tamanho {
  int casas = 0, regioes = 0, lados = 0;
};

Tamanho tamanho(const Grade& g) {
  Tamanho t;
  const int nl = static_cast<int>(g.size()), nc = static_cast<int>(g[0].size());
  t.casas = nl * nc;
  std::vector<char> visto(t.casas, 0);
  std::vector<int> pilha;
  for (int x = 0; x < t.casas; ++x) {
    const int l = x / nc, c = x % nc;
    if (c + 1 < nc && g[l][c] != g[l][c + 1]) ++t.lados;
    if (l + 1 < nl && g[l][c] != g[l + 1][c]) ++t.lados;
    if (visto[x]) continue;
    ++t.regioes;
    visto[x] = 1;
    pilha.assign(1, x);
    while (!pilha.empty()) {
      const int y = pilha.back();
      pilha.pop_back();
      const int yl = y / nc, yc = y % nc;
      for (const auto& [vl, vc] : {std::pair{yl + 1, yc}, std::pair{yl, yc + 1},
                                   std::pair{yl - 1, yc}, std::pair{yl, yc - 1}}) {
        if (vl < 0 || vl >= nl || vc < 0 || vc >= nc) continue;
        const int v = vl * nc + vc;
        if (!visto[v] && g[vl][vc] == g[l][c]) {
          visto[v] = 1;
          pilha.push_back(v);
        }
      }
    }
  }
  return t;
}

struct Tabuleiro {
  Grade g;
  int ncores;  // of the header
};

// Rows of colour 1 and 2 in turn.
Grade listras(int nl, int nc) {
  Grade g(nl, std::vector<int>(nc));
  for (int l = 0; l < nl; ++l) g[l].assign(nc, 1 + l % 2);
  return g;
}

// A comb of colour 1 whose teeth hang from its last row, with columns of
// colour 2 between them: every tooth starts a label of its own, so it has
// more labels than regions.
Grade pente(int nl, int nc) {
  Grade g(nl, std::vector<int>(nc, 1));
  for (int l = 0; l + 1 < nl; ++l) {
    for (int c = 1; c < nc; c += 2) g[l][c] = 2;
  }
  return g;
}

bool iguais(const tgrafo& a, const tgrafo& b) {
  return a.nlinhas == b.nlinhas && a.ncolunas == b.ncolunas && a.nregioes == b.nregioes &&
         a.ncores == b.ncores && a.original == b.original && a.cor == b.cor &&
         a.melhor == b.melhor && a.tamanho == b.tamanho && a.inicio_casas == b.inicio_casas &&
         a.casas == b.casas && a.regiao == b.regiao && a.inicio_vizinhos == b.inicio_vizinhos &&
         a.vizinhos == b.vizinhos;
}

// After a first build, every later build that asks no more than it did (the
// same order or reading order; the cells of each region only if the first
// had them) on a board no bigger allocates and releases nothing, and gives
// the graph a fresh build would.
TEST(Alocacoes, GrafoReconstruidoNaoTomaMemoria) {
  std::mt19937 rng(20);
  const Grade maior = aleatoria(rng, 24, 30, 4);
  const std::vector<Tabuleiro> menores = {
      {maior, 6},
      {aleatoria(rng, 8, 9, 6), 6},
      {Grade(2, std::vector<int>(3, 1)), 1},
      {Grade(1, std::vector<int>(1, 3)), 3},
      {aleatoria(rng, 1, 40, 3), 3},
      {pente(10, 19), 2},
  };
  struct Caso {
    const char* nome;
    Tabuleiro primeiro;
    std::vector<Tabuleiro> depois;
  };
  std::vector<Caso> casos = {
      {"aleatório", {maior, 6}, menores},
      // The comb has more provisional labels than the stripes, though fewer
      // cells, regions and sides.
      {"listras e pente", {listras(10, 40), 2}, {{pente(10, 19), 2}, {listras(10, 40), 2}}},
      // A header of more colours than cells renumbers by a sort; then boards
      // whose headers have fewer, some no more than their cells.
      {"cores no cabeçalho", {maior, 5000}, {}},
  };
  for (const Tabuleiro& t : menores) {
    casos.back().depois.push_back(t);
    casos.back().depois.push_back({t.g, 700});
  }
  constexpr tordem ordens[] = {tordem::leitura, tordem::largura, tordem::ladrilhos};
  int reconstrucoes = 0;
  for (const Caso& caso : casos) {
    const Tamanho limite = tamanho(caso.primeiro.g);
    for (const tordem ordem : ordens) {
      for (const bool com_casas : {false, true}) {
        tmapa* m = novo_mapa(caso.primeiro.g, caso.primeiro.ncores);
        tgrafo g;
        alocacoes = liberacoes = 0;
        contando = true;
        monta_grafo(&g, m, com_casas, ordem);
        contando = false;
        libera_mapa(m);
        EXPECT_GT(alocacoes, 0) << "a primeira construção conta";
        for (const Tabuleiro& t : caso.depois) {
          const Tamanho n = tamanho(t.g);
          ASSERT_LE(n.casas, limite.casas) << caso.nome;
          ASSERT_LE(n.regioes, limite.regioes) << caso.nome;
          ASSERT_LE(n.lados, limite.lados) << caso.nome;
          ASSERT_LE(t.ncores, caso.primeiro.ncores) << caso.nome;
          for (const tordem outra : ordens) {
            for (const bool outras_casas : {false, true}) {
              if (outra != ordem && outra != tordem::leitura) continue;
              if (outras_casas && !com_casas) continue;
              tmapa* b = novo_mapa(t.g, t.ncores);
              alocacoes = liberacoes = 0;
              contando = true;
              monta_grafo(&g, b, outras_casas, outra);
              contando = false;
              const std::string onde = std::string(caso.nome) + ", " + std::to_string(t.g.size()) +
                                       " x " + std::to_string(t.g[0].size()) + " com " +
                                       std::to_string(t.ncores) + " cores";
              EXPECT_EQ(alocacoes, 0) << onde;
              EXPECT_EQ(liberacoes, 0) << onde;
              tgrafo novo;
              monta_grafo(&novo, b, outras_casas, outra);
              EXPECT_TRUE(iguais(g, novo)) << onde;
              libera_mapa(b);
              ++reconstrucoes;
            }
          }
        }
      }
    }
  }
  // Per board, after the six first builds, 1 + 2 rebuilds in reading order
  // and 2 + 4 in each of the two others.
  EXPECT_EQ(reconstrucoes, 15 * (6 + 2 + 12));
}

// An engine keeps what a solve took: solving the same board again, by any
// rule, allocates and releases nothing, and plays the same plan.
TEST(Alocacoes, MotorReusadoNaoTomaMemoria) {
  std::mt19937 rng(21);
  const std::vector<Tabuleiro> tabuleiros = {
      {aleatoria(rng, 30, 30, 6), 6},
      {aleatoria(rng, 2, 200, 3), 3},
      {pente(10, 19), 2},
  };
  for (const Tabuleiro& t : tabuleiros) {
    tmapa* m = novo_mapa(t.g, t.ncores);
    tmapa* copia = aloca_mapa(m);
    tplano* p = aloca_plano(m);
    for (const tregra* r : regras) {
      tmotor* e = aloca_motor();
      copia_mapa(m, copia);
      resolve_motor(e, copia, r, p);
      const std::vector<int> primeiro(p->cor, p->cor + p->passos);
      for (int vez = 0; vez < 2; ++vez) {
        copia_mapa(m, copia);
        alocacoes = liberacoes = 0;
        contando = true;
        resolve_motor(e, copia, r, p);
        contando = false;
        const std::string onde = std::string(r->nome) + ", " + std::to_string(t.g.size()) + " x " +
                                 std::to_string(t.g[0].size());
        EXPECT_EQ(alocacoes, 0) << onde;
        EXPECT_EQ(liberacoes, 0) << onde;
        EXPECT_EQ(std::vector<int>(p->cor, p->cor + p->passos), primeiro) << onde;
      }
      libera_motor(e);
    }
    libera_plano(p);
    libera_mapa(copia);
    libera_mapa(m);
  }
}

TEST(Alocacoes, UmJogoNaoTomaMemoriaPorLance) {
  // The game's replay takes its lists and stack when it starts; its moves,
  // each colour in turn until the board is one region, take none.
  std::srand(3);
  std::vector<int> casas(40 * 50);
  for (int& v : casas) v = std::rand() % 5 + 1;
  jogo j(tabuleiro(40, 50, 5, std::move(casas)));
  alocacoes = liberacoes = 0;
  contando = true;
  for (int cor = 1; !j.acabou(); cor = cor % 5 + 1) j.joga(cor);
  contando = false;
  EXPECT_EQ(alocacoes, 0);
  EXPECT_EQ(liberacoes, 0);
}

TEST(Alocacoes, AMemoriaDaBuscaExataCabeNaSuaConta) {
  // The exact search's memory measured by the allocator, not by the
  // search's own count: after a solve with a budget of 64 kB (which takes
  // the graph, its work areas and the rules' plans, all outside the
  // budget), a solve with a larger budget that stops the proof holds no
  // more new bytes than the search counts (its peak, which also counts what
  // the first solve left) nor than the budget, but for a few work areas. On
  // a board whose proof takes
  // 60 MB (tintaro_gera 16 16 8 1) and on a strip 4 x 120 of 3 colours,
  // whose layers kept for children are a quarter of the search.
  struct tcaso {
    int linhas, colunas, cores;
    std::vector<long long> orcamentos;
  };
  const tcaso casos[] = {{16, 16, 8, {256LL << 10, 1LL << 20, 4LL << 20}},
                         {4, 120, 3, {256LL << 10}}};
  for (const tcaso& c : casos) {
    tmapa modelo{};
    modelo.nlinhas = c.linhas;
    modelo.ncolunas = c.colunas;
    modelo.ncores = c.cores;
    tmapa* m = aloca_mapa(&modelo);
    std::srand(1);
    sorteia_mapa(m);
    tplano* p = aloca_plano(m);
    totimo* o = aloca_otimo();
    tresumo r{};
    const torcamento pouco{0.5, 64 * 1024, 1};
    resolve_otimo(o, m, &pouco, p, &r);
    for (const long long orcamento : c.orcamentos) {
      const torcamento b{0.5, orcamento, 1};
      const long long antes = vivos;
      pico = vivos;
      medindo = true;
      resolve_otimo(o, m, &b, p, &r);
      medindo = false;
      const long long novos = pico - antes;
      EXPECT_GT(novos, 0) << "the search grew";
      // Nothing the search grows holds its old room beside its new (the
      // table is given back before it is made again, the rest grows by
      // blocks), so the count holds but for the work areas that grow with
      // the moves reached (the records of the kept layers) and the
      // allocator's rounding: 24 kB are allowed for those (19 kB at most
      // here).
      const auto com_folga = [](long long b) { return b + (24 << 10); };
      EXPECT_LE(novos, com_folga(r.memoria))
          << c.linhas << " x " << c.colunas << ", " << orcamento / 1024 << " kB: " << novos / 1024
          << " kB held, " << r.memoria / 1024 << " kB counted";
      EXPECT_LE(novos, com_folga(orcamento));
    }
    libera_otimo(o);
    libera_plano(p);
    libera_mapa(m);
  }
}

}  // namespace
