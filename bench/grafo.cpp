// The region graph of a random 1000 x 1000 board with 6 colours, in each
// order (0 reading, 1 breadth-first, 2 by tiles), without and with the cells of each region:
// rebuilt in one graph (as an engine does from solve to solve) and built in a new graph each time.
#include "grafo.h"

#include <benchmark/benchmark.h>

#include "sorteado.h"

using namespace tintaro;

namespace {

tmapa* tabuleiro() {
  static tmapa* m = sorteia_1000x1000();
  return m;
}

tordem ordem(const benchmark::State& estado) {
  constexpr tordem ordens[] = {tordem::leitura, tordem::largura, tordem::ladrilhos};
  return ordens[estado.range(0)];
}

void reconstruido(benchmark::State& estado) {
  tmapa* m = tabuleiro();
  tgrafo g;
  for (auto _ : estado) {
    monta_grafo(&g, m, estado.range(1) != 0, ordem(estado));
    benchmark::DoNotOptimize(g.vizinhos.data());
  }
  estado.counters["regioes"] = g.nregioes;
}
BENCHMARK(reconstruido)
    ->Name("monta_grafo reconstruido")
    ->ArgNames({"ordem", "casas"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

void novo(benchmark::State& estado) {
  tmapa* m = tabuleiro();
  for (auto _ : estado) {
    tgrafo g;
    monta_grafo(&g, m, estado.range(1) != 0, ordem(estado));
    benchmark::DoNotOptimize(g.vizinhos.data());
  }
}
BENCHMARK(novo)
    ->Name("monta_grafo novo")
    ->ArgNames({"ordem", "casas"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
