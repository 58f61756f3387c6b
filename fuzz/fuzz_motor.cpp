// Fuzz target: arbitrary bytes to the board reader; for every board it
// accepts with at most casas_max cells, each rule's plan through the
// engine must equal the solver driver's, move for move. The driver's score
// arrays grow with the header's colour count, so it solves the board with its
// colours renamed 1, 2, ... in the same order, which renames its plan and
// nothing else (only the order of colours breaks ties). An input that
// begins with '~' is not read but draws a board of a kind where the
// far-point rules' distances split at regions that cut the board (see
// desenha).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "entrada.h"
#include "mapa.h"
#include "motor.h"
#include "resolvedor.h"
#include "tabuleiros.h"

using namespace tintaro;

namespace {

// The most cells of a board, and the longest side of a square or a maze
// (lado_max / 2 rooms along). The driver's far-point rules cost about the
// cube of a strip's length: under the sanitizers a strip of 2000 cells took
// 12 to 21 s, and the target ran 1 to 3 inputs a second. From the committed
// corpus, alone on the machine, it runs 222 a second at these bounds, 265
// at 200 and 14, 138 at 256 and 16; beside five other targets and a build,
// about half that.
constexpr int casas_max = 150;
constexpr int lado_max = 12;

// The board drawn by the bytes after '~': byte 1 the kind (a strip 1, 2 or
// 3 cells across, lying; 2 or 3 across, standing; a maze with walls of
// colour 1 whole, or broken; a square), byte 2 the colours (2 to 6),
// bytes 3 and 4 the length, and the rest, taken round and round, the
// cells: a strip runs along its length in runs of 1 to 3 cells of one
// colour and a maze's rooms are carved depth-first and coloured (faixa and
// labirinto of tabuleiros.h, each choice a byte), a square takes a colour
// per byte. At most casas_max cells.
tmapa* desenha(const std::uint8_t* dados, std::size_t tamanho) {
  if (tamanho < 5) return nullptr;
  const int forma = dados[1] % 8, k = 2 + dados[2] % 5;
  const int n = 2 + (dados[3] | dados[4] << 8) % (casas_max - 1);
  std::size_t i = 5;
  const auto byte = [&]() -> int { return tamanho > 5 ? dados[i++ % (tamanho - 5) + 5] : 0; };
  tmapa modelo{};
  modelo.ncores = k;
  if (forma == 7) {
    modelo.nlinhas = modelo.ncolunas = 2 + n % (lado_max - 1);
    tmapa* m = aloca_mapa(&modelo);
    // Byte 2 also says how the square is drawn: plain, mirrored about its
    // diagonal from (0,0) (two far corners), or in square rings of one
    // colour each round the centre, so that the far point jumps between
    // distant regions.
    const int lado = modelo.nlinhas, desenho = dados[2] / 5 % 3;
    std::vector<int> aneis(lado);
    if (desenho == 2) {
      for (int& cor : aneis) cor = 1 + byte() % k;
    }
    for (int l = 0; l < lado; ++l) {
      for (int c = 0; c < lado; ++c) {
        if (desenho == 2) {
          m->mapa[l][c] =
              aneis[std::max(std::abs(2 * l - lado + 1), std::abs(2 * c - lado + 1)) / 2];
        } else {
          m->mapa[l][c] = desenho == 1 && c < l ? m->mapa[c][l] : 1 + byte() % k;
        }
      }
    }
    return m;
  }
  const auto ate = [&byte](int a, int b) { return a + byte() % (b - a + 1); };
  if (forma < 5) {
    const int largura = forma < 3 ? forma + 1 : forma - 1;
    const int comprimento = std::min(n, casas_max / largura);
    return novo_mapa(
        forma < 3 ? faixa(ate, largura, comprimento, k) : faixa(ate, comprimento, largura, k), k);
  }
  const int a = 1 + n % (lado_max / 2), b = 1 + (n / (lado_max / 2)) % (lado_max / 2);
  return novo_mapa(labirinto(ate, a, b, k, forma == 6), k);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  tmapa* m = tamanho > 0 && dados[0] == '~' ? desenha(dados, tamanho)
                                            : le_entrada(dados, tamanho, casas_max);
  if (m == nullptr) return 0;

  // The board with its colours renamed by rank, for the driver.
  std::vector<int> cores;
  for (int l = 0; l < m->nlinhas; ++l)
    cores.insert(cores.end(), m->mapa[l], m->mapa[l] + m->ncolunas);
  std::sort(cores.begin(), cores.end());
  cores.erase(std::unique(cores.begin(), cores.end()), cores.end());
  tmapa modelo = *m;
  modelo.ncores = static_cast<int>(cores.size());
  tmapa* pequeno = aloca_mapa(&modelo);
  tmapa* w = aloca_mapa(m);
  tplano* p = aloca_plano(m);
  tmotor* motor = aloca_motor();
  for (const tregra* r : regras) {
    for (int l = 0; l < m->nlinhas; ++l) {
      for (int c = 0; c < m->ncolunas; ++c) {
        pequeno->mapa[l][c] = static_cast<int>(
            std::lower_bound(cores.begin(), cores.end(), m->mapa[l][c]) - cores.begin() + 1);
      }
    }
    tresolvedor* s = aloca_resolvedor(pequeno, r);
    resolve(s, pequeno);
    copia_mapa(m, w);
    resolve_motor(motor, w, r, p);
    bool igual = p->passos == s->p->passos;
    for (int i = 0; igual && i < p->passos; ++i) igual = p->cor[i] == cores[s->p->cor[i] - 1];
    if (!igual) {
      std::fprintf(stderr, "falhou: o plano do motor difere do resolvedor em %s\n", r->nome);
      std::abort();
    }
    libera_resolvedor(s);
  }
  libera_motor(motor);
  libera_plano(p);
  libera_mapa(w);
  libera_mapa(pequeno);
  libera_mapa(m);
  return 0;
}
