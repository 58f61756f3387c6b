// tintaro_compara: draws boards from consecutive seeds, as tintaro_gera
// draws them, or reads them from a file, solves each with the four rules
// through the engine, and prints per rule the mean, least and greatest move
// count, the boards on which it used the fewest moves, and its solving time,
// beside the mean of a lower bound on the optimum. --csv prints one line per
// board and rule; --svg F also writes a box plot of the moves per rule, of
// the bound and, with --otimo, of the optimum; --otimo adds the exact
// solver's plan of each board. Boards are solved on -j threads, in batches
// drawn or read in order, and every total is summed in board order, so only
// the times depend on the threads.
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desenho.h"
#include "motor.h"
#include "otimo.h"
#include "programa.h"
#include "resolvedor.h"

namespace {

using relogio = std::chrono::steady_clock;

// The rules compared, all of the solver driver's.
constexpr int nregras = static_cast<int>(std::size(regras));

struct Totais {
  long long passos = 0;
  int menor = INT_MAX, maior = 0, melhores = 0;
  long long micros = 0;
};

// Progress on standard error, only at a terminal and after a second.
class Progresso {
 public:
  explicit Progresso(int total) : total_(total), ativo_(isatty(STDERR_FILENO) != 0) {}
  void avanca(int feitos) {
    if (!ativo_) return;
    const auto agora = relogio::now();
    if (agora - inicio_ < std::chrono::seconds(1) ||
        agora - ultimo_ < std::chrono::milliseconds(200)) {
      return;
    }
    ultimo_ = agora;
    mostrou_ = true;
    std::fprintf(stderr, "\rtintaro_compara: %d de %d tabuleiros", feitos, total_);
  }
  ~Progresso() {
    if (mostrou_) std::fprintf(stderr, "\r\033[K");
  }

 private:
  int total_;
  bool ativo_, mostrou_ = false;
  relogio::time_point inicio_ = relogio::now(), ultimo_ = inicio_;
};

// What one board gives: each rule's moves and time, the bound, and with
// --otimo the exact solver's plan.
struct Resultado {
  int passos[nregras];
  long long micros[nregras];
  int limite;
  int otimo;
  bool provado;
  long long micros_otimo;
};

// A board to solve and its number in the output: its seed, or its place in
// the file.
struct Tabuleiro {
  int numero;
  tmapa* m;
};

// One thread's solvers, kept from batch to batch.
struct Trabalhador {
  tmotor* motor = aloca_motor();
  totimo* otimo = nullptr;
  ~Trabalhador() {
    libera_motor(motor);
    if (otimo != nullptr) libera_otimo(otimo);
  }
};

long long micros_desde(relogio::time_point t0) {
  return std::chrono::duration_cast<std::chrono::microseconds>(relogio::now() - t0).count();
}

void resolve_tabuleiro(Trabalhador* t, tmapa* m, const torcamento* orcamento, Resultado* x) {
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
  if (orcamento != nullptr) {
    if (t->otimo == nullptr) t->otimo = aloca_otimo();
    tresumo resumo{};
    const auto t0 = relogio::now();
    resolve_otimo(t->otimo, m, orcamento, plano, &resumo);
    x->micros_otimo = micros_desde(t0);
    x->otimo = plano->passos;
    x->provado = resumo.desfecho == tdesfecho::otimo;
  }
  libera_plano(plano);
  libera_mapa(d);
  libera_mapa(w);
}

// Solves tab[0 .. n) into res on `linhas` threads, the boards taken in turn.
void resolve_lote(std::vector<Trabalhador>& trabalhadores, const std::vector<Tabuleiro>& tab,
                  const torcamento* orcamento, std::vector<Resultado>& res) {
  std::atomic<std::size_t> proximo{0};
  std::vector<std::exception_ptr> erros(trabalhadores.size());
  auto corpo = [&](std::size_t w) {
    try {
      for (std::size_t i; (i = proximo++) < tab.size();) {
        resolve_tabuleiro(&trabalhadores[w], tab[i].m, orcamento, &res[i]);
      }
    } catch (...) {
      erros[w] = std::current_exception();
      proximo = tab.size();
    }
  };
  std::vector<std::thread> linhas;
  for (std::size_t w = 1; w < trabalhadores.size(); ++w) linhas.emplace_back(corpo, w);
  corpo(0);
  for (auto& l : linhas) l.join();
  for (auto& e : erros) {
    if (e) std::rethrow_exception(e);
  }
}

// The boards of a file, one after another in the board format, until only
// white space is left.
std::vector<Tabuleiro> le_tabuleiros(const char* nome) {
  const std::unique_ptr<tarquivo> entrada = abre_entrada(nome);
  std::FILE* f = entrada->get();
  std::vector<Tabuleiro> tab;
  for (;;) {
    int ch;
    do ch = std::getc(f);
    while (ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f');
    if (ch == EOF && std::ferror(f)) {
      throw erro_mapa(entrada->nome() +
                      ": não foi possível ler a entrada: " + std::strerror(errno));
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

// The cores this process may run on (its affinity mask), or the machine's
// when the mask cannot be read.
int nucleos_disponiveis() {
  cpu_set_t conjunto;
  CPU_ZERO(&conjunto);
  if (sched_getaffinity(0, sizeof conjunto, &conjunto) == 0 && CPU_COUNT(&conjunto) > 0) {
    return CPU_COUNT(&conjunto);
  }
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace

int main(int argc, char** argv) {
  const tcomando comando{
      "tintaro_compara",
      "[--csv] [--svg <arquivo>] [--otimo] [-t <segundos>] [-j <linhas_de_execucao>] "
      "(<numero_de_linhas> <numero_de_colunas> <numero_de_cores> <numero_de_tabuleiros> "
      "[<semente_aleatoria>] | --tabuleiros <arquivo>)",
      "--csv --svg: --otimo -t: -j: --tabuleiros:",
      {"<numero_de_linhas>", "<numero_de_colunas>", "<numero_de_cores>", "<numero_de_tabuleiros>",
       "<semente_aleatoria>"},
      0};
  return executa("tintaro_compara", 1, [&] {
    const tlinha a = le_linha(comando, argc, argv);
    if (responde(comando, a)) return 0;
    const bool csv = a.tem("--csv"), otimo = a.tem("--otimo");
    const char* svg = a.valor("--svg");             // the chart's file
    const char* arquivo = a.valor("--tabuleiros");  // the boards' file
    const std::vector<const char*>& args = a.operandos;
    const int nargs = static_cast<int>(args.size());
    if (arquivo != nullptr && nargs > 0) {
      throw recusa_uso(comando, std::string("argumento a mais \"") + args[0] +
                                    "\": com --tabuleiros, os tabuleiros vêm do arquivo");
    }
    if (arquivo == nullptr && nargs < 4) {
      throw recusa_uso(comando, std::string("falta o argumento ") + comando.operandos[nargs]);
    }
    constexpr auto estrita = tleitura_argumento::estrita;
    int nlinhas = 0;
    if (const char* linhas = a.valor("-j"); linhas != nullptr) {
      nlinhas = le_argumento(linhas, "o número de linhas de execução", estrita);
      if (nlinhas < 1 || nlinhas > 1024) {
        throw erro_mapa("o número de linhas de execução é " + std::to_string(nlinhas) +
                        "; deve ser de 1 a 1024");
      }
    } else {
      nlinhas = nucleos_disponiveis();
    }
    torcamento orcamento{60, 0};
    if (const char* segundos = a.valor("-t"); segundos != nullptr) {
      orcamento.segundos = le_decimal(segundos, "o tempo por tabuleiro");
      if (orcamento.segundos < 0) {
        throw erro_mapa("o tempo por tabuleiro é " + std::string(segundos) +
                        "; deve ser 0 ou mais");
      }
    }
    // A quarter of the machine's memory, shared by the threads.
    const long paginas = sysconf(_SC_PHYS_PAGES), pagina = sysconf(_SC_PAGESIZE);
    orcamento.bytes =
        (paginas > 0 && pagina > 0 ? static_cast<long long>(paginas) * pagina : 1LL << 32) / 4 /
        nlinhas;

    tmapa modelo{};
    int ntab = 0;
    std::int64_t s = 0;
    std::vector<Tabuleiro> lote;
    if (arquivo != nullptr) {
      lote = le_tabuleiros(arquivo);
      ntab = static_cast<int>(lote.size());
    } else {
      modelo = le_dimensoes(args[0], args[1], args[2], estrita);
      ntab = le_argumento(args[3], "o número de tabuleiros", estrita);
      const int semente_dada = nargs == 5 ? le_argumento(args[4], "a semente", estrita) : -1;
      confere_dimensoes(modelo.nlinhas, modelo.ncolunas, modelo.ncores);
      if (ntab < 1) {
        throw erro_mapa("o número de tabuleiros é " + std::to_string(ntab) +
                        "; deve ser pelo menos 1");
      }
      // The first seed by the play program's rule; no seed starts from the time.
      s = semente_efetiva(semente_dada);
      if (s + ntab - 1 > INT_MAX) {
        throw erro_mapa("as sementes " + std::to_string(s) + " a " + std::to_string(s + ntab - 1) +
                        " passam de " + std::to_string(INT_MAX));
      }
    }

    Totais tot[nregras], tot_otimo;
    long long soma_limites = 0, soma_otimos = 0;
    int nao_provados = 0;
    Progresso progresso(ntab);
    // The chart's file, opened before any output; its series of moves.
    std::unique_ptr<tarquivo> grafico;
    std::vector<tserie> series;
    if (svg != nullptr) {
      grafico = abre_saida(svg);
      series.push_back({"limite inferior", {}, {}});
      for (int r = 0; r < nregras; ++r) series.push_back({regras[r]->nome, {}, {}});
      if (otimo) series.push_back({"tintaro_otimo", {}, {}});
      for (tserie& serie : series) serie.valores.reserve(static_cast<std::size_t>(ntab));
    }

    std::vector<Trabalhador> trabalhadores(nlinhas);
    std::vector<Resultado> res;
    const char* coluna = arquivo != nullptr ? "tabuleiro" : "semente";
    if (csv) {
      std::printf("%s,regra,passos,limite,microssegundos%s\n", coluna,
                  otimo ? ",otimo,provado" : "");
    }
    // Drawn boards come in batches, drawn in order by one thread, of up to
    // 2^24 cells; a file's boards are all read (and checked) before anything
    // is printed. The threads wait for each other only at a batch's end.
    const long long casas = static_cast<long long>(modelo.nlinhas) * modelo.ncolunas;
    const int por_lote =
        arquivo != nullptr
            ? ntab
            : static_cast<int>(std::clamp((1LL << 24) / casas, 1LL, static_cast<long long>(ntab)));
    for (int feitos = 0; feitos < ntab;) {
      const int n = std::min(por_lote, ntab - feitos);
      if (arquivo == nullptr) {
        for (int j = 0; j < n; ++j) {
          const int semente = static_cast<int>(s + feitos + j);
          if (static_cast<int>(lote.size()) <= j) lote.push_back({0, aloca_mapa(&modelo)});
          lote[j].numero = semente;
          semeia(semente);
          sorteia_mapa(lote[j].m);
        }
        for (std::size_t j = n; j < lote.size(); ++j) libera_mapa(lote[j].m);
        lote.resize(n);
      }
      res.assign(n, Resultado{});
      resolve_lote(trabalhadores, lote, otimo ? &orcamento : nullptr, res);
      for (int j = 0; j < n; ++j) {
        const Resultado& x = res[j];
        soma_limites += x.limite;
        for (int r = 0; r < nregras; ++r) {
          tot[r].passos += x.passos[r];
          tot[r].menor = std::min(tot[r].menor, x.passos[r]);
          tot[r].maior = std::max(tot[r].maior, x.passos[r]);
          tot[r].micros += x.micros[r];
          if (csv && otimo) {
            std::printf("%d,%s,%d,%d,%lld,%d,%d\n", lote[j].numero, regras[r]->nome, x.passos[r],
                        x.limite, x.micros[r], x.otimo, x.provado ? 1 : 0);
          } else if (csv) {
            std::printf("%d,%s,%d,%d,%lld\n", lote[j].numero, regras[r]->nome, x.passos[r],
                        x.limite, x.micros[r]);
          }
        }
        if (otimo) {
          soma_otimos += x.otimo;
          nao_provados += !x.provado;
          tot_otimo.passos += x.otimo;
          tot_otimo.menor = std::min(tot_otimo.menor, x.otimo);
          tot_otimo.maior = std::max(tot_otimo.maior, x.otimo);
          tot_otimo.micros += x.micros_otimo;
        }
        if (svg != nullptr) {
          series[0].valores.push_back(x.limite);
          for (int r = 0; r < nregras; ++r) series[r + 1].valores.push_back(x.passos[r]);
          if (otimo) series[nregras + 1].valores.push_back(x.otimo);
        }
        const int menos = *std::min_element(x.passos, x.passos + nregras);
        for (int r = 0; r < nregras; ++r) tot[r].melhores += x.passos[r] == menos;
        tot_otimo.melhores += x.otimo <= menos;
      }
      feitos += n;
      progresso.avanca(feitos);
    }
    const std::string de_onde = arquivo == nullptr               ? ""
                                : std::strcmp(arquivo, "-") == 0 ? " da entrada padrão"
                                                                 : std::string(" de ") + arquivo;
    const std::string descricao = arquivo != nullptr
                                      ? conta(ntab, "tabuleiro", "tabuleiros") + de_onde
                                      : conta(ntab, "tabuleiro", "tabuleiros") + " de " +
                                            std::to_string(modelo.nlinhas) + " x " +
                                            std::to_string(modelo.ncolunas) + " com " +
                                            conta(modelo.ncores, "cor", "cores");
    if (svg != nullptr) {
      // Boards not proven count with the best plan found, as in the table.
      if (otimo && nao_provados > 0) {
        series[nregras + 1].nota = conta(nao_provados, "não provado", "não provados");
      }
      escreve_caixas_svg(grafico->get(), descricao + ": passos", series);
      if (!grafico->fecha()) {
        throw erro_mapa(grafico->nome() + ": não foi possível escrever o gráfico");
      }
    }
    if (csv) {
      for (Tabuleiro& t : lote) libera_mapa(t.m);
      return 0;
    }

    const double limite_medio = static_cast<double>(soma_limites) / ntab;
    if (arquivo != nullptr) {
      std::printf("%s\n", descricao.c_str());
    } else {
      const std::string sementes =
          ntab == 1 ? "semente " + std::to_string(s)
                    : "sementes " + std::to_string(s) + " a " + std::to_string(s + ntab - 1);
      std::printf("%s, %s\n", descricao.c_str(), sementes.c_str());
    }
    std::printf("limite inferior médio do ótimo: %.2f passos\n", limite_medio);
    const double otimo_medio = static_cast<double>(soma_otimos) / ntab;
    if (otimo) {
      std::printf("ótimo médio: %.2f passos, %s", otimo_medio,
                  conta(ntab - nao_provados, "tabuleiro provado", "tabuleiros provados").c_str());
      if (nao_provados > 0) {
        std::printf(", %s (o melhor plano achado)",
                    conta(nao_provados, "não provado", "não provados").c_str());
      }
      std::printf("\n");
    }
    // "média" has one character of two bytes: the header is spelled out.
    std::printf("regra           média   menor   maior  melhores   acima_lim%s    tempo_s\n",
                otimo ? "   acima_ót" : "");
    auto linha = [&](const char* nome, const Totais& t) {
      const double media = static_cast<double>(t.passos) / ntab;
      // A name beyond 12 characters takes room from the mean's column.
      const int largura = 9 - std::max(0, static_cast<int>(std::strlen(nome)) - 12);
      std::printf("%-12s%*.2f %7d %7d %9d %11.2f", nome, largura, media, t.menor, t.maior,
                  t.melhores, media - limite_medio);
      if (otimo) std::printf(" %10.2f", media - otimo_medio);
      std::printf(" %10.3f\n", t.micros / 1e6);
    };
    for (int r = 0; r < nregras; ++r) linha(regras[r]->nome, tot[r]);
    if (otimo) linha("tintaro_otimo", tot_otimo);
    for (Tabuleiro& t : lote) libera_mapa(t.m);
    return 0;
  });
}
