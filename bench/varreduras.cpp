// The three frontier scans, the flood fill and a distance map on random
// 1000 x 1000 boards with 6 colours, at a point where the flooded region
// holds about half the board (reached by playing colours 1, 2, ... in turn).
#include <benchmark/benchmark.h>

#include "mapa.h"
#include "sorteado.h"

using namespace tintaro;

namespace {

tmapa* meio_inundado() {
  static tmapa* m = [] {
    tmapa* t = sorteia_1000x1000();
    reserva_trabalho(t);
    const int metade = 1000 * 1000 / 2;
    for (int cor = 1; area(t, 0, 0, t->mapa[0][0]) < metade; cor = cor % 6 + 1) {
      limpa_mapa(t);
      pinta_mapa(t, cor);
    }
    limpa_mapa(t);
    return t;
  }();
  return m;
}

template <void (*Varre)(tmapa*, tfronteira*)>
void varredura(benchmark::State& estado) {
  tmapa* m = meio_inundado();
  tfronteira* f = aloca_fronteira(m);
  for (auto _ : estado) {
    Varre(m, f);
    benchmark::DoNotOptimize(f->tamanho);
  }
  estado.counters["entradas"] = f->tamanho;
  libera_fronteira(f);
}
BENCHMARK(varredura<fronteira_mapa>)->Name("fronteira_mapa")->Unit(benchmark::kMillisecond);
BENCHMARK(varredura<fronteira_mapa_cores>)
    ->Name("fronteira_mapa_cores")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(varredura<fronteira_area_mapa>)
    ->Name("fronteira_area_mapa")
    ->Unit(benchmark::kMillisecond);

void inundacao(benchmark::State& estado) {
  tmapa* m = meio_inundado();
  for (auto _ : estado) {
    // Two moves that give the region its colour back: the same work each time.
    const int cor = m->mapa[0][0];
    pinta_mapa(m, 7);
    pinta_mapa(m, cor);
  }
}
BENCHMARK(inundacao)->Name("pinta_mapa x2")->Unit(benchmark::kMillisecond);

void distancias(benchmark::State& estado) {
  tmapa* m = meio_inundado();
  tmapa* d = aloca_mapa(m);
  for (auto _ : estado) {
    distancia_mapa(m, d, 0, 0);
    benchmark::DoNotOptimize(d->ncores);
  }
  estado.counters["maior"] = d->ncores - 1;
  libera_mapa(d);
}
BENCHMARK(distancias)->Name("distancia_mapa")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
