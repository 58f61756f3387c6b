// The exact solver against a plain breadth-first search over every state of
// small boards of every shape: its count against the optimum, its bound
// against the fewest moves of every state the search reaches; every plan
// replayed on its board; a budget too small to finish.
#include "otimo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "apoio.h"
#include "largura.h"
#include "resolvedor.h"

using namespace tintaro;

namespace {

// The plan's moves replayed on g: true if they flood it.
bool inunda(const Grade& g, int ncores, const tplano* p) {
  return repete_plano(g, ncores, std::vector<int>(p->cor, p->cor + p->passos)).inunda;
}

struct Solucao {
  std::vector<int> plano;
  tresumo resumo;
  bool inunda;
};

Solucao resolve(totimo* o, const Grade& g, int ncores, torcamento b = {60, 1LL << 30}) {
  tmapa* m = novo_mapa(g, ncores);
  const Grade antes = grade(m);
  tplano* p = aloca_plano(m);
  Solucao s{};
  resolve_otimo(o, m, &b, p, &s.resumo);
  EXPECT_EQ(grade(m), antes) << "the board is only read";
  s.plano.assign(p->cor, p->cor + p->passos);
  s.inunda = inunda(g, ncores, p);
  libera_plano(p);
  libera_mapa(m);
  return s;
}

int limite_da_biblioteca(const Grade& g, int ncores) {
  tmapa* m = novo_mapa(g, ncores);
  tmapa* d = aloca_mapa(m);
  std::vector<int> maior(ncores + 1);
  const int v = limite_inferior(m, d, maior.data());
  libera_mapa(d);
  libera_mapa(m);
  return v;
}

// The best greedy rule's moves on g.
int gulosa(const Grade& g, int ncores) {
  int melhor = 1 << 30;
  for (const tregra* r : regras) {
    tmapa* m = novo_mapa(g, ncores);
    tresolvedor* s = aloca_resolvedor(m, r);
    resolve(s, m);
    melhor = std::min(melhor, s->p->passos);
    libera_resolvedor(s);
    libera_mapa(m);
  }
  return melhor;
}

// Solves g and checks it against the breadth-first search: the plan floods
// the board in the fewest moves, proven, on one thread and on three; the bound of the start is no
// weaker than the library's, and the bound of every state reached is at most the fewest moves from
// it.
void confere_com_largura(totimo* o, const Grade& g, int k) {
  tmapa* m = novo_mapa(g, k);
  const Largura b = busca_largura(m);
  const int esperado = b.faltam[0];
  const Solucao s = resolve(o, g, k);
  ASSERT_TRUE(s.inunda) << mostra(g);
  ASSERT_EQ(static_cast<int>(s.plano.size()), esperado) << mostra(g);
  EXPECT_EQ(s.resumo.desfecho, tdesfecho::otimo);
  EXPECT_EQ(s.resumo.limite, esperado);
  EXPECT_LE(s.resumo.limite_inicial, esperado) << mostra(g);
  EXPECT_GE(s.resumo.limite_inicial, limite_da_biblioteca(g, k)) << mostra(g);
  EXPECT_LE(esperado, s.resumo.gulosa);
  const Solucao tres = resolve(o, g, k, {60, 1LL << 30, 3});
  EXPECT_TRUE(tres.inunda) << mostra(g);
  EXPECT_EQ(static_cast<int>(tres.plano.size()), esperado) << "3 threads, " << mostra(g);
  tmapa* w = aloca_mapa(m);
  for (std::size_t i = 0; i < b.estados.size(); ++i) {
    estado_como_mapa(b, static_cast<int>(i), w);
    const int h = limite_otimo(o, w);
    ASSERT_LE(h, b.faltam[i]) << "state " << i << " of " << mostra(g) << mostra(grade(w));
  }
  libera_mapa(w);
  libera_mapa(m);
}

TEST(Otimo, IgualABuscaEmLarguraEmTabuleirosPequenos) {
  std::mt19937 rng(10);
  totimo* o = aloca_otimo();
  int casos = 0;
  // Every shape up to 5 x 5 with 2 to 5 colours, several times; strips of
  // one row or one column up to 14 cells.
  for (int volta = 0; volta < 3; ++volta) {
    for (int nl = 1; nl <= 5; ++nl) {
      for (int nc = 1; nc <= 5; ++nc) {
        for (int k = 2; k <= 5; ++k) {
          confere_com_largura(o, aleatoria(rng, nl, nc, k), k);
          ++casos;
        }
      }
    }
  }
  for (int n = 1; n <= 14; ++n) {
    for (int k = 2; k <= 5; ++k) {
      for (const bool linha : {true, false}) {
        confere_com_largura(o, linha ? aleatoria(rng, 1, n, k) : aleatoria(rng, n, 1, k), k);
        ++casos;
      }
    }
  }
  EXPECT_GE(casos, 400);
  libera_otimo(o);
}

TEST(Otimo, IgualABuscaEmLarguraComRegioesGrandes) {
  // Cells that copy the colour above or to the left make big regions and
  // long thin ones, where moves commute and colours run out early.
  std::mt19937 rng(11);
  auto ate = [&rng](int a, int b) { return std::uniform_int_distribution<int>(a, b)(rng); };
  totimo* o = aloca_otimo();
  for (int caso = 0; caso < 400; ++caso) {
    const int nl = ate(1, 5), nc = ate(1, 5), k = ate(2, 5), copia = ate(0, 6);
    Grade g = aleatoria(rng, nl, nc, k);
    for (int l = 0; l < nl; ++l) {
      for (int c = 0; c < nc; ++c) {
        if (ate(0, 9) >= copia) continue;
        if (l > 0 && (c == 0 || ate(0, 1) == 0)) {
          g[l][c] = g[l - 1][c];
        } else if (c > 0) {
          g[l][c] = g[l][c - 1];
        }
      }
    }
    confere_com_largura(o, g, k);
  }
  libera_otimo(o);
}

// The cells flooded on m: those at distance 0 from the top-left cell.
int inundadas(tmapa* m, tmapa* d) {
  distancia_mapa(m, d, 0, 0);
  int n = 0;
  for (const auto& linha : grade(d))
    n += static_cast<int>(std::count(linha.begin(), linha.end(), 0));
  return n;
}

// Every move from board w: the exact search's bound of the child, read from
// w's layers, against the bound of the board the move leaves, computed afresh
// from its distance map. A move that takes nothing has none. Returns the
// colours of the moves that take something.
std::vector<int> confere_filhos(totimo* o, tmapa* w, const char* onde) {
  std::vector<int> tomam;
  tmapa* filho = aloca_mapa(w);
  tmapa* d = aloca_mapa(w);
  const int antes = inundadas(w, d);
  for (int k = 1; k <= w->ncores; ++k) {
    copia_mapa(w, filho);
    pinta_mapa(filho, k);
    const bool toma = inundadas(filho, d) > antes;
    if (toma) tomam.push_back(k);
    const int esperado = toma ? limite_da_biblioteca(grade(filho), w->ncores) : -1;
    EXPECT_EQ(limite_otimo_filho(o, w, k), esperado)
        << onde << ", colour " << k << " on " << mostra(grade(w));
  }
  libera_mapa(d);
  libera_mapa(filho);
  return tomam;
}

TEST(Otimo, OLimiteDoFilhoEOLimiteDoTabuleiroQueOLanceDeixa) {
  // Every state of small boards of every shape; then walks of random moves
  // on boards whose regions fill 1 to 16 words of the search's sets.
  std::mt19937 rng(41);
  totimo* o = aloca_otimo();
  long long filhos = 0;
  for (int volta = 0; volta < 3; ++volta) {
    for (int nl = 1; nl <= 5; ++nl) {
      for (int nc = 1; nc <= 5; ++nc) {
        for (int k = 2; k <= 6; ++k) {
          tmapa* m = novo_mapa(aleatoria(rng, nl, nc, k), k);
          const Largura b = busca_largura(m);
          tmapa* w = aloca_mapa(m);
          for (std::size_t i = 0; i < b.estados.size() && !HasFailure(); ++i) {
            estado_como_mapa(b, static_cast<int>(i), w);
            filhos += static_cast<long long>(confere_filhos(o, w, "a state").size());
          }
          libera_mapa(w);
          libera_mapa(m);
        }
      }
    }
  }
  for (int volta = 0; volta < 4; ++volta) {
    for (const int lado : {9, 12, 16, 18, 20, 22, 30}) {
      const int k = 3 + lado % 4;
      tmapa* w = novo_mapa(aleatoria(rng, lado, lado, k), k);
      for (;;) {
        const std::vector<int> tomam = confere_filhos(o, w, "a random walk");
        if (tomam.empty() || HasFailure()) break;
        filhos += static_cast<long long>(tomam.size());
        const std::size_t x = std::uniform_int_distribution<std::size_t>(0, tomam.size() - 1)(rng);
        pinta_mapa(w, tomam[x]);
      }
      libera_mapa(w);
    }
  }
  EXPECT_GE(filhos, 30000);
  libera_otimo(o);
}

TEST(Otimo, TabuleirosDeUmaCorEDeCoresAusentes) {
  totimo* o = aloca_otimo();
  // One colour: no move. Colours of the header that the board lacks, and
  // colours far beyond the cell count, keep their numbers in the plan.
  const Solucao uma = resolve(o, {{3, 3}, {3, 3}}, 4);
  EXPECT_TRUE(uma.plano.empty());
  EXPECT_EQ(uma.resumo.desfecho, tdesfecho::otimo);
  const Solucao longe = resolve(o, {{7, 1000000}, {1000000, 7}}, 1000000);
  EXPECT_EQ(longe.plano, (std::vector<int>{1000000, 7}));
  EXPECT_TRUE(longe.inunda);
  libera_otimo(o);
}

TEST(Otimo, OrcamentoPequenoDemaisDaUmPlanoValido) {
  std::mt19937 rng(77);
  totimo* o = aloca_otimo();
  int nao_provados = 0;
  for (int caso = 0; caso < 20; ++caso) {
    const Grade g = aleatoria(rng, 14, 14, 6);
    const int h = limite_da_biblioteca(g, 6), melhor_regra = gulosa(g, 6);
    // No memory at all: nothing beyond the rules' plans.
    const Solucao s = resolve(o, g, 6, {60, 0});
    ASSERT_TRUE(s.inunda) << mostra(g);
    EXPECT_EQ(static_cast<int>(s.plano.size()), melhor_regra);
    EXPECT_EQ(s.resumo.gulosa, melhor_regra);
    EXPECT_GE(s.resumo.limite_inicial, h);
    EXPECT_EQ(s.resumo.limite, s.resumo.limite_inicial);
    EXPECT_EQ(s.resumo.desfecho,
              melhor_regra == s.resumo.limite_inicial ? tdesfecho::otimo : tdesfecho::orcamento);
    nao_provados += s.resumo.desfecho == tdesfecho::orcamento;
    // No time: the plan is valid and no longer than the rules'.
    const Solucao t = resolve(o, g, 6, {1e-9, 1LL << 30});
    ASSERT_TRUE(t.inunda) << mostra(g);
    EXPECT_LE(static_cast<int>(t.plano.size()), melhor_regra);
    EXPECT_LE(t.resumo.limite, static_cast<int>(t.plano.size()));
    EXPECT_GE(t.resumo.limite, h);
  }
  EXPECT_GT(nao_provados, 10);
  libera_otimo(o);
}

TEST(Otimo, AMemoriaDaBuscaCabeNoOrcamento) {
  // Budgets from a few states' room to the whole proof, on one thread and
  // on three, one solver through them all: the search's peak stays within
  // the budget, what a larger budget left behind included; a plan proven is
  // as long as the proof without limit.
  std::mt19937 rng(41);
  totimo* o = aloca_otimo();
  for (int caso = 0; caso < 12; ++caso) {
    const Grade g = aleatoria(rng, 14, 14, 6);
    const Solucao livre = resolve(o, g, 6);
    ASSERT_EQ(livre.resumo.desfecho, tdesfecho::otimo);
    for (const long long kb : {64, 256, 1024, 4096, 16, 2048}) {
      for (const int fios : {1, 3}) {
        const Solucao s = resolve(o, g, 6, {60, kb * 1024, fios});
        ASSERT_TRUE(s.inunda) << mostra(g);
        EXPECT_LE(s.resumo.memoria, kb * 1024) << kb << " kB, " << fios << " threads";
        EXPECT_LE(s.resumo.limite, livre.plano.size());
        if (s.resumo.desfecho == tdesfecho::otimo) {
          EXPECT_EQ(s.plano.size(), livre.plano.size());
        }
      }
    }
  }
  libera_otimo(o);
}

TEST(Otimo, OrcamentoMaiorNuncaDaPlanoMaisLongo) {
  // Budgets of memory from too little for the first state to the whole
  // proof, in growing order, each on one thread and on three: the plan
  // never grows with the budget, and the thread count changes neither the
  // status nor the length nor the bound.
  std::mt19937 rng(43);
  totimo* o = aloca_otimo();
  for (int caso = 0; caso < 8; ++caso) {
    const Grade g = aleatoria(rng, 14, 14, 6 + caso % 3);
    std::size_t anterior = SIZE_MAX;
    for (const long long kb : {8, 48, 160, 640, 4096}) {
      const Solucao um = resolve(o, g, 6 + caso % 3, {60, kb * 1024, 1});
      const Solucao tres = resolve(o, g, 6 + caso % 3, {60, kb * 1024, 3});
      ASSERT_TRUE(um.inunda && tres.inunda) << mostra(g);
      EXPECT_LE(um.plano.size(), anterior) << kb << " kB, " << mostra(g);
      EXPECT_EQ(tres.plano.size(), um.plano.size()) << kb << " kB, " << mostra(g);
      EXPECT_EQ(tres.resumo.desfecho, um.resumo.desfecho) << kb << " kB";
      EXPECT_EQ(tres.resumo.limite, um.resumo.limite) << kb << " kB";
      anterior = um.plano.size();
    }
  }
  libera_otimo(o);
}

TEST(Otimo, MemoriaJustaProvaEmQualquerNumeroDeFios) {
  // A board whose search outgrows its start on one thread and goes on on
  // threads (tintaro_gera 16 16 8 5: 28 000 states, where the search goes
  // on threads after 8192), under the peak of the proof on one thread and
  // half as much again: the search on threads holds
  // more than one and runs out at the first; then it is made again on one
  // thread, which must find all of the budget it has alone (the boxes of the
  // threads' search were counted in it, and that rerun ran out). So every
  // thread count proves the board, with the same length, and the larger
  // budget never gives a longer plan.
  {
    const unsigned semente = 5;
    tmapa modelo{};
    modelo.nlinhas = modelo.ncolunas = 16;
    modelo.ncores = 8;
    tmapa* m = aloca_mapa(&modelo);
    std::srand(semente);
    sorteia_mapa(m);
    const Grade g = grade(m);
    libera_mapa(m);
    totimo* o = aloca_otimo();
    const Solucao livre = resolve(o, g, 8, {600, 1LL << 30, 1});
    ASSERT_EQ(livre.resumo.desfecho, tdesfecho::otimo);
    ASSERT_GT(livre.resumo.expandidos, 8192) << "the search goes on threads";
    std::size_t anterior = SIZE_MAX;
    for (const double vezes : {1.0, 1.5}) {
      const long long bytes = static_cast<long long>(livre.resumo.memoria * vezes);
      for (const int fios : {3, 8}) {
        const Solucao s = resolve(o, g, 8, {600, bytes, fios});
        ASSERT_TRUE(s.inunda) << "seed " << semente;
        EXPECT_EQ(s.resumo.desfecho, tdesfecho::otimo)
            << "seed " << semente << ", " << vezes << " times the peak, " << fios << " threads";
        EXPECT_EQ(s.plano.size(), livre.plano.size()) << "seed " << semente;
        EXPECT_LE(s.plano.size(), anterior);
        anterior = s.plano.size();
      }
    }
    libera_otimo(o);
  }
}

TEST(Otimo, OrcamentoDeEstadosDaSempreOMesmo) {
  // A budget of states, from none to more than the proof takes: the same
  // outcome, plan, bound and states on every thread count, with one solver
  // that has met other boards between; never more states than the budget,
  // and a proof as long as the one without limit.
  std::mt19937 rng(47);
  totimo* o = aloca_otimo();
  totimo* outro = aloca_otimo();
  int provados = 0, nao_provados = 0;
  for (int caso = 0; caso < 10; ++caso) {
    const Grade g = aleatoria(rng, 14, 14, 6);
    const Solucao livre = resolve(outro, g, 6);
    for (const long long n : {0, 1, 50, 300, 2000, 20000}) {
      torcamento b{1e9, 1LL << 30, 1};
      b.estados = n;
      const Solucao um = resolve(o, g, 6, b);
      resolve(o, aleatoria(rng, 9, 9, 4), 4);
      b.fios = 4;
      const Solucao quatro = resolve(o, g, 6, b);
      ASSERT_TRUE(um.inunda) << mostra(g);
      EXPECT_EQ(quatro.plano, um.plano) << n << " states, " << mostra(g);
      EXPECT_EQ(quatro.resumo.desfecho, um.resumo.desfecho);
      EXPECT_EQ(quatro.resumo.limite, um.resumo.limite);
      EXPECT_EQ(quatro.resumo.expandidos, um.resumo.expandidos);
      EXPECT_LE(um.resumo.expandidos, n);
      if (um.resumo.desfecho == tdesfecho::otimo) {
        EXPECT_EQ(um.plano.size(), livre.plano.size());
        ++provados;
      } else {
        ++nao_provados;
      }
    }
  }
  EXPECT_GT(provados, 5);
  EXPECT_GT(nao_provados, 5);
  libera_otimo(outro);
  libera_otimo(o);
}

TEST(Otimo, OFeixeDaPlanosQueInundam) {
  // Too little memory for the proof but enough for the beam, and graphs too
  // large for the exact search: the beam's plans, replayed, flood their
  // boards and are never longer than the rules'.
  std::mt19937 rng(31);
  totimo* o = aloca_otimo();
  for (int caso = 0; caso < 30; ++caso) {
    const int lado = caso < 24 ? 6 + caso % 8 : 45;
    const int k = 3 + caso % 5;
    const Grade g = aleatoria(rng, lado, lado, k);
    const Solucao s = resolve(o, g, k, {caso < 24 ? 0.05 : 0.3, 300 * 1024});
    ASSERT_TRUE(s.inunda) << mostra(g);
    EXPECT_LE(static_cast<int>(s.plano.size()), gulosa(g, k)) << mostra(g);
    EXPECT_LE(s.resumo.limite, static_cast<int>(s.plano.size()));
    EXPECT_EQ(s.resumo.desfecho == tdesfecho::otimo,
              s.resumo.limite == static_cast<int>(s.plano.size()));
  }
  libera_otimo(o);
}

TEST(Otimo, DentroDoFatorDoOtimo) {
  // Plans within a factor W of the fewest moves, which the breadth-first
  // search gives (up to 6 x 6) or the exact search without a factor (12 x 12
  // to 14 x 14): each plan, replayed, floods its board and has at most W
  // times the fewest moves; the bound it states is at most the fewest moves,
  // and the plan at most W times it; W = 1 gives the fewest moves, proven.
  std::mt19937 rng(53);
  totimo* o = aloca_otimo();
  int aproximados = 0;
  for (int caso = 0; caso < 40; ++caso) {
    const bool pequeno = caso < 20;
    const int lado = pequeno ? 4 + caso % 3 : 12 + caso % 3, k = 3 + caso % 4;
    const Grade g = aleatoria(rng, lado, lado, k);
    int otimo = 0;
    if (pequeno) {
      tmapa* m = novo_mapa(g, k);
      otimo = busca_largura(m).faltam[0];
      libera_mapa(m);
    } else {
      otimo = static_cast<int>(resolve(o, g, k).plano.size());
    }
    for (const double w : {1.0, 1.1, 1.25, 1.5, 2.0, 3.0}) {
      torcamento b{60, 1LL << 30, 1};
      b.fator = w;
      const Solucao s = resolve(o, g, k, b);
      const int passos = static_cast<int>(s.plano.size());
      ASSERT_TRUE(s.inunda) << "W " << w << ", " << mostra(g);
      EXPECT_LE(passos, w * otimo + 1e-9) << "W " << w << ", " << mostra(g);
      EXPECT_LE(s.resumo.limite, otimo) << "W " << w << ", " << mostra(g);
      EXPECT_LE(passos, w * s.resumo.limite + 1e-9) << "W " << w << ", " << mostra(g);
      if (w == 1.0 || s.resumo.desfecho == tdesfecho::otimo) {
        EXPECT_EQ(s.resumo.desfecho, tdesfecho::otimo) << mostra(g);
        EXPECT_EQ(passos, otimo) << "W " << w << ", " << mostra(g);
      } else {
        EXPECT_EQ(s.resumo.desfecho, tdesfecho::aproximado) << "W " << w << ", " << mostra(g);
      }
      aproximados += s.resumo.desfecho == tdesfecho::aproximado;
    }
  }
  EXPECT_GT(aproximados, 20);
  libera_otimo(o);
}

TEST(Otimo, QualquerNumeroDeFiosDaOMesmoComprimento) {
  // The search on several threads: the same count and status as on one,
  // and a plan that floods the board; one solver through thread counts that
  // grow and shrink. The sets of regions of the last boards fill several
  // words.
  std::mt19937 rng(23);
  totimo* o = aloca_otimo();
  for (int caso = 0; caso < 24; ++caso) {
    const int lado = caso < 16 ? 6 + caso % 8 : 16;
    const int k = 3 + caso % 4;
    const Grade g = aleatoria(rng, lado, lado, k);
    const Solucao um = resolve(o, g, k, {60, 1LL << 30, 1});
    for (const int fios : {2, 5, 3}) {
      const Solucao v = resolve(o, g, k, {60, 1LL << 30, fios});
      ASSERT_TRUE(v.inunda) << fios << " threads, " << mostra(g);
      EXPECT_EQ(v.plano.size(), um.plano.size()) << fios << " threads, " << mostra(g);
      EXPECT_EQ(v.resumo.desfecho, um.resumo.desfecho);
      EXPECT_EQ(v.resumo.limite_inicial, um.resumo.limite_inicial);
    }
  }
  libera_otimo(o);
}

TEST(Otimo, OMesmoSolucionadorDeTabuleiroEmTabuleiro) {
  // One solver through boards of growing and shrinking size gives the
  // answers a fresh one gives.
  std::mt19937 rng(5);
  totimo* o = aloca_otimo();
  for (int caso = 0; caso < 40; ++caso) {
    const int lado = 2 + (caso * 7) % 9;
    const Grade g = aleatoria(rng, lado, lado, 3 + caso % 4);
    totimo* novo = aloca_otimo();
    const Solucao a = resolve(o, g, 3 + caso % 4), b = resolve(novo, g, 3 + caso % 4);
    libera_otimo(novo);
    EXPECT_EQ(a.plano.size(), b.plano.size()) << mostra(g);
    EXPECT_TRUE(a.inunda);
    EXPECT_EQ(a.resumo.desfecho, tdesfecho::otimo);
  }
  libera_otimo(o);
}

TEST(Otimo, AFalhaDeUmFioChegaAQuemChama) {
  // What a share of the search throws on a thread of its own (here its
  // progress hook, as a lack of memory would) is rethrown to the caller
  // once every thread has ended, not the end of the process; the same
  // solver then solves another board. The board (tintaro_gera 16 16 8 1)
  // takes 150 000 states, past the search's start on one thread.
  tmapa modelo{};
  modelo.nlinhas = modelo.ncolunas = 16;
  modelo.ncores = 8;
  tmapa* m = aloca_mapa(&modelo);
  std::srand(1);
  sorteia_mapa(m);
  totimo* o = aloca_otimo();
  struct tdados {
    std::thread::id chamador = std::this_thread::get_id();
    std::atomic<int> fora{0};
  } dados;
  torcamento b{60, 1LL << 30, 3};
  b.dados_aviso = &dados;
  b.aviso = [](void* d, long long, int) {
    auto* x = static_cast<tdados*>(d);
    if (std::this_thread::get_id() == x->chamador) return;
    ++x->fora;
    throw std::runtime_error("falha na linha");
  };
  tplano* p = aloca_plano(m);
  tresumo r{};
  EXPECT_THROW(resolve_otimo(o, m, &b, p, &r), std::runtime_error);
  EXPECT_GT(dados.fora.load(), 0) << "the search went on threads";
  libera_plano(p);
  libera_mapa(m);
  std::mt19937 rng(3);
  const Grade outro = aleatoria(rng, 10, 10, 6);
  const Solucao s = resolve(o, outro, 6, {60, 1LL << 30, 3});
  EXPECT_TRUE(s.inunda);
  EXPECT_EQ(s.resumo.desfecho, tdesfecho::otimo);
  libera_otimo(o);
}

TEST(Otimo, OtimosConhecidosDeTabuleirosPequenos) {
  // 5 x 6 boards of 6 colours whose optimum a wrong cut of the colours
  // above the last move's misses by one (found among 3000 random ones),
  // with the optimum pinned: the breadth-first search agrees, and the
  // solver proves it on one thread and on three.
  struct tconhecido {
    Grade g;
    int otimo;
  };
  const std::vector<tconhecido> conhecidos = {
      {{{6, 2, 2, 1, 4, 3},
        {3, 1, 5, 1, 3, 1},
        {1, 2, 2, 6, 5, 6},
        {4, 3, 5, 2, 6, 6},
        {1, 2, 1, 1, 2, 6}},
       9},
      {{{1, 5, 4, 5, 4, 3},
        {2, 2, 4, 1, 6, 1},
        {5, 6, 3, 4, 3, 3},
        {5, 2, 4, 6, 5, 1},
        {6, 6, 2, 3, 5, 6}},
       10},
      {{{2, 6, 3, 5, 1, 1},
        {6, 4, 6, 2, 2, 5},
        {2, 5, 4, 2, 1, 4},
        {6, 4, 3, 3, 2, 1},
        {6, 2, 2, 5, 3, 4}},
       10},
      {{{6, 4, 3, 2, 4, 5},
        {4, 5, 3, 2, 6, 6},
        {5, 2, 1, 4, 6, 2},
        {2, 6, 2, 5, 1, 3},
        {2, 5, 3, 2, 6, 3}},
       10},
  };
  totimo* o = aloca_otimo();
  for (const tconhecido& c : conhecidos) {
    tmapa* m = novo_mapa(c.g, 6);
    EXPECT_EQ(busca_largura(m).faltam[0], c.otimo) << mostra(c.g);
    libera_mapa(m);
    for (const int fios : {1, 3}) {
      const Solucao s = resolve(o, c.g, 6, {60, 1LL << 30, fios});
      EXPECT_TRUE(s.inunda) << mostra(c.g);
      EXPECT_EQ(static_cast<int>(s.plano.size()), c.otimo) << fios << " threads, " << mostra(c.g);
      EXPECT_EQ(s.resumo.desfecho, tdesfecho::otimo);
    }
  }
  libera_otimo(o);
}

TEST(Otimo, LimitesIniciaisConhecidos) {
  // The bound of the start on boards drawn as tintaro_gera draws them
  // (seeds 1 to 8 of 14 x 14 with 8 colours, 1 to 12 of 10 x 10 with 6),
  // pinned as the search with its excess four moves deep gives them: three
  // moves deep gives one less on seeds 1 to 4 of 14 x 14 and 8 and 9 of
  // 10 x 10. The 10 x 10 bounds are at most the optimum proven.
  struct tserie {
    int lado, cores;
    std::vector<int> limites;
  };
  const tserie series[] = {{14, 8, {21, 21, 20, 22, 21, 22, 20, 21}},
                           {10, 6, {14, 15, 15, 15, 14, 15, 14, 14, 16, 15, 14, 13}}};
  totimo* o = aloca_otimo();
  for (const tserie& serie : series) {
    for (std::size_t i = 0; i < serie.limites.size(); ++i) {
      tmapa modelo{};
      modelo.nlinhas = modelo.ncolunas = serie.lado;
      modelo.ncores = serie.cores;
      tmapa* m = aloca_mapa(&modelo);
      std::srand(static_cast<unsigned>(i + 1));
      sorteia_mapa(m);
      EXPECT_EQ(limite_otimo(o, m), serie.limites[i]) << serie.lado << " x " << serie.lado << ", "
                                                      << serie.cores << " cores, semente " << i + 1;
      if (serie.lado == 10) {
        const Solucao s = resolve(o, grade(m), serie.cores);
        EXPECT_EQ(s.resumo.desfecho, tdesfecho::otimo);
        EXPECT_LE(serie.limites[i], static_cast<int>(s.plano.size()));
      }
      libera_mapa(m);
    }
  }
  libera_otimo(o);
}

}  // namespace
