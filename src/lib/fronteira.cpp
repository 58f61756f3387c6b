// The board library's frontier lists and the scans that fill them, the
// sections of mapa.h of those names (the rest is in mapa.cpp). Sections
// follow the order of mapa.h, each opening with the private helpers of its
// operations.
#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "mapa.h"
#include "passeio.h"
#include "travessia.h"

// The board's own operations are global; what the library adds around them
// is in namespace tintaro.
using namespace tintaro;
using namespace tintaro::travessia;

// --------------------------------------------------------- frontier list

tfronteira* aloca_fronteira(tmapa* m) {
  std::unique_ptr<tfronteira> f(new tfronteira);
  f->tamanho = 0;
  f->pos = new tpos[casas(m)];
  return f.release();
}

void libera_fronteira(tfronteira* f) {
  delete[] f->pos;
  delete f;
}

void mostra_fronteira(tfronteira* f) {
  for (int i = 0; i < f->tamanho; ++i)
    std::printf("(%d,%d):%d ", f->pos[i].l, f->pos[i].c, f->pos[i].v);
  std::printf("\n%d\n", f->tamanho);
}

int compara_pos(int l1, int c1, int l2, int c2) {
  if (l1 < l2) return -1;
  if (l1 > l2) return 1;
  if (c1 < c2) return -1;
  if (c1 > c2) return 1;
  return 0;
}

namespace {

// Inserts (l,c,v) at the place where `depois(entry)` first gives a positive
// order, unless an entry gives 0 first: the walk and shift of both sorted
// insertions.
template <class Ordem>
void insere_ordenado(tfronteira* f, int l, int c, int v, Ordem ordem) {
  int i = 0;
  for (; i < f->tamanho; ++i) {
    const int o = ordem(f->pos[i]);
    if (o == 0) return;
    if (o > 0) break;
  }
  for (int j = f->tamanho; j > i; --j) f->pos[j] = f->pos[j - 1];
  f->pos[i] = tpos{l, c, v};
  ++f->tamanho;
}

}  // namespace

void insere_fronteira(tfronteira* f, int l, int c, int v) {
  insere_ordenado(f, l, c, v, [l, c](const tpos& e) { return compara_pos(e.l, e.c, l, c); });
}

void insere_fronteira_cores(tfronteira* f, int l, int c, int v) {
  // The order of the difference of the two values, without its overflow.
  insere_ordenado(f, l, c, v, [v](const tpos& e) { return (e.v > v) - (e.v < v); });
}

// -------------------------------------------------------- frontier scans
//
// The steps record each frontier cell or region once, in the order they
// reach it, and then sort: the same list that one sorted insertion per
// reached cell would build (the first insertion of a key wins), at the cost
// of a sort instead of a walk and shift per cell.

namespace {

// Depth-first traversal of the region of colour fundo holding (l,c): the
// walker of passeio.h run to its end, whose order decides which cell an
// entry records. Its path stands in the board's own cells, and every
// flooded cell holds -fundo once the walk has gone back from it. Every
// positive cell of another colour met on the way goes to
// fronteira_achada(l, c, colour); it must mark the cell negative so it is
// met only once.
template <class Fronteira>
struct tguia_varredura {
  static constexpr bool retoma = false;
  int** a;
  int fundo;
  int andada;
  Fronteira& achada;
  tvista olha(int vl, int vc, int, int) {
    const int v = a[vl][vc];
    if (v == fundo) return tvista::entra;
    if (v > 0) achada(vl, vc, v);
    return tvista::nada;
  }
};

template <class Fronteira>
void varre(tmapa* m, int l, int c, int fundo, Fronteira fronteira_achada) {
  int** a = m->mapa;
  if (a[l][c] != fundo) {
    if (a[l][c] > 0) fronteira_achada(l, c, a[l][c]);
    return;
  }
  tguia_varredura<Fronteira> guia{a, fundo, -fundo, fronteira_achada};
  tpasseio p;
  comeca_passeio(&p, m, l, c);
  acaba_passeio(&p, guia);
}

// The same traversal with its path on the work area as (row, column) pairs,
// for the per-colour scan, whose walk is all its work. On the walker that
// scan is slower with GCC (bench_varreduras, half-flooded 1000 x 1000: 2.5
// ms against 1.95 with this loop; with code aligned to 64 bytes, 2.2
// against 2.1), where the walker's ways back cost more than a push and pop
// of a stack; the area scan, whose counts of the frontier regions weigh
// more, is faster on the walker (5.4 ms against 5.8). Flooded cells are
// marked -fundo on entry; the side to resume with is the one after the
// side the finished child lies on.
template <class Fronteira>
void varre_pilha(tmapa* m, int l, int c, int fundo, Fronteira fronteira_achada) {
  int** a = m->mapa;
  const int nl = m->nlinhas, nc = m->ncolunas;
  int* pilha = trabalho(m);
  if (a[l][c] != fundo) {
    if (a[l][c] > 0) fronteira_achada(l, c, a[l][c]);
    return;
  }
  std::size_t topo = 0;
  // True when the neighbour (vl,vc) is a flooded cell to enter.
  auto entra = [&](int vl, int vc) {
    const int v = a[vl][vc];
    if (v == fundo) return true;
    if (v > 0) fronteira_achada(vl, vc, v);
    return false;
  };
  // (l,c) is the cell being explored, marked, its frame on top of the stack;
  // lado is the next side it looks at.
  int lado = 0, vl = 0, vc = 0;
  a[l][c] = -fundo;
  pilha[topo++] = l;
  pilha[topo++] = c;
  // The sides one by one, each a constant, so that the walk costs what a
  // hand-written step per side does (a loop over the sides made the
  // per-colour scan 1.7 times slower, bench_varreduras).
  const auto entra_por = [&](int d) { return ao_lado(nl, nc, l, c, d, &vl, &vc) && entra(vl, vc); };
  static_assert(lados == 4);
  for (;;) {
    switch (lado) {
      case 0:
        if (entra_por(0)) break;
        [[fallthrough]];
      case 1:
        if (entra_por(1)) break;
        [[fallthrough]];
      case 2:
        if (entra_por(2)) break;
        [[fallthrough]];
      case 3:
        if (entra_por(3)) break;
        [[fallthrough]];
      default:
        // Done with (l,c): back to its parent, after the side that it was.
        topo -= 2;
        if (topo == 0) return;
        {
          const int pl = pilha[topo - 2], pc = pilha[topo - 1];
          lado = lado_de_vizinho(pl, pc, l, c) + 1;
          l = pl;
          c = pc;
        }
        continue;
    }
    l = vl;
    c = vc;
    a[l][c] = -fundo;
    pilha[topo++] = l;
    pilha[topo++] = c;
    lado = 0;
  }
}

bool antes(const tpos& a, const tpos& b) {
  return compara_pos(a.l, a.c, b.l, b.c) < 0;
}

}  // namespace

void fronteira_mapa(tmapa* m, tfronteira* f) {
  f->tamanho = 0;
  fronteira(m, 0, 0, m->mapa[0][0], f);
  limpa_mapa(m);
}

void fronteira_mapa_cores(tmapa* m, tfronteira* f) {
  f->tamanho = 0;
  fronteira_cores(m, 0, 0, m->mapa[0][0], f);
  limpa_mapa(m);
}

void fronteira_area_mapa(tmapa* m, tfronteira* f) {
  f->tamanho = 0;
  fronteira_area(m, 0, 0, m->mapa[0][0], f);
  limpa_mapa(m);
}

void limpa_mapa(tmapa* m) {
  for (int l = 0; l < m->nlinhas; ++l) {
    int* linha = m->mapa[l];
    for (int c = 0; c < m->ncolunas; ++c) linha[c] = std::abs(linha[c]);
  }
}

void fronteira(tmapa* m, int l, int c, int fundo, tfronteira* f) {
  assert(no_mapa(m, l, c) && f->tamanho == 0);
  // The plain list is a set sorted by position, the same for any visiting
  // order: the region is walked as the flood fill walks it, which costs less
  // than half the depth-first order (measured on a half-flooded 1000 x 1000
  // board, bench_varreduras: 14.6 ms against 5.8 ms).
  int** a = m->mapa;
  auto fronteira_achada = [a, f](int fl, int fc) {
    a[fl][fc] = -a[fl][fc];
    f->pos[f->tamanho++] = tpos{fl, fc, 0};
  };
  if (a[l][c] == fundo) {
    enche(m, l, c, -fundo, trabalho(m), [a, fundo, &fronteira_achada](int vl, int vc) {
      const int v = a[vl][vc];
      if (v == fundo) return true;
      if (v > 0) fronteira_achada(vl, vc);
      return false;
    });
  } else if (a[l][c] > 0) {
    fronteira_achada(l, c);
  }
  std::sort(f->pos, f->pos + f->tamanho, antes);
}

void fronteira_cores(tmapa* m, int l, int c, int fundo, tfronteira* f) {
  assert(no_mapa(m, l, c) && f->tamanho == 0);
  // Every frontier cell is recorded with its reaching rank; ordering by
  // colour, then rank, puts each colour's first-reached cell first.
  int** a = m->mapa;
  varre_pilha(m, l, c, fundo, [a, f](int fl, int fc, int cor) {
    a[fl][fc] = -cor;
    f->pos[f->tamanho] = tpos{fl, fc, f->tamanho};
    ++f->tamanho;
  });
  tpos* const ini = f->pos;
  tpos* const fim = f->pos + f->tamanho;
  std::sort(ini, fim, [a](const tpos& x, const tpos& y) {
    const int cx = -a[x.l][x.c], cy = -a[y.l][y.c];
    return cx != cy ? cx < cy : x.v < y.v;
  });
  tpos* saida = ini;
  for (tpos* e = ini; e != fim; ++e) {
    const int cor = -a[e->l][e->c];
    if (saida == ini || (saida - 1)->v != cor) *saida++ = tpos{e->l, e->c, cor};
  }
  f->tamanho = static_cast<int>(saida - ini);
}

void fronteira_area(tmapa* m, int l, int c, int fundo, tfronteira* f) {
  assert(no_mapa(m, l, c) && f->tamanho == 0);
  int** a = m->mapa;
  int* pilha = trabalho(m);
  varre(m, l, c, fundo, [m, a, f, pilha](int fl, int fc, int cor) {
    const int n =
        enche(m, fl, fc, -cor, pilha, [a, cor](int vl, int vc) { return a[vl][vc] == cor; });
    f->pos[f->tamanho++] = tpos{fl, fc, n};
  });
  const int nc = m->ncolunas;
  std::sort(f->pos, f->pos + f->tamanho, [nc](const tpos& x, const tpos& y) {
    return alcance_antes(posicao(x.l, x.c, nc), posicao(y.l, y.c, nc));
  });
}

int area(tmapa* m, int l, int c, int fundo) {
  assert(no_mapa(m, l, c) && fundo > 0);
  int** a = m->mapa;
  return enche(m, l, c, -fundo, trabalho(m),
               [a, fundo](int vl, int vc) { return a[vl][vc] == fundo; });
}
