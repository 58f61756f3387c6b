// tintaro_gera: writes one random board in the board text format, drawn as
// tintaro_exemplo draws it from the same arguments, which it reads strictly.
#include "programa.h"

int main(int argc, char** argv) {
  if (argc == 2 && pede_versao(argv[1])) {
    escreve_versao("tintaro_gera");
    return 0;
  }
  if (argc == 2 && pede_ajuda(argv[1])) {
    escreve_uso(stdout, argv[0], argumentos_de_sorteio);
    return 0;
  }
  if (argc != 4 && argc != 5) {
    escreve_uso(stderr, argv[0], argumentos_de_sorteio);
    return 1;
  }
  return executa("tintaro_gera", 1, [&] {
    mostra_mapa(sorteia_argumentos(argc, argv, tleitura_argumento::estrita));
    return 0;
  });
}
