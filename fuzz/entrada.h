// What the fuzz targets share: the bytes of an input read as a board.
#ifndef TINTARO_FUZZ_ENTRADA_H
#define TINTARO_FUZZ_ENTRADA_H

#include <cstdint>
#include <cstdio>
#include <vector>

#include "mapa.h"

// The board the reader makes of the bytes, as a record of aloca_mapa, or
// nullptr when it refuses them or the board has more than max_casas cells.
inline tmapa* le_entrada(const std::uint8_t* dados, std::size_t tamanho, int max_casas) {
  std::vector<char> copia(dados, dados + tamanho);
  copia.push_back('\0');
  std::FILE* e = tamanho > 0 ? fmemopen(copia.data(), tamanho, "r") : std::fopen("/dev/null", "r");
  if (e == nullptr) return nullptr;
  tmapa lido{};
  bool aceito = false;
  try {
    tintaro::le_mapa(&lido, e);
    aceito = true;
  } catch (const tintaro::erro_mapa&) {
  }
  std::fclose(e);
  if (!aceito) return nullptr;
  tmapa* m = aloca_mapa(&lido);
  copia_mapa(&lido, m);
  libera_mapa(new tmapa(lido));
  if (m->nlinhas * m->ncolunas > max_casas) {
    libera_mapa(m);
    return nullptr;
  }
  return m;
}

#endif
