// tintaro_h4: reads a board on standard input and prints the plan of rule
// regra_h4 (resolvedor.h), played by the engine (motor.h).
#include "programa.h"

using namespace tintaro;

int main() {
  return roda_resolvedor(&regra_h4);
}
