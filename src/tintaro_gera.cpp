// tintaro_gera: writes one random board in the board text format, drawn as
// tintaro_exemplo draws it from the same arguments.
#include "programa.h"

int main(int argc, char** argv) {
  if (!uso_de_sorteio(argc, argv)) return 1;
  return executa("tintaro_gera", 1, [&] {
    mostra_mapa(sorteia_argumentos(argc, argv));
    return 0;
  });
}
