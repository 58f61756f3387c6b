// What the library promises a caller who builds boards in memory and reuses
// its states: a solver state reused on a board of another shape, boards
// with bad cells or missing rows handed to every operation that takes a
// board, and rows given back by libera_linhas. Run under AddressSanitizer
// and LeakSanitizer in the sanitizer build, where an overflow or a leak
// fails the test.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "apoio.h"
#include "desenho.h"
#include "grafo.h"
#include "mapa.h"
#include "motor.h"
#include "otimo.h"
#include "resolvedor.h"

using namespace tintaro;

namespace {

std::vector<int> plano_de(const tplano* p) {
  return std::vector<int>(p->cor, p->cor + p->passos);
}

// The plan of rule r for g by a driver made for g alone.
std::vector<int> plano_novo(const Grade& g, int ncores, const tregra* r) {
  tmapa* m = novo_mapa(g, ncores);
  tresolvedor* s = aloca_resolvedor(m, r);
  resolve(s, m);
  std::vector<int> plano = plano_de(s->p);
  libera_resolvedor(s);
  libera_mapa(m);
  return plano;
}

TEST(Contratos, ResolvedorReusadoEmOutraForma) {
  // Made for 9 x 9 with 5 colours; then boards of other shapes of no more
  // cells (3 x 20 is the one that overflowed the distance maps), and again
  // 9 x 9, all with the plans of a driver of their own.
  std::mt19937 rng(5);
  const int formas[][3] = {{3, 20, 5}, {20, 3, 4}, {1, 81, 5}, {81, 1, 3},
                           {2, 2, 2},  {9, 9, 5},  {4, 17, 5}, {1, 1, 1}};
  for (const tregra* r : regras) {
    tmapa* feito = novo_mapa(aleatoria(rng, 9, 9, 5), 5);
    tresolvedor* s = aloca_resolvedor(feito, r);
    for (const auto& f : formas) {
      const Grade g = aleatoria(rng, f[0], f[1], f[2]);
      tmapa* m = novo_mapa(g, f[2]);
      resolve(s, m);
      EXPECT_EQ(plano_de(s->p), plano_novo(g, f[2], r)) << r->nome << " " << f[0] << "x" << f[1];
      libera_mapa(m);
    }
    libera_mapa(feito);
    libera_resolvedor(s);
  }
}

TEST(Contratos, MotorEOtimoReusadosEmOutrasFormas) {
  // One engine and one exact solver for boards of every shape, larger ones
  // after smaller, against new ones for each.
  std::mt19937 rng(8);
  const int formas[][3] = {{9, 9, 5}, {3, 20, 5},  {20, 3, 4}, {1, 40, 6},
                           {2, 2, 2}, {12, 12, 7}, {1, 1, 1},  {5, 8, 3}};
  tmotor* e = aloca_motor();
  totimo* o = aloca_otimo();
  const torcamento b{5.0, 1 << 26};
  for (const auto& f : formas) {
    const Grade g = aleatoria(rng, f[0], f[1], f[2]);
    for (const tregra* r : regras) {
      tmapa* m = novo_mapa(g, f[2]);
      tplano* p = aloca_plano(m);
      resolve_motor(e, m, r, p);
      tmapa* n = novo_mapa(g, f[2]);
      tplano* q = aloca_plano(n);
      tmotor* novo = aloca_motor();
      resolve_motor(novo, n, r, q);
      EXPECT_EQ(plano_de(p), plano_de(q)) << r->nome << " " << f[0] << "x" << f[1];
      libera_motor(novo);
      libera_plano(q);
      libera_mapa(n);
      libera_plano(p);
      libera_mapa(m);
    }
    tmapa* m = novo_mapa(g, f[2]);
    tplano* p = aloca_plano(m);
    tresumo resumo{};
    resolve_otimo(o, m, &b, p, &resumo);
    totimo* novo = aloca_otimo();
    tplano* q = aloca_plano(m);
    tresumo outro{};
    resolve_otimo(novo, m, &b, q, &outro);
    EXPECT_EQ(p->passos, q->passos) << f[0] << "x" << f[1];
    EXPECT_EQ(grade(m), g);
    libera_otimo(novo);
    libera_plano(q);
    libera_plano(p);
    libera_mapa(m);
  }
  libera_otimo(o);
  libera_motor(e);
}

TEST(Contratos, ResolvedorRecusaOQueNaoCabe) {
  // More cells, or more colours, than the state was made for: refused with
  // a message, the board untouched.
  std::mt19937 rng(6);
  tmapa* feito = novo_mapa(aleatoria(rng, 4, 4, 3), 3);
  tresolvedor* s = aloca_resolvedor(feito, &regra_h4);
  const Grade grandes[] = {aleatoria(rng, 5, 4, 3), aleatoria(rng, 4, 4, 4)};
  const int cores[] = {3, 4};
  for (int i = 0; i < 2; ++i) {
    tmapa* m = novo_mapa(grandes[i], cores[i]);
    try {
      resolve(s, m);
      ADD_FAILURE() << "aceitou o tabuleiro " << i;
    } catch (const erro_mapa& e) {
      EXPECT_NE(std::string(e.what()).find("não cabe no resolvedor"), std::string::npos)
          << e.what();
    }
    EXPECT_EQ(grade(m), grandes[i]);
    libera_mapa(m);
  }
  libera_resolvedor(s);
  libera_mapa(feito);
}

// A board in memory that is no board, and the message it must get.
struct tcaso_ruim {
  const char* nome;
  Grade g;
  int ncores;
  const char* mensagem;
};

// A record of the library given back by its libera_ operation when the
// call throws too.
template <class T>
using dono = std::unique_ptr<T, void (*)(T*)>;

// Each operation that takes a board, called on m; it must throw erro_mapa.
void chama_todas(tmapa* m, const std::string& esperado, const char* caso) {
  std::vector<std::pair<const char*, void (*)(tmapa*)>> chamadas = {
      {"aloca_resolvedor", [](tmapa* x) { libera_resolvedor(aloca_resolvedor(x, &regra_h6)); }},
      {"resolve",
       [](tmapa* x) {
         tmapa modelo{2, 2, 9, 0, 0, nullptr};
         tmapa* bom = aloca_mapa(&modelo);
         inunda_mapa(bom, 1);
         const dono<tresolvedor> s(aloca_resolvedor(bom, &regra_h4), libera_resolvedor);
         libera_mapa(bom);
         resolve(s.get(), x);
       }},
      {"resolve_motor",
       [](tmapa* x) {
         const dono<tmotor> e(aloca_motor(), libera_motor);
         const dono<tplano> p(aloca_plano(x), libera_plano);
         resolve_motor(e.get(), x, &regra_h2, p.get());
       }},
      {"monta_grafo",
       [](tmapa* x) {
         tgrafo g;
         monta_grafo(&g, x, true, tordem::leitura);
       }},
      {"resolve_otimo",
       [](tmapa* x) {
         const dono<totimo> o(aloca_otimo(), libera_otimo);
         const dono<tplano> p(aloca_plano(x), libera_plano);
         const torcamento b{1.0, 1 << 20};
         tresumo r{};
         resolve_otimo(o.get(), x, &b, p.get(), &r);
       }},
      {"limite_otimo",
       [](tmapa* x) {
         const dono<totimo> o(aloca_otimo(), libera_otimo);
         limite_otimo(o.get(), x);
       }},
      {"limite_otimo_filho",
       [](tmapa* x) {
         const dono<totimo> o(aloca_otimo(), libera_otimo);
         limite_otimo_filho(o.get(), x, 1);
       }},
      {"calcula_entradas",
       [](tmapa* x) {
         tentradas e;
         calcula_entradas(x, nullptr, 0, &e);
       }},
      {"tamanho_figura", [](tmapa* x) { tamanho_figura(x, false, 4, 0); }},
  };
  for (const auto& [nome, chama] : chamadas) {
    try {
      chama(m);
      ADD_FAILURE() << nome << " aceitou " << caso;
    } catch (const erro_mapa& e) {
      EXPECT_EQ(e.what(), esperado) << nome << ", " << caso;
    }
  }
}

TEST(Contratos, TabuleirosRuinsRecusadosPorTodaOperacao) {
  const tcaso_ruim casos[] = {
      {"cor acima das cores",
       {{1, 2}, {7, 3}},
       3,
       "a casa da linha 1, coluna 0 vale 7, fora de 1 a 3"},
      {"cor zero", {{1, 0}}, 3, "a casa da linha 0, coluna 1 vale 0, fora de 1 a 3"},
      {"cor negativa",
       {{1, 2, 3}, {3, 2, -1}},
       3,
       "a casa da linha 1, coluna 2 vale -1, fora de 1 a 3"},
      {"sem cores", {{1}}, 0, "o número de cores é 0; deve ser pelo menos 1"},
  };
  for (const tcaso_ruim& caso : casos) {
    tmapa* m = novo_mapa(caso.g, caso.ncores);
    chama_todas(m, caso.mensagem, caso.nome);
    EXPECT_EQ(grade(m), caso.g) << caso.nome;
    libera_mapa(m);
  }
  // Records whose fields make no board at all.
  tmapa sem_linhas{2, 2, 2, 0, 0, nullptr};
  chama_todas(&sem_linhas, "o tabuleiro não tem linhas", "sem linhas");
  int linha0[] = {1, 2};
  int* linhas[] = {linha0, nullptr};
  tmapa linha_nula{2, 2, 2, 0, 0, linhas};
  chama_todas(&linha_nula, "a linha 1 não tem casas", "linha nula");
  tmapa vazio{0, 3, 2, 0, 0, linhas};
  chama_todas(&vazio, "o número de linhas é 0; deve ser pelo menos 1", "sem linhas");
  EXPECT_THROW(confere_mapa(nullptr), erro_mapa);
}

TEST(Contratos, PlanoComCorForaRecusadoNaReproducao) {
  tmapa* m = novo_mapa({{1, 2}, {2, 3}}, 3);
  const int cores[] = {2, 4};
  tentradas e;
  try {
    calcula_entradas(m, cores, 2, &e);
    ADD_FAILURE() << "aceitou a cor 4";
  } catch (const erro_mapa& x) {
    EXPECT_STREQ(x.what(), "o passo 2 tem a cor 4, fora de 1 a 3");
  }
  libera_mapa(m);
}

TEST(Contratos, LiberaLinhasDevolveAsLinhasDoLeitor) {
  // A record of our own, filled by the reader and by the generator: its rows
  // are given back and the record stays ours (LeakSanitizer checks).
  std::FILE* e = std::tmpfile();
  std::fputs("2 3 2\n1 2 1\n2 2 1\n", e);
  std::rewind(e);
  tmapa m{};
  le_mapa(&m, e);
  std::fclose(e);
  EXPECT_EQ(m.mapa[1][2], 1);
  libera_linhas(&m);
  EXPECT_EQ(m.mapa, nullptr);
  libera_linhas(&m);  // nothing left: does nothing
  tmapa g{4, 5, 3, 0, 0, nullptr};
  gera_mapa(&g, 7);
  libera_linhas(&g);
  EXPECT_EQ(g.nlinhas, 4);
}

}  // namespace
