// lista_regras <arquivo>: writes the program of each greedy rule of the rule
// table (tintaro::regras, regra.h), one a line in the table's order, to <arquivo>.
// The build runs it to leave regras.txt beside the programs, the list that
// the test and benchmark scripts and the end-to-end table run every rule's
// program from, so that a rule added to the table reaches them unedited.
// Not installed.
#include <cstdio>

#include "regra.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "lista_regras: uso: lista_regras <arquivo>\n");
    return 2;
  }
  std::FILE* f = std::fopen(argv[1], "w");
  if (f == nullptr) {
    std::perror("lista_regras");
    return 1;
  }
  for (const tintaro::tregra* r : tintaro::regras) std::fprintf(f, "%s\n", r->nome);
  if (std::fclose(f) != 0) {
    std::perror("lista_regras");
    return 1;
  }
  return 0;
}
