// tintaro_gera: writes one random board in the board text format, drawn as
// tintaro_exemplo draws it from the same arguments.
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
  return executa("tintaro_gera", 1, [&] {
    tmapa modelo = dimensoes(argv[1], argv[2], argv[3]);
    mostra_mapa(sorteia_exemplo(&modelo, argc == 5 ? std::atoi(argv[4]) : -1));
    return 0;
  });
}
