// tintaro_gera: writes one random board in the board text format, drawn as
// tintaro_exemplo draws it from the same arguments, which it reads strictly.
#include "programa.h"

using namespace tintaro;

int main(int argc, char** argv) {
  const tcomando comando{
      "tintaro_gera",
      argumentos_de_sorteio,
      "",
      {"<numero_de_linhas>", "<numero_de_colunas>", "<numero_de_cores>", "<semente_aleatoria>"},
      3};
  return executa("tintaro_gera", 1, [&] {
    const tlinha a = le_linha(comando, argc, argv);
    if (responde(comando, a)) return 0;
    const int n = static_cast<int>(a.operandos.size());
    mostra_mapa(sorteia_argumentos(n, a.operandos.data(), tleitura_argumento::estrita));
    return 0;
  });
}
