#include "desenho.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "valores.h"

namespace tintaro {

namespace {

// xterm's default palette: the eight base colours, then their bright forms.
constexpr trgb paleta_xterm[16] = {{0, 0, 0},       {205, 0, 0},   {0, 205, 0},   {205, 205, 0},
                                   {0, 0, 238},     {205, 0, 205}, {0, 205, 205}, {229, 229, 229},
                                   {127, 127, 127}, {255, 0, 0},   {0, 255, 0},   {255, 255, 0},
                                   {92, 92, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255}};

// The colour that an SGR sequence "ESC [ n ; ... m" selects: a foreground
// 30-37 (bright with attribute 1) or 90-97.
trgb cor_sgr(const char* s) {
  int base = 0;
  bool brilho = false;
  for (const char* p = s; *p != '\0'; ++p) {
    if (*p < '0' || *p > '9') continue;
    int n = 0;
    while (*p >= '0' && *p <= '9') n = 10 * n + (*p++ - '0');
    if (n == 1) brilho = true;
    if (n >= 30 && n <= 37) base = n - 30;
    if (n >= 90 && n <= 97) {
      base = n - 90;
      brilho = true;
    }
    if (*p == '\0') break;
  }
  return paleta_xterm[base + (brilho ? 8 : 0)];
}

trgb de_hsl(double h, double s, double l) {
  const double c = (1 - std::fabs(2 * l - 1)) * s;
  const double x = c * (1 - std::fabs(std::fmod(h / 60, 2) - 1));
  const double m = l - c / 2;
  double r = 0, g = 0, b = 0;
  if (h < 60)
    r = c, g = x;
  else if (h < 120)
    r = x, g = c;
  else if (h < 180)
    g = c, b = x;
  else if (h < 240)
    g = x, b = c;
  else if (h < 300)
    r = x, b = c;
  else
    r = c, b = x;
  auto byte = [](double v) { return static_cast<unsigned char>(std::lround(v * 255)); };
  return {byte(r + m), byte(g + m), byte(b + m)};
}

// Viridis, sampled at ten even steps.
constexpr trgb escala[10] = {{68, 1, 84},    {72, 40, 120},  {62, 73, 137},  {49, 104, 142},
                             {38, 130, 142}, {31, 158, 137}, {53, 183, 121}, {110, 206, 88},
                             {181, 222, 43}, {253, 231, 37}};

constexpr trgb branco{255, 255, 255};
constexpr trgb cor_fora{200, 200, 200};  // cells the plan never floods
constexpr trgb cor_texto{51, 51, 51};
constexpr trgb cor_fundo_grafico{242, 242, 242};
constexpr trgb cor_curva{49, 104, 142};
constexpr int separacao = 16;

std::string escapa(const std::string& s) {
  std::string r;
  for (char ch : s) {
    if (ch == '<')
      r += "&lt;";
    else if (ch == '>')
      r += "&gt;";
    else if (ch == '&')
      r += "&amp;";
    else if (ch == '"')
      r += "&quot;";
    else
      r += ch;
  }
  return r;
}

// The raster's font: glyphs of 5 x 9 units, rows 0 to 6 above the baseline
// and 7, 8 below, '#' for ink. It holds the digits, the lower-case letters
// with the accents of Portuguese, and a few signs: what the captions and
// legends are written with.
struct tglifo_fonte {
  char32_t letra;
  const char* linhas;  // nine rows of five, separated by one space
};

constexpr tglifo_fonte fonte_da_tela[] = {
    {U'0', ".###. #...# #..## #.#.# ##..# #...# .###. ..... ....."},
    {U'1', "..#.. .##.. ..#.. ..#.. ..#.. ..#.. .###. ..... ....."},
    {U'2', ".###. #...# ....# ...#. ..#.. .#... ##### ..... ....."},
    {U'3', "##### ...#. ..#.. ...#. ....# #...# .###. ..... ....."},
    {U'4', "...#. ..##. .#.#. #..#. ##### ...#. ...#. ..... ....."},
    {U'5', "##### #.... ####. ....# ....# #...# .###. ..... ....."},
    {U'6', "..##. .#... #.... ####. #...# #...# .###. ..... ....."},
    {U'7', "##### ....# ...#. ..#.. .#... .#... .#... ..... ....."},
    {U'8', ".###. #...# #...# .###. #...# #...# .###. ..... ....."},
    {U'9', ".###. #...# #...# .#### ....# ...#. .##.. ..... ....."},
    {U'a', "..... ..... .###. ....# .#### #...# .#### ..... ....."},
    {U'b', "#.... #.... ####. #...# #...# #...# ####. ..... ....."},
    {U'c', "..... ..... .#### #.... #.... #.... .#### ..... ....."},
    {U'd', "....# ....# .#### #...# #...# #...# .#### ..... ....."},
    {U'e', "..... ..... .###. #...# ##### #.... .###. ..... ....."},
    {U'f', "..##. .#..# .#... ###.. .#... .#... .#... ..... ....."},
    {U'g', "..... ..... .#### #...# #...# #...# .#### ....# .###."},
    {U'h', "#.... #.... #.##. ##..# #...# #...# #...# ..... ....."},
    {U'i', "..#.. ..... .##.. ..#.. ..#.. ..#.. .###. ..... ....."},
    {U'j', "...#. ..... ..##. ...#. ...#. ...#. ...#. #..#. .##.."},
    {U'k', "#.... #.... #..#. #.#.. ##... #.#.. #..#. ..... ....."},
    {U'l', ".##.. ..#.. ..#.. ..#.. ..#.. ..#.. .###. ..... ....."},
    {U'm', "..... ..... ##.#. #.#.# #.#.# #.#.# #.#.# ..... ....."},
    {U'n', "..... ..... #.##. ##..# #...# #...# #...# ..... ....."},
    {U'o', "..... ..... .###. #...# #...# #...# .###. ..... ....."},
    {U'p', "..... ..... ####. #...# #...# #...# ####. #.... #...."},
    {U'q', "..... ..... .#### #...# #...# #...# .#### ....# ....#"},
    {U'r', "..... ..... #.##. ##..# #.... #.... #.... ..... ....."},
    {U's', "..... ..... .#### #.... .###. ....# ####. ..... ....."},
    {U't', ".#... .#... ###.. .#... .#... .#..# ..##. ..... ....."},
    {U'u', "..... ..... #...# #...# #...# #..## .##.# ..... ....."},
    {U'v', "..... ..... #...# #...# #...# .#.#. ..#.. ..... ....."},
    {U'w', "..... ..... #...# #...# #.#.# #.#.# .#.#. ..... ....."},
    {U'x', "..... ..... #...# .#.#. ..#.. .#.#. #...# ..... ....."},
    {U'y', "..... ..... #...# #...# #...# #...# .#### ....# .###."},
    {U'z', "..... ..... ##### ...#. ..#.. .#... ##### ..... ....."},
    {U'á', "...#. ..#.. .###. ....# .#### #...# .#### ..... ....."},
    {U'à', ".#... ..#.. .###. ....# .#### #...# .#### ..... ....."},
    {U'â', "..#.. .#.#. .###. ....# .#### #...# .#### ..... ....."},
    {U'ã', ".##.# #.##. .###. ....# .#### #...# .#### ..... ....."},
    {U'é', "...#. ..#.. .###. #...# ##### #.... .###. ..... ....."},
    {U'ê', "..#.. .#.#. .###. #...# ##### #.... .###. ..... ....."},
    {U'í', "...#. ..#.. .##.. ..#.. ..#.. ..#.. .###. ..... ....."},
    {U'ó', "...#. ..#.. .###. #...# #...# #...# .###. ..... ....."},
    {U'ô', "..#.. .#.#. .###. #...# #...# #...# .###. ..... ....."},
    {U'õ', ".##.# #.##. .###. #...# #...# #...# .###. ..... ....."},
    {U'ú', "...#. ..#.. #...# #...# #...# #..## .##.# ..... ....."},
    {U'ç', "..... ..... .#### #.... #.... #.... .#### ..#.. .##.."},
    {U'-', "..... ..... ..... ..... .###. ..... ..... ..... ....."},
    {U'.', "..... ..... ..... ..... ..... .##.. .##.. ..... ....."},
    {U',', "..... ..... ..... ..... ..... .##.. .##.. ..#.. .#..."},
    {U':', "..... ..... .##.. .##.. ..... .##.. .##.. ..... ....."},
    {U';', "..... ..... .##.. .##.. ..... .##.. .##.. ..#.. .#..."},
    {U'(', "...#. ..#.. .#... .#... .#... ..#.. ...#. ..... ....."},
    {U')', ".#... ..#.. ...#. ...#. ...#. ..#.. .#... ..... ....."},
    {U'/', "....# ...#. ...#. ..#.. .#... .#... #.... ..... ....."},
};

// The next code point of UTF-8 text from s[*i], moving *i past it; a byte
// that starts no sequence is U+FFFD.
char32_t proximo_ponto(const std::string& s, std::size_t* i) {
  const unsigned char b = static_cast<unsigned char>(s[(*i)++]);
  int resto = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  if (b >= 0x80 && resto == 0) return U'\uFFFD';
  char32_t p = resto == 0 ? b : b & (0x3F >> resto);
  for (; resto > 0; --resto) {
    if (*i >= s.size() || (static_cast<unsigned char>(s[*i]) & 0xC0) != 0x80) return U'\uFFFD';
    p = (p << 6) | (static_cast<unsigned char>(s[(*i)++]) & 0x3F);
  }
  return p;
}

// ------------------------------------------------------------ PNG writer
//
// The image data is one zlib stream (header 78 01, deflate, Adler-32) cut
// into IDAT chunks of 64 KiB. The deflate stream is a single final block of
// the fixed Huffman codes. Each scanline has filter 0 (none); a scanline
// equal to the one above is one copy at the distance of a scanline (when
// that fits the 32 KiB window), and within a scanline a run of one colour is
// a copy at the distance of one pixel. Boards draw as runs of colour and
// rows repeated `casa` times, so this takes most of what deflate would.

struct tcompressor {
  std::FILE* saida;
  std::vector<unsigned char> bloco;  // the chunk being filled
  std::uint64_t bits = 0;
  int nbits = 0;
  unsigned adler = 1;
  unsigned short codigo[288];  // fixed literal/length codes, bit-reversed
  unsigned char tamanho[288];
};

void escreve_be32(std::FILE* f, unsigned v) {
  const unsigned char b[4] = {static_cast<unsigned char>(v >> 24),
                              static_cast<unsigned char>(v >> 16),
                              static_cast<unsigned char>(v >> 8), static_cast<unsigned char>(v)};
  std::fwrite(b, 1, 4, f);
}

void escreve_pedaco(std::FILE* f, const char* tipo, const unsigned char* dados, std::size_t n) {
  escreve_be32(f, static_cast<unsigned>(n));
  std::fwrite(tipo, 1, 4, f);
  if (n > 0) std::fwrite(dados, 1, n, f);
  unsigned crc = crc32(0, reinterpret_cast<const unsigned char*>(tipo), 4);
  escreve_be32(f, crc32(crc, dados, n));
}

void esvazia(tcompressor* z) {
  escreve_pedaco(z->saida, "IDAT", z->bloco.data(), z->bloco.size());
  z->bloco.clear();
}

void poe_byte(tcompressor* z, unsigned char b) {
  z->bloco.push_back(b);
  if (z->bloco.size() == (1u << 16)) esvazia(z);
}

// n bits of v, least significant first, as deflate packs them.
void poe_bits(tcompressor* z, unsigned v, int n) {
  z->bits |= static_cast<std::uint64_t>(v) << z->nbits;
  z->nbits += n;
  while (z->nbits >= 8) {
    poe_byte(z, static_cast<unsigned char>(z->bits));
    z->bits >>= 8;
    z->nbits -= 8;
  }
}

unsigned inverte(unsigned v, int n) {
  unsigned r = 0;
  for (int i = 0; i < n; ++i) r = (r << 1) | ((v >> i) & 1);
  return r;
}

void prepara_codigos(tcompressor* z) {
  for (int s = 0; s < 288; ++s) {
    unsigned v;
    int n;
    if (s < 144)
      v = 0x30 + s, n = 8;
    else if (s < 256)
      v = 0x190 + (s - 144), n = 9;
    else if (s < 280)
      v = s - 256, n = 7;
    else
      v = 0xC0 + (s - 280), n = 8;
    z->codigo[s] = static_cast<unsigned short>(inverte(v, n));
    z->tamanho[s] = static_cast<unsigned char>(n);
  }
}

void poe_simbolo(tcompressor* z, int s) {
  poe_bits(z, z->codigo[s], z->tamanho[s]);
}

constexpr int base_comprimento[29] = {3,  4,  5,  6,   7,   8,   9,   10,  11, 13,
                                      15, 17, 19, 23,  27,  31,  35,  43,  51, 59,
                                      67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr int extra_comprimento[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                       2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr int base_recuo[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                                33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                                1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr int extra_recuo[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                 6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

// A copy of comprimento (3..258) bytes from recuo (1..32768) back.
void poe_copia(tcompressor* z, int comprimento, int recuo) {
  int i = 28;
  while (base_comprimento[i] > comprimento) --i;
  poe_simbolo(z, 257 + i);
  poe_bits(z, comprimento - base_comprimento[i], extra_comprimento[i]);
  int d = 29;
  while (base_recuo[d] > recuo) --d;
  poe_bits(z, inverte(d, 5), 5);
  poe_bits(z, recuo - base_recuo[d], extra_recuo[d]);
}

// A copy of n >= 3 bytes as copies of at most 258, none below 3.
void poe_copia_longa(tcompressor* z, long long n, int recuo) {
  while (n > 0) {
    long long c = std::min<long long>(n, 258);
    if (n - c > 0 && n - c < 3) c = n - 3;
    poe_copia(z, static_cast<int>(c), recuo);
    n -= c;
  }
}

// Length of the match of p against p - recuo, at most limite.
int casamento(const unsigned char* p, const unsigned char* q, int limite) {
  int n = 0;
  while (n < limite && p[n] == q[n]) ++n;
  return n;
}

}  // namespace

// ---------------------------------------------------------------- colours

trgb cor_da_casa(int v) {
  if (v >= 1 && v <= 15) return cor_sgr(cor_ansi[v]);
  // The golden angle between consecutive values, three lightnesses.
  const double h = std::fmod(static_cast<double>(v) * 137.50776405, 360.0);
  const double l = v % 3 == 0 ? 0.36 : v % 3 == 1 ? 0.52 : 0.68;
  return de_hsl(h, 0.7, l);
}

trgb cor_da_escala(double t) {
  t = std::clamp(t, 0.0, 1.0) * 9;
  const int i = std::min(8, static_cast<int>(t));
  const double f = t - i;
  auto mistura = [f](unsigned char a, unsigned char b) {
    return static_cast<unsigned char>(std::lround(a + (b - a) * f));
  };
  const trgb a = escala[i], b = escala[i + 1];
  return {mistura(a.r, b.r), mistura(a.g, b.g), mistura(a.b, b.b)};
}

std::string hexa(trgb c) {
  char s[8];
  std::snprintf(s, sizeof s, "#%02x%02x%02x", c.r, c.g, c.b);
  return s;
}

// ------------------------------------------------------------------ font

const char* glifo(char32_t letra) {
  for (const tglifo_fonte& g : fonte_da_tela) {
    if (g.letra == letra) return g.linhas;
  }
  return nullptr;
}

std::u32string letras_da_fonte() {
  std::u32string r;
  for (const tglifo_fonte& g : fonte_da_tela) r += g.letra;
  return r;
}

int unidade_da_fonte(int altura) {
  return std::max(1, altura / 10);
}

// ----------------------------------------------------------------- canvas

void abre_tela(ttela* t, tformato f, int largura, int altura, std::FILE* saida,
               const std::string& estilo) {
  t->formato = f;
  t->largura = largura;
  t->altura = altura;
  t->saida = saida;
  if (f == tformato::png) {
    t->pixels.assign(static_cast<std::size_t>(largura) * altura * 3, 255);
    return;
  }
  std::fprintf(saida,
               "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"%d\" height=\"%d\" "
               "viewBox=\"0 0 %d %d\" shape-rendering=\"crispEdges\" "
               "font-family=\"sans-serif\">\n<style>%s</style>\n",
               largura, altura, largura, altura, estilo.c_str());
  desenha_retangulo(t, 0, 0, largura, altura, branco);
}

void fecha_tela(ttela* t) {
  if (t->formato == tformato::svg) {
    std::fprintf(t->saida, "</svg>\n");
    return;
  }
  escreve_png(t->saida, t->largura, t->altura, t->pixels.data());
}

void desenha_retangulo(ttela* t, long long x, long long y, long long w, long long h, trgb cor,
                       const char* classe) {
  if (t->formato == tformato::svg) {
    if (classe != nullptr) {
      std::fprintf(t->saida,
                   "<rect x=\"%lld\" y=\"%lld\" width=\"%lld\" height=\"%lld\" class=\"%s\"/>\n", x,
                   y, w, h, classe);
    } else {
      std::fprintf(t->saida,
                   "<rect x=\"%lld\" y=\"%lld\" width=\"%lld\" height=\"%lld\" fill=\"%s\"/>\n", x,
                   y, w, h, hexa(cor).c_str());
    }
    return;
  }
  const long long x0 = std::max(0LL, x), y0 = std::max(0LL, y);
  const long long x1 = std::min<long long>(t->largura, x + w),
                  y1 = std::min<long long>(t->altura, y + h);
  if (x0 >= x1 || y0 >= y1) return;
  for (long long l = y0; l < y1; ++l) {
    unsigned char* p = &t->pixels[(static_cast<std::size_t>(l) * t->largura + x0) * 3];
    for (long long c = x0; c < x1; ++c) {
      *p++ = cor.r;
      *p++ = cor.g;
      *p++ = cor.b;
    }
  }
}

void desenha_texto(ttela* t, long long x, long long y, const std::string& s, int altura,
                   char ancora) {
  if (t->formato == tformato::svg) {
    const char* a = ancora == 'e' ? "end" : ancora == 'm' ? "middle" : "start";
    std::fprintf(
        t->saida,
        "<text x=\"%lld\" y=\"%lld\" font-size=\"%d\" text-anchor=\"%s\" fill=\"%s\">%s</text>\n",
        x, y, altura, a, hexa(cor_texto).c_str(), escapa(s).c_str());
    return;
  }
  std::u32string letras;
  for (std::size_t i = 0; i < s.size();) letras += proximo_ponto(s, &i);
  const int u = unidade_da_fonte(altura);
  const long long largura = static_cast<long long>(letras.size()) * 6 * u - u;
  if (ancora == 'e') x -= largura;
  if (ancora == 'm') x -= largura / 2;
  for (char32_t letra : letras) {
    if (const char* g = glifo(letra)) {
      for (int l = 0; l < 9; ++l) {
        for (int c = 0; c < 5; ++c) {
          if (g[6 * l + c] == '#')
            desenha_retangulo(t, x + c * u, y - (7 - l) * u, u, u, cor_texto);
        }
      }
    }
    x += 6 * u;
  }
}

void abre_grupo(ttela* t, const char* classe) {
  if (t->formato == tformato::svg) std::fprintf(t->saida, "<g class=\"%s\">\n", classe);
}

void fecha_grupo(ttela* t) {
  if (t->formato == tformato::svg) std::fprintf(t->saida, "</g>\n");
}

// ------------------------------------------------------------ PNG writer

unsigned crc32(unsigned crc, const unsigned char* p, std::size_t n) {
  static const std::vector<unsigned> tabela = [] {
    std::vector<unsigned> t(256);
    for (unsigned i = 0; i < 256; ++i) {
      unsigned c = i;
      for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[i] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (std::size_t i = 0; i < n; ++i) crc = tabela[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

unsigned adler32(unsigned adler, const unsigned char* p, std::size_t n) {
  unsigned a = adler & 0xFFFF, b = adler >> 16;
  while (n > 0) {
    // 5552 bytes keep b below 2^32 before the reduction.
    const std::size_t k = std::min<std::size_t>(n, 5552);
    for (std::size_t i = 0; i < k; ++i) {
      a += p[i];
      b += a;
    }
    a %= 65521;
    b %= 65521;
    p += k;
    n -= k;
  }
  return (b << 16) | a;
}

void escreve_png(std::FILE* saida, int largura, int altura, const unsigned char* rgb) {
  static const unsigned char assinatura[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::fwrite(assinatura, 1, 8, saida);
  unsigned char ihdr[13] = {0};
  for (int i = 0; i < 4; ++i) {
    ihdr[i] = static_cast<unsigned char>(static_cast<unsigned>(largura) >> (24 - 8 * i));
    ihdr[4 + i] = static_cast<unsigned char>(static_cast<unsigned>(altura) >> (24 - 8 * i));
  }
  ihdr[8] = 8;  // bits per sample
  ihdr[9] = 2;  // RGB
  escreve_pedaco(saida, "IHDR", ihdr, sizeof ihdr);

  tcompressor z;
  z.saida = saida;
  z.bloco.reserve(1u << 16);
  prepara_codigos(&z);
  poe_byte(&z, 0x78);
  poe_byte(&z, 0x01);
  poe_bits(&z, 1, 1);  // final block
  poe_bits(&z, 1, 2);  // fixed codes
  const int linha = 3 * largura;
  const long long bytes_da_linha = static_cast<long long>(linha) + 1;  // filter byte and pixels
  const bool copia_linha = bytes_da_linha <= 32768;
  const unsigned char filtro = 0;
  for (int l = 0; l < altura; ++l) {
    const unsigned char* p = rgb + static_cast<std::size_t>(l) * linha;
    const unsigned char* acima = l > 0 ? p - linha : nullptr;
    z.adler = adler32(z.adler, &filtro, 1);
    z.adler = adler32(z.adler, p, linha);
    if (acima != nullptr && copia_linha && std::memcmp(p, acima, linha) == 0) {
      poe_copia_longa(&z, bytes_da_linha, static_cast<int>(bytes_da_linha));
      continue;
    }
    poe_simbolo(&z, filtro);
    for (int i = 0; i < linha;) {
      const int limite = std::min(258, linha - i);
      int melhor = 0, recuo = 0;
      if (i >= 3) {
        melhor = casamento(p + i, p + i - 3, limite);
        recuo = 3;
      }
      if (acima != nullptr && copia_linha) {
        const int n = casamento(p + i, acima + i, limite);
        if (n > melhor) melhor = n, recuo = static_cast<int>(bytes_da_linha);
      }
      if (melhor >= 3) {
        poe_copia(&z, melhor, recuo);
        i += melhor;
      } else {
        poe_simbolo(&z, p[i]);
        ++i;
      }
    }
  }
  poe_simbolo(&z, 256);
  if (z.nbits > 0) poe_bits(&z, 0, 8 - z.nbits);
  for (int i = 0; i < 4; ++i) poe_byte(&z, static_cast<unsigned char>(z.adler >> (24 - 8 * i)));
  if (!z.bloco.empty()) esvazia(&z);
  escreve_pedaco(saida, "IEND", nullptr, 0);
}

// ---------------------------------------------------------------- pictures

std::vector<int> passos_da_legenda(int passos) {
  std::vector<int> r;
  if (passos <= 10) {
    for (int k = 0; k <= passos; ++k) r.push_back(k);
  } else {
    for (int i = 0; i <= 10; ++i)
      r.push_back(static_cast<int>((i * static_cast<long long>(passos) + 5) / 10));
  }
  return r;
}

namespace {

struct tmedidas {
  long long largura, altura, entradas_x, legenda_x, grafico_y, grafico_altura;
  int letra;
};

tmedidas mede(const tmapa* m, bool com_plano, int casa, int passos) {
  tmedidas r{};
  const long long w = static_cast<long long>(m->ncolunas) * casa;
  const long long h = static_cast<long long>(m->nlinhas) * casa;
  r.letra = static_cast<int>(std::clamp<long long>(h / 20, 12, 40));
  if (!com_plano) {
    r.largura = w;
    r.altura = h;
    return r;
  }
  const long long entrada = r.letra * 3 / 2;
  const long long entradas = static_cast<long long>(passos_da_legenda(passos).size()) + 2;
  r.entradas_x = w + separacao;
  r.legenda_x = 2 * w + 2 * separacao;
  r.largura = r.legenda_x + entrada + 8LL * r.letra;
  r.grafico_y = std::max(h, entradas * entrada) + separacao;
  r.grafico_altura = std::max<long long>(4LL * r.letra, h / 3);
  r.altura = r.grafico_y + r.grafico_altura + 2LL * r.letra;
  return r;
}

// Built by appending: gcc 12 warns falsely on "c" + std::to_string(v).
std::string classe(char letra, int v) {
  std::string s(1, letra);
  s += std::to_string(v);
  return s;
}

std::string classe_casa(int v) {
  return classe('c', v);
}

std::string classe_passo(int k) {
  return k == tentradas::nunca ? std::string("fora") : classe('p', k);
}

trgb cor_do_passo(int k, int passos) {
  return k == tentradas::nunca ? cor_fora : cor_da_escala(passos > 0 ? double(k) / passos : 0.0);
}

// Whether the canvas names the colours of its shapes by the classes of its
// style sheet (SVG); a raster takes each colour as given, and a drawing may
// skip naming classes for it.
bool usa_classes(const ttela* t) {
  return t->formato == tformato::svg;
}

// One rectangle per run of equal values in each row of the grid valor(l, c).
template <class Valor, class Cor, class Classe>
void desenha_corridas(ttela* t, const tmapa* m, long long x0, int casa, Valor valor, Cor cor,
                      Classe classe) {
  const bool classes = usa_classes(t);
  for (int l = 0; l < m->nlinhas; ++l) {
    for (int c = 0; c < m->ncolunas;) {
      const int v = valor(l, c);
      int fim = c + 1;
      while (fim < m->ncolunas && valor(l, fim) == v) ++fim;
      desenha_retangulo(t, x0 + static_cast<long long>(c) * casa, static_cast<long long>(l) * casa,
                        static_cast<long long>(fim - c) * casa, casa, cor(v),
                        classes ? classe(v).c_str() : nullptr);
      c = fim;
    }
  }
}

}  // namespace

tleiaute tamanho_figura(const tmapa* m, bool com_plano, int casa, int passos) {
  confere_mapa(m);
  const tmedidas r = mede(m, com_plano, casa, passos);
  return {static_cast<int>(r.largura),
          static_cast<int>(r.altura),
          casa,
          static_cast<int>(r.entradas_x),
          static_cast<int>(r.legenda_x),
          static_cast<int>(r.grafico_y),
          r.letra};
}

namespace {

// The curve of y[0..n] over the box at (x, y) of w x h pixels, the values
// scaled from 0 to `total` up the box: a line through one point per value,
// 2 pixels wide, the SVG's polyline; on a raster, per column of pixels the
// run between the line's heights at its two edges, widened by a pixel each
// way and kept inside the box.
void desenha_curva(ttela* t, long long x, long long y, long long w, long long h,
                   const std::vector<long long>& valores, long long total, trgb cor) {
  const long long n = static_cast<long long>(valores.size()) - 1;
  auto altura_de = [&](long long v) { return total > 0 ? v * h / total : 0; };
  if (t->formato == tformato::svg) {
    std::fprintf(
        t->saida,
        "<polyline class=\"inundadas\" fill=\"none\" stroke=\"%s\" stroke-width=\"2\" points=\"",
        hexa(cor).c_str());
    for (long long k = 0; k <= n; ++k) {
      const long long px = n > 0 ? x + k * (w - 1) / n : x;
      std::fprintf(t->saida, "%s%lld,%lld", k > 0 ? " " : "", px,
                   y + h - altura_de(valores[static_cast<std::size_t>(k)]));
    }
    std::fprintf(t->saida, "\"/>\n");
    return;
  }
  if (n == 0) return;  // one point: no line, as on SVG
  // The line's height at column px + f (f from 0 to 1), between the points
  // of the polyline, which stand (w - 1) / n columns apart.
  auto altura_em = [&](long long px, double f) {
    const double pos =
        (static_cast<double>(px) + f) * n / static_cast<double>(std::max(1LL, w - 1));
    const long long k = std::min(n - 1, static_cast<long long>(pos));
    const double a = static_cast<double>(altura_de(valores[static_cast<std::size_t>(k)]));
    const double b = static_cast<double>(altura_de(valores[static_cast<std::size_t>(k + 1)]));
    return a + (std::min(pos, static_cast<double>(n)) - static_cast<double>(k)) * (b - a);
  };
  for (long long px = 0; px < w; ++px) {
    const double a = altura_em(px, 0), b = altura_em(px, px + 1 < w ? 1 : 0);
    const long long alto = std::min(h, std::llround(std::max(a, b)) + 1);
    const long long baixo = std::max(0LL, std::llround(std::min(a, b)) - 1);
    desenha_retangulo(t, x + px, y + h - alto, 1, alto - baixo, cor);
  }
}

// The colour of each cell value, the first 15 looked up once.
struct tcores {
  trgb ansi[16];
  tcores() {
    for (int v = 1; v < 16; ++v) ansi[v] = cor_da_casa(v);
  }
  trgb operator()(int v) const { return v < 16 ? ansi[v] : cor_da_casa(v); }
};

// The style sheet of a picture's classes: one per cell value on the board
// and, with a plan, one per move and the cells never flooded.
std::string estilo_da_figura(const tmapa* m, const tentradas* e, int passos, const tcores& cor) {
  std::string estilo;
  const std::vector<int> valores = valores_presentes(m);
  auto preenche = [&estilo](const std::string& classe, trgb c) {
    estilo += '.';
    estilo += classe;
    estilo += "{fill:";
    estilo += hexa(c);
    estilo += '}';
  };
  for (int v : valores) preenche(classe_casa(v), cor(v));
  if (e != nullptr) {
    for (int k = 0; k <= passos; ++k) preenche(classe_passo(k), cor_do_passo(k, passos));
    preenche("fora", cor_fora);
  }
  return estilo;
}

// The legend at r.legenda_x: a swatch and the move number per entry, and
// the cells never flooded when fora > 0.
void desenha_legenda(ttela* t, const tmedidas& r, int passos, long long fora) {
  const bool classes = usa_classes(t);
  const int letra = r.letra;
  const int entrada = letra * 3 / 2;
  long long y = letra;
  desenha_texto(t, r.legenda_x, y, "passo", letra);
  abre_grupo(t, "legenda");
  auto item = [&](trgb c, const char* classe, const std::string& rotulo) {
    abre_grupo(t, "entrada");
    desenha_retangulo(t, r.legenda_x, y + letra / 2, letra, letra, c, classe);
    desenha_texto(t, r.legenda_x + entrada, y + letra * 3 / 2, rotulo, letra);
    fecha_grupo(t);
    y += entrada;
  };
  for (int k : passos_da_legenda(passos)) {
    item(cor_do_passo(k, passos), classes ? classe_passo(k).c_str() : nullptr, std::to_string(k));
  }
  if (fora > 0) item(cor_fora, classes ? "fora" : nullptr, "não inundadas");
  fecha_grupo(t);
}

// The chart of the flooded cells after each move, across the whole width
// below the panels, with its scale and caption.
void desenha_grafico(ttela* t, const tmedidas& r, const tentradas* e, long long total) {
  const int passos = static_cast<int>(e->inundadas.size()) - 1;
  const long long fora = total - e->inundadas.back();
  const int letra = r.letra;
  const long long gx = 0, gy = r.grafico_y, gw = r.largura, gh = r.grafico_altura;
  abre_grupo(t, "grafico");
  desenha_retangulo(t, gx, gy, gw, gh, cor_fundo_grafico);
  desenha_curva(t, gx, gy, gw, gh, e->inundadas, total, cor_curva);
  fecha_grupo(t);
  // The labels keep a quarter of a letter off the picture's edges.
  const long long margem = std::max(1, letra / 4);
  desenha_texto(t, gx + margem, gy + letra, std::to_string(total), letra);
  const long long base = gy + gh + letra * 3 / 2;
  desenha_texto(t, gx + margem, base, "0", letra);
  desenha_texto(t, gx + gw - margem, base, std::to_string(passos), letra, 'e');
  std::string legenda = "casas inundadas depois de cada passo";
  if (fora > 0) legenda += "; o plano deixa " + std::to_string(fora) + " fora da região";
  desenha_texto(t, gx + gw / 2, base, legenda, letra, 'm');
}

}  // namespace

void desenha_figura(ttela* t, const tmapa* m, const tentradas* e, int casa) {
  confere_mapa(m);
  if (e != nullptr && (e->passo.size() != static_cast<std::size_t>(m->nlinhas) *
                                              static_cast<std::size_t>(m->ncolunas) ||
                       e->inundadas.empty())) {
    throw erro_mapa("as entradas não são de uma reprodução deste tabuleiro");
  }
  const int passos = e != nullptr ? static_cast<int>(e->inundadas.size()) - 1 : 0;
  const tmedidas r = mede(m, e != nullptr, casa, passos);
  const tcores cor;
  abre_tela(t, t->formato, static_cast<int>(r.largura), static_cast<int>(r.altura), t->saida,
            usa_classes(t) ? estilo_da_figura(m, e, passos, cor) : std::string());

  abre_grupo(t, "tabuleiro");
  desenha_corridas(
      t, m, 0, casa, [m](int l, int c) { return m->mapa[l][c]; }, cor, classe_casa);
  fecha_grupo(t);
  if (e == nullptr) return;

  const int nc = m->ncolunas;
  const int* passo = e->passo.data();
  abre_grupo(t, "entradas");
  desenha_corridas(
      t, m, r.entradas_x, casa,
      [passo, nc](int l, int c) { return passo[static_cast<std::size_t>(l) * nc + c]; },
      [passos](int k) { return cor_do_passo(k, passos); }, classe_passo);
  fecha_grupo(t);

  const long long total = static_cast<long long>(m->nlinhas) * nc;
  desenha_legenda(t, r, passos, total - e->inundadas.back());
  desenha_grafico(t, r, e, total);
}

// ------------------------------------------------------------------ charts

namespace {

// The value at fraction p of the sorted values, linear between ranks.
double quantil(const std::vector<int>& v, double p) {
  const double h = (v.size() - 1) * p;
  const std::size_t i = static_cast<std::size_t>(h);
  if (i + 1 >= v.size()) return v.back();
  return v[i] + (h - i) * (v[i + 1] - v[i]);
}

std::string numero(double x) {
  char s[32];
  std::snprintf(s, sizeof s, "%.2f", x);
  std::string r = s;
  while (r.back() == '0') r.pop_back();
  if (r.back() == '.') r.pop_back();
  return r;
}

// The value axis of a box chart: from inicio to fim in steps of passo (a
// round step, about five of them, covering every value), drawn between the
// pixel rows topo and baixo.
struct tescala {
  double inicio, fim, passo;
  int topo, baixo;
  double y(double v) const { return baixo - (v - inicio) * (baixo - topo) / (fim - inicio); }
};

tescala escala_das_series(const std::vector<tserie>& series, int topo, int baixo) {
  int menor = 0, maior = 1;
  bool primeiro = true;
  for (const tserie& s : series) {
    for (int v : s.valores) {
      if (primeiro || v < menor) menor = v;
      if (primeiro || v > maior) maior = v;
      primeiro = false;
    }
  }
  if (maior <= menor) maior = menor + 1;
  const double bruto = (maior - menor) / 5.0;
  const double p10 = std::pow(10.0, std::floor(std::log10(bruto)));
  const double f = bruto / p10;
  const double passo = (f < 1.5 ? 1 : f < 3 ? 2 : f < 7 ? 5 : 10) * p10;
  return {std::floor(menor / passo) * passo, std::ceil(maior / passo) * passo, passo, topo, baixo};
}

// One series' box at column x: whiskers from the least to the greatest value,
// the box between the quartiles, a bar at the median, a dot at the mean, and
// the name (and note) below the axis.
void desenha_caixa(ttela* t, const tescala& e, int x, const tserie& s) {
  std::FILE* saida = t->saida;
  std::vector<int> v = s.valores;
  std::sort(v.begin(), v.end());
  double soma = 0;
  for (int valor : v) soma += valor;
  const double media = soma / v.size();
  const double q1 = quantil(v, 0.25), q2 = quantil(v, 0.5), q3 = quantil(v, 0.75);
  std::fprintf(saida,
               "<g class=\"caixa\">\n<title>%s: menor %d, quartis %s e %s, mediana %s, maior %d, "
               "média %s%s%s</title>\n",
               escapa(s.nome).c_str(), v.front(), numero(q1).c_str(), numero(q3).c_str(),
               numero(q2).c_str(), v.back(), numero(media).c_str(), s.nota.empty() ? "" : "; ",
               escapa(s.nota).c_str());
  std::fprintf(saida, "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\"/>\n", x, e.y(v.front()), x,
               e.y(q1));
  std::fprintf(saida, "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\"/>\n", x, e.y(q3), x,
               e.y(v.back()));
  std::fprintf(saida, "<rect x=\"%d\" y=\"%.1f\" width=\"60\" height=\"%.1f\"/>\n", x - 30, e.y(q3),
               e.y(q1) - e.y(q3));
  std::fprintf(saida, "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\"/>\n", x - 30, e.y(q2),
               x + 30, e.y(q2));
  std::fprintf(saida, "<circle cx=\"%d\" cy=\"%.1f\" r=\"3\" fill=\"#440154\"/>\n", x, e.y(media));
  std::fprintf(saida, "</g>\n");
  desenha_texto(t, x, e.baixo + 22, s.nome, 13, 'm');
  if (!s.nota.empty()) desenha_texto(t, x, e.baixo + 38, s.nota, 11, 'm');
}

}  // namespace

void escreve_caixas_svg(std::FILE* saida, const std::string& titulo,
                        const std::vector<tserie>& series) {
  const int largura = 160 + 120 * static_cast<int>(series.size()), altura = 400;
  const int esquerda = 70;
  const tescala e = escala_das_series(series, 50, altura - 50);

  ttela t{tformato::svg, largura, altura, saida, {}};
  abre_tela(&t, tformato::svg, largura, altura, saida,
            ".caixa rect{fill:#cfe0ef;stroke:#31688e}.caixa line{stroke:#31688e;stroke-width:2}"
            ".eixo line{stroke:#999999}");
  desenha_texto(&t, largura / 2, 28, titulo, 16, 'm');
  std::fprintf(saida, "<g class=\"eixo\">\n");
  for (double v = e.inicio; v <= e.fim + e.passo / 2; v += e.passo) {
    std::fprintf(saida, "<line x1=\"%d\" y1=\"%.1f\" x2=\"%d\" y2=\"%.1f\"/>\n", esquerda, e.y(v),
                 largura - 20, e.y(v));
    desenha_texto(&t, esquerda - 8, std::lround(e.y(v)) + 4, numero(v), 12, 'e');
  }
  std::fprintf(saida, "</g>\n");
  // The axis title stands upright beside the axis, clear of the edge.
  const int meio = (e.topo + e.baixo) / 2;
  std::fprintf(saida,
               "<text x=\"22\" y=\"%d\" font-size=\"12\" text-anchor=\"middle\" fill=\"%s\" "
               "transform=\"rotate(-90 22 %d)\">passos</text>\n",
               meio, hexa(cor_texto).c_str(), meio);
  for (std::size_t i = 0; i < series.size(); ++i) {
    if (series[i].valores.empty()) continue;
    desenha_caixa(&t, e, esquerda + 60 + 120 * static_cast<int>(i), series[i]);
  }
  fecha_tela(&t);
}

}  // namespace tintaro
