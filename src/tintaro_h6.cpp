// tintaro_h6: reads a board on standard input and prints the plan of the
// solver driver with the rule regra_h6 (see resolvedor.h).
#include "programa.h"

int main() {
  return roda_resolvedor(&regra_h6);
}
