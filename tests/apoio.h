// Test helpers: boards from literals, captured standard output, and a
// reference of the recursive traversals for small boards.
#ifndef TINTARO_TESTES_APOIO_H
#define TINTARO_TESTES_APOIO_H

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "mapa.h"

using Grade = std::vector<std::vector<int>>;

// A board made by aloca_mapa with the given cells and colour count.
inline tmapa* novo_mapa(const Grade& g, int ncores) {
  tmapa mo{};
  mo.nlinhas = static_cast<int>(g.size());
  mo.ncolunas = g.empty() ? 0 : static_cast<int>(g[0].size());
  mo.ncores = ncores;
  tmapa* m = aloca_mapa(&mo);
  for (int l = 0; l < mo.nlinhas; ++l) {
    for (int c = 0; c < mo.ncolunas; ++c) m->mapa[l][c] = g[l][c];
  }
  return m;
}

inline Grade grade(const tmapa* m) {
  Grade g(m->nlinhas, std::vector<int>(m->ncolunas));
  for (int l = 0; l < m->nlinhas; ++l) {
    for (int c = 0; c < m->ncolunas; ++c) g[l][c] = m->mapa[l][c];
  }
  return g;
}

inline Grade aleatoria(std::mt19937& rng, int nl, int nc, int ncores) {
  std::uniform_int_distribution<int> cor(1, ncores);
  Grade g(nl, std::vector<int>(nc));
  for (auto& linha : g) {
    for (int& v : linha) v = cor(rng);
  }
  return g;
}

// What f writes on standard output.
template <class F>
std::string saida_de(F f) {
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  f();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
}

// Releases the rows of a record filled by the reader or the generator,
// which share aloca_mapa's layout; programs leave them to the process end.
inline void solta(const tmapa& m) {
  libera_mapa(new tmapa(m));
}

// Reads text with le_mapa; the board is returned, or the message thrown.
struct Lido {
  bool ok;
  std::string erro;
  Grade g;
  int ncores;
};
inline Lido le_texto(const std::string& texto) {
  std::FILE* e = texto.empty() ? std::fopen("/dev/null", "r")
                               : fmemopen(const_cast<char*>(texto.data()), texto.size(), "r");
  tmapa m{};
  Lido r{false, "", {}, 0};
  try {
    tintaro::le_mapa(&m, e);
    r.ok = true;
    r.g = grade(&m);
    r.ncores = m.ncores;
    solta(m);
  } catch (const tintaro::erro_mapa& x) {
    r.erro = x.what();
  }
  std::fclose(e);
  return r;
}

#endif
