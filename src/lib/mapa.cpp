// The board library but its frontier lists and scans (fronteira.cpp).
// Sections follow the order of mapa.h, each opening with the private helpers
// of its operations; what both sources share for their traversals (the cell
// count, the work area, the flood's loop) is in travessia.h, the work area
// defined in the last section here.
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
#include "sistema.h"
#include "travessia.h"
#include "valores.h"

// The board's own operations are global; what the library adds around them
// is in namespace tintaro, defined here by qualified names.
using namespace tintaro;
using namespace tintaro::travessia;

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

unsigned tintaro::semente_efetiva(int semente) {
  return semente >= 0 ? static_cast<unsigned>(semente) : static_cast<unsigned>(std::time(nullptr));
}

void tintaro::sorteia_mapa(tmapa* m) {
  for (int l = 0; l < m->nlinhas; ++l) {
    for (int c = 0; c < m->ncolunas; ++c) m->mapa[l][c] = cor_sorteada(std::rand(), m->ncores);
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

void tintaro::calcula_entradas(const tmapa* m, const int* cores, int passos, tentradas* e) {
  confere_mapa(m);
  if (passos < 0) throw erro_mapa("o plano tem " + std::to_string(passos) + " passos");
  for (int k = 0; k < passos; ++k) {
    if (cores[k] < 1 || cores[k] > m->ncores) {
      throw erro_mapa("o passo " + std::to_string(k + 1) + " tem a cor " +
                      std::to_string(cores[k]) + ", fora de 1 a " + std::to_string(m->ncores));
    }
  }
  e->inundadas.assign(static_cast<std::size_t>(passos) + 1, 0);
  tinundacao x;
  comeca_inundacao(&x, m);
  e->inundadas[0] = x.inundadas;
  for (int k = 1; k <= passos; ++k) {
    inunda_com(&x, m, cores[k - 1], k);
    e->inundadas[k] = x.inundadas;
  }
  e->passo = std::move(x.passo);
  std::replace(e->passo.begin(), e->passo.end(), tinundacao::espera, tentradas::nunca);
}

namespace {

// The list of colour cor, or -1 when no cell holds it.
int lista(const tinundacao* x, int cor) {
  if (x->presentes.empty()) return cor;
  auto it = std::lower_bound(x->presentes.begin(), x->presentes.end(), cor);
  return it != x->presentes.end() && *it == cor ? static_cast<int>(it - x->presentes.begin()) : -1;
}

// Cell i joins the region at move k; its neighbours are seen by espalha.
void junta(tinundacao* x, int i, int k) {
  x->passo[static_cast<std::size_t>(i)] = k;
  x->pilha.push_back(i);
  ++x->inundadas;
}

// Floods on from the cells joined at move k through cells of the region's
// colour; the other cells they touch, not yet seen, wait in their colours'
// lists.
void espalha(tinundacao* x, const tmapa* m, int k) {
  const int nl = m->nlinhas, nc = m->ncolunas;
  int* passo = x->passo.data();
  while (!x->pilha.empty()) {
    const int i = x->pilha.back();
    x->pilha.pop_back();
    const int l = i / nc, c = i % nc;
    const int vizinho[4] = {l + 1 < nl ? i + nc : -1, c + 1 < nc ? i + 1 : -1, l > 0 ? i - nc : -1,
                            c > 0 ? i - 1 : -1};
    for (int j : vizinho) {
      if (j < 0 || passo[j] != tentradas::nunca) continue;
      const int v = m->mapa[j / nc][j % nc];
      if (v == x->cor) {
        junta(x, j, k);
      } else {
        passo[j] = tinundacao::espera;
        const int q = lista(x, v);
        x->proximo[static_cast<std::size_t>(j)] = x->cabeca[static_cast<std::size_t>(q)];
        x->cabeca[static_cast<std::size_t>(q)] = j;
      }
    }
  }
}

}  // namespace

void tintaro::comeca_inundacao(tinundacao* x, const tmapa* m) {
  const std::size_t n = casas(m);
  x->passo.assign(n, tentradas::nunca);
  x->proximo.assign(n, -1);
  x->presentes.clear();
  if (static_cast<std::size_t>(m->ncores) > n) x->presentes = valores_presentes(m);
  x->cabeca.assign(
      x->presentes.empty() ? static_cast<std::size_t>(m->ncores) + 1 : x->presentes.size(), -1);
  // Each cell is stacked once, when it joins: the stack never grows.
  x->pilha.clear();
  x->pilha.reserve(n);
  x->inundadas = 0;
  x->cor = m->mapa[0][0];
  junta(x, 0, 0);
  espalha(x, m, 0);
}

long long tintaro::inunda_com(tinundacao* x, const tmapa* m, int cor, int k) {
  assert(cor >= 1 && cor <= m->ncores);
  if (cor == x->cor) return 0;
  const long long antes = x->inundadas;
  x->cor = cor;
  const int q = lista(x, cor);
  if (q < 0) return 0;
  int& cabeca = x->cabeca[static_cast<std::size_t>(q)];
  for (int j = cabeca; j >= 0; j = x->proximo[static_cast<std::size_t>(j)]) junta(x, j, k);
  cabeca = -1;
  espalha(x, m, k);
  return x->inundadas - antes;
}

std::vector<int> tintaro::cores_da_borda(const tinundacao* x) {
  std::vector<int> cores;
  const int listas = static_cast<int>(x->cabeca.size());
  for (int q = x->presentes.empty() ? 1 : 0; q < listas; ++q) {
    if (x->cabeca[static_cast<std::size_t>(q)] >= 0) {
      cores.push_back(x->presentes.empty() ? q : x->presentes[static_cast<std::size_t>(q)]);
    }
  }
  return cores;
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

// The traversals keep their pending cells here instead of on the call stack.
// It holds two integers per cell of the largest board seen: enough for the
// flood fill (a row and column per painted cell), for the per-colour scan's
// path of flooded cells, for the area scan's count of a frontier region (its
// path is in the board's cells) and for the distance search (each cell
// queued at most twice, see distancia). It grows only when a larger board
// comes. Each thread has its own, so that threads may work on boards of
// their own at once.

namespace {
thread_local std::unique_ptr<int[]> trabalho_memoria;
thread_local std::size_t trabalho_tamanho = 0;
}  // namespace

int* travessia::trabalho(const tmapa* m) {
  const std::size_t n = 2 * casas(m);
  if (n > trabalho_tamanho) {
    trabalho_memoria.reset();
    trabalho_memoria.reset(new int[n]);
    trabalho_tamanho = n;
  }
  return trabalho_memoria.get();
}

void tintaro::reserva_trabalho(tmapa* m) {
  trabalho(m);
}
