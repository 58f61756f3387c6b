// The board library: formats byte for byte, fills and scans against the
// recursive description, distances against a recursive relaxation.
#include "mapa.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "apoio.h"

using namespace tintaro;

namespace {

// ------------------------------------------------------ reader and format

TEST(Leitor, AceitaQualquerEspacoESinaisComoPorcentoD) {
  // The last two texts glue other characters to the final cell and are still accepted: the number
  // ends at the first character that cannot belong to it, and nothing after the last cell is
  // examined. The same gluing on an earlier cell is refused, as in "2 2 2 1 2.5 1 1" in the next
  // test.
  for (const char* texto :
       {"2 2 3 1 2 3 1", "2\n2\n3\n1\n2\n3\n1\n", "\t 2 2\r\n3 +1 02 3 0001 resto",
        "2 2 3 1 2 3 1x", "2 2 3 1 2 3 1.5"}) {
    Lido r = le_texto(texto);
    ASSERT_TRUE(r.ok) << texto << ": " << r.erro;
    EXPECT_EQ(r.g, (Grade{{1, 2}, {3, 1}})) << texto;
    EXPECT_EQ(r.ncores, 3);
  }
  // A leading zero does not switch to octal: 09, which has no octal reading, must come back as 9.
  // The padded output of mostra_mapa depends on this when it is read again.
  Lido r = le_texto("1 1 9 09");
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.g[0][0], 9);
}

TEST(Leitor, RecusaComMensagemQueDizOQueEOnde) {
  struct Caso {
    const char* texto;
    const char* mensagem;
  };
  const Caso casos[] = {
      {"", "a entrada acaba antes do número de linhas"},
      {"  \n\t", "a entrada acaba antes do número de linhas"},
      {"3 4", "a entrada acaba antes do número de cores"},
      {"x 4 5", "o número de linhas no cabeçalho não é um número"},
      {"3 - 5", "o número de colunas no cabeçalho não é um número"},
      {"3 4 5 1 2 3 4 5 1 2", "o tabuleiro acaba depois de 7 de suas 12 casas"},
      {"3 4 5 1 2 3 4 5 1 2 a", "a casa da linha 1, coluna 3 não é um número"},
      // A value glued to what follows is named where it stands.
      {"2 2 2 1 2.5 1 1", "a casa da linha 0, coluna 1 não é um número"},
      {"2 3 4 1 2 3 4 3x 1", "a casa da linha 1, coluna 1 não é um número"},
      {"2 3 4x 1 2 3 4 1 2", "o número de cores no cabeçalho não é um número"},
      {"2x 3 4 1 2 3 4 1 2", "o número de linhas no cabeçalho não é um número"},
      {"1 2 5 1 0", "a casa da linha 0, coluna 1 vale 0, fora de 1 a 5"},
      {"1 2 5 1 -3", "a casa da linha 0, coluna 1 vale -3, fora de 1 a 5"},
      {"1 2 5 6 1", "a casa da linha 0, coluna 0 vale 6, fora de 1 a 5"},
      {"1 2 5 1 2147483648", "a casa da linha 0, coluna 1 passa do intervalo de 32 bits"},
      {"99999999999 1 1 1", "o número de linhas no cabeçalho passa do intervalo de 32 bits"},
      {"0 3 2", "o número de linhas é 0; deve ser pelo menos 1"},
      {"3 -1 2", "o número de colunas é -1; deve ser pelo menos 1"},
      {"70000 70000 2",
       "um tabuleiro de 70000 x 70000 tem 4900000000 casas, mais que o limite de 2147483647"},
      {"2 2 0 1 1 1 1", "o número de cores é 0; deve ser pelo menos 1"},
  };
  for (const Caso& k : casos) {
    Lido r = le_texto(k.texto);
    EXPECT_FALSE(r.ok) << k.texto;
    // The message is searched for inside erro, so the reader may put other text around it. What is
    // fixed here is the wording and the position it names.
    EXPECT_NE(r.erro.find(k.mensagem), std::string::npos) << k.texto << " -> " << r.erro;
  }
}

TEST(Leitor, LimitesDe32Bits) {
  // The largest int is valid both as a colour count and as a cell, so the check of a cell against
  // ncores must not compute ncores + 1.
  Lido r = le_texto("1 2 2147483647 2147483647 1");
  ASSERT_TRUE(r.ok) << r.erro;
  EXPECT_EQ(r.g[0][0], INT_MAX);
  EXPECT_FALSE(le_texto("1 1 -2147483649 1").ok);
  // -2147483648 fits in 32 bits, so it must get past the number parser and be refused as a count
  // below 1. The value quoted in the message shows which of the two checks stopped it.
  EXPECT_NE(le_texto("1 1 -2147483648 1").erro.find("cores é -2147483648"), std::string::npos);
}

TEST(Leitor, TabuleiroQueCresceOBlocoVariasVezes) {
  // The cells arrive into a block that starts at 2^16 cells and grows as
  // they come: 600 x 600 cells grow it three times, the last time to less
  // than twice its size. Every cell must come back where it was read.
  const int nl = 600, nc = 600, ncores = 7;
  // The value depends on line and column together and stays in 1 to 7, so that cells moved or lost
  // when the block grows are likely to show. For example, valor(2, 3) is (62 + 51 + 6) % 7 + 1 =
  // 1.
  const auto valor = [](int l, int c) { return (l * 31 + c * 17 + l * c) % ncores + 1; };
  std::string texto = std::to_string(nl) + " " + std::to_string(nc) + " " + std::to_string(ncores);
  for (int l = 0; l < nl; ++l) {
    texto += '\n';
    for (int c = 0; c < nc; ++c) texto += std::to_string(valor(l, c)) + " ";
  }
  Lido r = le_texto(texto);
  ASSERT_TRUE(r.ok) << r.erro;
  ASSERT_EQ(r.g.size(), static_cast<std::size_t>(nl));
  // Wrong cells are counted and checked once after the loops, so a broken reader reports one
  // number instead of up to 360000 separate failures.
  int erradas = 0;
  for (int l = 0; l < nl; ++l) {
    ASSERT_EQ(r.g[l].size(), static_cast<std::size_t>(nc));
    for (int c = 0; c < nc; ++c) erradas += r.g[l][c] != valor(l, c);
  }
  EXPECT_EQ(erradas, 0);
}

TEST(Leitor, DeixaSemLerOQueVemDepoisDaUltimaCasa) {
  std::string texto = "1 2 3 1 2 resto";
  // The stream reads straight from the buffer of texto, so the string must stay alive and
  // unchanged until fclose.
  std::FILE* e = fmemopen(texto.data(), texto.size(), "r");
  tmapa m{};
  le_mapa(&m, e);
  char resto[8] = {};
  // The width 7 leaves room for the terminator in the 8 bytes of resto. %s skips leading space, so
  // this proves that no letter of the word was consumed, while the blank before it may or may not
  // have been.
  ASSERT_EQ(std::fscanf(e, "%7s", resto), 1);
  EXPECT_STREQ(resto, "resto");
  std::fclose(e);
  // m is a local record, so what is released is the rows le_mapa gave it, not the record. Boards
  // that come from novo_mapa or aloca_mapa go to libera_mapa instead.
  libera_linhas(&m);
}

TEST(Exibicao, PlanaEColoridaByteAByte) {
  const std::string E = "\033[";
  struct Caso {
    int ncores;
    Grade g;
    std::string plana, colorida;
  };
  // The cases sit on both sides of each change of format. Plain output pads to two digits from 11
  // colours, coloured output already from 10, and from 16 colours the coloured form equals the
  // plain one. The header's count decides, not the cell: 7 is written 7, 07 or in colour according
  // to ncores. Two digits is a minimum width, so 123 is written whole.
  const Caso casos[] = {
      {9, {{7, 1}}, "1 2 9\n7 1 \n", "1 2 9\n" + E + "37m7" + E + "0m " + E + "31m1" + E + "0m \n"},
      {10, {{7}}, "1 1 10\n7 \n", "1 1 10\n" + E + "37m07" + E + "0m \n"},
      {11, {{7}}, "1 1 11\n07 \n", "1 1 11\n" + E + "37m07" + E + "0m \n"},
      {15, {{15}}, "1 1 15\n15 \n", "1 1 15\n" + E + "37;1m15" + E + "0m \n"},
      {16, {{7, 16}}, "1 2 16\n07 16 \n", "1 2 16\n07 16 \n"},
      {3,
       {{1}, {2}, {3}},
       "3 1 3\n1 \n2 \n3 \n",
       "3 1 3\n" + E + "31m1" + E + "0m \n" + E + "32m2" + E + "0m \n" + E + "33m3" + E + "0m \n"},
      {200, {{123, 5}}, "1 2 200\n123 05 \n", "1 2 200\n123 05 \n"},
  };
  for (const Caso& k : casos) {
    tmapa* m = novo_mapa(k.g, k.ncores);
    EXPECT_EQ(saida_de([&] { mostra_mapa(m); }), k.plana) << k.ncores;
    EXPECT_EQ(saida_de([&] { mostra_mapa_cor(m); }), k.colorida) << k.ncores;
    libera_mapa(m);
  }
  // With zero lines the null mapa must not be dereferenced; the header is still written.
  tmapa vazio{0, 3, 4, 0, 0, nullptr};
  EXPECT_EQ(saida_de([&] { mostra_mapa(&vazio); }), "0 3 4\n");
  EXPECT_EQ(saida_de([&] { mostra_mapa_cor(&vazio); }), "0 3 4\n");
}

TEST(Exibicao, OQueMostraMapaEscreveVoltaIgual) {
  std::mt19937 rng(5);
  // The counts fall on both sides of the change to two digits, so the reader has to take back both
  // 7 and 07.
  for (int ncores : {1, 10, 11, 16, 99}) {
    tmapa* m = novo_mapa(aleatoria(rng, 4, 7, ncores), ncores);
    Lido r = le_texto(saida_de([&] { mostra_mapa(m); }));
    ASSERT_TRUE(r.ok) << r.erro;
    EXPECT_EQ(r.g, grade(m));
    EXPECT_EQ(r.ncores, ncores);
    libera_mapa(m);
  }
}

TEST(Geracao, UmSorteioPorCasaEmOrdemDeLinhas) {
  tmapa m{3, 5, 7, 11, 12, nullptr};
  gera_mapa(&m, 42);
  // Seeding again with 42 replays the sequence gera_mapa drew from, so the loops must visit the
  // cells in the same line order and call rand exactly once per cell. Any other call to rand in
  // between would shift every later value.
  std::srand(42);
  for (int l = 0; l < 3; ++l) {
    for (int c = 0; c < 5; ++c) EXPECT_EQ(m.mapa[l][c], std::rand() % 7 + 1);
  }
  EXPECT_EQ(m.lmax, 11);
  EXPECT_EQ(m.cmax, 12);
  tmapa outro{3, 5, 7, 0, 0, nullptr};
  gera_mapa(&outro, 42);
  EXPECT_EQ(grade(&outro), grade(&m));
  // Negative seeds are ordinary seeds; one colour gives ones but still draws.
  tmapa um{2, 2, 1, 0, 0, nullptr};
  gera_mapa(&um, -5);
  // This must be drawn before srand is called again. The four cells should have used the first
  // four draws of seed -5, which makes this the fifth; the loop below discards four and compares
  // the next. A shortcut that skipped drawing for a single colour would return the first one here.
  const int seguinte = std::rand();
  std::srand(static_cast<unsigned>(-5));
  for (int i = 0; i < 4; ++i) std::rand();
  EXPECT_EQ(std::rand(), seguinte);
  EXPECT_EQ(grade(&um), (Grade{{1, 1}, {1, 1}}));
  for (tmapa* x : {&m, &outro, &um}) libera_linhas(x);
}

TEST(Registro, CopiaParaMenorEInundaSoMudamCasas) {
  tmapa* m = novo_mapa({{1, 2, 3}, {4, 5, 6}}, 6);
  // The destination is smaller than the source and has its own header values, so the copy must be
  // bounded by d: only cell (0,0) arrives, and ncores, lmax and cmax stay as they were.
  tmapa* d = novo_mapa({{0}}, 9);
  d->lmax = 7;
  d->cmax = 8;
  copia_mapa(m, d);
  EXPECT_EQ(grade(d), (Grade{{1}}));
  EXPECT_EQ(d->ncores, 9);
  EXPECT_EQ(d->lmax, 7);
  inunda_mapa(m, 4);
  EXPECT_EQ(grade(m), (Grade{{4, 4, 4}, {4, 4, 4}}));
  EXPECT_EQ(m->ncores, 6);
  libera_mapa(m);
  libera_mapa(d);
}

// ------------------------------------------------------------ flood fill

TEST(Inundacao, CasosDeBorda) {
  struct Caso {
    Grade antes;
    int cor;
    Grade depois;
  };
  // Cells connect by their sides, not by their corners. In the checkerboard the region of (0,0) is
  // a single cell, so painting it 2 changes one cell and leaves the 1 at (1,1) alone.
  const Caso casos[] = {
      {{{1, 2}, {2, 1}}, 1, {{1, 2}, {2, 1}}},                                  // its own colour
      {{{3}}, 1, {{1}}},                                                        // one cell
      {{{1, 2, 1}, {2, 1, 2}}, 2, {{2, 2, 1}, {2, 1, 2}}},                      // checkerboard
      {{{1, 1}, {1, 1}}, 2, {{2, 2}, {2, 2}}},                                  // one colour
      {{{1, 1, 1, 1}, {2, 2, 2, 1}, {1, 1, 2, 1}, {1, 2, 2, 1}, {1, 1, 1, 1}},  // spiral
       3,
       {{3, 3, 3, 3}, {2, 2, 2, 3}, {3, 3, 2, 3}, {3, 2, 2, 3}, {3, 3, 3, 3}}},
      {{{1, 2, 1}, {1, 2, 1}, {1, 1, 1}}, 4, {{4, 2, 4}, {4, 2, 4}, {4, 4, 4}}},
      {{{1, 3, 1}, {2, 2, 1}}, 2, {{2, 3, 1}, {2, 2, 1}}},  // the other 1s do not connect
  };
  for (const Caso& k : casos) {
    tmapa* m = novo_mapa(k.antes, 4);
    pinta_mapa(m, k.cor);
    EXPECT_EQ(grade(m), k.depois);
    libera_mapa(m);
  }
}

TEST(Inundacao, PintaRefParaOndeAReferenciaDifere) {
  tmapa* m = novo_mapa({{5, 1, 1}, {1, 1, 1}}, 5);
  tmapa* r = novo_mapa({{9, 7, 7}, {7, 8, 7}}, 9);
  // The fill turns 1 into 3 where r holds 7. It reaches (1,2) by way of (0,1) and (0,2), while
  // (1,1) keeps its 1 because r holds 8 there. The starting cell is painted without either test,
  // and r is only read.
  pinta_ref(m, 0, 0, 1, 3, r, 7);  // start painted though it holds 5 and 9
  EXPECT_EQ(grade(m), (Grade{{3, 3, 3}, {3, 1, 3}}));
  EXPECT_EQ(grade(r), (Grade{{9, 7, 7}, {7, 8, 7}}));
  libera_mapa(m);
  libera_mapa(r);
}

// The region has 9000000 cells, and a fill that recursed once per cell could go that deep. The
// cells checked are the start, the opposite corner and one in the interior.
TEST(Inundacao, TabuleiroGrandeDeUmaCorSemEstourarAPilha) {
  tmapa mo{3000, 3000, 2, 0, 0, nullptr};
  tmapa* m = aloca_mapa(&mo);
  inunda_mapa(m, 1);
  pinta_mapa(m, 2);
  EXPECT_EQ(m->mapa[0][0], 2);
  EXPECT_EQ(m->mapa[2999][2999], 2);
  EXPECT_EQ(m->mapa[1500][17], 2);
  libera_mapa(m);
}

// ------------------------------------------------------ replay of a plan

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
        // Testing for nunca keeps the first step at which a cell was flooded, since the region
        // still contains it at later steps. Cells the plan does not reach keep nunca.
        if (w->mapa[l][c] < 0 && p == tentradas::nunca) p = static_cast<int>(k);
      }
    }
    // The signs must be restored before the next move: pinta_mapa and the next call to area work
    // on positive colours.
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
    // The plan may have no moves, as its length is drawn from 0 to 29. Then data() may be null and
    // the count 0 must keep it from being read.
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
  // Worked by hand, so that an error shared with repete would show. Move 1 (500) takes (0,1) and
  // (1,0), move 3 (1) takes (1,1), move 4 (1000) takes (0,2) and move 5 (999) takes (1,2). Moves 2
  // and 6 use absent colours and number no cell.
  EXPECT_EQ(e.passo, (std::vector<int>{0, 1, 4, 1, 3, 5}));
  libera_mapa(m);
}

// --------------------------------------------------------- frontier list

std::vector<std::vector<int>> entradas(const tfronteira* f) {
  std::vector<std::vector<int>> r;
  for (int i = 0; i < f->tamanho; ++i) r.push_back({f->pos[i].l, f->pos[i].c, f->pos[i].v});
  return r;
}

TEST(ListaDeFronteira, InsercaoPorPosicao) {
  tmapa mo{4, 10, 1, 0, 0, nullptr};
  tfronteira* f = aloca_fronteira(&mo);
  EXPECT_EQ(f->tamanho, 0);
  insere_fronteira(f, 2, 3, 5);
  insere_fronteira(f, 2, 3, 9);  // first insertion of a position wins
  insere_fronteira(f, 1, 0, 1);
  insere_fronteira(f, 0, 7, 2);  // before (1,0)
  insere_fronteira(f, 2, 1, 3);
  insere_fronteira(f, 3, 9, 4);  // appended
  // Six insertions leave five entries, in order of line and then column. (0,7) comes before (1,0)
  // although its column is larger, and the second value given for (2,3) is dropped.
  EXPECT_EQ(entradas(f),
            (std::vector<std::vector<int>>{{0, 7, 2}, {1, 0, 1}, {2, 1, 3}, {2, 3, 5}, {3, 9, 4}}));
  libera_fronteira(f);
}

TEST(ListaDeFronteira, InsercaoPorValorEComparacao) {
  tmapa mo{2, 2, 1, 0, 0, nullptr};
  tfronteira* f = aloca_fronteira(&mo);
  // Here the value is the key: the list is sorted by v and holds one entry per value. (0,0) with
  // value 1 arrives last and is dropped, because (1,1) already stands for 1.
  insere_fronteira_cores(f, 0, 1, 3);
  insere_fronteira_cores(f, 1, 1, 1);
  insere_fronteira_cores(f, 1, 0, 2);
  insere_fronteira_cores(f, 0, 0, 1);
  EXPECT_EQ(entradas(f), (std::vector<std::vector<int>>{{1, 1, 1}, {1, 0, 2}, {0, 1, 3}}));
  libera_fronteira(f);
  EXPECT_EQ(compara_pos(1, 2, 1, 2), 0);
  EXPECT_EQ(compara_pos(0, 9, 1, 0), -1);
  EXPECT_EQ(compara_pos(1, 0, 0, 9), 1);
  EXPECT_EQ(compara_pos(4, 1, 4, 6), -1);
  // The result is the sign alone: columns 100 and 6 give 1, not their difference of 94.
  EXPECT_EQ(compara_pos(4, 100, 4, 6), 1);
}

TEST(ListaDeFronteira, Exibicao) {
  tmapa mo{2, 2, 1, 0, 0, nullptr};
  tfronteira* f = aloca_fronteira(&mo);
  EXPECT_EQ(saida_de([&] { mostra_fronteira(f); }), "\n0\n");
  insere_fronteira(f, 1, 0, 0);
  insere_fronteira(f, 0, 1, 0);
  EXPECT_EQ(saida_de([&] { mostra_fronteira(f); }), "(0,1):0 (1,0):0 \n2\n");
  libera_fronteira(f);
}

// -------------------------------------------------------- frontier scans

// The scans as recursions with one sorted insertion per reached cell.
int ref_area(tmapa* m, int l, int c, int fundo) {
  // The cell is negated before its neighbours are visited, so it no longer equals fundo and cannot
  // be counted twice. The caller must pass the positive colour that the starting cell holds.
  m->mapa[l][c] = -m->mapa[l][c];
  int n = 1;
  const int dl[] = {1, 0, -1, 0}, dc[] = {0, 1, 0, -1};
  for (int k = 0; k < 4; ++k) {
    const int vl = l + dl[k], vc = c + dc[k];
    if (vl >= 0 && vl < m->nlinhas && vc >= 0 && vc < m->ncolunas && m->mapa[vl][vc] == fundo) {
      n += ref_area(m, vl, vc, fundo);
    }
  }
  return n;
}

enum class Tipo { plana, cores, area };

// Cells of colour fundo are negated and walked through, and any other cell ends the walk there.
// The neighbour order down, right, up, left matters: it decides which cell represents a colour or
// a region in the lists of types cores and area.
void ref_passo(tmapa* m, int l, int c, int fundo, tfronteira* f, Tipo t) {
  int& v = m->mapa[l][c];
  if (v == fundo) {
    v = -fundo;
    const int dl[] = {1, 0, -1, 0}, dc[] = {0, 1, 0, -1};
    for (int k = 0; k < 4; ++k) {
      const int vl = l + dl[k], vc = c + dc[k];
      if (vl >= 0 && vl < m->nlinhas && vc >= 0 && vc < m->ncolunas)
        ref_passo(m, vl, vc, fundo, f, t);
    }
  } else if (t == Tipo::plana && v != -fundo) {
    // The cell keeps its value, so it can be met again from another side; the insertion by
    // position discards the repeat.
    insere_fronteira(f, l, c, 0);
  } else if (t == Tipo::cores && v != -fundo) {
    insere_fronteira_cores(f, l, c, v);
  } else if (t == Tipo::area && v > 0) {
    // ref_area negates the whole neighbouring region, so a later meeting fails the test v > 0.
    // Each region therefore enters once, at the first cell the walk touched, with its size as the
    // value.
    const int n = ref_area(m, l, c, v);
    insere_fronteira(f, l, c, n);
  }
}

// Unlike referencia, this does not call limpa_mapa: the complete scans must hand the board back
// unmarked, and callers compare it with the original grid.
std::vector<std::vector<int>> varredura(tmapa* m, Tipo t) {
  tfronteira* f = aloca_fronteira(m);
  insere_fronteira(f, 0, 0, 77);  // earlier content is discarded
  if (t == Tipo::plana) fronteira_mapa(m, f);
  if (t == Tipo::cores) fronteira_mapa_cores(m, f);
  if (t == Tipo::area) fronteira_area_mapa(m, f);
  auto r = entradas(f);
  libera_fronteira(f);
  return r;
}

std::vector<std::vector<int>> referencia(tmapa* m, Tipo t) {
  tfronteira* f = aloca_fronteira(m);
  f->tamanho = 0;
  ref_passo(m, 0, 0, m->mapa[0][0], f, t);
  // ref_passo leaves its marks on the board. Without this, the next scan would start from a
  // negative colour at (0,0).
  limpa_mapa(m);
  auto r = entradas(f);
  libera_fronteira(f);
  return r;
}

TEST(Varreduras, ExemploDoTabuleiro4x4) {
  const Grade g = {{1, 2, 2, 3}, {1, 1, 3, 3}, {2, 1, 2, 2}, {3, 3, 2, 1}};
  tmapa* m = novo_mapa(g, 3);
  using V = std::vector<std::vector<int>>;
  EXPECT_EQ(varredura(m, Tipo::plana), (V{{0, 1, 0}, {1, 2, 0}, {2, 0, 0}, {2, 2, 0}, {3, 1, 0}}));
  // The walk goes down first: from (1,0) it meets the 2 at (2,0), then from (2,1) the 3 at (3,1).
  // (0,1) comes first in line order but is met later, so it does not represent colour 2.
  EXPECT_EQ(varredura(m, Tipo::cores), (V{{2, 0, 2}, {3, 1, 3}}));
  // The 3s at (0,3), (1,3) and (1,2) form one region of size 3, listed at (1,2) because the walk
  // enters it from (1,1). The 1 at (3,3) is cut off from the flooded region and does not touch it,
  // so it appears in none of the lists.
  EXPECT_EQ(varredura(m, Tipo::area), (V{{0, 1, 2}, {1, 2, 3}, {2, 0, 1}, {2, 2, 3}, {3, 1, 2}}));
  EXPECT_EQ(grade(m), g);
  libera_mapa(m);
}

TEST(Varreduras, CasosDe2x2EDeUmaCor) {
  using V = std::vector<std::vector<int>>;
  tmapa* colunas = novo_mapa({{1, 2}, {1, 2}}, 2);
  EXPECT_EQ(varredura(colunas, Tipo::plana), (V{{0, 1, 0}, {1, 1, 0}}));
  EXPECT_EQ(varredura(colunas, Tipo::cores), (V{{1, 1, 2}}));
  EXPECT_EQ(varredura(colunas, Tipo::area), (V{{1, 1, 2}}));
  tmapa* isolada = novo_mapa({{1, 2}, {2, 3}}, 3);
  EXPECT_EQ(varredura(isolada, Tipo::plana), (V{{0, 1, 0}, {1, 0, 0}}));
  EXPECT_EQ(varredura(isolada, Tipo::cores), (V{{1, 0, 2}}));
  for (const Grade& g : {Grade{{4}}, Grade{{2, 2}, {2, 2}}}) {
    tmapa* m = novo_mapa(g, 4);
    for (Tipo t : {Tipo::plana, Tipo::cores, Tipo::area}) EXPECT_TRUE(varredura(m, t).empty());
    EXPECT_EQ(grade(m), g);
    libera_mapa(m);
  }
  libera_mapa(colunas);
  libera_mapa(isolada);
}

TEST(Varreduras, IguaisARecursaoComInsercaoOrdenada) {
  std::mt19937 rng(11);
  for (int caso = 0; caso < 600; ++caso) {
    // The sizes repeat every 99 cases and the colour counts every 5. These periods share no
    // factor, so the first 495 cases already cover every combination of 9 heights, 11 widths and 5
    // counts.
    const int nl = 1 + caso % 9, nc = 1 + (caso / 9) % 11, ncores = 1 + caso % 5;
    const Grade g = aleatoria(rng, nl, nc, ncores);
    tmapa* m = novo_mapa(g, ncores);
    for (Tipo t : {Tipo::plana, Tipo::cores, Tipo::area}) {
      const auto rapida = varredura(m, t);
      // This comes before referencia, which scans the same board: a mark left behind would spoil
      // the reference as well.
      ASSERT_EQ(grade(m), g);
      ASSERT_EQ(rapida, referencia(m, t)) << "caso " << caso << " tipo " << static_cast<int>(t);
    }
    libera_mapa(m);
  }
}

TEST(Varreduras, IguaisARecursaoEmTabuleirosDeAte12x12) {
  // Sides and colour counts drawn independently, mostly 2 and 3 colours:
  // flooded regions that wind enough for the walk to come back to a cell
  // from each side and resume in each direction.
  std::mt19937 rng(23);
  std::uniform_int_distribution<int> lado(1, 12);
  // The weights add up to 17, and 13 of them fall on 2 and 3 colours. Weight 0 keeps a count of
  // zero from being drawn.
  std::discrete_distribution<int> cores({0, 1, 8, 5, 2, 1});  // weight of each count 0..5
  for (int caso = 0; caso < 800; ++caso) {
    const int nl = lado(rng), nc = lado(rng), ncores = cores(rng);
    const Grade g = aleatoria(rng, nl, nc, ncores);
    tmapa* m = novo_mapa(g, ncores);
    for (Tipo t : {Tipo::plana, Tipo::cores, Tipo::area}) {
      const auto rapida = varredura(m, t);
      ASSERT_EQ(grade(m), g);
      ASSERT_EQ(rapida, referencia(m, t)) << "caso " << caso << ", " << nl << " x " << nc << " com "
                                          << ncores << " cores, tipo " << static_cast<int>(t);
    }
    libera_mapa(m);
  }
}

TEST(Varreduras, PassosChamadosSozinhosDeixamAsMarcasDaRecursao) {
  // A step called directly leaves every visited cell negated, as the
  // recursion does, whatever its walk kept in the cells while it ran; from
  // any starting cell, with fundo its colour or another. The per-colour
  // step negates the frontier cells it meets as well (mapa.h).
  std::mt19937 rng(31);
  std::uniform_int_distribution<int> lado(1, 30);
  for (int caso = 0; caso < 300; ++caso) {
    const int nl = lado(rng), nc = lado(rng), ncores = 2 + caso % 3;
    const Grade g = aleatoria(rng, nl, nc, ncores);
    const int l = std::uniform_int_distribution<int>(0, nl - 1)(rng);
    const int c = std::uniform_int_distribution<int>(0, nc - 1)(rng);
    // Every fifth case takes the next colour, wrapping at the end: with 3 colours, 1 gives 2 and 3
    // gives 1. As ncores is at least 2, it always differs from the cell, so the step starts on a
    // cell outside fundo.
    const int fundo = caso % 5 == 0 ? 1 + (g[l][c] % ncores) : g[l][c];
    for (Tipo t : {Tipo::cores, Tipo::area}) {
      tmapa* m = novo_mapa(g, ncores);
      tmapa* r = novo_mapa(g, ncores);
      tfronteira* f = aloca_fronteira(m);
      tfronteira* fr = aloca_fronteira(r);
      f->tamanho = fr->tamanho = 0;
      if (t == Tipo::cores) {
        fronteira_cores(m, l, c, fundo, f);
      } else {
        fronteira_area(m, l, c, fundo, f);
      }
      ref_passo(r, l, c, fundo, fr, t);
      Grade esperada = grade(r);
      if (t == Tipo::cores) {
        const Grade obtida = grade(m);
        for (int i = 0; i < nl; ++i) {
          for (int j = 0; j < nc; ++j) {
            int& v = esperada[i][j];
            // The expected board takes over a negation the step made on a cell of another colour,
            // and only if the result is exactly -v. Cells of colour fundo get no such allowance
            // and must match the recursion.
            if (v > 0 && v != fundo && obtida[i][j] == -v) v = -v;
          }
        }
      }
      ASSERT_EQ(grade(m), esperada) << "caso " << caso << " tipo " << static_cast<int>(t);
      ASSERT_EQ(entradas(f), entradas(fr)) << "caso " << caso << " tipo " << static_cast<int>(t);
      libera_fronteira(f);
      libera_fronteira(fr);
      libera_mapa(m);
      libera_mapa(r);
    }
  }
}

TEST(Varreduras, AreaMarcaEConta) {
  tmapa* m = novo_mapa({{2, 2, 1}, {1, 2, 2}}, 2);
  EXPECT_EQ(area(m, 0, 0, 2), 4);
  EXPECT_EQ(grade(m), (Grade{{-2, -2, 1}, {1, -2, -2}}));
  limpa_mapa(m);
  EXPECT_EQ(grade(m), (Grade{{2, 2, 1}, {1, 2, 2}}));
  libera_mapa(m);
}

TEST(Varreduras, TabuleiroGrandeDeUmaCorComOutraNoFim) {
  tmapa mo{3000, 3000, 2, 0, 0, nullptr};
  tmapa* m = aloca_mapa(&mo);
  inunda_mapa(m, 1);
  // The one differing cell is the farthest from the start, so each scan has to cross a region of
  // 8999999 cells before it finds its single entry.
  m->mapa[2999][2999] = 2;
  using V = std::vector<std::vector<int>>;
  EXPECT_EQ(varredura(m, Tipo::plana), (V{{2999, 2999, 0}}));
  EXPECT_EQ(varredura(m, Tipo::cores), (V{{2999, 2999, 2}}));
  EXPECT_EQ(varredura(m, Tipo::area), (V{{2999, 2999, 1}}));
  EXPECT_EQ(m->mapa[0][0], 1);
  EXPECT_EQ(m->mapa[2999][2998], 1);
  libera_mapa(m);
}

// --------------------------------------------------------- distance maps

// The relaxation as described: recursive, a cell entered on every strict
// lowering.
void ref_distancia(tmapa* m, tmapa* d, int l, int c, int dist) {
  // The value is written without comparing it, so the first call overwrites whatever the start
  // held. Further calls happen only on a strict lowering, which is what ends the recursion: equal
  // values are not passed on.
  d->mapa[l][c] = dist;
  const int dl[] = {1, 0, -1, 0}, dc[] = {0, 1, 0, -1};
  for (int k = 0; k < 4; ++k) {
    const int vl = l + dl[k], vc = c + dc[k];
    if (vl < 0 || vl >= m->nlinhas || vc < 0 || vc >= m->ncolunas) continue;
    const int cand = dist + (m->mapa[vl][vc] == m->mapa[l][c] ? 0 : 1);
    if (cand < d->mapa[vl][vc]) ref_distancia(m, d, vl, vc, cand);
  }
}

struct Distancia {
  Grade g;
  int ncores, lmax, cmax;
};

Distancia mapa_de(const Grade& g, int l, int c, bool segunda = false) {
  tmapa* m = novo_mapa(g, 9);
  tmapa* d = aloca_mapa(m);
  // 5 is a marker: it lies outside the small boards used here, so a caller can tell whether the
  // function wrote lmax and cmax.
  d->lmax = d->cmax = 5;
  if (segunda) {
    distancia_mapa2(m, d, l, c);
  } else {
    distancia_mapa(m, d, l, c);
  }
  Distancia r{grade(d), d->ncores, d->lmax, d->cmax};
  libera_mapa(d);
  libera_mapa(m);
  return r;
}

TEST(Distancias, ExemplosComOPontoDistante) {
  struct Caso {
    Grade g;
    int l, c;
    Grade mapa;
    int ncores, lmax, cmax;
  };
  // The expected ncores is the largest distance plus 1. When several cells share that distance,
  // the point is not simply the first: {{0, 1}, {1, 1}} gives (1,1), the one farthest from the
  // start. (0,2) and (2,0) in the fifth case are equally far, and the earlier line is expected.
  const Caso casos[] = {
      {{{3}}, 0, 0, {{0}}, 1, 0, 0},
      {{{2, 2, 2}, {2, 2, 2}}, 0, 0, {{0, 0, 0}, {0, 0, 0}}, 1, 1, 2},
      {{{1, 2}, {2, 1}}, 0, 0, {{0, 1}, {1, 2}}, 3, 1, 1},
      {{{1, 2}, {2, 2}}, 0, 0, {{0, 1}, {1, 1}}, 2, 1, 1},
      {{{1, 1, 2}, {1, 1, 1}, {2, 1, 1}}, 0, 0, {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}}, 2, 0, 2},
      {{{1, 1, 2}, {1, 1, 1}, {2, 1, 1}}, 2, 0, {{1, 1, 2}, {1, 1, 1}, {0, 1, 1}}, 3, 0, 2},
  };
  for (const Caso& k : casos) {
    const Distancia r = mapa_de(k.g, k.l, k.c);
    EXPECT_EQ(r.g, k.mapa);
    EXPECT_EQ(r.ncores, k.ncores);
    EXPECT_EQ(r.lmax, k.lmax);
    EXPECT_EQ(r.cmax, k.cmax);
  }
}

TEST(Distancias, SegundaVersaoNaoPassaAdianteOQueNaoBaixa) {
  Distancia r = mapa_de({{1, 2, 3, 4}}, 0, 0, true);
  // Going strictly by colour changes, the last cell would be at distance 3; the second version is
  // expected to give 2, and ncores follows the values written, 2 + 1 = 3.
  EXPECT_EQ(r.g, (Grade{{0, 1, 2, 2}}));
  EXPECT_EQ(r.ncores, 3);
  EXPECT_EQ(r.lmax, 5);  // untouched
  r = mapa_de({{1, 3, 1}, {3, 2, 1}}, 1, 0, true);
  // (0,2) has the colour of (1,2), which is at 2, so the full relaxation would give it 2 as well.
  // The second version leaves 3 there, and ncores becomes 4.
  EXPECT_EQ(r.g, (Grade{{1, 2, 3}, {0, 1, 2}}));
  EXPECT_EQ(r.ncores, 4);
}

TEST(Distancias, SomaEGuardaIncondicionalNoInicio) {
  tmapa* o = novo_mapa({{2, 1}, {1, 0}}, 1);
  tmapa* d = novo_mapa({{0, 1}, {1, 2}}, 1);
  soma_mapa(o, d);
  EXPECT_EQ(grade(d), (Grade{{2, 2}, {2, 2}}));
  EXPECT_EQ(d->ncores, 3);
  EXPECT_EQ(grade(o), (Grade{{2, 1}, {1, 0}}));
  tmapa* n = novo_mapa({{-4, -1}}, 1);
  tmapa* z = novo_mapa({{0, 0}}, 1);
  soma_mapa(n, z);
  // The sums are -4 and -1, yet ncores is 1: the maximum does not fall below 0.
  EXPECT_EQ(z->ncores, 1);
  tmapa* m = novo_mapa({{1, 1}, {1, 1}}, 1);
  inunda_mapa(d, 0);
  distancia(m, d, 0, 0, 3);
  // The start takes 3 although it held the lower 0. Its neighbours are offered 3, which does not
  // lower their 0, so nothing spreads.
  EXPECT_EQ(grade(d), (Grade{{3, 0}, {0, 0}}));
  for (tmapa* x : {o, d, n, z, m}) libera_mapa(x);
}

TEST(Distancias, IguaisARelaxacaoRecursivaDeQualquerPartida) {
  std::mt19937 rng(3);
  for (int caso = 0; caso < 400; ++caso) {
    const int nl = 1 + caso % 8, nc = 1 + (caso / 8) % 9, ncores = 1 + caso % 4;
    tmapa* m = novo_mapa(aleatoria(rng, nl, nc, ncores), ncores);
    tmapa* d = aloca_mapa(m);
    tmapa* e = aloca_mapa(m);
    // Any starting values: the relaxation keeps what it cannot lower.
    const Grade partida = aleatoria(rng, nl, nc, nl + nc);
    for (int l = 0; l < nl; ++l) {
      for (int c = 0; c < nc; ++c) d->mapa[l][c] = e->mapa[l][c] = partida[l][c];
    }
    const int l0 = caso % nl, c0 = (caso / 3) % nc, dist = caso % 3;
    distancia(m, d, l0, c0, dist);
    // Both boards begin with the same arbitrary values, some already below what the relaxation
    // offers, so the two must agree on where to stop as well as on the distances.
    ref_distancia(m, e, l0, c0, dist);
    ASSERT_EQ(grade(d), grade(e)) << "caso " << caso;
    for (tmapa* x : {m, d, e}) libera_mapa(x);
  }
}

// ----------------------------------------------------------------- plans

TEST(Planos, FormatoRemocaoECopia) {
  tmapa mo{2, 3, 4, 0, 0, nullptr};
  tplano* p = aloca_plano(&mo);
  EXPECT_EQ(saida_de([&] { mostra_plano(p); }), "0\n\n");
  for (int c : {3, 1, 2}) insere_plano(p, c);
  EXPECT_EQ(saida_de([&] { mostra_plano(p); }), "3\n3 1 2 \n");
  remove_plano(p);
  EXPECT_EQ(saida_de([&] { mostra_plano(p); }), "2\n3 1 \n");
  insere_plano(p, 4);
  EXPECT_EQ(saida_de([&] { mostra_plano(p); }), "3\n3 1 4 \n");
  tplano* q = aloca_plano(&mo);
  for (int c : {9, 8, 7, 6, 5}) insere_plano(q, c);
  remove_plano(p);
  p->solucao = 12;
  copia_plano(p, q);
  EXPECT_EQ(q->passos, 2);
  EXPECT_EQ(q->solucao, 12);
  // Reads beyond passos on purpose. The copy writes the 2 moves in use, so 7, 6 and 5 from the
  // earlier insertions in q must still be there.
  EXPECT_EQ(std::vector<int>(q->cor, q->cor + 5), (std::vector<int>{3, 1, 7, 6, 5}));
  libera_plano(p);
  libera_plano(q);
}

TEST(Planos, SimulacaoListaCadaPasso) {
  tmapa* m = novo_mapa({{1, 2}, {2, 2}}, 2);
  tplano* p = aloca_plano(m);
  EXPECT_EQ(saida_de([&] { simula_plano(m, p); }), "2 2 2\n1 2 \n2 2 \n\n");
  insere_plano(p, 2);
  EXPECT_EQ(saida_de([&] { simula_plano(m, p); }), "2 2 2\n1 2 \n2 2 \n\n2\n2 2 2\n2 2 \n2 2 \n\n");
  insere_plano(p, 2);  // its own colour: listed, nothing changes
  EXPECT_EQ(saida_de([&] { simula_plano(m, p); }),
            "2 2 2\n1 2 \n2 2 \n\n2\n2 2 2\n2 2 \n2 2 \n\n2\n2 2 2\n2 2 \n2 2 \n\n");
  // The simulation paints a copy: after three runs the caller's board is unchanged.
  EXPECT_EQ(grade(m), (Grade{{1, 2}, {2, 2}}));
  libera_plano(p);
  libera_mapa(m);
}

// ---------------------------------------------------------- record pools

TEST(Pilhas, EmpilhaEDesempilha) {
  tmapa* mo = novo_mapa({{1, 2, 3}, {3, 2, 1}}, 3);
  aloca_pilhas(mo);
  EXPECT_EQ(topo_mapa, 0);
  EXPECT_EQ(topo_fronteira, 0);
  EXPECT_EQ(topo_plano, 0);
  // The board has 2 x 3 = 6 cells, and each pool holds one record per cell.
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(MAPAS[i]->nlinhas, 2);
    EXPECT_EQ(MAPAS[i]->ncolunas, 3);
    EXPECT_EQ(MAPAS[i]->ncores, 3);
    EXPECT_EQ(FRONTEIRAS[i]->tamanho, 0);
    EXPECT_EQ(PLANOS[i]->passos, 0);
    EXPECT_EQ(PLANOS[i]->solucao, 0);
  }
  tplano* p1 = empilha_plano();
  tplano* p2 = empilha_plano();
  EXPECT_NE(p1, p2);
  EXPECT_EQ(topo_plano, 2);
  insere_plano(p2, 3);
  p2->solucao = 4;
  desempilha_plano();
  EXPECT_EQ(topo_plano, 1);
  tplano* p3 = empilha_plano();
  // A push lends the record just popped, so pointers kept after a pop refer to a record that will
  // be reused. For plans the push also empties it: the move and the solucao of 4 are gone.
  EXPECT_EQ(p3, p2);
  EXPECT_EQ(p3->passos, 0);
  EXPECT_EQ(p3->solucao, 0);

  tfronteira* f = empilha_fronteira();
  fronteira_mapa(mo, f);
  EXPECT_GT(f->tamanho, 0);
  desempilha_fronteira();
  EXPECT_EQ(empilha_fronteira(), f);
  EXPECT_EQ(f->tamanho, 0);

  tmapa* b = empilha_mapa();
  copia_mapa(mo, b);
  desempilha_mapa();
  EXPECT_EQ(empilha_mapa(), b);
  // Boards differ from plans and frontiers here: a push does not clear the cells, so the old
  // contents remain and the borrower must fill them.
  EXPECT_EQ(grade(b), grade(mo));
  empilha_mapa();
  EXPECT_EQ(topo_mapa, 2);
  EXPECT_EQ(topo_fronteira, 1);
  EXPECT_EQ(topo_plano, 2);
  // topo_mapa is 2, so three pushes bring it to 5. The next one lends MAPAS[5], the last record,
  // and the pool is full.
  for (int i = topo_mapa; i < 5; ++i) empilha_mapa();
  EXPECT_EQ(empilha_mapa(), MAPAS[5]);
  EXPECT_EQ(topo_mapa, 6);
  libera_mapa(mo);
}

TEST(Pilhas, ConferemOTopoQuandoHaAsserts) {
#ifdef NDEBUG
  GTEST_SKIP() << "build com NDEBUG, sem asserts: a build com sanitizadores confere isto";
#else
  // A pool popped below its first record or pushed past its last stops the
  // program at once, instead of lending a record that is not one.
  tmapa* mo = novo_mapa({{1, 2}}, 2);
  aloca_pilhas(mo);
  // EXPECT_DEATH runs the call in a child process, so the tops in this process do not move. It
  // needs aloca_pilhas to have set them to 0, as the previous test leaves topo_plano at 2 when
  // both run in one process.
  EXPECT_DEATH(desempilha_plano(), "topo_plano > 0");
  EXPECT_DEATH(desempilha_fronteira(), "topo_fronteira > 0");
  empilha_mapa();
  empilha_mapa();
  // Two cells give two records, so the third push is one too many. The pattern is a regular
  // expression, hence the escaped parentheses.
  EXPECT_DEATH(empilha_mapa(), "cabe_mais\\(topo_mapa\\)");
  libera_mapa(mo);
#endif
}

TEST(Pilhas, RecusaOQueNaoCabeNaMemoria) {
  tmapa mo{1000, 1000, 2, 0, 0, nullptr};  // 10^6 records of 10^6 cells
  // A try block instead of EXPECT_THROW, so that the message can be checked for the size of the
  // board. The cells alone would number 10^12, and the refusal must come as erro_mapa.
  try {
    aloca_pilhas(&mo);
    FAIL() << "as pilhas não deviam caber";
  } catch (const erro_mapa& e) {
    EXPECT_NE(std::string(e.what()).find("1000000 casas"), std::string::npos) << e.what();
  }
}

}  // namespace
