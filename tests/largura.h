// The fewest moves from every state of a small board, by a plain
// breadth-first search over the flooded cells, apart from the region graph
// and the exact solver: the exact solver's tests and its fuzz target check
// it against this. A state is the set of flooded cells (a move's effect
// depends on nothing else: the flooded colour only rules out playing it
// again), a bitmask of at most 64 cells; a move of colour k floods every
// cell of colour k joined to the flooded cells through cells of colour k.
// Moves of a colour absent from the frontier change no set and are left out.
#ifndef TINTARO_TESTES_LARGURA_H
#define TINTARO_TESTES_LARGURA_H

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "mapa.h"

struct Largura {
  int nl = 0, nc = 0;
  std::vector<int> celula;             // [nl * nc] colour of each cell
  std::vector<std::uint64_t> estados;  // the sets, in the order the search reaches them
  std::vector<int> faltam;             // [estado] fewest moves that flood the board from it
  std::vector<int> ultima;             // [estado] colour of a move that reaches it (the
                                       // cell (0,0)'s for the start)
};

// The set of cells flooded from s by a move of colour k.
inline std::uint64_t joga_largura(const Largura& b, std::uint64_t s, int k) {
  std::vector<int> pilha;
  for (int x = 0; x < b.nl * b.nc; ++x) {
    if ((s >> x) & 1) pilha.push_back(x);
  }
  while (!pilha.empty()) {
    const int x = pilha.back();
    pilha.pop_back();
    const int l = x / b.nc, c = x % b.nc;
    const int viz[4][2] = {{l - 1, c}, {l + 1, c}, {l, c - 1}, {l, c + 1}};
    for (const auto& v : viz) {
      if (v[0] < 0 || v[0] >= b.nl || v[1] < 0 || v[1] >= b.nc) continue;
      const int y = v[0] * b.nc + v[1];
      if ((s >> y) & 1 || b.celula[y] != k) continue;
      s |= std::uint64_t{1} << y;
      pilha.push_back(y);
    }
  }
  return s;
}

// Every state reached from board m (at most 64 cells), with the fewest
// moves from each; estados[0] is the start.
inline Largura busca_largura(const tmapa* m) {
  Largura b;
  b.nl = m->nlinhas;
  b.nc = m->ncolunas;
  const int n = b.nl * b.nc;
  for (int x = 0; x < n; ++x) b.celula.push_back(m->mapa[x / b.nc][x % b.nc]);
  std::vector<int> cores = b.celula;
  std::sort(cores.begin(), cores.end());
  cores.erase(std::unique(cores.begin(), cores.end()), cores.end());
  const std::uint64_t todas = n == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << n) - 1;
  std::unordered_map<std::uint64_t, int> indice;
  std::vector<std::vector<int>> filhos;
  const std::uint64_t inicio = joga_largura(b, 1, b.celula[0]);
  indice[inicio] = 0;
  b.estados.push_back(inicio);
  b.ultima.push_back(b.celula[0]);
  for (std::size_t i = 0; i < b.estados.size(); ++i) {
    filhos.emplace_back();
    const std::uint64_t s = b.estados[i];
    if (s == todas) continue;
    for (int k : cores) {
      const std::uint64_t t = joga_largura(b, s, k);
      if (t == s) continue;
      const auto [it, novo] = indice.emplace(t, static_cast<int>(b.estados.size()));
      if (novo) {
        b.estados.push_back(t);
        b.ultima.push_back(k);
      }
      filhos[i].push_back(it->second);
    }
  }
  // A move only adds cells: the fewest moves, from the fullest sets down.
  std::vector<int> ordem(b.estados.size());
  for (std::size_t i = 0; i < ordem.size(); ++i) ordem[i] = static_cast<int>(i);
  std::sort(ordem.begin(), ordem.end(), [&](int x, int y) {
    return std::popcount(b.estados[x]) > std::popcount(b.estados[y]);
  });
  b.faltam.assign(b.estados.size(), 0);
  for (int x : ordem) {
    if (b.estados[x] == todas) continue;
    int menor = 1 << 30;
    for (int y : filhos[x]) menor = std::min(menor, b.faltam[y]);
    b.faltam[x] = menor + 1;
  }
  return b;
}

// State i as a board: the flooded cells take the colour of the move that
// reached it. w has m's shape.
inline void estado_como_mapa(const Largura& b, int i, tmapa* w) {
  for (int x = 0; x < b.nl * b.nc; ++x) {
    w->mapa[x / b.nc][x % b.nc] = (b.estados[i] >> x) & 1 ? b.ultima[i] : b.celula[x];
  }
}

#endif
