// Fuzz target: arbitrary bytes to the board reader; for every board it
// accepts with at most 30 cells and 8 colours, the exact solver's plan, on one thread and
// on three, must flood the board in the fewest moves that a plain
// breadth-first search over its states finds, proven, and the solver's
// bound of every state reached must be at most the fewest moves from it.
#include <cstdint>

#include "entrada.h"
#include "largura.h"
#include "otimo.h"
#include "tabuleiros.h"

using namespace tintaro;

namespace {

// The most colours of a board (its header's count): the breadth-first
// search tries every colour at every state, and took up to 60 s on 5 x 6
// boards of 62 to 65 colours.
constexpr int cores_max = 8;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  tmapa* m = le_entrada(dados, tamanho, 30);
  if (m == nullptr) return 0;
  if (m->ncores > cores_max) {
    libera_mapa(m);
    return 0;
  }
  const Largura b = busca_largura(m);
  static totimo* o = aloca_otimo();
  tplano* p = aloca_plano(m);
  tmapa* w = aloca_mapa(m);
  for (const int fios : {1, 3}) {
    const torcamento orcamento{60, 1LL << 28, fios};
    tresumo r{};
    resolve_otimo(o, m, &orcamento, p, &r);
    exige(p->passos == b.faltam[0], "o plano tem o menor número de passos");
    exige(r.desfecho == tdesfecho::otimo && r.limite == p->passos, "o plano é provado");
    exige(repete_plano(m, p).inunda, "o plano inunda o tabuleiro");
  }
  for (std::size_t i = 0; i < b.estados.size(); ++i) {
    estado_como_mapa(b, static_cast<int>(i), w);
    exige(limite_otimo(o, w) <= b.faltam[i], "o limite não passa do ótimo de um estado");
  }
  libera_mapa(w);
  libera_plano(p);
  libera_mapa(m);
  return 0;
}
