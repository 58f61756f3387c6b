// tintaro_compara: draws boards from consecutive seeds, as tintaro_gera
// draws them, or reads them from a file, solves each with the four rules
// through the engine, and prints per rule the mean, least and greatest move
// count, the boards on which it used the fewest moves, and its solving time,
// beside the mean of a lower bound on the optimum. --csv prints one line per
// board and rule; --svg F also writes a box plot of the moves per rule, of
// the bound and, with --otimo, of the optimum; --otimo adds the exact
// solver's plan of each board. --programa NOME=COMANDO adds an outside
// solver (see bancada.h), run once per board, beside the rules. --parte K/N
// solves only the boards whose index modulo N is K and writes their rows
// after a header that records the run; --junta joins such parts into the
// table that the whole run prints. Boards are solved on -j threads, in
// batches drawn or read in order, and every total is summed in board order,
// so only the times depend on the threads or the parts.

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iterator>
#include <limits>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "bancada.h"
#include "caracteres.h"
#include "desenho.h"
#include "fios.h"
#include "motor.h"
#include "otimo.h"
#include "programa.h"
#include "resolvedor.h"
#include "sistema.h"
#include "versao.h"

using namespace tintaro;

namespace {

using relogio = std::chrono::steady_clock;

// The rules compared, all of the solver driver's.
constexpr int nregras = static_cast<int>(std::size(regras));

struct ttotais {
  long long passos = 0;
  int menor = INT_MAX, maior = 0, melhores = 0;
  long long micros = 0;
  // Outside solvers: the boards they failed, and the bound and optimum of
  // those they solved, which their row is measured against.
  int falhas = 0;
  long long limites = 0, otimos = 0;
};

// The progress of a comparison: the boards solved, counted as each is
// solved, and shown by a thread of its own, so that slow boards show the
// time going by. Nothing runs away from a terminal.
class tandamento {
 public:
  explicit tandamento(int total)
      : total_(total), pulso_(&progresso, [this] {
          return std::to_string(feitos_.load()) + " de " + conta(total_, "tabuleiro", "tabuleiros");
        }) {}
  // One more board solved.
  void resolvido() { ++feitos_; }
  // Stops showing the line, and clears it.
  void para() { pulso_.para(); }
  tprogresso progresso{"tintaro_compara"};

 private:
  int total_;
  std::atomic<int> feitos_{0};
  tpulso pulso_;  // last: it reads the others
};

// What one board gives: each rule's moves and time, the bound, with --otimo
// the exact solver's plan, and each outside solver's run.
struct tresultado {
  int passos[nregras];
  long long micros[nregras];
  int limite;
  int otimo;
  bool provado;
  long long micros_otimo;
  std::vector<int> plano;  // with --otimo, the exact solver's
  std::vector<texecucao> programas;
};

// A board to solve and its number in the output: its seed, or its place in
// the file.
struct ttabuleiro {
  int numero;
  tmapa* m;
};

// What a run compares and on which boards: what its command line says,
// checked, and what its parts record of it.
struct tcomparacao {
  bool otimo = false;
  // The time per board of the exact solver and the outside solvers.
  static constexpr double segundos_padrao = 60;
  torcamento orcamento{segundos_padrao, 0};
  bool sem_prazo = false;  // --estados alone: the exact solver has no time limit
  std::vector<tprograma> programas;
  const char* arquivo = nullptr;  // the boards' file, or drawn boards
  tmapa modelo{};                 // drawn boards: their dimensions
  int ntab = 0;
  std::int64_t semente = 0;  // drawn boards: the first seed
  // The arguments that decide the rows, one per line of a part's header.
  std::vector<std::string> registro;
};

// One thread's solvers, kept from batch to batch.
struct ttrabalhador {
  tmotor* motor = aloca_motor();
  totimo* otimo = nullptr;
  ~ttrabalhador() {
    libera_motor(motor);
    if (otimo != nullptr) libera_otimo(otimo);
  }
};

long long micros_desde(relogio::time_point t0) {
  return std::chrono::duration_cast<std::chrono::microseconds>(relogio::now() - t0).count();
}

// Solves board m into x, the exact solver on `fios` threads drawing its
// memory on `reserva` when given; false when it has to be solved again for
// want of the memory the other boards hold (tdesfecho::adiado).
bool resolve_tabuleiro(ttrabalhador* t, tmapa* m, const tcomparacao& ex, tresultado* x, int fios,
                       treserva* reserva) {
  tmapa* w = aloca_mapa(m);
  tmapa* d = aloca_mapa(m);
  tplano* plano = aloca_plano(m);
  std::vector<int> maior(static_cast<std::size_t>(m->ncores) + 1);
  x->limite = limite_inferior(m, d, maior.data());
  for (int r = 0; r < nregras; ++r) {
    copia_mapa(m, w);
    const auto t0 = relogio::now();
    resolve_motor(t->motor, w, regras[r], plano);
    x->micros[r] = micros_desde(t0);
    x->passos[r] = plano->passos;
  }
  bool feito = true;
  if (ex.otimo) {
    if (t->otimo == nullptr) t->otimo = aloca_otimo();
    tresumo resumo{};
    torcamento b = ex.orcamento;
    if (ex.sem_prazo) b.segundos = std::numeric_limits<double>::infinity();
    b.fios = fios;
    b.reserva = reserva;
    const auto t0 = relogio::now();
    resolve_otimo(t->otimo, m, &b, plano, &resumo);
    x->micros_otimo = micros_desde(t0);
    x->otimo = plano->passos;
    x->plano.assign(plano->cor, plano->cor + plano->passos);
    x->provado = resumo.desfecho == tdesfecho::otimo;
    feito = resumo.desfecho != tdesfecho::adiado;
#ifdef __GLIBC__
    // What a big search gave back goes back to the system, not only to this
    // thread's heap, where it would stay beside the other threads' searches
    // (1000 boards of 24 x 24 on 15 threads: 19 GB resident against a
    // reserve of 5.8 GB, without it).
    if (reserva != nullptr && resumo.memoria > (64LL << 20)) malloc_trim(0);
#endif
  }
  x->programas.resize(ex.programas.size());
  for (std::size_t p = 0; feito && p < ex.programas.size(); ++p) {
    roda_programa(&ex.programas[p], m, ex.orcamento.segundos, &x->programas[p]);
  }
  libera_plano(plano);
  libera_mapa(d);
  libera_mapa(w);
  return feito;
}

// Solves the boards of tab not marked in pular into res, on one thread per
// worker, the calling thread the first, the boards taken in turn, each on
// one thread: a thread that cannot be started leaves its boards to the
// others; the first failure stops every worker, and is rethrown here. The
// exact solver's searches draw their memory on one reserve of the run's
// budget, so that a board takes what its search holds, and a board for
// which the others leave too little is solved again once the rest are, one
// such board at a time, on every thread and with the whole budget (as it
// would be alone, so the outcome is the same). feito(i) is called as board
// i is solved, by one thread at a time.
template <class F>
void resolve_lote(std::vector<ttrabalhador>& trabalhadores, const std::vector<ttabuleiro>& tab,
                  const tcomparacao& ex, std::vector<tresultado>& res,
                  const std::vector<char>& pular, tandamento* andamento, F feito) {
  std::atomic<std::size_t> proximo{0};
  std::mutex trava;  // guards adiados and feito
  std::vector<std::size_t> adiados;
  treserva reserva;
  reserva.livre = ex.orcamento.bytes;
  tintaro::reparte(static_cast<int>(trabalhadores.size()), [&](int w) {
    try {
      for (std::size_t i; (i = proximo++) < tab.size();) {
        if (pular[i]) continue;
        const bool pronto = resolve_tabuleiro(&trabalhadores[static_cast<std::size_t>(w)], tab[i].m,
                                              ex, &res[i], 1, &reserva);
        std::lock_guard<std::mutex> l(trava);
        if (!pronto) {
          adiados.push_back(i);
          continue;
        }
        feito(i);
        andamento->resolvido();
      }
    } catch (...) {
      proximo = tab.size();
      throw;
    }
  });
  std::sort(adiados.begin(), adiados.end());
  for (const std::size_t i : adiados) {
    resolve_tabuleiro(&trabalhadores[0], tab[i].m, ex, &res[i],
                      static_cast<int>(trabalhadores.size()), nullptr);
    feito(i);
    andamento->resolvido();
  }
}

// The boards of a file, one after another in the board format, until only
// white space is left.
std::vector<ttabuleiro> le_tabuleiros(const char* nome) {
  const std::unique_ptr<tarquivo> entrada = abre_entrada(nome);
  std::FILE* f = entrada->get();
  std::vector<ttabuleiro> tab;
  for (;;) {
    int ch;
    do ch = std::getc(f);
    while (espaco(ch));
    if (ch == EOF && std::ferror(f)) {
      throw erro_mapa(entrada->nome() +
                      ": não foi possível ler a entrada: " + texto_do_erro(errno));
    }
    if (ch == EOF) break;
    std::ungetc(ch, f);
    tmapa m{};
    try {
      le_mapa(&m, f);
    } catch (const erro_mapa& e) {
      throw erro_mapa(entrada->nome() + ": tabuleiro " + std::to_string(tab.size() + 1) + ": " +
                      e.what());
    }
    tab.push_back({static_cast<int>(tab.size()) + 1, new tmapa(m)});
  }
  if (tab.empty()) throw erro_mapa(entrada->nome() + ": nenhum tabuleiro");
  return tab;
}

// What tells a file's boards from others': their count and a hash of their
// dimensions and cells.
std::string assinatura(const std::vector<ttabuleiro>& tab) {
  unsigned long long h = fnv_inicio;
  for (const ttabuleiro& t : tab) {
    const int cabeca[3] = {t.m->nlinhas, t.m->ncolunas, t.m->ncores};
    h = fnv1a(h, cabeca, sizeof cabeca);
    for (int l = 0; l < t.m->nlinhas; ++l) {
      h = fnv1a(h, t.m->mapa[l], sizeof(int) * static_cast<std::size_t>(t.m->ncolunas));
    }
  }
  char hexa[17];
  std::snprintf(hexa, sizeof hexa, "%016llx", h);
  return std::to_string(tab.size()) + " " + hexa;
}

// ------------------------------------------------------- command line

const tcomando comando{
    "tintaro_compara",
    "[--csv] [--svg <arquivo>] [--otimo] [-t <segundos>] [--estados <numero>] "
    "[-j <linhas_de_execucao>] "
    "[--programa <nome>=<comando> [--programa-arg <argumento>]...]... [--parte <k>/<n>] "
    "[--retoma <arquivo.csv>] [--planos <arquivo.csv>] "
    "(<numero_de_linhas> <numero_de_colunas> <numero_de_cores> <numero_de_tabuleiros> "
    "[<semente_aleatoria>] | --tabuleiros <arquivo> | --junta <arquivo.csv>...)",
    "--csv --svg: --otimo -t: --estados: -j: --tabuleiros: --programa:* --programa-arg:* "
    "--parte: --retoma: --planos: --junta",
    {"<numero_de_linhas>", "<numero_de_colunas>", "<numero_de_cores>", "<numero_de_tabuleiros>",
     "<semente_aleatoria>"},
    0,
    true};

// The command line, read.
struct tpedido {
  bool csv = false, otimo = false, junta = false;
  const char* svg = nullptr;       // the chart's file
  const char* arquivo = nullptr;   // the boards' file
  const char* segundos = nullptr;  // the exact solver's and each program's time per board
  const char* fios = nullptr;      // -j: threads
  const char* parte = nullptr;
  const char* estados = nullptr;  // the exact solver's states per board
  const char* retoma = nullptr;   // the file of the rows solved, to go on from
  const char* planos = nullptr;   // the file of the exact solver's plans
  // --programa and --programa-arg, in order.
  std::vector<std::pair<bool, const char*>> programas;
  std::vector<const char*> operandos;
};

// What argv[1 .. argc) asks for; throws recusa_uso for operands that do not
// fit the options.
tpedido le_comando(const tlinha& a) {
  tpedido l;
  l.csv = a.tem("--csv");
  l.otimo = a.tem("--otimo");
  l.junta = a.tem("--junta");
  l.svg = a.valor("--svg");
  l.arquivo = a.valor("--tabuleiros");
  l.segundos = a.valor("-t");
  l.fios = a.valor("-j");
  l.parte = a.valor("--parte");
  l.estados = a.valor("--estados");
  l.retoma = a.valor("--retoma");
  l.planos = a.valor("--planos");
  for (const auto& [nome, valor] : a.opcoes) {
    if (nome == "--programa" || nome == "--programa-arg") {
      l.programas.emplace_back(nome == "--programa", valor);
    }
  }
  l.operandos = a.operandos;
  const std::size_t nargs = l.operandos.size();
  if (l.junta) {
    if (l.arquivo != nullptr || l.parte != nullptr || l.retoma != nullptr || l.planos != nullptr) {
      throw recusa_uso(comando,
                       std::string("--junta não vai com ") + (l.arquivo != nullptr  ? "--tabuleiros"
                                                              : l.parte != nullptr  ? "--parte"
                                                              : l.retoma != nullptr ? "--retoma"
                                                                                    : "--planos"));
    }
    if (nargs == 0) throw recusa_uso(comando, "falta o argumento <arquivo.csv>");
    return l;
  }
  if (l.arquivo != nullptr && nargs > 0) {
    throw recusa_uso(comando, std::string("argumento a mais \"") + l.operandos[0] +
                                  "\": com --tabuleiros, os tabuleiros vêm do arquivo");
  }
  if (l.arquivo == nullptr && nargs < 4) {
    throw recusa_uso(comando, std::string("falta o argumento ") + comando.operandos[nargs]);
  }
  if (nargs > comando.operandos.size()) {
    throw recusa_uso(comando, std::string("argumento a mais \"") + l.operandos[5] + "\"");
  }
  return l;
}

// The outside solvers of a's --programa and --programa-arg, into ex and its
// record; a name may not repeat nor be a rule's.
void le_programas(const tpedido& a, tcomparacao* ex) {
  for (const auto& [programa, texto] : a.programas) {
    if (programa) {
      ex->programas.push_back(le_programa(texto));
      for (const tprograma& outro : ex->programas) {
        if (&outro != &ex->programas.back() && outro.nome == ex->programas.back().nome) {
          throw erro_comando("o nome de programa " + outro.nome + " aparece duas vezes");
        }
      }
      ex->registro.emplace_back("--programa");
      ex->registro.push_back(ex->programas.back().nome + "=" + ex->programas.back().palavras[0]);
      for (std::size_t w = 1; w < ex->programas.back().palavras.size(); ++w) {
        ex->registro.emplace_back("--programa-arg");
        ex->registro.push_back(ex->programas.back().palavras[w]);
      }
    } else {
      if (ex->programas.empty()) {
        throw erro_comando(std::string("--programa-arg \"") + texto + "\" vem antes de --programa");
      }
      ex->programas.back().palavras.emplace_back(texto);
      ex->registro.emplace_back("--programa-arg");
      ex->registro.emplace_back(texto);
    }
  }
  for (const tprograma& p : ex->programas) {
    for (int r = 0; r < nregras; ++r) {
      if (p.nome == regras[r]->nome || p.nome == "tintaro_otimo") {
        throw erro_comando("o nome de programa " + p.nome + " é o de uma regra");
      }
    }
  }
}

// The shortest decimal text that reads back as x.
std::string texto_exato(double x) {
  char s[40];
  for (int digitos = 1; digitos <= 17; ++digitos) {
    std::snprintf(s, sizeof s, "%.*g", digitos, x);
    if (std::strtod(s, nullptr) == x) break;
  }
  return s;
}

// The run that a command line asks for, checked; the boards' file is read
// later, by the run.
tcomparacao comparacao(const tpedido& a) {
  constexpr auto estrita = tleitura_argumento::estrita;
  tcomparacao ex;
  ex.otimo = a.otimo;
  if (a.otimo) ex.registro.emplace_back("--otimo");
  if (a.segundos != nullptr) {
    ex.orcamento.segundos = le_segundos(a.segundos, "o tempo por tabuleiro");
    // Recorded only where it decides rows, and as its value, so that runs
    // whose arguments mean the same join: "-t 60.0" is "-t 60", the default
    // (but beside --estados, which alone sets no time).
    if ((a.otimo || !a.programas.empty()) &&
        (ex.orcamento.segundos != tcomparacao::segundos_padrao || a.estados != nullptr)) {
      ex.registro.emplace_back("-t");
      ex.registro.push_back(texto_exato(ex.orcamento.segundos));
    }
  }
  if (a.estados != nullptr) {
    if (!a.otimo) throw erro_comando("--estados é do resolvedor exato: vai com --otimo");
    // 10^15 states: far beyond any memory, still well within a long long.
    ex.orcamento.estados =
        le_inteiro_entre(a.estados, "o número de estados", 0, 1000000000000000LL, "estados");
    ex.sem_prazo = a.segundos == nullptr;
    ex.registro.emplace_back("--estados");
    ex.registro.push_back(std::to_string(ex.orcamento.estados));
  }
  le_programas(a, &ex);
  if (a.arquivo != nullptr) {
    ex.arquivo = a.arquivo;
    ex.registro.emplace_back("--tabuleiros");
    ex.registro.emplace_back(a.arquivo);
    return ex;
  }
  const std::vector<const char*>& args = a.operandos;
  const int nargs = static_cast<int>(args.size());
  ex.modelo = le_dimensoes(args[0], args[1], args[2], estrita);
  ex.ntab = le_argumento(args[3], "o número de tabuleiros", estrita);
  const int semente_dada = nargs == 5 ? le_argumento(args[4], "a semente", estrita) : -1;
  confere_dimensoes(ex.modelo.nlinhas, ex.modelo.ncolunas, ex.modelo.ncores);
  if (ex.ntab < 1) {
    throw erro_comando("o número de tabuleiros é " + std::to_string(ex.ntab) +
                       "; deve ser pelo menos 1");
  }
  // The first seed by the play program's rule; no seed starts from the time.
  ex.semente = semente_efetiva(semente_dada);
  if (ex.semente + ex.ntab - 1 > INT_MAX) {
    throw erro_comando("as sementes " + std::to_string(ex.semente) + " a " +
                       std::to_string(ex.semente + ex.ntab - 1) + " passam de " +
                       std::to_string(INT_MAX));
  }
  // Their values, not their spelling ("014" is 14).
  for (int v : {ex.modelo.nlinhas, ex.modelo.ncolunas, ex.modelo.ncores, ex.ntab}) {
    ex.registro.push_back(std::to_string(v));
  }
  ex.registro.push_back(std::to_string(ex.semente));
  return ex;
}

// ------------------------------------------------------------- table

// Why an outside solver failed boards: each reason as the run gives it
// (the same text is the same kind), with its count and the first board that
// gave it, in the order first seen; beyond motivos_maximos kinds the rest
// are counted together, so that the memory does not grow with the boards.
struct tmotivos {
  static constexpr std::size_t motivos_maximos = 10;
  struct tmotivo {
    std::string texto;
    int vezes;
    long long primeiro;  // the board's number (its seed, or its place)
  };
  std::vector<tmotivo> tipos;
  int outros = 0;

  void soma(const std::string& texto, long long numero) {
    for (tmotivo& m : tipos) {
      if (m.texto == texto) {
        ++m.vezes;
        return;
      }
    }
    if (tipos.size() < motivos_maximos) {
      tipos.push_back({texto, 1, numero});
    } else {
      ++outros;
    }
  }
};

// The rows and the chart: the totals of every rule, solver and the
// optimum, summed in board order.
class ttabela {
 public:
  ttabela(const tcomparacao& ex, bool com_grafico)
      : ex_(ex),
        progs_(ex.programas.size()),
        motivos_(ex.programas.size()),
        com_grafico_(com_grafico) {
    if (!com_grafico) return;
    series_.push_back({"limite inferior", {}, {}});
    for (int r = 0; r < nregras; ++r) series_.push_back({regras[r]->nome, {}, {}});
    for (const tprograma& p : ex.programas) series_.push_back({p.nome, {}, {}});
    if (ex.otimo) series_.push_back({"tintaro_otimo", {}, {}});
    for (tserie& serie : series_) serie.valores.reserve(static_cast<std::size_t>(ex.ntab));
  }

  // Adds board `numero`'s results.
  void soma(const tresultado& x, long long numero) {
    soma_limites_ += x.limite;
    for (int r = 0; r < nregras; ++r) soma_passos(&tot_[r], x.passos[r], x.micros[r]);
    int menos = *std::min_element(x.passos, x.passos + nregras);
    for (std::size_t p = 0; p < progs_.size(); ++p) {
      const texecucao& e = x.programas[p];
      if (e.falha.empty()) {
        soma_passos(&progs_[p], e.passos, e.micros);
        progs_[p].limites += x.limite;
        progs_[p].otimos += x.otimo;
        menos = std::min(menos, e.passos);
      } else {
        progs_[p].micros += e.micros;
        ++progs_[p].falhas;
        motivos_[p].soma(e.falha, numero);
      }
    }
    if (ex_.otimo) {
      soma_otimos_ += x.otimo;
      nao_provados_ += !x.provado;
      soma_passos(&tot_otimo_, x.otimo, x.micros_otimo);
    }
    if (com_grafico_) {
      std::size_t s = 0;
      series_[s++].valores.push_back(x.limite);
      for (int r = 0; r < nregras; ++r) series_[s++].valores.push_back(x.passos[r]);
      for (const texecucao& e : x.programas) {
        if (e.falha.empty()) series_[s].valores.push_back(e.passos);
        ++s;
      }
      if (ex_.otimo) series_[s].valores.push_back(x.otimo);
    }
    for (int r = 0; r < nregras; ++r) tot_[r].melhores += x.passos[r] == menos;
    for (std::size_t p = 0; p < progs_.size(); ++p) {
      progs_[p].melhores += x.programas[p].falha.empty() && x.programas[p].passos == menos;
    }
    tot_otimo_.melhores += x.otimo <= menos;
  }

  std::string descricao() const {
    const std::string n = conta(ex_.ntab, "tabuleiro", "tabuleiros");
    if (ex_.arquivo != nullptr) {
      return n + (std::strcmp(ex_.arquivo, "-") == 0 ? " da entrada padrão"
                                                     : std::string(" de ") + ex_.arquivo);
    }
    return n + " de " + std::to_string(ex_.modelo.nlinhas) + " x " +
           std::to_string(ex_.modelo.ncolunas) + " com " + conta(ex_.modelo.ncores, "cor", "cores");
  }

  // The box plot, on f.
  void escreve_grafico(std::FILE* f) {
    std::size_t s = 1 + nregras;
    for (const ttotais& t : progs_) {
      if (t.falhas > 0) series_[s].nota = conta(t.falhas, "falha", "falhas");
      ++s;
    }
    // Boards not proven count with the best plan found, as in the table.
    if (ex_.otimo && nao_provados_ > 0) {
      series_[s].nota = conta(nao_provados_, "não provado", "não provados");
    }
    escreve_caixas_svg(f, descricao() + ": passos", series_);
  }

  void escreve() const {
    const int ntab = ex_.ntab;
    const double limite_medio = static_cast<double>(soma_limites_) / ntab;
    if (ex_.arquivo != nullptr) {
      std::printf("%s\n", descricao().c_str());
    } else {
      const std::int64_t s = ex_.semente;
      const std::string sementes =
          ntab == 1 ? "semente " + std::to_string(s)
                    : "sementes " + std::to_string(s) + " a " + std::to_string(s + ntab - 1);
      std::printf("%s, %s\n", descricao().c_str(), sementes.c_str());
    }
    std::printf("limite inferior médio do ótimo: %.2f passos\n", limite_medio);
    const double otimo_medio = static_cast<double>(soma_otimos_) / ntab;
    if (ex_.otimo) {
      std::printf("ótimo médio: %.2f passos, %s", otimo_medio,
                  conta(ntab - nao_provados_, "tabuleiro provado", "tabuleiros provados").c_str());
      if (nao_provados_ > 0) {
        std::printf(", %s (o melhor plano achado)",
                    conta(nao_provados_, "não provado", "não provados").c_str());
      }
      std::printf("\n");
    }
    // "média" has one character of two bytes: the header is spelled out.
    // The times of the rows are each board's summed, and so over the
    // threads: not the run's wall time.
    std::printf("regra           média   menor   maior  melhores   acima_lim%s     soma_s\n",
                ex_.otimo ? "   acima_ót" : "");
    // A solver that failed boards is measured on those it solved, against
    // their bound and optimum.
    auto linha = [&](const char* nome, const ttotais& t, double limite, double otimo) {
      const int feitos = ntab - t.falhas;
      // A name beyond 12 characters takes room from the mean's column.
      const int largura = std::max(2, 9 - std::max(0, static_cast<int>(std::strlen(nome)) - 12));
      if (feitos == 0) {
        std::printf("%-12s%*s %7s %7s %9d %11s", nome, largura, "-", "-", "-", 0, "-");
        if (ex_.otimo) std::printf(" %10s", "-");
      } else {
        const double media = static_cast<double>(t.passos) / feitos;
        std::printf("%-12s%*.2f %7d %7d %9d %11.2f", nome, largura, media, t.menor, t.maior,
                    t.melhores, media - limite);
        if (ex_.otimo) std::printf(" %10.2f", media - otimo);
      }
      std::printf(" %10.3f", t.micros / 1e6);
      if (t.falhas > 0) std::printf("  %s", conta(t.falhas, "falha", "falhas").c_str());
      std::printf("\n");
    };
    for (int r = 0; r < nregras; ++r) linha(regras[r]->nome, tot_[r], limite_medio, otimo_medio);
    for (std::size_t p = 0; p < progs_.size(); ++p) {
      const ttotais& t = progs_[p];
      const int feitos = std::max(1, ntab - t.falhas);
      linha(ex_.programas[p].nome.c_str(), t, static_cast<double>(t.limites) / feitos,
            static_cast<double>(t.otimos) / feitos);
    }
    if (ex_.otimo) linha("tintaro_otimo", tot_otimo_, limite_medio, otimo_medio);
    escreve_motivos();
  }

  // Under the table, each outside solver's failures by reason, the most
  // frequent first: "tres: 8 falhas" then "       8  saiu com o status 3
  // (a primeira na semente 1)".
  void escreve_motivos() const {
    const char* numero = ex_.arquivo != nullptr ? "no tabuleiro" : "na semente";
    for (std::size_t p = 0; p < progs_.size(); ++p) {
      if (progs_[p].falhas == 0) continue;
      std::printf("%s: %s\n", ex_.programas[p].nome.c_str(),
                  conta(progs_[p].falhas, "falha", "falhas").c_str());
      std::vector<tmotivos::tmotivo> tipos = motivos_[p].tipos;
      std::stable_sort(tipos.begin(), tipos.end(),
                       [](const auto& a, const auto& b) { return a.vezes > b.vezes; });
      for (const tmotivos::tmotivo& m : tipos) {
        std::printf("%8d  %s (a primeira %s %lld)\n", m.vezes, m.texto.c_str(), numero, m.primeiro);
      }
      if (motivos_[p].outros > 0) {
        std::printf("%8d  por outros motivos\n", motivos_[p].outros);
      }
    }
  }

 private:
  static void soma_passos(ttotais* t, int passos, long long micros) {
    t->passos += passos;
    t->menor = std::min(t->menor, passos);
    t->maior = std::max(t->maior, passos);
    t->micros += micros;
  }

  const tcomparacao& ex_;
  ttotais tot_[nregras], tot_otimo_;
  std::vector<ttotais> progs_;
  std::vector<tmotivos> motivos_;
  long long soma_limites_ = 0, soma_otimos_ = 0;
  int nao_provados_ = 0;
  bool com_grafico_;
  std::vector<tserie> series_;
};

// ---------------------------------------------------------------- rows

// The CSV header and rows: one row per board and rule, then per outside
// solver; in a part, with --otimo, one more for the exact solver, whose time
// the table needs. With outside solvers, a last column says why a board
// failed.
std::string cabecalho_csv(const tcomparacao& ex) {
  return std::string(ex.arquivo != nullptr ? "tabuleiro" : "semente") +
         ",regra,passos,limite,microssegundos" + (ex.otimo ? ",otimo,provado" : "") +
         (ex.programas.empty() ? "" : ",falha");
}

void escreve_linhas(std::FILE* f, const tcomparacao& ex, int numero, const tresultado& x,
                    bool parte) {
  auto linha = [&](const char* nome, const std::string& passos, long long micros,
                   const std::string& falha) {
    std::fprintf(f, "%d,%s,%s,%d,%lld", numero, nome, passos.c_str(), x.limite, micros);
    if (ex.otimo) std::fprintf(f, ",%d,%d", x.otimo, x.provado ? 1 : 0);
    if (!ex.programas.empty()) std::fprintf(f, ",%s", campo_csv(falha).c_str());
    std::fprintf(f, "\n");
  };
  for (int r = 0; r < nregras; ++r) {
    linha(regras[r]->nome, std::to_string(x.passos[r]), x.micros[r], "");
  }
  for (std::size_t p = 0; p < ex.programas.size(); ++p) {
    const texecucao& e = x.programas[p];
    linha(ex.programas[p].nome.c_str(), e.falha.empty() ? std::to_string(e.passos) : "", e.micros,
          e.falha);
  }
  if (parte && ex.otimo) linha("tintaro_otimo", std::to_string(x.otimo), x.micros_otimo, "");
}

// Board numero's line in the file of --planos: its number, the exact
// solver's moves, 1 when they are proven the fewest (0 otherwise), and its
// plan, its colours apart by spaces; written at once.
void escreve_plano(const tarquivo* f, int numero, const tresultado& x) {
  std::string linha =
      std::to_string(numero) + "," + std::to_string(x.otimo) + "," + (x.provado ? "1" : "0") + ",";
  for (std::size_t i = 0; i < x.plano.size(); ++i) {
    if (i > 0) linha += ' ';
    linha += std::to_string(x.plano[i]);
  }
  linha += "\n";
  if (std::fputs(linha.c_str(), f->get()) == EOF || std::fflush(f->get()) != 0) {
    throw erro_comando(f->nome() + ": não foi possível escrever: " + texto_do_erro(errno));
  }
}

// The first line of a part's header.
std::string linha_da_parte(tparte p) {
  return "# tintaro_compara " TINTARO_VERSAO ": parte " + std::to_string(p.k) + " de " +
         std::to_string(p.n);
}

// ------------------------------------------------------------- outputs

// Writes the chart on its file, when there is one, and then the table unless
// the run prints rows.
void conclui(ttabela* tabela, std::unique_ptr<tarquivo> grafico, bool linhas_csv) {
  if (grafico) {
    tabela->escreve_grafico(grafico->get());
    if (!grafico->fecha()) {
      throw erro_comando(grafico->nome() + ": não foi possível escrever o gráfico");
    }
  }
  if (!linhas_csv) tabela->escreve();
}

// ---------------------------------------------------------------- run

// The part that --parte asks for, checked against the rest of the run.
tparte parte_pedida(const tpedido& a, const tcomparacao& ex) {
  const tparte parte = le_parte(a.parte);
  if (a.svg != nullptr) {
    throw erro_comando("--parte escreve só as linhas; o gráfico sai de --junta --svg");
  }
  if (a.arquivo == nullptr && a.operandos.size() < 5) {
    throw erro_comando("--parte pede a semente, a mesma em todas as partes");
  }
  for (const std::string& r : ex.registro) {
    if (r.find_first_of("\n\r") != std::string::npos) {
      throw erro_comando("com --parte, nenhum argumento pode ter quebra de linha");
    }
  }
  return parte;
}

// The exact solver's memory, for each board and for all the boards solved
// at once: a quarter of the machine's memory.
long long memoria_da_comparacao() {
  return memoria_fisica() / 4;
}

// The boards that a run (or its part) solves, in batches, in the run's
// order. Drawn boards come in batches of up to 2^24 cells and
// tabuleiros_por_lote boards, drawn in order by one thread into records kept
// from batch to batch, so that the memory does not grow with the count of
// boards; a file's boards are all read (and checked) at the start, before
// anything is printed, and come in one batch. The threads wait for each
// other only at a batch's end.
class tlotes {
 public:
  // Boards per batch, measured on 1 000 000 boards of 5 x 5, 8 threads
  // (wall time, peak memory): 4096: 5.5 s, 4.6 MB; 16384: 4.3-4.7 s,
  // 8.5 MB; 65536: 4.2-4.3 s, 24 MB (the machine shared; why smaller
  // batches are slower was not profiled).
  static constexpr long long tabuleiros_por_lote = 16384;
  // Reads the boards' file, if the run has one: it sets ex->ntab and, in a
  // part, records the boards' signature.
  tlotes(tcomparacao* ex, tparte parte, bool em_partes) : ex_(ex), parte_(parte) {
    if (ex->arquivo != nullptr) {
      arquivo_ = le_tabuleiros(ex->arquivo);
      ex->ntab = static_cast<int>(arquivo_.size());
      if (em_partes) ex->registro.push_back("tabuleiros: " + assinatura(arquivo_));
    }
    // The places k, k + n, k + 2n, ... below ntab.
    total_ = parte.k < ex->ntab ? (ex->ntab - 1 - parte.k) / parte.n + 1 : 0;
    const long long total = std::max(total_, 1);
    const long long casas = static_cast<long long>(ex->modelo.nlinhas) * ex->modelo.ncolunas;
    por_lote_ = ex->arquivo != nullptr
                    ? static_cast<int>(total)
                    : static_cast<int>(std::clamp(
                          std::min((1LL << 24) / casas, tabuleiros_por_lote), 1LL, total));
  }
  tlotes(const tlotes&) = delete;
  tlotes& operator=(const tlotes&) = delete;
  ~tlotes() {
    if (ex_->arquivo == nullptr) {
      for (ttabuleiro& t : lote_) libera_mapa(t.m);
    }
    for (ttabuleiro& t : arquivo_) libera_mapa(t.m);
  }
  // The boards solved here.
  int total() const { return total_; }
  // The next batch; empty once every board has come.
  const std::vector<ttabuleiro>& proximo() {
    const int n = std::min(por_lote_, total() - dados_);
    // The place in the run of this part's j-th board.
    const auto lugar = [this](int j) {
      return parte_.k + static_cast<long long>(dados_ + j) * parte_.n;
    };
    if (ex_->arquivo == nullptr) {
      for (int j = 0; j < n; ++j) {
        const int semente = static_cast<int>(ex_->semente + lugar(j));
        if (static_cast<int>(lote_.size()) <= j) lote_.push_back({0, aloca_mapa(&ex_->modelo)});
        lote_[j].numero = semente;
        semeia(semente);
        sorteia_mapa(lote_[j].m);
      }
      for (std::size_t j = n; j < lote_.size(); ++j) libera_mapa(lote_[j].m);
      lote_.resize(n);
    } else {
      lote_.clear();
      for (int j = 0; j < n; ++j) lote_.push_back(arquivo_[static_cast<std::size_t>(lugar(j))]);
    }
    dados_ += n;
    return lote_;
  }

 private:
  tcomparacao* ex_;
  tparte parte_;
  std::vector<ttabuleiro> arquivo_;  // the file's boards, all of them
  int total_;                        // the boards of this part
  int por_lote_;
  int dados_ = 0;  // the boards given so far
  std::vector<ttabuleiro> lote_;
};

// The header of a part: its place in the run, then the run's record.
std::vector<std::string> cabecalho_da_parte(tparte parte, const tcomparacao& ex) {
  std::vector<std::string> linhas{linha_da_parte(parte)};
  for (const std::string& r : ex.registro) {
    linhas.push_back(std::string("# ") + (r.rfind("tabuleiros: ", 0) == 0 ? "" : "argumento: ") +
                     r);
  }
  return linhas;
}

// ---------------------------------------------------------------- join

// The parts in their order in the run, each once: all of one run (the same
// number of parts and the same record), none twice, none missing.
std::vector<const tparte_lida*> em_ordem(const std::vector<tparte_lida>& partes) {
  const tparte_lida& base = partes[0];
  const int n = base.parte.n;
  std::vector<const tparte_lida*> por_k(static_cast<std::size_t>(n), nullptr);
  for (const tparte_lida& p : partes) {
    if (p.parte.n != n || p.registro != base.registro) {
      std::string diferenca =
          "de " + std::to_string(p.parte.n) + " partes em vez de " + std::to_string(n);
      for (std::size_t i = 0; p.parte.n == n; ++i) {
        if (i >= p.registro.size() || i >= base.registro.size() ||
            p.registro[i] != base.registro[i]) {
          diferenca = "\"" + (i < p.registro.size() ? p.registro[i] : "") + "\" em vez de \"" +
                      (i < base.registro.size() ? base.registro[i] : "") + "\"";
          break;
        }
      }
      throw erro_comando(std::string(p.nome) + " é de outra execução que " + base.nome + " (" +
                         diferenca + "): não se juntam");
    }
    const tparte_lida*& lugar = por_k[static_cast<std::size_t>(p.parte.k)];
    if (lugar != nullptr) {
      throw erro_comando("a parte " + std::to_string(p.parte.k) + " de " + std::to_string(n) +
                         " aparece em " + lugar->nome + " e em " + p.nome);
    }
    lugar = &p;
  }
  for (int k = 0; k < n; ++k) {
    if (por_k[static_cast<std::size_t>(k)] == nullptr) {
      throw erro_comando("falta a parte " + std::to_string(k) + " de " + std::to_string(n));
    }
  }
  return por_k;
}

// The run, as part `base` records it.
tcomparacao comparacao_registrada(const tparte_lida& base) {
  std::vector<char*> args{const_cast<char*>("tintaro_compara")};
  int ntab = -1;
  for (const std::string& r : base.registro) {
    if (r.rfind("argumento: ", 0) == 0) {
      args.push_back(const_cast<char*>(r.c_str()) + std::strlen("argumento: "));
    } else if (r.rfind("tabuleiros: ", 0) == 0) {
      // The count of the boards' file, then its hash.
      const std::string conta = r.substr(std::strlen("tabuleiros: "));
      try {
        ntab = static_cast<int>(le_campo_inteiro(conta.substr(0, conta.find(' ')), INT_MAX));
      } catch (const erro_comando& e) {
        throw erro_comando(std::string(base.nome) + ": a linha \"# " + r + "\": " + e.what());
      }
    }
  }
  tpedido r;
  try {
    const tlinha lida = le_linha(comando, static_cast<int>(args.size()), args.data());
    r = le_comando(lida);
    if (lida.ajuda || lida.versao || r.junta) throw erro_comando("--junta");
  } catch (const erro_comando& e) {
    throw erro_comando(std::string(base.nome) +
                       ": os argumentos registrados não são os de uma execução: " + e.what());
  }
  tcomparacao ex = comparacao(r);
  if (ex.arquivo != nullptr) {
    if (ntab < 1) {
      throw erro_comando(std::string(base.nome) + ": falta a linha \"# tabuleiros: \"");
    }
    ex.ntab = ntab;
  }
  return ex;
}

// The rows of one board of a run, by their places: the rules, the outside
// solvers, then the optimum.
struct tvagas {
  const tcomparacao& ex;
  std::size_t nprog() const { return ex.programas.size(); }
  std::size_t total() const { return nregras + nprog() + (ex.otimo ? 1 : 0); }
  // The place of the row named nome, or total() when the run has none.
  std::size_t de(const std::string& nome) const {
    std::size_t vaga = total();
    for (int q = 0; q < nregras; ++q) {
      if (nome == regras[q]->nome) vaga = static_cast<std::size_t>(q);
    }
    for (std::size_t q = 0; q < nprog(); ++q) {
      if (nome == ex.programas[q].nome) vaga = nregras + q;
    }
    if (ex.otimo && nome == "tintaro_otimo") vaga = total() - 1;
    return vaga;
  }
  const char* nome(std::size_t vaga) const {
    return vaga < static_cast<std::size_t>(nregras) ? regras[vaga]->nome
           : vaga < nregras + nprog()               ? ex.programas[vaga - nregras].nome.c_str()
                                                    : "tintaro_otimo";
  }
};

// The board of the run that a row's first field numbers: its seed, or its
// place in the file from 1.
long long numero_do_tabuleiro(const tcomparacao& ex, std::size_t i) {
  return ex.arquivo != nullptr ? static_cast<long long>(i) + 1
                               : ex.semente + static_cast<long long>(i);
}

// Reads row c of part p into res, seen marking the rows read.
void le_linha_da_parte(const tvagas& vagas, const tparte_lida& p, const std::vector<std::string>& c,
                       std::vector<tresultado>& res, std::vector<unsigned char>& visto) {
  const tcomparacao& ex = vagas.ex;
  const std::size_t ncampos = 5 + (ex.otimo ? 2 : 0) + (vagas.nprog() > 0 ? 1 : 0);
  if (c.size() != ncampos) {
    throw erro_comando("a linha tem " + std::to_string(c.size()) + " campos; deve ter " +
                       std::to_string(ncampos));
  }
  const long long numero = c[0].size() > 0 && c[0][0] == '-' ? -1 : le_campo_inteiro(c[0], INT_MAX);
  const long long i = ex.arquivo != nullptr ? numero - 1 : numero - ex.semente;
  if (numero < 0 || i < 0 || i >= ex.ntab || i % p.parte.n != p.parte.k) {
    throw erro_comando("o tabuleiro " + c[0] + " não é desta parte");
  }
  const std::size_t vaga = vagas.de(c[1]);
  if (vaga == vagas.total()) {
    throw erro_comando("\"" + c[1] + "\" não é uma regra desta execução");
  }
  unsigned char& ja = visto[static_cast<std::size_t>(i) * vagas.total() + vaga];
  if (ja != 0) throw erro_comando("a linha de " + c[1] + " do tabuleiro " + c[0] + " se repete");
  ja = 1;
  tresultado& x = res[static_cast<std::size_t>(i)];
  x.limite = static_cast<int>(le_campo_inteiro(c[3], INT_MAX));
  // Any time such that the sum of every board's fits in 64 bits.
  const long long micros = le_campo_inteiro(c[4], LLONG_MAX / std::max(ex.ntab, 1));
  if (ex.otimo) {
    x.otimo = static_cast<int>(le_campo_inteiro(c[5], INT_MAX));
    x.provado = le_campo_inteiro(c[6], 1) != 0;
  }
  if (vaga < static_cast<std::size_t>(nregras)) {
    x.passos[vaga] = static_cast<int>(le_campo_inteiro(c[2], INT_MAX));
    x.micros[vaga] = micros;
  } else if (vaga < nregras + vagas.nprog()) {
    texecucao& e = x.programas[vaga - nregras];
    e.falha = c.back();
    e.passos = e.falha.empty() ? static_cast<int>(le_campo_inteiro(c[2], INT_MAX)) : 0;
    e.micros = micros;
  } else {
    x.micros_otimo = micros;
  }
}

// Every board's rows from the parts, each row once and none missing.
std::vector<tresultado> le_resultados(const tcomparacao& ex, const std::vector<tparte_lida>& partes,
                                      const std::vector<const tparte_lida*>& por_k) {
  const tvagas vagas{ex};
  std::vector<tresultado> res(static_cast<std::size_t>(ex.ntab));
  std::vector<unsigned char> visto(res.size() * vagas.total(), 0);
  for (tresultado& x : res) x.programas.resize(vagas.nprog());
  const std::string cabecalho = cabecalho_csv(ex);
  for (const tparte_lida& p : partes) {
    if (p.linhas.empty() || p.linhas[0] != cabecalho) {
      throw erro_comando(std::string(p.nome) + ": o cabeçalho das linhas deve ser \"" + cabecalho +
                         "\"");
    }
    for (std::size_t l = 1; l < p.linhas.size(); ++l) {
      try {
        le_linha_da_parte(vagas, p, campos_csv(p.linhas[l]), res, visto);
      } catch (const erro_comando& e) {
        throw erro_comando(std::string(p.nome) + ": linha " + std::to_string(p.numeros[l]) + ": " +
                           e.what());
      }
    }
  }
  for (std::size_t i = 0; i < res.size(); ++i) {
    for (std::size_t vaga = 0; vaga < vagas.total(); ++vaga) {
      if (visto[i * vagas.total() + vaga] != 0) continue;
      throw erro_comando(std::string(por_k[i % por_k.size()]->nome) + ": falta a linha de " +
                         vagas.nome(vaga) + " do tabuleiro " +
                         std::to_string(numero_do_tabuleiro(ex, i)));
    }
  }
  return res;
}

// The file of --retoma: the rows of the boards solved, written as each is,
// after the header of a part (so that --junta reads it when the run is
// complete).
class tretomada {
 public:
  // The file `nome`, whose boards' rows, when it holds some of this run,
  // go into feitos (marked in feito, by the board's place in the run):
  // those of a board whose rows are all there, the rest cut from the file
  // (the end of a run stopped while writing). A file missing or empty gets
  // the header. Throws erro_comando for a file of another run.
  tretomada(const char* nome, tparte parte, const tcomparacao& ex, std::vector<tresultado>* feitos,
            std::vector<char>* feito)
      : ex_(ex) {
    std::vector<std::string> cabecalho = cabecalho_da_parte(parte, ex);
    cabecalho.push_back(cabecalho_csv(ex));
    std::string texto;
    if (std::FILE* f = std::fopen(nome, "rb")) {
      char bloco[1 << 16];
      for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, f)) > 0;) texto.append(bloco, n);
      std::fclose(f);
    }
    std::size_t fim = 0;  // where the rows of the last whole board end
    if (!texto.empty()) fim = le(nome, texto, cabecalho, parte, feitos, feito);
    f_ = std::fopen(nome, texto.empty() ? "w" : "r+");
    if (f_ == nullptr ||
        (!texto.empty() && (std::fseek(f_, static_cast<long>(fim), SEEK_SET) != 0 ||
                            ftruncate(fileno(f_), static_cast<off_t>(fim)) != 0))) {
      throw erro_comando(std::string(nome) +
                         ": não foi possível escrever: " + texto_do_erro(errno));
    }
    if (fim == 0) {
      for (const std::string& l : cabecalho) std::fprintf(f_, "%s\n", l.c_str());
      std::fflush(f_);
    }
    nome_ = nome;
  }
  tretomada(const tretomada&) = delete;
  tretomada& operator=(const tretomada&) = delete;
  ~tretomada() {
    if (f_ != nullptr) std::fclose(f_);
  }
  // Board numero's rows, written at once.
  void escreve(int numero, const tresultado& x) {
    escreve_linhas(f_, ex_, numero, x, true);
    if (std::fflush(f_) != 0) {
      throw erro_comando(nome_ + ": não foi possível escrever: " + texto_do_erro(errno));
    }
  }

 private:
  // The rows of texto, a file that begins with cabecalho; returns the end
  // of the last board whose rows are all there. A line not ended is left
  // out: the run stopped while writing it.
  std::size_t le(const char* nome, const std::string& texto,
                 const std::vector<std::string>& cabecalho, tparte parte,
                 std::vector<tresultado>* feitos, std::vector<char>* feito) const {
    const tvagas vagas{ex_};
    const tparte_lida p{nome, parte, {}, {}, {}};
    std::vector<unsigned char> visto(feitos->size() * vagas.total(), 0);
    std::vector<int> linhas(feitos->size(), 0);
    for (tresultado& x : *feitos) x.programas.resize(vagas.nprog());
    std::size_t fim = 0;
    int numero = 0;
    for (std::size_t inicio = 0, quebra; (quebra = texto.find('\n', inicio)) != std::string::npos;
         inicio = quebra + 1) {
      const std::string linha = texto.substr(inicio, quebra - inicio);
      const std::size_t l = static_cast<std::size_t>(numero++);
      if (l < cabecalho.size()) {
        if (linha != cabecalho[l]) {
          throw erro_comando(std::string(nome) + ": linha " + std::to_string(numero) + ": \"" +
                             linha + "\" em vez de \"" + cabecalho[l] + "\": não é desta execução");
        }
        fim = quebra + 1;
        continue;
      }
      try {
        const std::vector<std::string> c = campos_csv(linha);
        le_linha_da_parte(vagas, p, c, *feitos, visto);
        const long long n = le_campo_inteiro(c[0], INT_MAX);
        const std::size_t i =
            static_cast<std::size_t>(ex_.arquivo != nullptr ? n - 1 : n - ex_.semente);
        if (++linhas[i] == static_cast<int>(vagas.total())) {
          (*feito)[i] = 1;
          fim = quebra + 1;
        }
      } catch (const erro_comando& e) {
        throw erro_comando(std::string(nome) + ": linha " + std::to_string(numero) + ": " +
                           e.what());
      }
    }
    // The rows of a board not whole go, with their marks.
    for (std::size_t i = 0; i < feito->size(); ++i) {
      if ((*feito)[i] == 0) (*feitos)[i] = tresultado{};
    }
    return numero < static_cast<int>(cabecalho.size()) ? 0 : fim;
  }
  const tcomparacao& ex_;
  std::string nome_;
  std::FILE* f_ = nullptr;
};

int compara(const tpedido& a) {
  tcomparacao ex = comparacao(a);
  const int nfios = le_fios(a.fios);
  const bool em_partes = a.parte != nullptr;
  const tparte parte = em_partes ? parte_pedida(a, ex) : tparte{};
  ex.orcamento.bytes = memoria_da_comparacao();
  const bool retoma = a.retoma != nullptr;
  tlotes lotes(&ex, parte, em_partes || retoma);
  // The boards a stopped run solved, by their place in the run.
  std::vector<tresultado> feitos;
  std::vector<char> feito;
  std::unique_ptr<tretomada> retomada;
  if (retoma) {
    feitos.resize(static_cast<std::size_t>(ex.ntab));
    feito.assign(feitos.size(), 0);
    retomada = std::make_unique<tretomada>(a.retoma, parte, ex, &feitos, &feito);
  }
  // The exact solver's plans, added to as each board is solved.
  std::unique_ptr<tarquivo> planos;
  if (a.planos != nullptr) {
    if (!ex.otimo) throw erro_comando("--planos são do resolvedor exato: vai com --otimo");
    std::FILE* f = std::fopen(a.planos, "a");
    if (f == nullptr) {
      throw erro_comando(std::string(a.planos) +
                         ": não foi possível escrever: " + texto_do_erro(errno));
    }
    planos = std::make_unique<tarquivo>(f, a.planos, true);
    if (std::ftell(f) == 0) {
      std::fprintf(f, "%s,passos,provado,plano\n", ex.arquivo != nullptr ? "tabuleiro" : "semente");
    }
  }

  const bool csv = a.csv || em_partes;
  ttabela tabela(ex, a.svg != nullptr);
  // Cleared before the table, and before a message on an error.
  tandamento andamento(lotes.total());
  // The chart's file, opened before any output.
  std::unique_ptr<tarquivo> grafico;
  if (a.svg != nullptr) grafico = abre_saida(a.svg);
  if (em_partes) {
    for (const std::string& l : cabecalho_da_parte(parte, ex)) std::printf("%s\n", l.c_str());
  }
  if (csv) std::printf("%s\n", cabecalho_csv(ex).c_str());

  std::vector<ttrabalhador> trabalhadores(nfios);
  std::vector<tresultado> res;
  std::vector<char> pular;
  for (;;) {
    const std::vector<ttabuleiro>& lote = lotes.proximo();
    if (lote.empty()) break;
    res.assign(lote.size(), tresultado{});
    pular.assign(lote.size(), 0);
    for (std::size_t j = 0; retoma && j < lote.size(); ++j) {
      const std::size_t i = static_cast<std::size_t>(
          ex.arquivo != nullptr ? lote[j].numero - 1 : lote[j].numero - ex.semente);
      if (feito[i] == 0) continue;
      res[j] = feitos[i];
      pular[j] = 1;
      andamento.resolvido();
    }
    resolve_lote(trabalhadores, lote, ex, res, pular, &andamento, [&](std::size_t j) {
      if (retomada) retomada->escreve(lote[j].numero, res[j]);
      if (planos) escreve_plano(planos.get(), lote[j].numero, res[j]);
    });
    if (csv) {
      andamento.progresso.escreve([&] {
        for (std::size_t j = 0; j < lote.size(); ++j) {
          escreve_linhas(stdout, ex, lote[j].numero, res[j], em_partes);
        }
      });
    }
    for (std::size_t j = 0; j < lote.size(); ++j) tabela.soma(res[j], lote[j].numero);
  }
  andamento.para();
  conclui(&tabela, std::move(grafico), csv);
  return 0;
}

// Joins the parts named by a's operands: the same table (or chart, or rows)
// that the whole run gives.
int junta(const tpedido& a) {
  if (a.otimo || a.arquivo != nullptr || a.segundos != nullptr || a.fios != nullptr ||
      !a.programas.empty()) {
    throw erro_comando("--junta toma das partes os argumentos da execução; só --svg e --csv valem");
  }
  std::vector<tparte_lida> partes;
  for (const char* nome : a.operandos) partes.push_back(le_parte_csv(nome));
  const std::vector<const tparte_lida*> por_k = em_ordem(partes);
  const tcomparacao ex = comparacao_registrada(partes[0]);
  const std::vector<tresultado> res = le_resultados(ex, partes, por_k);

  std::unique_ptr<tarquivo> grafico;
  if (a.svg != nullptr) grafico = abre_saida(a.svg);
  ttabela tabela(ex, a.svg != nullptr);
  if (a.csv) std::printf("%s\n", cabecalho_csv(ex).c_str());
  for (std::size_t i = 0; i < res.size(); ++i) {
    const int numero = static_cast<int>(numero_do_tabuleiro(ex, i));
    if (a.csv) escreve_linhas(stdout, ex, numero, res[i], false);
    tabela.soma(res[i], numero);
  }
  conclui(&tabela, std::move(grafico), a.csv);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  termina_por_sinal(termina_programas);
  return executa("tintaro_compara", 1, [&] {
    const tlinha lida = le_linha(comando, argc, argv);
    if (responde(comando, lida)) return 0;
    const tpedido a = le_comando(lida);
    return a.junta ? junta(a) : compara(a);
  });
}
