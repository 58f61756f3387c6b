// The board that the micro-benchmarks share: 1000 x 1000 cells, 6 colours,
// drawn by sorteia_mapa after srand(1).
#ifndef TINTARO_BENCH_SORTEADO_H
#define TINTARO_BENCH_SORTEADO_H

#include <cstdlib>

#include "mapa.h"

// A new board drawn as above; the caller owns it.
inline tmapa* sorteia_1000x1000() {
  tmapa mo{1000, 1000, 6, 0, 0, nullptr};
  tmapa* t = aloca_mapa(&mo);
  std::srand(1);
  tintaro::sorteia_mapa(t);
  return t;
}

#endif
