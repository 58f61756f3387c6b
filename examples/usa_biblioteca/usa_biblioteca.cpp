// usa_biblioteca: reads a board on standard input and prints, one line per
// rule, the plan that the engine plays for each greedy rule, then the plan of
// the exact solver within a budget of seconds (the argument, 10 by default):
//   <rule> <moves>: <colours>
#include <tintaro/mapa.h>
#include <tintaro/motor.h>
#include <tintaro/otimo.h>
#include <tintaro/resolvedor.h>

#include <cstdio>
#include <cstdlib>

using namespace tintaro;

static void escreve(const char* nome, const tplano* p, const char* nota) {
  std::printf("%s %d:", nome, p->passos);
  for (int i = 0; i < p->passos; ++i) std::printf(" %d", p->cor[i]);
  std::printf("%s\n", nota);
}

int main(int argc, char** argv) {
  const double segundos = argc > 1 ? std::atof(argv[1]) : 10;
  tmapa m{};
  try {
    le_mapa(&m, stdin);
  } catch (const erro_mapa& e) {
    std::fprintf(stderr, "usa_biblioteca: %s\n", e.what());
    return 1;
  }
  tmapa* copia = aloca_mapa(&m);
  tplano* plano = aloca_plano(&m);
  tmotor* motor = aloca_motor();
  for (const tregra* regra : regras) {
    copia_mapa(&m, copia);  // the engine floods the board it solves
    resolve_motor(motor, copia, regra, plano);
    escreve(regra->nome, plano, "");
  }
  totimo* otimo = aloca_otimo();
  const torcamento orcamento{segundos, 1LL << 30};
  tresumo resumo{};
  resolve_otimo(otimo, &m, &orcamento, plano, &resumo);
  escreve("otimo", plano, resumo.desfecho == tdesfecho::otimo ? "" : " (não provado)");
  libera_otimo(otimo);
  libera_motor(motor);
  libera_plano(plano);
  libera_mapa(copia);
  libera_linhas(&m);  // m is ours; le_mapa gave it its rows
  return 0;
}
