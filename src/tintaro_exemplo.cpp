// tintaro_exemplo: draws a random board from the command line, shows it in
// colour and floods it with each colour read from standard input, until a
// number outside 1..ncores, or no number, ends the game.
#include <cstdio>
#include <cstdlib>

#include "programa.h"

int main(int argc, char** argv) {
  if (argc != 4 && argc != 5) {
    std::printf(
        "uso: %s <numero_de_linhas> <numero_de_colunas> <numero_de_cores> "
        "[<semente_aleatoria>]\n",
        argv[0]);
    return 1;
  }
  return executa("tintaro_exemplo", 1, [&] {
    tmapa modelo = dimensoes(argv[1], argv[2], argv[3]);
    tmapa* m = sorteia_exemplo(&modelo, argc == 5 ? std::atoi(argv[4]) : -1);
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
