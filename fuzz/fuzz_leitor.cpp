// Fuzz target: arbitrary bytes to the board reader. Every board it accepts
// with at most a few thousand cells is solved by the four rules through the
// solver driver, each plan replayed to a board of one colour, and scanned by
// the three scans, each of which must leave the board as it was and list
// cells of the board in its order.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "entrada.h"
#include "mapa.h"
#include "resolvedor.h"
#include "tabuleiros.h"

using namespace tintaro;

namespace {

std::vector<int> casas_de(const tmapa* m) {
  std::vector<int> v;
  for (int l = 0; l < m->nlinhas; ++l) v.insert(v.end(), m->mapa[l], m->mapa[l] + m->ncolunas);
  return v;
}

void confere_varredura(tmapa* m, void (*varre)(tmapa*, tfronteira*), bool por_cor) {
  const std::vector<int> antes = casas_de(m);
  tfronteira* f = aloca_fronteira(m);
  varre(m, f);
  exige(casas_de(m) == antes, "a varredura restaura o tabuleiro");
  for (int i = 0; i < f->tamanho; ++i) {
    const tpos& e = f->pos[i];
    exige(e.l >= 0 && e.l < m->nlinhas && e.c >= 0 && e.c < m->ncolunas, "entrada no tabuleiro");
    exige(m->mapa[e.l][e.c] != m->mapa[0][0], "entrada fora da região inundada");
    if (i > 0) {
      const tpos& a = f->pos[i - 1];
      exige(por_cor ? a.v < e.v : compara_pos(a.l, a.c, e.l, e.c) < 0, "lista em ordem");
    }
  }
  libera_fronteira(f);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  tmapa* m = le_entrada(dados, tamanho, 4000);
  if (m == nullptr) return 0;
  const int casas = m->nlinhas * m->ncolunas;
  if (m->ncores > 4096) {
    libera_mapa(m);
    return 0;
  }
  for (int i = 0; i < casas; ++i) {
    const int v = m->mapa[i / m->ncolunas][i % m->ncolunas];
    exige(v >= 1 && v <= m->ncores, "o leitor só aceita cores do tabuleiro");
  }
  confere_varredura(m, fronteira_mapa, false);
  confere_varredura(m, fronteira_mapa_cores, true);
  confere_varredura(m, fronteira_area_mapa, false);

  tmapa* w = aloca_mapa(m);
  for (const tregra* r : regras) {
    copia_mapa(m, w);
    tresolvedor* s = aloca_resolvedor(w, r);
    resolve(s, w);
    exige(s->p->passos <= casas - 1, "no máximo casas - 1 passos");
    const Repeticao x = repete_plano(m, s->p);
    exige(!x.fora, "os passos são cores do tabuleiro");
    exige(!x.repete, "nenhum passo repete a cor da região");
    exige(x.inunda, "o plano inunda o tabuleiro");
    libera_resolvedor(s);
  }
  libera_mapa(w);
  libera_mapa(m);
  return 0;
}
