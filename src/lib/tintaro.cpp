// The C++ face; sections follow tintaro.hpp.
#include "tintaro.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <istream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>

namespace tintaro {

namespace {

// Wraps the library's C-style boards, engine and exact search in C++ values that own their memory
// and report bad input as erro_mapa. A tabuleiro holds its cells in one vector and a second vector
// of row pointers into it, which lets its tmapa be handed to the library; each change of storage
// must therefore set those pointers again. A jogo floods its own copy move by move. The free
// functions check their arguments, hold the library's objects in unique_ptrs and copy the plan out
// before these are released.
struct fecha_arquivo {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using tarquivo = std::unique_ptr<std::FILE, fecha_arquivo>;

// The board that le_mapa reads from e, its rows given back.
tabuleiro le_de(std::FILE* e) {
  tmapa m{};
  le_mapa(&m, e);
  try {
    // The board copies the cells, so the rows read into m are given back whether the copy succeeds
    // or throws.
    tabuleiro t(&m);
    libera_linhas(&m);
    return t;
  } catch (...) {
    libera_linhas(&m);
    throw;
  }
}

std::size_t casas_de(int linhas, int colunas) {
  // Each factor is widened before the product: 50000 x 50000 is 2500000000, more than a 32-bit int
  // holds.
  return static_cast<std::size_t>(linhas) * static_cast<std::size_t>(colunas);
}

}  // namespace

// ---------------------------------------------------------------- board

tabuleiro tabuleiro::le(const std::string& texto) {
  // fmemopen takes no empty buffer: an empty text is the empty file's.
  std::string copia = texto;
  // The stream reads straight from copia, which is declared first so that it outlives the stream.
  tarquivo e(copia.empty() ? std::fopen("/dev/null", "r")
                           : fmemopen(copia.data(), copia.size(), "r"));
  if (e == nullptr)
    throw erro_mapa(std::string("não foi possível ler o texto: ") + std::strerror(errno));
  return le_de(e.get());
}

tabuleiro tabuleiro::le(std::istream& entrada) {
  // The parser reads a FILE*, so the whole stream is gathered in memory and goes through the text
  // overload.
  std::string texto((std::istreambuf_iterator<char>(entrada)), std::istreambuf_iterator<char>());
  if (entrada.bad()) throw erro_mapa("não foi possível ler a entrada");
  return le(texto);
}

tabuleiro tabuleiro::le_arquivo(const std::string& caminho) {
  // stdin goes in without a tarquivo, so it stays open after the read.
  if (caminho == "-") return le_de(stdin);
  tarquivo e(std::fopen(caminho.c_str(), "r"));
  if (e == nullptr) throw erro_mapa(caminho + ": " + std::strerror(errno));
  try {
    // Errors of the parse are thrown again with the path in front, as an open failure already has
    // it.
    return le_de(e.get());
  } catch (const erro_mapa& x) {
    throw erro_mapa(caminho + ": " + x.what());
  }
}

tabuleiro tabuleiro::sorteia(int linhas, int colunas, int cores, int semente) {
  confere_dimensoes(linhas, colunas, cores);
  // glibc's rand is random with its state of 128 bytes; the same state of
  // our own, seeded alike, draws the same numbers without sharing rand's.
  char estado[128];
  random_data gerador;
  // initstate_r requires a zeroed random_data. The generator then keeps a pointer to estado, which
  // must live until the last draw.
  std::memset(&gerador, 0, sizeof gerador);
  initstate_r(semente_efetiva(semente), estado, sizeof estado, &gerador);
  std::vector<int> casas(casas_de(linhas, colunas));
  for (int& v : casas) {
    int32_t x = 0;
    random_r(&gerador, &x);
    v = cor_sorteada(x, cores);
  }
  // Passes false to skip confere_mapa over the cells; dimensions and cell count are still checked.
  return tabuleiro(linhas, colunas, cores, std::move(casas), false);
}

tabuleiro::tabuleiro(int linhas, int colunas, int cores, std::vector<int> casas)
    : tabuleiro(linhas, colunas, cores, std::move(casas), true) {}

tabuleiro::tabuleiro(int linhas, int colunas, int cores, std::vector<int> casas, bool conferir)
    : casas_(std::move(casas)) {
  // The dimensions are checked before they are multiplied, and the count before aponta, which
  // computes row addresses from the dimensions alone and would point past a short vector.
  confere_dimensoes(linhas, colunas, cores);
  if (casas_.size() != casas_de(linhas, colunas)) {
    throw erro_mapa("um tabuleiro de " + std::to_string(linhas) + " x " + std::to_string(colunas) +
                    " tem " + std::to_string(casas_de(linhas, colunas)) + " casas, não " +
                    std::to_string(casas_.size()));
  }
  m_.nlinhas = linhas;
  m_.ncolunas = colunas;
  m_.ncores = cores;
  aponta();
  if (conferir) confere_mapa(&m_);
}

tabuleiro::tabuleiro(const std::vector<std::vector<int>>& linhas, int cores) {
  // A plain cast could wrap a huge size into a small valid one, 2^32 + 1 into 1; the clamp hands
  // the check the largest int instead.
  const int nl = static_cast<int>(std::min<std::size_t>(linhas.size(), 0x7fffffff));
  const int nc =
      linhas.empty() ? 0 : static_cast<int>(std::min<std::size_t>(linhas[0].size(), 0x7fffffff));
  confere_dimensoes(nl, nc, cores);
  // Rows are compared before they are joined: rows of 3, 2 and 4 cells would add up to a 3 x 3
  // board with cells shifted between rows.
  for (std::size_t l = 0; l < linhas.size(); ++l) {
    if (linhas[l].size() != linhas[0].size()) {
      throw erro_mapa("a linha " + std::to_string(l) + " tem " + std::to_string(linhas[l].size()) +
                      " casas, e a linha 0 " + std::to_string(linhas[0].size()));
    }
  }
  casas_.reserve(casas_de(nl, nc));
  for (const auto& linha : linhas) casas_.insert(casas_.end(), linha.begin(), linha.end());
  m_.nlinhas = nl;
  m_.ncolunas = nc;
  m_.ncores = cores;
  aponta();
  confere_mapa(&m_);
}

tabuleiro::tabuleiro(const tmapa* m) {
  confere_mapa(m);
  casas_.reserve(casas_de(m->nlinhas, m->ncolunas));
  // Goes through the row pointers, so the rows of m need not be adjacent in memory.
  for (int l = 0; l < m->nlinhas; ++l) {
    casas_.insert(casas_.end(), m->mapa[l], m->mapa[l] + m->ncolunas);
  }
  m_.nlinhas = m->nlinhas;
  m_.ncolunas = m->ncolunas;
  m_.ncores = m->ncores;
  aponta();
}

// The copied m_ still points at the rows of o; aponta gives this board row pointers into its own
// cells.
tabuleiro::tabuleiro(const tabuleiro& o) : m_(o.m_), casas_(o.casas_) {
  aponta();
}

tabuleiro::tabuleiro(tabuleiro&& o) noexcept {
  toma(o);
}

tabuleiro& tabuleiro::operator=(const tabuleiro& o) {
  // The copy is built in full before it is moved in, so if it throws this board is unchanged.
  if (this != &o) *this = tabuleiro(o);
  return *this;
}

tabuleiro& tabuleiro::operator=(tabuleiro&& o) noexcept {
  if (this != &o) toma(o);
  return *this;
}

int tabuleiro::casa(int l, int c) const {
  if (l < 0 || l >= m_.nlinhas || c < 0 || c >= m_.ncolunas) {
    throw erro_mapa("a casa da linha " + std::to_string(l) + ", coluna " + std::to_string(c) +
                    " está fora do tabuleiro de " + std::to_string(m_.nlinhas) + " x " +
                    std::to_string(m_.ncolunas));
  }
  return m_.mapa[l][c];
}

std::string tabuleiro::texto() const {
  char* texto = nullptr;
  std::size_t tamanho = 0;
  std::FILE* saida = open_memstream(&texto, &tamanho);
  if (saida == nullptr) throw std::bad_alloc();
  escreve_mapa(&m_, saida);
  // The buffer and its size are final only after fclose, so the pointer gets its owner after it,
  // and before the throw, so that it is freed on failure too.
  const bool falhou = std::fclose(saida) != 0;
  std::unique_ptr<char, decltype(&std::free)> dono(texto, &std::free);
  if (falhou) throw std::bad_alloc();
  return std::string(texto, tamanho);
}

void tabuleiro::toma(tabuleiro& o) noexcept {
  m_ = o.m_;
  // Moving a vector hands over its buffer, so the row pointers moved next still point at the right
  // cells, and only m_.mapa needs setting.
  casas_ = std::move(o.casas_);
  linhas_ = std::move(o.linhas_);
  m_.mapa = linhas_.data();
  // The source stays a board: 1 x 1, one colour. A vector of one int only
  // fails to allocate where nothing else could run.
  o.m_ = tmapa{1, 1, 1, 0, 0, nullptr};
  o.casas_.assign(1, 1);
  o.aponta();
}

void tabuleiro::aponta() {
  linhas_.resize(static_cast<std::size_t>(m_.nlinhas));
  for (int l = 0; l < m_.nlinhas; ++l) {
    // Row l starts at cell l x ncolunas: with 3 columns, row 2 starts at cell 6. m_ must have its
    // dimensions and casas_ its final storage before this runs.
    linhas_[static_cast<std::size_t>(l)] = casas_.data() + casas_de(l, m_.ncolunas);
  }
  m_.mapa = linhas_.data();
}

// ----------------------------------------------------------------- game

jogo::jogo(const tabuleiro& t) : t_(t) {
  // The flood works on t_, the game's own copy, so the caller's board may change or go away.
  comeca_inundacao(&x_, t_.mapa());
}

long long jogo::joga(int cor) {
  if (cor < 1 || cor > t_.cores()) {
    throw erro_mapa("a cor " + std::to_string(cor) + " está fora de 1 a " +
                    std::to_string(t_.cores()));
  }
  // Counted after the check, so a refused colour uses no move, and before the flood, so the first
  // move is number 1.
  ++passos_;
  return inunda_com(&x_, t_.mapa(), cor, passos_);
}

std::vector<int> jogo::cores_validas() const {
  return cores_da_borda(&x_);
}

tabuleiro jogo::atual() const {
  std::vector<int> casas = t_.casas();
  for (std::size_t k = 0; k < casas.size(); ++k) {
    // A passo of 0 or more marks a cell of the flooded region, which shows the region's current
    // colour; the others keep the colour they have in t_.
    if (x_.passo[k] >= 0) casas[k] = x_.cor;
  }
  return tabuleiro(t_.linhas(), t_.colunas(), t_.cores(), std::move(casas));
}

// ----------------------------------------------------------- operations

namespace {

// These deleters let unique_ptr give each library object back through its own function, also when
// an exception passes.
struct solta_motor {
  void operator()(tmotor* e) const { libera_motor(e); }
};
struct solta_otimo {
  void operator()(totimo* o) const { libera_otimo(o); }
};
struct solta_plano {
  void operator()(tplano* p) const { libera_plano(p); }
};
struct solta_mapa {
  void operator()(tmapa* m) const { libera_mapa(m); }
};

// A copy of t that the library may flood.
std::unique_ptr<tmapa, solta_mapa> copia_de(const tabuleiro& t) {
  tmapa* origem = const_cast<tmapa*>(t.mapa());  // read only: aloca_ and copia_ do not write it
  std::unique_ptr<tmapa, solta_mapa> m(aloca_mapa(origem));
  copia_mapa(origem, m.get());
  return m;
}

// "h1, h2, h4 nem h6": the short names of the rule table, for the message
// that refuses a name outside it.
std::string nomes_das_regras() {
  const std::string_view prefixo = "tintaro_";
  std::string nomes;
  for (std::size_t i = 0; i < std::size(regras); ++i) {
    // The separator goes before each name but the first, and is " nem " only before the last.
    if (i > 0) nomes += i + 1 == std::size(regras) ? " nem " : ", ";
    std::string_view nome = regras[i]->nome;
    if (nome.starts_with(prefixo)) nome.remove_prefix(prefixo.size());
    nomes += nome;
  }
  return nomes;
}

}  // namespace

std::vector<int> resolve(const tabuleiro& t, const std::string& regra) {
  for (const tregra* r : regras) {
    // Accepts the name with or without its prefix: "h4" and "tintaro_h4" find the same record.
    if (regra == r->nome || "tintaro_" + regra == r->nome) return resolve(t, *r);
  }
  throw erro_mapa("a regra \"" + regra + "\" não é " + nomes_das_regras());
}

std::vector<int> resolve(const tabuleiro& t, const tregra& regra) {
  // The engine gets a copy, as t is const and must keep its cells.
  auto m = copia_de(t);
  std::unique_ptr<tplano, solta_plano> p(aloca_plano(m.get()));
  std::unique_ptr<tmotor, solta_motor> e(aloca_motor());
  resolve_motor(e.get(), m.get(), &regra, p.get());
  return std::vector<int>(p->cor, p->cor + p->passos);
}

tresultado_otimo otimo(const tabuleiro& t, const topcoes_otimo& opcoes) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused; the
  // test of fator does the same.
  if (!(opcoes.segundos >= 0)) throw erro_mapa("o tempo deve ser 0 ou mais segundos");
  if (opcoes.bytes < -1) throw erro_mapa("a memória deve ser 0 ou mais bytes");
  if (opcoes.fios < 1 || opcoes.fios > 1024) {
    throw erro_mapa("as linhas de execução são " + std::to_string(opcoes.fios) +
                    "; devem ser de 1 a 1024");
  }
  if (opcoes.estados < -1 || opcoes.estados > 1000000000000000LL) {
    throw erro_mapa("os estados devem ser de 0 a 10^15, ou -1 sem limite");
  }
  if (!(opcoes.fator >= 1 && opcoes.fator <= 1e6)) throw erro_mapa("o fator deve ser de 1 a 10^6");
  // Only -1 asks for the default, a quarter of what memoria_fisica gives; 0 is passed on as 0.
  const long long bytes = opcoes.bytes == -1 ? memoria_fisica() / 4 : opcoes.bytes;
  torcamento b{opcoes.segundos, bytes, opcoes.fios};
  b.estados = opcoes.estados;
  b.fator = opcoes.fator;
  tmapa* m = const_cast<tmapa*>(t.mapa());  // resolve_otimo only reads it
  std::unique_ptr<tplano, solta_plano> p(aloca_plano(m));
  std::unique_ptr<totimo, solta_otimo> o(aloca_otimo());
  tresumo r{};
  resolve_otimo(o.get(), m, &b, p.get(), &r);
  // The second field is true only when the outcome is tdesfecho::otimo; the plan and the limit are
  // returned in either case.
  return {std::vector<int>(p->cor, p->cor + p->passos), r.desfecho == tdesfecho::otimo, r.limite};
}

int confere(const tabuleiro& t, const std::vector<int>& plano) {
  const std::vector<int> e = entradas(t, plano);
  // Cells that no move reached hold nunca. The plan passes when there are none, however long it
  // is: this checks that it floods, not that it is shortest.
  const auto fora_da_regiao = std::count(e.begin(), e.end(), tentradas::nunca);
  if (fora_da_regiao > 0) {
    throw erro_mapa("depois do último passo restam " + std::to_string(fora_da_regiao) +
                    (fora_da_regiao == 1 ? " casa" : " casas") + " fora da região inundada");
  }
  return static_cast<int>(plano.size());
}

std::vector<int> entradas(const tabuleiro& t, const std::vector<int>& plano) {
  // The library takes the length as an int, so a longer plan is refused before the cast could
  // change it.
  if (plano.size() > 0x7fffffff) throw erro_mapa("o plano passa de 2^31 - 1 passos");
  tentradas e;
  calcula_entradas(t.mapa(), plano.data(), static_cast<int>(plano.size()), &e);
  // passo is a member of a local, which a plain return would copy; the move hands over its buffer.
  return std::move(e.passo);
}

}  // namespace tintaro
