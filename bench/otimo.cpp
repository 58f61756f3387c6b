// The exact solver on board sets (one square board per line, single digits,
// no header) in one process, each board's search on -j threads (default
// one): per set the boards, total and mean moves, boards proven, the
// greatest and total time, states expanded and the peak of the search's
// memory; each plan replayed on its board. With -v, one line on standard
// error per board not proven: its number in its file, the plan's moves and
// the proven lower bound.
//   bench_otimo [-v] [-t <seconds per board>] [-m <megabytes per board>]
//               [-j <threads>] <file> <colours> [<file> <colours> ...]
// The budget's defaults: 60 s and 4096 MB.
#include "otimo.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "mapa.h"

using namespace tintaro;

namespace {

bool inunda(tmapa* m, const tplano* p) {
  for (int i = 0; i < p->passos; ++i) pinta_mapa(m, p->cor[i]);
  for (int l = 0; l < m->nlinhas; ++l) {
    for (int c = 0; c < m->ncolunas; ++c) {
      if (m->mapa[l][c] != m->mapa[0][0]) return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  double segundos = 60;
  long long bytes = 1LL << 32;
  bool verboso = false;
  int fios = 1;
  int i = 1;
  for (; i + 1 < argc && argv[i][0] == '-'; i += 2) {
    if (std::strcmp(argv[i], "-v") == 0) {
      verboso = true;
      --i;
    } else if (std::strcmp(argv[i], "-t") == 0) {
      segundos = std::atof(argv[i + 1]);
    } else if (std::strcmp(argv[i], "-m") == 0) {
      bytes = static_cast<long long>(std::atof(argv[i + 1]) * 1024 * 1024);
    } else if (std::strcmp(argv[i], "-j") == 0) {
      fios = std::max(1, std::atoi(argv[i + 1]));
    } else {
      std::fprintf(stderr, "bench_otimo: opção desconhecida \"%s\"\n", argv[i]);
      return 1;
    }
  }
  std::printf("%-10s %6s %7s %7s %8s %8s %9s %11s %10s\n", "conjunto", "tab", "passos", "media",
              "provados", "maior_s", "total_s", "estados", "memoria_kb");
  totimo* o = aloca_otimo();
  for (; i + 1 < argc; i += 2) {
    std::ifstream e(argv[i]);
    const int ncores = std::atoi(argv[i + 1]);
    std::string linha;
    long long passos = 0, estados = 0, memoria = 0;
    int n = 0, provados = 0;
    double maior = 0, total = 0;
    while (std::getline(e, linha)) {
      while (!linha.empty() && (linha.back() < '0' || linha.back() > '9')) linha.pop_back();
      if (linha.empty()) continue;
      int lado = 1;
      while (lado * lado < static_cast<int>(linha.size())) ++lado;
      tmapa mo{lado, lado, ncores, 0, 0, nullptr};
      tmapa* m = aloca_mapa(&mo);
      for (int x = 0; x < lado * lado; ++x) m->mapa[x / lado][x % lado] = linha[x] - '0';
      tplano* p = aloca_plano(m);
      torcamento b{segundos, bytes, fios};
      tresumo r{};
      resolve_otimo(o, m, &b, p, &r);
      if (!inunda(m, p)) {
        std::fprintf(stderr, "bench_otimo: o plano do tabuleiro %d não inunda\n", n + 1);
        return 1;
      }
      passos += p->passos;
      provados += r.desfecho == tdesfecho::otimo;
      if (verboso && r.desfecho != tdesfecho::otimo) {
        std::fprintf(stderr, "%s: tabuleiro %d não provado: %d passos, limite inferior %d\n",
                     argv[i], n + 1, p->passos, r.limite);
      }
      maior = std::max(maior, r.segundos);
      total += r.segundos;
      estados += r.expandidos;
      memoria = std::max(memoria, r.memoria);
      ++n;
      libera_plano(p);
      libera_mapa(m);
    }
    const char* nome = std::strrchr(argv[i], '/');
    std::printf("%-10s %6d %7lld %7.2f %8d %8.3f %9.3f %11lld %10lld\n", nome ? nome + 1 : argv[i],
                n, passos, static_cast<double>(passos) / n, provados, maior, total, estados,
                memoria / 1024);
    std::fflush(stdout);
  }
  libera_otimo(o);
  return 0;
}
