#include "programa.h"

#include <cstdlib>
#include <ctime>

tmapa dimensoes(const char* linhas, const char* colunas, const char* cores) {
  tmapa m{};
  m.nlinhas = std::atoi(linhas);
  m.ncolunas = std::atoi(colunas);
  m.ncores = std::atoi(cores);
  m.mapa = nullptr;
  confere_dimensoes(m.nlinhas, m.ncolunas, m.ncores);
  return m;
}

void semeia(int semente) {
  std::srand(semente >= 0 ? static_cast<unsigned>(semente)
                          : static_cast<unsigned>(std::time(nullptr)));
}

tmapa* sorteia_exemplo(tmapa* m, int semente) {
  tmapa* t = aloca_mapa(m);
  semeia(semente);
  sorteia_mapa(t);
  return t;
}
