#include "programa.h"

#include <cstdlib>
#include <ctime>

int roda_resolvedor(const tregra* r) {
  return executa(r->nome, 1, [r] {
    tmapa m{};
    carrega_mapa(&m);
    tplano* p = aloca_plano(&m);
    tmotor* e = aloca_motor();
    resolve_motor(e, &m, r, p);
    mostra_plano(p);
    return 0;
  });
}

tmapa dimensoes(const char* linhas, const char* colunas, const char* cores) {
  tmapa m{};
  m.nlinhas = std::atoi(linhas);
  m.ncolunas = std::atoi(colunas);
  m.ncores = std::atoi(cores);
  confere_dimensoes(m.nlinhas, m.ncolunas, m.ncores);
  return m;
}

unsigned semente_efetiva(int semente) {
  return semente >= 0 ? static_cast<unsigned>(semente) : static_cast<unsigned>(std::time(nullptr));
}

void semeia(int semente) {
  std::srand(semente_efetiva(semente));
}

tmapa* sorteia_exemplo(tmapa* m, int semente) {
  tmapa* t = aloca_mapa(m);
  semeia(semente);
  sorteia_mapa(t);
  return t;
}

bool uso_de_sorteio(int argc, char** argv) {
  if (argc == 4 || argc == 5) return true;
  std::printf(
      "uso: %s <numero_de_linhas> <numero_de_colunas> <numero_de_cores> "
      "[<semente_aleatoria>]\n",
      argv[0]);
  return false;
}

tmapa* sorteia_argumentos(int argc, char** argv) {
  tmapa modelo = dimensoes(argv[1], argv[2], argv[3]);
  return sorteia_exemplo(&modelo, argc == 5 ? std::atoi(argv[4]) : -1);
}
