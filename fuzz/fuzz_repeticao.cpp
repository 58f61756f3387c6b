// Fuzz target: the replay of a plan (calcula_entradas) against a replay of
// its own, one flood fill per move. Byte 0 gives the rows (1 to 8), byte 1
// the columns (1 to 8), byte 2 the header's colours (1 to 40), the next
// bytes the cells (each a colour up to the header's, or up to byte 3's
// count, so that colours above the last present one are common) and the
// rest the plan's moves, each 1 to the header's colours. Every cell's entry
// move and the size of the region after each move must be the replay's.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "entrada.h"
#include "mapa.h"

using namespace tintaro;

namespace {

// The replay's own: a flood fill of the region of (0,0) over the cells
// celula of an nl x nc board, each of its cells not yet entered given the
// move agora in passo; the region's cells marked in na_regiao. Returns the
// region's size.
struct trepeticao {
  int nl, nc;
  std::vector<int> celula, passo;
  std::vector<char> na_regiao;
  std::vector<int> pilha;
};

long long inunda(trepeticao* r, int agora) {
  long long n = 0;
  std::fill(r->na_regiao.begin(), r->na_regiao.end(), 0);
  r->pilha.assign(1, 0);
  r->na_regiao[0] = 1;
  while (!r->pilha.empty()) {
    const int x = r->pilha.back();
    r->pilha.pop_back();
    ++n;
    if (r->passo[x] == tentradas::nunca) r->passo[x] = agora;
    const int l = x / r->nc, c = x % r->nc;
    const int vizinhos[4][2] = {{l + 1, c}, {l, c + 1}, {l - 1, c}, {l, c - 1}};
    for (const auto& v : vizinhos) {
      if (v[0] < 0 || v[0] >= r->nl || v[1] < 0 || v[1] >= r->nc) continue;
      const int y = v[0] * r->nc + v[1];
      if (r->na_regiao[y] == 0 && r->celula[y] == r->celula[0]) {
        r->na_regiao[y] = 1;
        r->pilha.push_back(y);
      }
    }
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho < 4) return 0;
  const int nl = 1 + dados[0] % 8, nc = 1 + dados[1] % 8, k = 1 + dados[2] % 40;
  const int presentes = 1 + dados[3] % k;
  const std::size_t casas = static_cast<std::size_t>(nl) * nc;
  if (tamanho < 4 + casas) return 0;
  tmapa modelo{};
  modelo.nlinhas = nl;
  modelo.ncolunas = nc;
  modelo.ncores = k;
  tmapa* m = aloca_mapa(&modelo);
  trepeticao r{nl,
               nc,
               std::vector<int>(casas),
               std::vector<int>(casas, tentradas::nunca),
               std::vector<char>(casas, 0),
               {}};
  for (std::size_t i = 0; i < casas; ++i) {
    r.celula[i] = 1 + dados[4 + i] % presentes;
    m->mapa[i / nc][i % nc] = r.celula[i];
  }
  std::vector<int> cores;
  for (std::size_t i = 4 + casas; i < tamanho; ++i) cores.push_back(1 + dados[i] % k);
  const int passos = static_cast<int>(cores.size());
  tentradas e;
  calcula_entradas(m, cores.data(), passos, &e);

  exige(e.inundadas.size() == cores.size() + 1, "uma contagem por passo e a do início");
  exige(e.passo.size() == casas, "um passo por casa");
  exige(e.inundadas[0] == inunda(&r, 0), "a região do início");
  for (int i = 0; i < passos; ++i) {
    for (std::size_t x = 0; x < casas; ++x) {
      if (r.na_regiao[x] != 0) r.celula[x] = cores[static_cast<std::size_t>(i)];
    }
    exige(e.inundadas[static_cast<std::size_t>(i) + 1] == inunda(&r, i + 1),
          "a região depois de cada passo");
  }
  exige(e.passo == r.passo, "o passo em que cada casa entra");
  libera_mapa(m);
  return 0;
}
