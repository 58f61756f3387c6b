// Test helpers over GoogleTest: the boards in memory of tabuleiros.h, what a
// call writes on standard output, and a text given to the board reader.
#ifndef TINTARO_TESTES_APOIO_H
#define TINTARO_TESTES_APOIO_H

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "mapa.h"
#include "tabuleiros.h"

// What f writes on standard output.
template <class F>
std::string saida_de(F f) {
  std::fflush(stdout);
  testing::internal::CaptureStdout();
  f();
  std::fflush(stdout);
  return testing::internal::GetCapturedStdout();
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
    tintaro::libera_linhas(&m);
  } catch (const tintaro::erro_mapa& x) {
    r.erro = x.what();
  }
  std::fclose(e);
  return r;
}

#endif
