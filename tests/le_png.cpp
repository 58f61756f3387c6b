// le_png: reads a PNG back, independently of the suite's writer, and prints
// its width and height, then the colour of each pixel asked for.
//   le_png <arquivo.png> [<x> <y>]...
// prints "<largura> <altura>" and one "#rrggbb" line per pixel. It checks
// the signature, every chunk's CRC-32, the zlib header and Adler-32, and
// reads any deflate stream (stored, fixed and dynamic Huffman blocks) and
// the five scanline filters of 8-bit RGB and RGBA images. Any fault: a line
// on standard error and status 1.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using bytes = std::vector<unsigned char>;

// Decodes a PNG held whole in memory, in stages that each hand a finished buffer to the next. main
// loads the file, le_pedacos walks its chunks and joins the compressed data, and desfiltra has
// that inflated and then rebuilds the rows, from which main picks pixels. While inflating, one bit
// cursor is shared by the block loop and the Huffman decoders, so the order of reads is the order
// of the format. Every fault found is thrown from here and turned by main into a message and
// status 1.
[[noreturn]] void falha(const std::string& s) {
  throw std::runtime_error(s);
}

unsigned be32(const unsigned char* p) {
  // The bytes are widened to unsigned before the shift, since 0x80 or more shifted by 24 would not
  // fit an int.
  return (unsigned(p[0]) << 24) | (unsigned(p[1]) << 16) | (unsigned(p[2]) << 8) | p[3];
}

unsigned crc(const unsigned char* p, std::size_t n) {
  unsigned c = 0xFFFFFFFFu;
  for (std::size_t i = 0; i < n; ++i) {
    c ^= p[i];
    // 0u - (c & 1) is a mask of all ones when the low bit is set and zero otherwise, so the
    // polynomial is applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// Inflate (RFC 1951), bit by bit.
struct Bits {
  // A reference, not a copy: the buffer must outlive the reader.
  const bytes& d;
  std::size_t pos = 0;
  int bit = 0;
  unsigned um() {
    if (pos >= d.size()) falha("fluxo deflate truncado");
    const unsigned b = (d[pos] >> bit) & 1;
    if (++bit == 8) bit = 0, ++pos;
    return b;
  }
  // The first bit read is the lowest: 1, 0, 1, 1 gives 13. With n = 0 it reads nothing and returns
  // 0, as codes without extra bits need.
  unsigned varios(int n) {
    unsigned v = 0;
    for (int i = 0; i < n; ++i) v |= um() << i;
    return v;
  }
};

// A canonical Huffman code from code lengths: counts and symbols by length.
struct Huffman {
  std::vector<int> conta, simbolos;
  explicit Huffman(const std::vector<int>& tam) : conta(16, 0) {
    for (int t : tam) ++conta[t];
    // Length 0 marks a symbol that is not used; counted, it would shift where every length's
    // symbols start.
    conta[0] = 0;
    std::vector<int> inicio(16, 0);
    for (int i = 1; i < 16; ++i) inicio[i] = inicio[i - 1] + conta[i - 1];
    simbolos.assign(tam.size(), 0);
    for (std::size_t s = 0; s < tam.size(); ++s) {
      if (tam[s] != 0) simbolos[inicio[tam[s]]++] = static_cast<int>(s);
    }
  }
  // Code bits arrive highest first, unlike those of varios. For each length, primeiro is the first
  // code and indice the place of its symbol. With lengths {2, 1, 2}, simbolos is {1, 0, 2}; bits
  // 1, 1 fail at length 1, then give codigo 3 against primeiro 2, so simbolos[1 + 3 - 2] = 2.
  int le(Bits* b) const {
    int codigo = 0, primeiro = 0, indice = 0;
    for (int t = 1; t < 16; ++t) {
      codigo |= static_cast<int>(b->um());
      const int n = conta[t];
      if (codigo - primeiro < n) return simbolos[indice + codigo - primeiro];
      indice += n;
      primeiro = (primeiro + n) << 1;
      codigo <<= 1;
    }
    falha("código de Huffman inválido");
  }
};

const int base_comp[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                           31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const int extra_comp[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                            2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const int base_dist[30] = {1,    2,    3,    4,    5,    7,    9,    13,    17,    25,
                           33,   49,   65,   97,   129,  193,  257,  385,   513,   769,
                           1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
const int extra_dist[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                            6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

void bloco(Bits* b, bytes* out, const Huffman& lit, const Huffman& dist) {
  for (;;) {
    const int s = lit.le(b);
    if (s < 256) {
      out->push_back(static_cast<unsigned char>(s));
    } else if (s == 256) {
      return;
    } else {
      // The fixed code also has symbols 286 and 287, but the length tables end at 285.
      if (s > 285) falha("comprimento inválido");
      // Symbol 266, for example, has base 13 and one extra bit: a length of 13 or 14.
      const int n = base_comp[s - 257] + static_cast<int>(b->varios(extra_comp[s - 257]));
      const int ds = dist.le(b);
      if (ds > 29) falha("distância inválida");
      const std::size_t d = base_dist[ds] + b->varios(extra_dist[ds]);
      if (d > out->size()) falha("distância antes do início");
      // One byte at a time, because the source may overlap what is being written: distance 1 and
      // length 5 repeat the last byte five times. The size grows with each push, which moves the
      // source along.
      for (int i = 0; i < n; ++i) out->push_back((*out)[out->size() - d]);
    }
  }
}

bytes inflate(const bytes& z) {
  // Needs two header bytes and four of Adler-32, method 8, a header divisible by 31 and no preset
  // dictionary.
  if (z.size() < 6 || (z[0] & 0x0F) != 8 || ((z[0] << 8) | z[1]) % 31 != 0 || (z[1] & 0x20)) {
    falha("cabeçalho zlib inválido");
  }
  Bits b{z, 2, 0};
  bytes out;
  unsigned final = 0;
  while (final == 0) {
    final = b.um();
    const unsigned tipo = b.varios(2);
    if (tipo == 0) {
      // A stored block's length starts on a byte boundary; the rest of the current byte is
      // padding.
      if (b.bit != 0) b.bit = 0, ++b.pos;
      if (b.pos + 4 > z.size()) falha("bloco guardado truncado");
      const unsigned len = z[b.pos] | (z[b.pos + 1] << 8);
      const unsigned nlen = z[b.pos + 2] | (z[b.pos + 3] << 8);
      if ((len ^ 0xFFFF) != nlen) falha("bloco guardado com LEN errado");
      b.pos += 4;
      if (b.pos + len > z.size()) falha("bloco guardado truncado");
      out.insert(out.end(), z.begin() + b.pos, z.begin() + b.pos + len);
      b.pos += len;
    } else if (tipo == 1) {
      std::vector<int> t(288);
      for (int i = 0; i < 288; ++i) t[i] = i < 144 ? 8 : i < 256 ? 9 : i < 280 ? 7 : 8;
      bloco(&b, &out, Huffman(t), Huffman(std::vector<int>(30, 5)));
    } else if (tipo == 2) {
      // The three counts are read in the order they are declared, which is their order in the
      // stream.
      const int hlit = b.varios(5) + 257, hdist = b.varios(5) + 1, hclen = b.varios(4) + 4;
      static const int ordem[19] = {16, 17, 18, 0, 8,  7, 9,  6, 10, 5,
                                    11, 4,  12, 3, 13, 2, 14, 1, 15};
      std::vector<int> tc(19, 0);
      // Lengths come in this fixed order, so those left off the end stay 0, unused.
      for (int i = 0; i < hclen; ++i) tc[ordem[i]] = b.varios(3);
      const Huffman hc(tc);
      std::vector<int> t;
      // Literal and distance lengths form a single run, as a repeat may cross from one to the
      // other; they are split only afterwards.
      while (static_cast<int>(t.size()) < hlit + hdist) {
        const int s = hc.le(&b);
        if (s < 16) {
          t.push_back(s);
        } else if (s == 16) {
          if (t.empty()) falha("repetição sem anterior");
          const int n = 3 + b.varios(2);
          t.insert(t.end(), n, t.back());
        } else {
          const int n = s == 17 ? 3 + b.varios(3) : 11 + b.varios(7);
          t.insert(t.end(), n, 0);
        }
      }
      bloco(&b, &out, Huffman({t.begin(), t.begin() + hlit}),
            Huffman({t.begin() + hlit, t.begin() + hlit + hdist}));
    } else {
      falha("bloco deflate de tipo 3");
    }
  }
  if (b.bit != 0) ++b.pos;
  if (b.pos + 4 > z.size()) falha("falta o Adler-32");
  unsigned a = 1, s2 = 0;
  for (unsigned char c : out) {
    a = (a + c) % 65521;
    s2 = (s2 + a) % 65521;
  }
  if (be32(&z[b.pos]) != ((s2 << 16) | a)) falha("Adler-32 errado");
  return out;
}

// Picks whichever of left, above and upper left is nearest to a + b - c; ties go to a, then b. For
// 10, 20, 12 the estimate is 18, so b wins.
int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// What the chunks of a PNG file hold: its size, 3 or 4 channels of 8 bits,
// and its IDAT chunks joined.
struct timagem {
  // canais stays 0 until an IHDR is read, which is how its absence is noticed.
  unsigned w = 0, h = 0, canais = 0;
  bytes z;
};

// Reads the chunks of file d up to IEND, each checked by its CRC.
timagem le_pedacos(const bytes& d) {
  static const unsigned char assinatura[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (d.size() < 8 || !std::equal(assinatura, assinatura + 8, d.begin())) falha("não é PNG");
  timagem im;
  std::size_t i = 8;
  bool fim = false;
  while (!fim) {
    // 12 bytes surround the data of a chunk: length, type and CRC, four each.
    if (i + 12 > d.size()) falha("pedaço truncado");
    const unsigned n = be32(&d[i]);
    if (i + 12 + n > d.size()) falha("pedaço truncado");
    const std::string tipo(d.begin() + i + 4, d.begin() + i + 8);
    // The CRC covers the type and the data but not the length, hence n + 4.
    if (crc(&d[i + 4], n + 4) != be32(&d[i + 8 + n])) falha("CRC errado em " + tipo);
    const unsigned char* c = &d[i + 8];
    if (tipo == "IHDR") {
      im.w = be32(c);
      im.h = be32(c + 4);
      if (c[8] != 8 || (c[9] != 2 && c[9] != 6) || c[10] || c[11] || c[12]) falha("IHDR não lido");
      im.canais = c[9] == 2 ? 3 : 4;
    } else if (tipo == "IDAT") {
      // The zlib stream may be cut anywhere between IDAT chunks, so it is inflated only once
      // joined.
      im.z.insert(im.z.end(), c, c + n);
    } else if (tipo == "IEND") {
      fim = true;
    }
    i += 12 + n;
  }
  if (im.canais == 0) falha("sem IHDR");
  return im;
}

// The pixels of im, its rows inflated and their filters undone.
bytes desfiltra(const timagem& im) {
  const bytes cru = inflate(im.z);
  const std::size_t linha = std::size_t{im.w} * im.canais;
  const unsigned canais = im.canais;
  // Each row has a filter byte in front: 2 x 2 pixels of RGB inflate to (6 + 1) * 2 = 14 bytes.
  if (cru.size() != (linha + 1) * im.h) falha("tamanho dos dados não bate com IHDR");
  bytes img(linha * im.h);
  for (unsigned l = 0; l < im.h; ++l) {
    const unsigned filtro = cru[l * (linha + 1)];
    const unsigned char* s = &cru[l * (linha + 1) + 1];
    unsigned char* o = &img[l * linha];
    const unsigned char* cima = l > 0 ? o - linha : nullptr;
    for (std::size_t k = 0; k < linha; ++k) {
      // The left neighbour is the same channel one pixel back, taken from the output already
      // rebuilt. Neighbours outside the image count as 0.
      const int a = k >= canais ? o[k - canais] : 0, b = cima ? cima[k] : 0;
      const int c = k >= canais && cima ? cima[k - canais] : 0;
      int p = 0;
      switch (filtro) {
        case 0:
          p = 0;
          break;
        case 1:
          p = a;
          break;
        case 2:
          p = b;
          break;
        case 3:
          p = (a + b) / 2;
          break;
        case 4:
          p = paeth(a, b, c);
          break;
        default:
          falha("filtro desconhecido");
      }
      // The sum wraps at 256, as the filters require: 200 + 100 is stored as 44.
      o[k] = static_cast<unsigned char>(s[k] + p);
    }
  }
  return img;
}

}  // namespace

int main(int argc, char** argv) {
  // The program's name, the file and whole pairs of coordinates make argc even.
  if (argc < 2 || argc % 2 != 0) {
    std::fprintf(stderr, "uso: le_png <arquivo.png> [<x> <y>]...\n");
    return 1;
  }
  try {
    std::ifstream f(argv[1], std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration. A file that
    // cannot be opened gives no bytes and fails the signature check.
    const bytes d((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const timagem im = le_pedacos(d);
    const bytes img = desfiltra(im);
    std::printf("%u %u\n", im.w, im.h);
    for (int a = 2; a + 1 < argc; a += 2) {
      const long x = std::atol(argv[a]), y = std::atol(argv[a + 1]);
      if (x < 0 || y < 0 || x >= long(im.w) || y >= long(im.h)) falha("pixel fora da imagem");
      // Steps by 3 or 4 bytes a pixel; for RGBA the alpha is left out of the printed colour.
      const unsigned char* p = &img[(std::size_t(y) * im.w + x) * im.canais];
      std::printf("#%02x%02x%02x\n", p[0], p[1], p[2]);
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "le_png: %s\n", e.what());
    return 1;
  }
  return 0;
}
