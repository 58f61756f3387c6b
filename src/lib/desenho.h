// desenho: pictures of boards, of how a plan floods them, and charts.
//
// Colours: cell values 1 to 15 take the hue that the coloured display gives
// them (the SGR sequences of cor_ansi, read as xterm's default palette);
// other values take a fixed palette whose consecutive entries lie far apart
// in hue. The move at which a cell joined the flooded region is shaded on a
// sequential scale, from dark blue (the starting region) to yellow.
//
// A picture is drawn on a canvas (ttela) that is either an SVG document,
// written as it is drawn, or an RGB raster held in memory and written as a
// PNG by a writer of its own (zlib stream, one deflate block of fixed
// Huffman codes with matches at the distance of one pixel and of one row,
// Adler-32 and CRC-32): no image library is needed.
//
// Cost: the raster takes 3 bytes per pixel. The replay of the plan that a
// picture shows (calcula_entradas) is the board library's. An SVG picture,
// which names its colours by classes, sorts a copy of the cells (4 bytes
// per cell) for the values it holds.
#ifndef TINTARO_DESENHO_H
#define TINTARO_DESENHO_H

#include <cstdio>
#include <string>
#include <vector>

#include "mapa.h"

// The public interface of libtintaro: everything declared from here to the
// end of the header, exported from the shared library.
#pragma GCC visibility push(default)

namespace tintaro {

struct trgb {
  unsigned char r, g, b;
};

// Colour of a cell holding v >= 1.
trgb cor_da_casa(int v);
// Colour of the sequential scale at t, 0 <= t <= 1.
trgb cor_da_escala(double t);
// "#rrggbb".
std::string hexa(trgb c);

// ------------------------------------------------------------------- font

// The raster's font: each glyph 5 x 9 units, rows 0 to 6 above the
// baseline and 7 and 8 below it, for the digits, the lower-case letters with
// the accents of Portuguese, and a few signs.
// The glyph of a code point, as nine rows of five ('#' ink, '.' none)
// separated by one space; null when the font has none.
const char* glifo(char32_t letra);
// The code points the font holds, in its order.
std::u32string letras_da_fonte();
// Pixels per unit of text `altura` pixels tall: max(1, altura / 10).
int unidade_da_fonte(int altura);

// ----------------------------------------------------------------- canvas

enum class tformato { svg, png };

// A canvas of largura x altura pixels. An SVG canvas writes to saida as it
// is drawn; a PNG canvas fills pixels and is written by fecha_tela.
struct ttela {
  tformato formato;
  int largura, altura;
  std::FILE* saida;
  std::vector<unsigned char> pixels;  // PNG: RGB, row by row
};

// Starts a canvas with a white background; an SVG canvas writes its header
// and the style sheet `estilo` (CSS rules for the classes drawn).
void abre_tela(ttela* t, tformato f, int largura, int altura, std::FILE* saida,
               const std::string& estilo);
// Ends the SVG document, or writes the raster as a PNG.
void fecha_tela(ttela* t);
// A filled rectangle, clipped to the canvas. An SVG rectangle with a class
// takes its fill from the style sheet, one without takes `cor`.
void desenha_retangulo(ttela* t, long long x, long long y, long long w, long long h, trgb cor,
                       const char* classe = nullptr);
// Text whose baseline starts at (x, y) (ancora 'e' ends there, 'm' centres
// on it), `altura` pixels tall, in UTF-8. The raster writes it in the font
// below, a code point every 6 units; one the font lacks leaves a space.
void desenha_texto(ttela* t, long long x, long long y, const std::string& s, int altura,
                   char ancora = 's');
// Opens and closes an SVG group of the given class (nothing on a raster).
void abre_grupo(ttela* t, const char* classe);
void fecha_grupo(ttela* t);

// Writes a PNG of largura x altura RGB pixels to saida.
void escreve_png(std::FILE* saida, int largura, int altura, const unsigned char* rgb);
// CRC-32 (of PNG chunks) and Adler-32 (of zlib streams) of n bytes, going on
// from the value of the bytes before them (0 and 1 for none).
unsigned crc32(unsigned crc, const unsigned char* p, std::size_t n);
unsigned adler32(unsigned adler, const unsigned char* p, std::size_t n);

// ---------------------------------------------------------------- pictures

// The picture of a board: one cell of `casa` pixels per cell; with a plan
// (e not null), the panel of the moves at which cells joined beside it, its
// legend at the right and the chart of flooded cells per move below. See
// tamanho_figura for where each part stands. Throws erro_mapa unless m is a
// board (confere_mapa) and e, if given, its replay (calcula_entradas).
void desenha_figura(ttela* t, const tmapa* m, const tentradas* e, int casa);

// Where the parts of a picture stand, in pixels.
struct tleiaute {
  int largura, altura;  // the whole picture
  int casa;             // side of a cell
  int entradas_x;       // left edge of the moves panel (top edge 0)
  int legenda_x;        // left edge of the legend
  int grafico_y;        // top edge of the chart
  int letra;            // text height
};
// Without a plan the picture is the board alone: nc x nl cells from (0, 0).
// With one, the moves panel stands 16 pixels to the right of the board, the
// legend 16 pixels to the right of that, and the chart 16 pixels below the
// taller of panels and legend, across the whole width. Throws erro_mapa
// unless m is a board (confere_mapa).
tleiaute tamanho_figura(const tmapa* m, bool com_plano, int casa, int passos);
// The legend's move numbers: every move when there are at most 10, else 11
// evenly spaced from 0 to the last.
std::vector<int> passos_da_legenda(int passos);

// ------------------------------------------------------------------ charts

// A box plot per series (least, quartiles, median, greatest, and the mean
// as a dot) on one axis of moves, as an SVG document on saida. A series'
// note, if any, ends its box's title after "; " and stands under its name.
struct tserie {
  std::string nome;
  std::vector<int> valores;
  std::string nota;
};
void escreve_caixas_svg(std::FILE* saida, const std::string& titulo,
                        const std::vector<tserie>& series);

}  // namespace tintaro

#pragma GCC visibility pop

#endif
