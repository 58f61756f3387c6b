// fonte: prints the pictures' raster font, one glyph a line: the code point
// in hexadecimal, then its nine rows of five ('#' ink, '.' none).
#include <cstdio>

#include "desenho.h"

using namespace tintaro;

int main() {
  for (char32_t letra : letras_da_fonte())
    std::printf("%04x %s\n", static_cast<unsigned>(letra), glifo(letra));
  return 0;
}
