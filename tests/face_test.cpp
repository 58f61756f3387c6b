// The C++ face (tintaro.hpp) against the records and operations it stands
// on: the same boards from every source, the programs' plans and draws, the
// replay, and a game played move by move against the frontier scan.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "apoio.h"
#include "programa.h"
#include "tintaro.hpp"

using namespace tintaro;

namespace {

// Checks the board, solver and game classes by running the same work through the record functions
// and comparing results. Boards come from seeded generators, so a failure repeats on the next run.
// A test that needs a record copies the board's into one of its own and frees it at the end. The
// helper here turns a random grid into a board for the tests that follow.
tabuleiro aleatorio(std::mt19937& rng, int nl, int nc, int ncores) {
  const Grade g = aleatoria(rng, nl, nc, ncores);
  return tabuleiro(g, ncores);
}

TEST(Face, OMesmoTabuleiroDeTodaFonte) {
  const std::string texto = "2 3 4\n1 2 3 \n4 4 1 \n";
  const tabuleiro t = tabuleiro::le(texto);
  // Reading from a stream stops after the 2 x 3 cells the header announces, so the words behind
  // them do no harm.
  std::istringstream fluxo("  2 3 4 1 2 3 4 4 1 tudo depois é ignorado");
  EXPECT_EQ(tabuleiro::le(fluxo), t);
  const std::string caminho = testing::TempDir() + "/face_tabuleiro.txt";
  std::ofstream(caminho) << texto;
  EXPECT_EQ(tabuleiro::le_arquivo(caminho), t);
  EXPECT_EQ(tabuleiro({{1, 2, 3}, {4, 4, 1}}, 4), t);
  EXPECT_EQ(tabuleiro(2, 3, 4, {1, 2, 3, 4, 4, 1}), t);
  // The comparison is exact, so the space after each row's last cell is part of the format.
  EXPECT_EQ(t.texto(), texto);
  tmapa* m = aloca_mapa(const_cast<tmapa*>(t.mapa()));
  copia_mapa(const_cast<tmapa*>(t.mapa()), m);
  EXPECT_EQ(saida_de([&] { mostra_mapa(m); }), t.texto());
  EXPECT_EQ(tabuleiro(m), t);
  libera_mapa(m);
  EXPECT_EQ(t(1, 0), 4);
  EXPECT_EQ(t.casa(0, 2), 3);
  EXPECT_THROW(t.casa(2, 0), erro_mapa);
  // From 11 colours the text writes two digits, as mostra_mapa does.
  const tabuleiro muitas({{1, 12}, {10, 3}}, 12);
  EXPECT_EQ(muitas.texto(), "2 2 12\n01 12 \n10 03 \n");
  EXPECT_EQ(tabuleiro::le(muitas.texto()), muitas);
}

TEST(Face, RecusaOQueNaoEhTabuleiro) {
  struct caso {
    const char* nome;
    std::function<void()> faz;
    const char* mensagem;
  };
  const caso casos[] = {
      {"cor fora",
       [] {
         tabuleiro({{1, 2}, {3, 1}}, 2);
       },
       "a casa da linha 1, coluna 0 vale 3, fora de 1 a 2"},
      {"linhas desiguais",
       [] {
         tabuleiro({{1, 2}, {1}}, 2);
       },
       "a linha 1 tem 1 casas, e a linha 0 2"},
      {"sem linhas", [] { tabuleiro(std::vector<std::vector<int>>{}, 2); },
       "o número de linhas é 0; deve ser pelo menos 1"},
      {"casas a menos",
       [] {
         tabuleiro(2, 2, 2, {1, 2, 1});
       },
       "um tabuleiro de 2 x 2 tem 4 casas, não 3"},
      {"texto curto", [] { tabuleiro::le("2 2 2\n1 2 1"); },
       "o tabuleiro acaba depois de 3 de suas 4 casas"},
      {"arquivo", [] { tabuleiro::le_arquivo("/nao/existe"); },
       "/nao/existe: No such file or directory"},
      {"sorteio", [] { tabuleiro::sorteia(3, 0, 2, 1); },
       "o número de colunas é 0; deve ser pelo menos 1"},
      {"regra", [] { resolve(tabuleiro::le("1 2 2 1 2"), "h3"); },
       "a regra \"h3\" não é h1, h2, h4 nem h6"},
      {"plano com cor fora", [] { confere(tabuleiro::le("1 2 2 1 2"), {3}); },
       "o passo 1 tem a cor 3, fora de 1 a 2"},
      {"plano que não inunda", [] { confere(tabuleiro::le("1 3 3 1 2 3"), {2}); },
       "depois do último passo restam 1 casa fora da região inundada"},
      {"jogada fora", [] { jogo(tabuleiro::le("1 2 2 1 2")).joga(0); },
       "a cor 0 está fora de 1 a 2"},
  };
  // Each case must throw erro_mapa with exactly this message. In the board "1 3 3 1 2 3", for
  // instance, the plan {2} floods the first two of three cells, which leaves the 1 cell the
  // message counts.
  for (const caso& c : casos) {
    try {
      c.faz();
      ADD_FAILURE() << c.nome << ": aceito";
    } catch (const erro_mapa& e) {
      EXPECT_STREQ(e.what(), c.mensagem) << c.nome;
    }
  }
}

TEST(Face, SorteiaComoTintaroGeraSemTocarORand) {
  const int casos[][4] = {{1, 1, 1, 0}, {14, 14, 6, 1}, {3, 20, 9, 42}, {30, 7, 15, 123456}};
  for (const auto& c : casos) {
    std::srand(99);
    const int seguinte = std::rand();
    // Seeding again with 99 rewinds rand, so after the draw it must return the number just noted;
    // a draw that called rand or srand would shift it.
    std::srand(99);
    const tabuleiro t = tabuleiro::sorteia(c[0], c[1], c[2], c[3]);
    EXPECT_EQ(std::rand(), seguinte) << "o sorteio tocou o estado do rand";
    // The model carries only the shape and number of colours, with no rows; the drawn board comes
    // back as a new record, freed below.
    tmapa modelo{c[0], c[1], c[2], 0, 0, nullptr};
    tmapa* m = sorteia_exemplo(&modelo, c[3]);
    EXPECT_EQ(tabuleiro(m), t) << c[0] << "x" << c[1] << " semente " << c[3];
    libera_mapa(m);
  }
}

TEST(Face, CopiaEMovimento) {
  std::mt19937 rng(3);
  tabuleiro a = aleatorio(rng, 5, 6, 4);
  const tabuleiro original = a;
  tabuleiro b = a;
  EXPECT_EQ(b, a);
  // Equal contents behind different row pointers: the copy owns its cells, so changing or freeing
  // one board cannot reach the other.
  EXPECT_NE(b.mapa()->mapa, a.mapa()->mapa);
  tabuleiro c = std::move(b);
  EXPECT_EQ(c, original);
  EXPECT_EQ(b.linhas(), 1);  // the moved-from board is 1 x 1 of one colour
  EXPECT_EQ(b.texto(), "1 1 1\n1 \n");
  // A moved-from board must still accept an assignment, here one of another shape than its 1 x 1.
  b = c;
  EXPECT_EQ(b, original);
  // Shrinks a to 2 x 2 first, so that the move has to replace the shape as well as the cells.
  a = aleatorio(rng, 2, 2, 2);
  a = std::move(c);
  EXPECT_EQ(a, original);
  // Reads the last cell of the 5 x 6 board through the record's row pointers, which must have
  // followed the move.
  EXPECT_EQ(a.mapa()->mapa[4][5], original(4, 5));
}

TEST(Face, ResolveComoOMotorSemMudarOTabuleiro) {
  std::mt19937 rng(11);
  for (int i = 0; i < 40; ++i) {
    // The three remainders vary separately, up to 9 x 13 cells and 7 colours; i = 0 gives the 1 x
    // 1 board of one colour.
    const tabuleiro t = aleatorio(rng, 1 + i % 9, 1 + i % 13, 1 + i % 7);
    const tabuleiro antes = t;
    for (const tregra* r : regras) {
      tmapa* m = aloca_mapa(const_cast<tmapa*>(t.mapa()));
      copia_mapa(const_cast<tmapa*>(t.mapa()), m);
      tplano* p = aloca_plano(m);
      tmotor* e = aloca_motor();
      resolve_motor(e, m, r, p);
      // Copies the moves out of the plan record, which is freed at the end of the round.
      const std::vector<int> esperado(p->cor, p->cor + p->passos);
      EXPECT_EQ(resolve(t, *r), esperado);
      // Dropping the first eight characters of the rule's name leaves its short form; the short
      // and the full name must both select the same rule.
      EXPECT_EQ(resolve(t, std::string(r->nome).substr(8)), esperado);
      EXPECT_EQ(resolve(t, r->nome), esperado);
      EXPECT_EQ(confere(t, esperado), p->passos);
      libera_motor(e);
      libera_plano(p);
      libera_mapa(m);
    }
    EXPECT_EQ(t, antes);
  }
}

TEST(Face, OtimoProvadoEConferido) {
  std::mt19937 rng(12);
  for (int i = 0; i < 20; ++i) {
    const tabuleiro t = aleatorio(rng, 4, 5, 3 + i % 3);
    const tresultado_otimo r = otimo(t, {10, 1 << 26, 1});
    EXPECT_TRUE(r.provado);
    // Once the optimum is proved, the lower bound meets the plan's length.
    EXPECT_EQ(r.limite, static_cast<int>(r.plano.size()));
    EXPECT_EQ(confere(t, r.plano), static_cast<int>(r.plano.size()));
    for (const tregra* regra : regras) EXPECT_LE(r.plano.size(), resolve(t, *regra).size());
  }
  // Options are checked even for a 1 x 1 board, which needs no move: a negative first field and a
  // thread count of 0 are refused.
  EXPECT_THROW(otimo(tabuleiro::le("1 1 1 1"), {-1, 0, 1}), erro_mapa);
  EXPECT_THROW(otimo(tabuleiro::le("1 1 1 1"), {1, 0, 0}), erro_mapa);
  // The fourth field, the budget of states, takes -1 but not -2. The fifth, the factor, must be at
  // least 1; NaN needs its own case because a plain "less than 1" test is false for it.
  for (const topcoes_otimo& o : {topcoes_otimo{1, 0, 1, -2}, topcoes_otimo{1, 0, 1, -1, 0.99},
                                 topcoes_otimo{1, 0, 1, -1, NAN}}) {
    EXPECT_THROW(otimo(tabuleiro::le("1 1 1 1"), o), erro_mapa);
  }
}

// A budget of states gives the same answer on every thread count, and
// within it a factor gives a plan within that factor of its bound.
TEST(Face, OtimoComEstadosEFator) {
  const tabuleiro t = tabuleiro::sorteia(20, 20, 7, 2);
  const tresultado_otimo um = otimo(t, {600, 1 << 28, 1, 20000});
  EXPECT_FALSE(um.provado);  // the budget is too small to prove it
  for (int fios : {2, 8}) {
    const tresultado_otimo r = otimo(t, {600, 1 << 28, fios, 20000});
    EXPECT_EQ(r.provado, um.provado);
    EXPECT_EQ(r.limite, um.limite);
    // Only the lengths are compared: the thread counts may find different plans of the same
    // length.
    EXPECT_EQ(r.plano.size(), um.plano.size());
  }
  const tresultado_otimo w = otimo(t, {600, 1 << 28, 1, -1, 1.2});
  EXPECT_EQ(confere(t, w.plano), static_cast<int>(w.plano.size()));
  // With a bound of 25, for example, a plan of up to 30 moves passes.
  EXPECT_LE(static_cast<double>(w.plano.size()), 1.2 * w.limite);
}

TEST(Face, EntradasComoAReproducao) {
  std::mt19937 rng(13);
  for (int i = 0; i < 20; ++i) {
    const tabuleiro t = aleatorio(rng, 6, 7, 4);
    std::vector<int> plano = resolve(t, "h2");
    plano.resize(plano.size() / 2);  // half a plan leaves cells outside
    tentradas e;
    calcula_entradas(t.mapa(), plano.data(), static_cast<int>(plano.size()), &e);
    EXPECT_EQ(entradas(t, plano), e.passo);
  }
}

// The colours of m's frontier, by the per-colour scan.
std::vector<int> cores_da_fronteira(const tabuleiro& t) {
  tmapa* m = aloca_mapa(const_cast<tmapa*>(t.mapa()));
  copia_mapa(const_cast<tmapa*>(t.mapa()), m);
  tfronteira* f = aloca_fronteira(m);
  fronteira_mapa_cores(m, f);
  std::vector<int> cores;
  // Keeps the order of the scan, and the callers compare whole vectors, so cores_validas must list
  // its colours in that same order.
  for (int i = 0; i < f->tamanho; ++i) cores.push_back(f->pos[i].v);
  libera_fronteira(f);
  libera_mapa(m);
  return cores;
}

TEST(Face, JogoComoOFloodFill) {
  // Random moves, the region's own colour among them, checked after each
  // against pinta_mapa on a record and the frontier scan.
  std::mt19937 rng(14);
  for (int i = 0; i < 30; ++i) {
    const tabuleiro t = aleatorio(rng, 1 + i % 8, 1 + i % 11, 1 + i % 6);
    jogo j(t);
    tmapa* m = aloca_mapa(const_cast<tmapa*>(t.mapa()));
    copia_mapa(const_cast<tmapa*>(t.mapa()), m);
    std::uniform_int_distribution<int> cor(1, t.cores());
    // Starts from the cells flooded before the first move; adding what each joga returns must then
    // keep matching the game's own count.
    long long regiao = j.inundadas();
    // The cap of 200 is needed because random moves may flood nothing, so the game need not end by
    // itself.
    for (int passo = 1; !j.acabou() && passo < 200; ++passo) {
      const int k = cor(rng);
      const long long novas = j.joga(k);
      pinta_mapa(m, k);
      regiao += novas;
      EXPECT_EQ(j.inundadas(), regiao);
      // A move that floods no cell, such as the region's own colour, still counts as a step.
      EXPECT_EQ(j.passos(), passo);
      EXPECT_EQ(j.atual(), tabuleiro(m));
      EXPECT_EQ(j.cores_validas(), cores_da_fronteira(j.atual()));
    }
    if (j.acabou()) {
      EXPECT_TRUE(j.cores_validas().empty());
    }
    jogo copia = j;
    if (!j.acabou()) {
      // A colour of the frontier floods at least one cell, so the counts differ unless the copy
      // shares its state with j.
      copia.joga(copia.cores_validas()[0]);
      EXPECT_NE(copia.inundadas(), j.inundadas());
    }
    libera_mapa(m);
  }
}

TEST(Face, JogoDeMaisCoresQueCasas) {
  // A header of 2^30 colours for six cells: only the colours present wait in
  // lists, and a colour absent from the board adds nothing.
  const int muitas = 1 << 30;
  const tabuleiro t(2, 3, muitas, {5, 1000000, 5, 7, 7, muitas});
  jogo j(t);
  tmapa* m = aloca_mapa(const_cast<tmapa*>(t.mapa()));
  copia_mapa(const_cast<tmapa*>(t.mapa()), m);
  EXPECT_EQ(j.cores_validas(), (std::vector<int>{7, 1000000}));
  // The board's rows are 5 1000000 5 and 7 7 2^30. From the one flooded corner, 3 adds nothing, 7
  // adds two cells, and the other three colours one each: 1 + 0 + 2 + 1 + 1 + 1 = 6, the whole
  // board.
  const std::vector<std::pair<int, long long>> lances = {
      {3, 0}, {7, 2}, {1000000, 1}, {5, 1}, {muitas, 1}};
  for (const auto& [cor, novas] : lances) {
    EXPECT_EQ(j.joga(cor), novas) << "cor " << cor;
    pinta_mapa(m, cor);
    EXPECT_EQ(j.atual(), tabuleiro(m));
    EXPECT_EQ(j.cores_validas(), cores_da_fronteira(j.atual()));
  }
  EXPECT_TRUE(j.acabou());
  libera_mapa(m);
}

TEST(Face, TabuleirosDistintosEmFiosDistintos) {
  // Four threads at once, each its own board and rule, against the same
  // calls made one after another.
  std::mt19937 rng(15);
  std::vector<tabuleiro> ts;
  for (int i = 0; i < 4; ++i) ts.push_back(aleatorio(rng, 60, 60, 6));
  // juntos gets its four places before the threads start, so each writes an element of its own and
  // the vector never grows under them.
  std::vector<std::vector<int>> sozinho, juntos(4);
  for (int i = 0; i < 4; ++i) sozinho.push_back(resolve(ts[i], *regras[i]));
  std::vector<std::thread> fios;
  // i is captured by value because the loop goes on changing it while the threads run.
  for (int i = 0; i < 4; ++i) fios.emplace_back([&, i] { juntos[i] = resolve(ts[i], *regras[i]); });
  for (auto& f : fios) f.join();
  EXPECT_EQ(juntos, sozinho);
}

}  // namespace
