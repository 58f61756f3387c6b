// Fuzz target: arbitrary bytes to the board reader; for every board it
// accepts with at most a few thousand cells, each rule's plan through the
// engine must equal the solver driver's, move for move. The driver's score
// arrays grow with the header's colour count, so it solves the board with its
// colours renamed 1, 2, ... in the same order, which renames its plan and
// nothing else (only the order of colours breaks ties).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "entrada.h"
#include "mapa.h"
#include "motor.h"
#include "resolvedor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  tmapa* m = le_entrada(dados, tamanho, 4000);
  if (m == nullptr) return 0;

  // The board with its colours renamed by rank, for the driver.
  std::vector<int> cores;
  for (int l = 0; l < m->nlinhas; ++l)
    cores.insert(cores.end(), m->mapa[l], m->mapa[l] + m->ncolunas);
  std::sort(cores.begin(), cores.end());
  cores.erase(std::unique(cores.begin(), cores.end()), cores.end());
  tmapa modelo = *m;
  modelo.ncores = static_cast<int>(cores.size());
  tmapa* pequeno = aloca_mapa(&modelo);
  tmapa* w = aloca_mapa(m);
  tplano* p = aloca_plano(m);
  tmotor* motor = aloca_motor();
  for (const tregra* r : regras) {
    for (int l = 0; l < m->nlinhas; ++l) {
      for (int c = 0; c < m->ncolunas; ++c) {
        pequeno->mapa[l][c] = static_cast<int>(
            std::lower_bound(cores.begin(), cores.end(), m->mapa[l][c]) - cores.begin() + 1);
      }
    }
    tresolvedor* s = aloca_resolvedor(pequeno, r);
    resolve(s, pequeno);
    copia_mapa(m, w);
    resolve_motor(motor, w, r, p);
    bool igual = p->passos == s->p->passos;
    for (int i = 0; igual && i < p->passos; ++i) igual = p->cor[i] == cores[s->p->cor[i] - 1];
    if (!igual) {
      std::fprintf(stderr, "falhou: o plano do motor difere do resolvedor em %s\n", r->nome);
      std::abort();
    }
    libera_resolvedor(s);
  }
  libera_motor(motor);
  libera_plano(p);
  libera_mapa(w);
  libera_mapa(pequeno);
  libera_mapa(m);
  return 0;
}
