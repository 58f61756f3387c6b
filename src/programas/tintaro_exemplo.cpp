// tintaro_exemplo: draws a random board from the command line, shows it in
// colour and floods it with each colour read from standard input, until a
// number outside 1..ncores, or no number, ends the game.
#include <cstdio>

#include "programa.h"

using namespace tintaro;

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    escreve_uso(stdout, argv[0], argumentos_de_sorteio);
    return 1;
  }
  return executa("tintaro_exemplo", 1, [&] {
    tmapa* m = sorteia_argumentos(argc - 1, argv + 1, tleitura_argumento::como_atoi);
    reserva_trabalho(m);
    // Two-digit cells from 11 colours, as in the plain display.
    mostra_mapa_cor_limiar(m, 11);
    int cor = 0;
    while (le_numero(stdin, &cor) == tleitura::ok && cor >= 1 && cor <= m->ncores) {
      pinta_mapa(m, cor);
      mostra_mapa_cor_limiar(m, 11);
    }
    return 0;
  });
}
