// What the fuzz targets share: the bytes of an input read as a board.
#ifndef TINTARO_FUZZ_ENTRADA_H
#define TINTARO_FUZZ_ENTRADA_H

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "mapa.h"

// Aborts with "falhou: <o_que>" on standard error unless ok: a finding.
inline void exige(bool ok, const char* o_que) {
  if (!ok) {
    std::fprintf(stderr, "falhou: %s\n", o_que);
    std::abort();
  }
}

// Runs le on a stream of the bytes: true when it returns, false when it
// throws Erro, a reader's refusal (or the stream cannot be made).
template <class Erro, class Le>
bool le_bytes(const void* dados, std::size_t tamanho, Le le) {
  std::vector<char> copia(static_cast<const char*>(dados),
                          static_cast<const char*>(dados) + tamanho);
  copia.push_back('\0');
  std::FILE* e = tamanho > 0 ? fmemopen(copia.data(), tamanho, "r") : std::fopen("/dev/null", "r");
  if (e == nullptr) return false;
  bool aceito = true;
  try {
    le(e);
  } catch (const Erro&) {
    aceito = false;
  }
  std::fclose(e);
  return aceito;
}

// The board the reader makes of the bytes, as a record of aloca_mapa, or
// nullptr when it refuses them or the board has more than max_casas cells.
inline tmapa* le_entrada(const std::uint8_t* dados, std::size_t tamanho, int max_casas) {
  tmapa lido{};
  const bool aceito = le_bytes<tintaro::erro_mapa>(
      dados, tamanho, [&lido](std::FILE* e) { tintaro::le_mapa(&lido, e); });
  if (!aceito) return nullptr;
  tmapa* m = aloca_mapa(&lido);
  copia_mapa(&lido, m);
  tintaro::libera_linhas(&lido);
  if (m->nlinhas * m->ncolunas > max_casas) {
    libera_mapa(m);
    return nullptr;
  }
  return m;
}

#endif
