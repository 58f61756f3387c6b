// tintaro_h2: reads a board (a file, or standard input) and prints the plan of rule
// regra_h2 (resolvedor.h), played by the engine (motor.h).
#include "programa.h"

using namespace tintaro;

int main(int argc, char** argv) {
  return roda_resolvedor(&regra_h2, argc, argv);
}
