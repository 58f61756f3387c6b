// The board library. Sections follow the order of mapa.h, each opening with
// the private helpers of its operations; only the cell count and the work
// area, which several sections use, are declared before them all.
#include "mapa.h"

#include <algorithm>
#include <cassert>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "caracteres.h"
#include "passeio.h"
#include "sistema.h"
#include "valores.h"

// The board's own operations are global; what the library adds around them
// is in namespace tintaro, defined here by qualified names.
using namespace tintaro;

namespace {

std::size_t casas(const tmapa* m) {
  if (m->nlinhas <= 0 || m->ncolunas <= 0) return 0;
  return static_cast<std::size_t>(m->nlinhas) * static_cast<std::size_t>(m->ncolunas);
}

// The work area of the traversals, taken once for the largest board seen
// (see the last section).
int* trabalho(const tmapa* m);

// Whether (l,c) is a cell of m, for the checks of the operations that take a
// cell from their caller.
[[maybe_unused]] bool no_mapa(const tmapa* m, int l, int c) {
  return l >= 0 && l < m->nlinhas && c >= 0 && c < m->ncolunas;
}

// Whether o has at least the rows and columns of m.
[[maybe_unused]] bool cobre(const tmapa* o, const tmapa* m) {
  return o->nlinhas >= m->nlinhas && o->ncolunas >= m->ncolunas;
}

}  // namespace

// --------------------------------------------------------------- records

const char* const cor_ansi[16] = {"\033[0m",    "\033[31m",   "\033[32m",   "\033[33m",
                                  "\033[34m",   "\033[35m",   "\033[36m",   "\033[37m",
                                  "\033[30;1m", "\033[31;1m", "\033[32;1m", "\033[33;1m",
                                  "\033[34;1m", "\033[35;1m", "\033[36;1m", "\033[37;1m"};

// ------------------------------------------------------ board and format

namespace {

// The cells of a record are one block from malloc, row after row, so that
// the reader can grow it with realloc as the cells arrive: a header that
// promises more cells than the input holds costs no more than the input.
struct solta_bloco {
  void operator()(int* p) const { std::free(p); }
};
using tbloco = std::unique_ptr<int, solta_bloco>;

int* aloca_bloco(std::size_t n) {
  void* p = std::malloc(std::max<std::size_t>(n, 1) * sizeof(int));
  if (p == nullptr) throw std::bad_alloc();
  return static_cast<int*>(p);
}

// Gives m a row array pointing into the block, which m then owns.
void aponta_linhas(tmapa* m, tbloco bloco) {
  m->mapa = new int*[static_cast<std::size_t>(std::max(m->nlinhas, 0))];
  for (int l = 0; l < m->nlinhas; ++l) {
    m->mapa[l] = bloco.get() + static_cast<std::size_t>(l) * static_cast<std::size_t>(m->ncolunas);
  }
  if (m->nlinhas > 0) static_cast<void>(bloco.release());
}

// Gives m a row array and rows of one block of cells, not initialised.
void aloca_linhas(tmapa* m) {
  aponta_linhas(m, tbloco(aloca_bloco(casas(m))));
}

}  // namespace

tmapa* aloca_mapa(tmapa* mo) {
  std::unique_ptr<tmapa> m(new tmapa);
  m->nlinhas = mo->nlinhas;
  m->ncolunas = mo->ncolunas;
  m->ncores = mo->ncores;
  aloca_linhas(m.get());
  return m.release();
}

void libera_mapa(tmapa* m) {
  libera_linhas(m);
  delete m;
}

void tintaro::libera_linhas(tmapa* m) {
  if (m->mapa != nullptr && m->nlinhas > 0) std::free(m->mapa[0]);
  delete[] m->mapa;
  m->mapa = nullptr;
}

void copia_mapa(tmapa* mo, tmapa* md) {
  assert(cobre(mo, md));
  for (int l = 0; l < md->nlinhas; ++l) std::copy_n(mo->mapa[l], md->ncolunas, md->mapa[l]);
}

void inunda_mapa(tmapa* m, int cor) {
  for (int l = 0; l < m->nlinhas; ++l) std::fill_n(m->mapa[l], m->ncolunas, cor);
}

void gera_mapa(tmapa* m, int semente) {
  std::srand(semente == 0 ? static_cast<unsigned>(std::time(nullptr))
                          : static_cast<unsigned>(semente));
  aloca_linhas(m);
  sorteia_mapa(m);
}

void tintaro::sorteia_mapa(tmapa* m) {
  for (int l = 0; l < m->nlinhas; ++l) {
    for (int c = 0; c < m->ncolunas; ++c) m->mapa[l][c] = std::rand() % m->ncores + 1;
  }
}

namespace {

// The line of a failed read, right after it, while errno says why.
std::string leitura_falhou() {
  return std::string("não foi possível ler a entrada: ") + texto_do_erro(errno);
}

int le_cabecalho(std::FILE* e, const char* nome) {
  int v = 0;
  switch (le_valor(e, &v)) {
    case tleitura::ok:
      return v;
    case tleitura::fim:
      throw erro_mapa(std::string("a entrada acaba antes do ") + nome);
    case tleitura::nao_numero:
      throw erro_mapa(std::string("o ") + nome + " no cabeçalho não é um número");
    case tleitura::erro:
      throw erro_mapa(leitura_falhou());
    case tleitura::fora:
      break;
  }
  throw erro_mapa(std::string("o ") + nome + " no cabeçalho passa do intervalo de 32 bits");
}

std::string casa(int l, int c) {
  return "a casa da linha " + std::to_string(l) + ", coluna " + std::to_string(c);
}

}  // namespace

void carrega_mapa(tmapa* m) {
  le_mapa(m, stdin);
}

void tintaro::le_mapa(tmapa* m, std::FILE* entrada) {
  const int nlinhas = le_cabecalho(entrada, "número de linhas");
  const int ncolunas = le_cabecalho(entrada, "número de colunas");
  const int ncores = le_cabecalho(entrada, "número de cores");
  confere_dimensoes(nlinhas, ncolunas, ncores);
  const std::int64_t total = std::int64_t{nlinhas} * ncolunas;
  const std::size_t n = static_cast<std::size_t>(total);
  std::size_t capacidade = std::min<std::size_t>(n, 1 << 16);
  tbloco bloco(aloca_bloco(capacidade));
  int l = 0, c = 0;
  for (std::size_t k = 0; k < n; ++k) {
    if (k == capacidade) {
      capacidade = std::min(n, 2 * capacidade);
      void* maior = std::realloc(bloco.get(), capacidade * sizeof(int));
      if (maior == nullptr) throw std::bad_alloc();
      static_cast<void>(bloco.release());
      bloco.reset(static_cast<int*>(maior));
    }
    int v = 0;
    // A value glued to the next ("3x") is named where it stands; after the
    // last cell nothing is read, as "%d" reads it.
    switch (k + 1 < n ? le_valor(entrada, &v) : le_numero(entrada, &v)) {
      case tleitura::ok:
        break;
      case tleitura::fim:
        throw erro_mapa("o tabuleiro acaba depois de " + std::to_string(k) + " de suas " +
                        std::to_string(total) + " casas");
      case tleitura::nao_numero:
        throw erro_mapa(casa(l, c) + " não é um número");
      case tleitura::fora:
        throw erro_mapa(casa(l, c) + " passa do intervalo de 32 bits");
      case tleitura::erro:
        throw erro_mapa(leitura_falhou());
    }
    if (v < 1 || v > ncores) {
      throw erro_mapa(casa(l, c) + " vale " + std::to_string(v) + ", fora de 1 a " +
                      std::to_string(ncores));
    }
    bloco.get()[k] = v;
    if (++c == ncolunas) {
      c = 0;
      ++l;
    }
  }
  m->nlinhas = nlinhas;
  m->ncolunas = ncolunas;
  m->ncores = ncores;
  aponta_linhas(m, std::move(bloco));
}

tleitura tintaro::le_numero(std::FILE* e, int* v) {
  int ch;
  do ch = getc(e);
  while (espaco(ch));
  // getc gives EOF both at the end and on a failed read.
  if (ch == EOF) return std::ferror(e) ? tleitura::erro : tleitura::fim;
  const bool negativo = ch == '-';
  if (ch == '+' || ch == '-') ch = getc(e);
  if (!digito(ch)) {
    if (ch != EOF) ungetc(ch, e);
    return ch == EOF && std::ferror(e) ? tleitura::erro : tleitura::nao_numero;
  }
  std::int64_t x = 0;
  for (; digito(ch); ch = getc(e)) {
    // Past 2^31 the value is out of range however many digits follow.
    if (x <= std::int64_t{INT_MAX} + 1) x = x * 10 + (ch - '0');
  }
  if (ch != EOF) ungetc(ch, e);
  if (ch == EOF && std::ferror(e)) return tleitura::erro;
  if (negativo) x = -x;
  if (x > INT_MAX || x < INT_MIN) return tleitura::fora;
  *v = static_cast<int>(x);
  return tleitura::ok;
}

tleitura tintaro::le_valor(std::FILE* e, int* v) {
  const tleitura lida = le_numero(e, v);
  if (lida != tleitura::ok && lida != tleitura::fora) return lida;
  const int ch = getc(e);
  if (ch == EOF) return std::ferror(e) ? tleitura::erro : lida;
  ungetc(ch, e);
  return espaco(ch) ? lida : tleitura::nao_numero;
}

void tintaro::confere_dimensoes(int nlinhas, int ncolunas, int ncores) {
  if (nlinhas < 1) {
    throw erro_mapa("o número de linhas é " + std::to_string(nlinhas) + "; deve ser pelo menos 1");
  }
  if (ncolunas < 1) {
    throw erro_mapa("o número de colunas é " + std::to_string(ncolunas) +
                    "; deve ser pelo menos 1");
  }
  const std::int64_t total = std::int64_t{nlinhas} * ncolunas;
  if (total > INT_MAX) {
    throw erro_mapa("um tabuleiro de " + std::to_string(nlinhas) + " x " +
                    std::to_string(ncolunas) + " tem " + std::to_string(total) +
                    " casas, mais que o limite de " + std::to_string(INT_MAX));
  }
  if (ncores < 1) {
    throw erro_mapa("o número de cores é " + std::to_string(ncores) + "; deve ser pelo menos 1");
  }
}

void tintaro::confere_mapa(const tmapa* m) {
  if (m == nullptr) throw erro_mapa("não há tabuleiro");
  confere_dimensoes(m->nlinhas, m->ncolunas, m->ncores);
  if (m->mapa == nullptr) throw erro_mapa("o tabuleiro não tem linhas");
  for (int l = 0; l < m->nlinhas; ++l) {
    const int* linha = m->mapa[l];
    if (linha == nullptr) throw erro_mapa("a linha " + std::to_string(l) + " não tem casas");
    for (int c = 0; c < m->ncolunas; ++c) {
      if (linha[c] < 1 || linha[c] > m->ncores) {
        throw erro_mapa(casa(l, c) + " vale " + std::to_string(linha[c]) + ", fora de 1 a " +
                        std::to_string(m->ncores));
      }
    }
  }
}

namespace {

void mostra_casas(const tmapa* m, bool colorido, bool duas, std::FILE* saida) {
  std::fprintf(saida, "%d %d %d\n", m->nlinhas, m->ncolunas, m->ncores);
  for (int l = 0; l < m->nlinhas; ++l) {
    const int* linha = m->mapa[l];
    for (int c = 0; c < m->ncolunas; ++c) {
      const int v = linha[c];
      if (colorido) {
        std::fprintf(saida, duas ? "%s%02d%s " : "%s%d%s ", cor_ansi[v], v, cor_ansi[0]);
      } else {
        std::fprintf(saida, duas ? "%02d " : "%d ", v);
      }
    }
    std::putc('\n', saida);
  }
}

}  // namespace

void mostra_mapa(tmapa* m) {
  escreve_mapa(m, stdout);
}

void tintaro::escreve_mapa(const tmapa* m, std::FILE* saida) {
  mostra_casas(m, false, m->ncores >= 11, saida);
}

void mostra_mapa_cor(tmapa* m) {
  mostra_mapa_cor_limiar(m, 10);
}

void tintaro::mostra_mapa_cor_limiar(tmapa* m, int duas_casas) {
  if (m->ncores >= 16) {
    mostra_mapa(m);
  } else {
    mostra_casas(m, true, m->ncores >= duas_casas, stdout);
  }
}

// ------------------------------------------------------------ flood fill

namespace {

// Paints (l,c) with cor, then every cell reachable from it through cells for
// which entra(l,c) holds; entra must fail on a painted cell. Pending cells
// go on pilha, a row and a column each. Returns the number of cells painted.
template <class Entra>
int enche(tmapa* m, int l, int c, int cor, int* pilha, Entra entra) {
  int** a = m->mapa;
  const int nl = m->nlinhas, nc = m->ncolunas;
  a[l][c] = cor;
  int pintadas = 1;
  std::size_t topo = 0;
  pilha[topo++] = l;
  pilha[topo++] = c;
  auto entra_em = [&](int vl, int vc) {
    if (entra(vl, vc)) {
      a[vl][vc] = cor;
      ++pintadas;
      pilha[topo++] = vl;
      pilha[topo++] = vc;
    }
  };
  while (topo > 0) {
    c = pilha[--topo];
    l = pilha[--topo];
    if (l + 1 < nl) entra_em(l + 1, c);
    if (c + 1 < nc) entra_em(l, c + 1);
    if (l > 0) entra_em(l - 1, c);
    if (c > 0) entra_em(l, c - 1);
  }
  return pintadas;
}

}  // namespace

void pinta_mapa(tmapa* m, int cor) {
  const int fundo = m->mapa[0][0];
  if (cor != fundo) pinta(m, 0, 0, fundo, cor);
}

void pinta(tmapa* m, int l, int c, int fundo, int cor) {
  assert(no_mapa(m, l, c));
  if (cor == fundo) {
    m->mapa[l][c] = cor;
    return;
  }
  int** a = m->mapa;
  enche(m, l, c, cor, trabalho(m), [a, fundo](int vl, int vc) { return a[vl][vc] == fundo; });
}

void pinta_ref(tmapa* m, int l, int c, int fundo, int cor, tmapa* r, int ref) {
  assert(no_mapa(m, l, c) && cobre(r, m));
  if (cor == fundo) {
    m->mapa[l][c] = cor;
    return;
  }
  int** a = m->mapa;
  int** b = r->mapa;
  enche(m, l, c, cor, trabalho(m),
        [a, b, fundo, ref](int vl, int vc) { return a[vl][vc] == fundo && b[vl][vc] == ref; });
}

// ------------------------------------------------------ replay of a plan

namespace {

// The waiting lists of the replay, one per colour: the index of its first
// cell, then the next of each. With more colours than cells, only the
// colours present get a list.
class tlistas_de_cor {
 public:
  tlistas_de_cor(const tmapa* m, std::size_t n) : proximo_(n) {
    if (static_cast<std::size_t>(m->ncores) > n) presentes_ = valores_presentes(m);
    cabeca_.assign(presentes_.empty() ? static_cast<std::size_t>(m->ncores) + 1 : presentes_.size(),
                   -1);
  }
  // Cell j, of colour cor, waits in its colour's list.
  void espera(int j, int cor) {
    const int q = lista(cor);
    proximo_[j] = cabeca_[q];
    cabeca_[q] = j;
  }
  // f(j) for every cell j waiting in the list of colour cor, which empties.
  template <class F>
  void tira(int cor, F f) {
    const int q = lista(cor);
    if (q < 0) return;
    for (int j = cabeca_[q]; j >= 0; j = proximo_[j]) f(j);
    cabeca_[q] = -1;
  }

 private:
  // The list of colour cor, or -1 when no cell holds it.
  int lista(int cor) const {
    if (presentes_.empty()) return cor;
    auto it = std::lower_bound(presentes_.begin(), presentes_.end(), cor);
    return it != presentes_.end() && *it == cor ? static_cast<int>(it - presentes_.begin()) : -1;
  }
  std::vector<int> cabeca_;   // the first cell of each list, -1 none
  std::vector<int> proximo_;  // the next cell of a cell's list, -1 none
  std::vector<int> presentes_;
};

}  // namespace

void tintaro::calcula_entradas(const tmapa* m, const int* cores, int passos, tentradas* e) {
  confere_mapa(m);
  if (passos < 0) throw erro_mapa("o plano tem " + std::to_string(passos) + " passos");
  for (int k = 0; k < passos; ++k) {
    if (cores[k] < 1 || cores[k] > m->ncores) {
      throw erro_mapa("o passo " + std::to_string(k + 1) + " tem a cor " +
                      std::to_string(cores[k]) + ", fora de 1 a " + std::to_string(m->ncores));
    }
  }
  const int nc = m->ncolunas;
  const std::size_t n = static_cast<std::size_t>(m->nlinhas) * static_cast<std::size_t>(nc);
  constexpr int espera = -2;  // in its colour's list, not yet flooded
  e->passo.assign(n, tentradas::nunca);
  e->inundadas.assign(static_cast<std::size_t>(passos) + 1, 0);
  tlistas_de_cor listas(m, n);
  std::vector<int> pilha(n);
  std::size_t topo = 0;
  long long inundadas = 0;
  int* passo = e->passo.data();

  auto entra = [&](int i, int k) {
    passo[i] = k;
    pilha[topo++] = i;
    ++inundadas;
  };
  // Floods on from the stacked cells through cells of colour cor; the other
  // cells they touch wait in their colours' lists.
  auto espalha = [&](int k, int cor) {
    while (topo > 0) {
      const int i = pilha[--topo];
      const int l = i / nc, c = i % nc;
      const int vizinho[4] = {l + 1 < m->nlinhas ? i + nc : -1, c + 1 < nc ? i + 1 : -1,
                              l > 0 ? i - nc : -1, c > 0 ? i - 1 : -1};
      for (int j : vizinho) {
        if (j < 0 || passo[j] != tentradas::nunca) continue;
        const int v = m->mapa[j / nc][j % nc];
        if (v == cor) {
          entra(j, k);
        } else {
          passo[j] = espera;
          listas.espera(j, v);
        }
      }
    }
  };

  int atual = m->mapa[0][0];
  entra(0, 0);
  espalha(0, atual);
  e->inundadas[0] = inundadas;
  for (int k = 1; k <= passos; ++k) {
    const int cor = cores[k - 1];
    if (cor != atual) {
      atual = cor;
      listas.tira(cor, [&](int j) { entra(j, k); });
      espalha(k, cor);
    }
    e->inundadas[k] = inundadas;
  }
  std::replace(e->passo.begin(), e->passo.end(), espera, tentradas::nunca);
}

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
struct tregra_varredura {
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
  tregra_varredura<Fronteira> regra{a, fundo, -fundo, fronteira_achada};
  tpasseio p;
  comeca_passeio(&p, m, l, c);
  acaba_passeio(&p, regra);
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

// --------------------------------------------------------- distance maps

void distancia(tmapa* m, tmapa* d, int l, int c, int dist) {
  assert(no_mapa(m, l, c) && cobre(d, m));
  // 0-1 breadth-first search over a ring of cell numbers: a step to an equal
  // colour joins the front, a colour change the back, so cells leave in
  // order of value. A cell is queued only when its value drops, and it can
  // drop at most twice (to v + 1 while the front holds v, then to v), so the
  // ring never holds more than two entries per cell. A cell leaving the ring
  // spreads its current value; a stale second entry lowers nothing.
  int** a = m->mapa;
  int** x = d->mapa;
  const int nl = m->nlinhas, nc = m->ncolunas;
  const std::size_t cap = 2 * casas(m);
  int* fila = trabalho(m);
  std::size_t ini = 0, n = 0;
  x[l][c] = dist;
  fila[0] = l * nc + c;
  n = 1;
  while (n > 0) {
    const int k = fila[ini];
    ini = ini + 1 == cap ? 0 : ini + 1;
    --n;
    const int cl = k / nc, cc = k % nc;
    const std::int64_t du = x[cl][cc];
    const int cor = a[cl][cc];
    auto relaxa = [&](int vl, int vc) {
      const bool igual = a[vl][vc] == cor;
      const std::int64_t cand = du + (igual ? 0 : 1);
      if (cand < x[vl][vc]) {
        x[vl][vc] = static_cast<int>(cand);
        const int kv = vl * nc + vc;
        if (igual) {
          ini = ini == 0 ? cap - 1 : ini - 1;
          fila[ini] = kv;
        } else {
          std::size_t p = ini + n;
          if (p >= cap) p -= cap;
          fila[p] = kv;
        }
        ++n;
      }
    };
    if (cl + 1 < nl) relaxa(cl + 1, cc);
    if (cc + 1 < nc) relaxa(cl, cc + 1);
    if (cl > 0) relaxa(cl - 1, cc);
    if (cc > 0) relaxa(cl, cc - 1);
  }
}

void distancia_mapa(tmapa* m, tmapa* d, int l, int c) {
  inunda_mapa(
      d, static_cast<int>(std::min<std::int64_t>(INT_MAX, std::int64_t{d->nlinhas} + d->ncolunas)));
  distancia(m, d, l, c, 0);
  bool achou = false;
  d->ncores = 0;
  for (int i = 0; i < d->nlinhas; ++i) {
    for (int j = 0; j < d->ncolunas; ++j) {
      const int v = d->mapa[i][j];
      if (!achou || v > d->ncores || (v == d->ncores && i + j > d->lmax + d->cmax)) {
        achou = true;
        d->ncores = v;
        d->lmax = i;
        d->cmax = j;
      }
    }
  }
  d->ncores += 1;
}

void distancia_mapa2(tmapa* m, tmapa* d, int l, int c) {
  const std::int64_t base = std::int64_t{d->nlinhas} + d->ncolunas;
  for (int i = 0; i < d->nlinhas; ++i) {
    for (int j = 0; j < d->ncolunas; ++j) {
      d->mapa[i][j] = static_cast<int>(std::min<std::int64_t>(INT_MAX, base - i - j));
    }
  }
  distancia(m, d, l, c, 0);
  d->ncores = 0;
  for (int i = 0; i < d->nlinhas; ++i) {
    for (int j = 0; j < d->ncolunas; ++j) d->ncores = std::max(d->ncores, d->mapa[i][j]);
  }
  d->ncores += 1;
}

void soma_mapa(tmapa* o, tmapa* d) {
  assert(cobre(o, d));
  d->ncores = 0;
  for (int i = 0; i < d->nlinhas; ++i) {
    for (int j = 0; j < d->ncolunas; ++j) {
      const int s = static_cast<int>(static_cast<unsigned>(d->mapa[i][j]) +
                                     static_cast<unsigned>(o->mapa[i][j]));
      d->mapa[i][j] = s;
      d->ncores = std::max(d->ncores, s);
    }
  }
  d->ncores += 1;
}

// ----------------------------------------------------------------- plans

tplano* aloca_plano(tmapa* m) {
  std::unique_ptr<tplano> p(new tplano);
  p->solucao = 0;
  p->passos = 0;
  p->cor = new int[casas(m)];
  return p.release();
}

void libera_plano(tplano* p) {
  delete[] p->cor;
  delete p;
}

void insere_plano(tplano* p, int cor) {
  p->cor[p->passos++] = cor;
}

void remove_plano(tplano* p) {
  assert(p->passos > 0);
  --p->passos;
}

void copia_plano(tplano* po, tplano* pd) {
  pd->solucao = po->solucao;
  pd->passos = po->passos;
  std::copy_n(po->cor, po->passos, pd->cor);
}

void mostra_plano(tplano* p) {
  std::printf("%d\n", p->passos);
  for (int i = 0; i < p->passos; ++i) std::printf("%d ", p->cor[i]);
  std::putchar('\n');
}

void simula_plano(tmapa* m, tplano* p) {
  tmapa* ms = aloca_mapa(m);
  copia_mapa(m, ms);
  mostra_mapa(ms);
  std::putchar('\n');
  for (int i = 0; i < p->passos; ++i) {
    pinta_mapa(ms, p->cor[i]);
    std::printf("%d\n", p->cor[i]);
    mostra_mapa(ms);
    std::putchar('\n');
  }
  libera_mapa(ms);
}

// ---------------------------------------------------------- record pools

tmapa** MAPAS = nullptr;
tfronteira** FRONTEIRAS = nullptr;
tplano** PLANOS = nullptr;
int topo_mapa = 0;
int topo_fronteira = 0;
int topo_plano = 0;

namespace {

// The records of each pool, for the checks of push and pop: no pool is
// pushed past its last record, nor popped below its first.
std::size_t registros_por_pilha = 0;

[[maybe_unused]] bool cabe_mais(int topo) {
  return topo >= 0 && static_cast<std::size_t>(topo) < registros_por_pilha;
}

}  // namespace

void aloca_pilhas(tmapa* mo) {
  const std::size_t k = casas(mo);
  // k boards, lists and plans of k cells each: refuse at once what cannot be
  // had, rather than run out of memory half way. A single request of the
  // whole size is what the system refuses when it is beyond its memory.
  const long double por_registro = sizeof(tmapa*) * 3.0L + sizeof(tmapa) + sizeof(tfronteira) +
                                   sizeof(tplano) + sizeof(int*) * std::max(mo->nlinhas, 0) +
                                   (sizeof(int) * 2.0L + sizeof(tpos)) * k;
  const long double total = por_registro * k;
  void* prova = total < static_cast<long double>(SIZE_MAX / 2)
                    ? std::malloc(static_cast<std::size_t>(total))
                    : nullptr;
  if (prova == nullptr && k > 0) {
    throw erro_mapa("as pilhas de um tabuleiro de " + std::to_string(k) + " casas precisam de " +
                    std::to_string(static_cast<unsigned long long>(std::min(total, 1e19L))) +
                    " bytes, mais que a memória disponível");
  }
  std::free(prova);
  MAPAS = new tmapa*[k];
  for (std::size_t i = 0; i < k; ++i) MAPAS[i] = aloca_mapa(mo);
  topo_mapa = 0;
  FRONTEIRAS = new tfronteira*[k];
  for (std::size_t i = 0; i < k; ++i) FRONTEIRAS[i] = aloca_fronteira(mo);
  topo_fronteira = 0;
  PLANOS = new tplano*[k];
  for (std::size_t i = 0; i < k; ++i) PLANOS[i] = aloca_plano(mo);
  topo_plano = 0;
  registros_por_pilha = k;
}

tmapa* empilha_mapa() {
  assert(MAPAS != nullptr && cabe_mais(topo_mapa));
  return MAPAS[topo_mapa++];
}

void desempilha_mapa() {
  assert(topo_mapa > 0);  // a board given back twice
  --topo_mapa;
}

tfronteira* empilha_fronteira() {
  assert(FRONTEIRAS != nullptr && cabe_mais(topo_fronteira));
  return FRONTEIRAS[topo_fronteira++];
}

void desempilha_fronteira() {
  assert(topo_fronteira > 0);  // a list given back twice
  FRONTEIRAS[--topo_fronteira]->tamanho = 0;
}

tplano* empilha_plano() {
  assert(PLANOS != nullptr && cabe_mais(topo_plano));
  return PLANOS[topo_plano++];
}

void desempilha_plano() {
  assert(topo_plano > 0);  // a plan given back twice
  tplano* p = PLANOS[--topo_plano];
  p->solucao = 0;
  p->passos = 0;
}

// ----------------------------------------------------------- work area

namespace {

// The traversals keep their pending cells here instead of on the call stack.
// It holds two integers per cell of the largest board seen: enough for the
// flood fill (a row and column per painted cell), for the per-colour scan's
// path of flooded cells, for the area scan's count of a frontier region (its
// path is in the board's cells) and for the distance search (each cell
// queued at most twice, see distancia). It grows only when a larger board
// comes. Each thread has its own, so that threads may work on boards of
// their own at once.
thread_local std::unique_ptr<int[]> trabalho_memoria;
thread_local std::size_t trabalho_tamanho = 0;

int* trabalho(const tmapa* m) {
  const std::size_t n = 2 * casas(m);
  if (n > trabalho_tamanho) {
    trabalho_memoria.reset();
    trabalho_memoria.reset(new int[n]);
    trabalho_tamanho = n;
  }
  return trabalho_memoria.get();
}

}  // namespace

void tintaro::reserva_trabalho(tmapa* m) {
  trabalho(m);
}
