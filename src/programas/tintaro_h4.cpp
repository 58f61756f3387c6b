// tintaro_h4: reads a board (a file, or standard input) and prints the plan of rule
// regra_h4 (resolvedor.h), played by the engine (motor.h).
#include "programa.h"

using namespace tintaro;

int main(int argc, char** argv) {
  return roda_resolvedor(&regra_h4, argc, argv);
}
