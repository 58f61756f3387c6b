#include "bancada.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <thread>

#include "caracteres.h"
#include "desenho.h"
#include "programa.h"
#include "sistema.h"
#include "versao.h"

extern char** environ;

namespace tintaro {

namespace {

using relogio = std::chrono::steady_clock;

// A file descriptor closed when it goes out of scope.
struct tdescritor {
  int fd = -1;
  ~tdescritor() { fecha(); }
  void fecha() {
    if (fd >= 0) close(fd);
    fd = -1;
  }
};

// The board in the board format, as mostra_mapa writes it.
std::string texto_do_tabuleiro(const tmapa* m) {
  std::string s = std::to_string(m->nlinhas) + " " + std::to_string(m->ncolunas) + " " +
                  std::to_string(m->ncores) + "\n";
  s.reserve(s.size() + static_cast<std::size_t>(m->nlinhas) * m->ncolunas * 2);
  char numero[16];
  for (int l = 0; l < m->nlinhas; ++l) {
    for (int c = 0; c < m->ncolunas; ++c) {
      const int n = std::snprintf(numero, sizeof numero, "%d ", m->mapa[l][c]);
      s.append(numero, static_cast<std::size_t>(n));
    }
    s += '\n';
  }
  return s;
}

bool escreve_tudo(int fd, const std::string& s) {
  for (std::size_t feito = 0; feito < s.size();) {
    const ssize_t n = write(fd, s.data() + feito, s.size() - feito);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    feito += static_cast<std::size_t>(n);
  }
  return true;
}

// Why the plan read from `saida` does not flood m, or "".
std::string confere_plano(const tmapa* m, const std::string& saida, int* passos) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(
      fmemopen(const_cast<char*>(saida.data()), saida.size(), "r"), std::fclose);
  if (saida.empty()) return "nenhum plano na saída";
  if (!f) return std::string("a saída não pode ser lida: ") + texto_do_erro(errno);
  tplano_lido p;
  try {
    p = le_plano(f.get());
  } catch (const erro_plano& e) {
    return e.what();
  }
  for (int ch; (ch = std::getc(f.get())) != EOF;) {
    if (!espaco(ch)) return "há texto depois do plano";
  }
  if (std::string defeito = motivo_do_plano(&p, m); !defeito.empty()) return defeito;
  const int feitos = static_cast<int>(p.cores.size());
  tentradas e;
  calcula_entradas(m, p.cores.data(), feitos, &e);
  const long long fora = static_cast<long long>(m->nlinhas) * m->ncolunas - e.inundadas.back();
  if (fora > 0) {
    return "o plano não inunda o tabuleiro: " + conta(fora, "casa fica", "casas ficam") +
           " fora da região inundada";
  }
  *passos = feitos;
  return "";
}

// More output than any plan a solver would print is cut off.
constexpr std::size_t saida_maxima = std::size_t{64} << 20;

}  // namespace

tprograma le_programa(const char* texto) {
  const char* igual = std::strchr(texto, '=');
  tprograma p;
  if (igual == nullptr || igual == texto) {
    throw erro_comando(std::string("--programa \"") + texto + "\": deve ser NOME=COMANDO");
  }
  p.nome.assign(texto, igual);
  for (char c : p.nome) {
    if (c == ',' || c <= ' ' || c > '~') {
      throw erro_comando("o nome de programa \"" + p.nome +
                         "\" deve ter só letras, algarismos e sinais, sem vírgula nem espaço");
    }
  }
  for (const char* c = igual + 1; *c != '\0';) {
    while (*c != '\0' && espaco(*c)) ++c;
    const char* inicio = c;
    while (*c != '\0' && !espaco(*c)) ++c;
    if (c > inicio) p.palavras.emplace_back(inicio, c);
  }
  if (p.palavras.empty()) throw erro_comando("o programa " + p.nome + " não tem comando");
  return p;
}

namespace {

// Starts p's words with standard input from entrada, standard output to
// escrita and standard error to erro, in a process group of its own, with
// no signal blocked and SIGPIPE at its default; 0 or the error.
int lanca(const tprograma* p, int entrada, int escrita, int erro, pid_t* pid) {
  posix_spawn_file_actions_t acoes;
  posix_spawn_file_actions_init(&acoes);
  posix_spawn_file_actions_adddup2(&acoes, entrada, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&acoes, escrita, STDOUT_FILENO);
  posix_spawn_file_actions_adddup2(&acoes, erro, STDERR_FILENO);
  posix_spawnattr_t atributos;
  posix_spawnattr_init(&atributos);
  sigset_t nenhum, padrao;
  sigemptyset(&nenhum);
  sigemptyset(&padrao);
  sigaddset(&padrao, SIGPIPE);
  posix_spawnattr_setsigmask(&atributos, &nenhum);
  posix_spawnattr_setsigdefault(&atributos, &padrao);
  posix_spawnattr_setpgroup(&atributos, 0);
  posix_spawnattr_setflags(&atributos,
                           POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  std::vector<char*> argv;
  for (const std::string& w : p->palavras) argv.push_back(const_cast<char*>(w.c_str()));
  argv.push_back(nullptr);
  const int falhou = posix_spawnp(pid, argv[0], &acoes, &atributos, argv.data(), environ);
  posix_spawn_file_actions_destroy(&acoes);
  posix_spawnattr_destroy(&atributos);
  return falhou;
}

// What is kept of a program's standard error: its first bytes, enough for
// its first line; the rest is read and dropped, so that the program never
// waits on a full pipe.
constexpr std::size_t erro_guardado = 4096;

// Reads what the non-blocking fd holds now into erro, up to erro_guardado
// bytes kept; false once it is closed.
bool drena_erro(int fd, std::string* erro) {
  char bloco[4096];
  for (;;) {
    const ssize_t n = read(fd, bloco, sizeof bloco);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno == EAGAIN;
    if (n == 0) return false;
    erro->append(bloco, std::min(static_cast<std::size_t>(n),
                                 erro_guardado - std::min(erro_guardado, erro->size())));
  }
}

// The first line of texto, its control characters made spaces and its
// blanks trimmed, cut at 200 bytes (not inside a UTF-8 character).
std::string primeira_linha(const std::string& texto) {
  std::string linha = texto.substr(0, texto.find('\n'));
  for (char& c : linha) {
    if (static_cast<unsigned char>(c) < ' ' || c == 0x7f) c = ' ';
  }
  if (linha.size() > 200) {
    std::size_t fim = 200;
    while (fim > 0 && (static_cast<unsigned char>(linha[fim]) & 0xc0) == 0x80) --fim;
    linha = linha.substr(0, fim) + "...";
  }
  const std::size_t inicio = linha.find_first_not_of(' ');
  if (inicio == std::string::npos) return "";
  return linha.substr(inicio, linha.find_last_not_of(' ') - inicio + 1);
}

// The process groups of the solvers running now, one slot per thread at
// most (-j goes up to 1024), for termina_programas; 0 is a free slot.
constexpr int nvagas_grupos = 1024;
std::atomic<pid_t> grupos[nvagas_grupos];
// Set by termina_programas; the solvers being started, which it waits for,
// so that none starts between its look at the slots and the process's end.
std::atomic<bool> parando{false};
std::atomic<int> lancando{0};

// The signals that end a comparison, blocked while a solver is started and
// its group recorded, so that none comes between the two.
class tsem_sinais {
 public:
  tsem_sinais() {
    sigset_t s;
    sigemptyset(&s);
    for (int sinal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&s, sinal);
    pthread_sigmask(SIG_BLOCK, &s, &antes_);
  }
  tsem_sinais(const tsem_sinais&) = delete;
  tsem_sinais& operator=(const tsem_sinais&) = delete;
  ~tsem_sinais() { pthread_sigmask(SIG_SETMASK, &antes_, nullptr); }

 private:
  sigset_t antes_;
};

// Records group pid; the slot taken, or -1 when every slot is (the group
// is then not ended on a signal).
int registra_grupo(pid_t pid) {
  for (int i = 0; i < nvagas_grupos; ++i) {
    pid_t livre = 0;
    if (grupos[i].compare_exchange_strong(livre, pid)) return i;
  }
  return -1;
}

// How reading a program's output ended.
enum class tfim_saida { fechou, esgotou, demais };

// Reads fd into saida until it closes, the deadline passes, or it holds
// more than saida_maxima bytes; meanwhile the standard error of fd_erro
// (non-blocking) into erro, as drena_erro reads it.
tfim_saida le_saida(int fd, int fd_erro, relogio::time_point prazo, std::string* saida,
                    std::string* erro) {
  auto restam_ms = [&] {
    const auto falta =
        std::chrono::duration_cast<std::chrono::milliseconds>(prazo - relogio::now()).count();
    return static_cast<int>(std::clamp<long long>(falta, 0, 1 << 30));
  };
  char bloco[65536];
  pollfd pf[2] = {{fd, POLLIN, 0}, {fd_erro, POLLIN, 0}};
  for (;;) {
    const int pronto = poll(pf, 2, restam_ms());
    if (pronto < 0 && errno == EINTR) continue;
    if (pronto == 0) return tfim_saida::esgotou;
    // A closed standard error is no longer watched (poll skips fd -1).
    if (pf[1].revents != 0 && !drena_erro(pf[1].fd, erro)) pf[1].fd = -1;
    if (pf[0].revents == 0) continue;
    const ssize_t n = read(fd, bloco, sizeof bloco);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return tfim_saida::fechou;
    saida->append(bloco, static_cast<std::size_t>(n));
    if (saida->size() > saida_maxima) return tfim_saida::demais;
  }
}

// Waits for pid, which has closed its output, until the deadline, in short
// naps, reading its standard error meanwhile (drena_erro); false when the
// deadline came first. *status gets its status.
bool espera_fim(pid_t pid, relogio::time_point prazo, int* status, int fd_erro, std::string* erro) {
  auto espera = std::chrono::microseconds(50);
  for (;;) {
    drena_erro(fd_erro, erro);
    const pid_t r = waitpid(pid, status, WNOHANG);
    if (r == pid || (r < 0 && errno != EINTR)) {
      drena_erro(fd_erro, erro);
      return true;
    }
    if (relogio::now() >= prazo) return false;
    std::this_thread::sleep_for(espera);
    espera = std::min(espera * 2, std::chrono::microseconds(10000));
  }
}

// Why a program that ended with status failed, or "" for a normal end.
std::string motivo_do_fim(int status) {
  if (WIFSIGNALED(status)) {
    return "terminou pelo sinal " + std::to_string(WTERMSIG(status)) + " (" +
           texto_do_sinal(WTERMSIG(status)) + ")";
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
    return "saiu com o status " + std::to_string(WEXITSTATUS(status));
  }
  return "";
}

// The descriptors of one run: the board in an anonymous file, the
// program's standard input; its plan's pipe; its standard error's pipe, read
// without blocking beside its output. Every one closes on exec, so another
// thread's program never holds this one's pipe open.
struct tcanos {
  tdescritor entrada, leitura, escrita, leitura_erro, escrita_erro;
};

// Opens c's descriptors with board m in c->entrada, at its start; "" or the
// failed call and its error.
std::string abre_canos(const tmapa* m, tcanos* c) {
  const auto erro_sistema = [](const char* o_que) {
    return std::string(o_que) + ": " + texto_do_erro(errno);
  };
  c->entrada.fd = memfd_create("tabuleiro", MFD_CLOEXEC);
  if (c->entrada.fd < 0) return erro_sistema("memfd_create");
  if (!escreve_tudo(c->entrada.fd, texto_do_tabuleiro(m)) ||
      lseek(c->entrada.fd, 0, SEEK_SET) != 0) {
    return erro_sistema("o tabuleiro não pôde ser escrito para o programa");
  }
  int tubo[2];
  if (pipe2(tubo, O_CLOEXEC) != 0) return erro_sistema("pipe2");
  c->leitura.fd = tubo[0];
  c->escrita.fd = tubo[1];
  if (pipe2(tubo, O_CLOEXEC) != 0) return erro_sistema("pipe2");
  c->leitura_erro.fd = tubo[0];
  c->escrita_erro.fd = tubo[1];
  if (fcntl(c->leitura_erro.fd, F_SETFL, O_NONBLOCK) != 0) return erro_sistema("fcntl");
  return "";
}

// Starts p on c's descriptors with the signals blocked until its group is
// recorded (its place in grupos into *vaga), then closes the program's ends;
// 0 or the error of the start.
int lanca_registrado(const tprograma* p, tcanos* c, pid_t* pid, int* vaga) {
  int falhou = 0;
  {
    const tsem_sinais sem_sinais;
    ++lancando;
    if (parando) {
      // The handler is ending the process: this thread starts nothing and
      // writes no row (a failure here would reach a --retoma file), it
      // waits for the end with the signals blocked.
      --lancando;
      for (;;) pause();
    }
    falhou = lanca(p, c->entrada.fd, c->escrita.fd, c->escrita_erro.fd, pid);
    if (falhou == 0) *vaga = registra_grupo(*pid);
    --lancando;
  }
  c->escrita.fecha();
  c->escrita_erro.fecha();
  c->entrada.fecha();
  return falhou;
}

}  // namespace

void roda_programa(const tprograma* p, const tmapa* m, double segundos, texecucao* x) {
  x->passos = 0;
  x->falha.clear();
  const auto t0 = relogio::now();
  const auto prazo =
      t0 + std::chrono::duration_cast<relogio::duration>(std::chrono::duration<double>(segundos));
  auto termina = [&](std::string falha) {
    x->micros = std::chrono::duration_cast<std::chrono::microseconds>(relogio::now() - t0).count();
    x->falha = std::move(falha);
  };
  tcanos c;
  if (std::string falha = abre_canos(m, &c); !falha.empty()) return termina(falha);
  pid_t pid = 0;
  int vaga = -1;
  if (const int falhou = lanca_registrado(p, &c, &pid, &vaga); falhou != 0) {
    return termina("não foi possível executar \"" + p->palavras[0] +
                   "\": " + texto_do_erro(falhou));
  }

  std::string saida, erro;
  const tfim_saida fim = le_saida(c.leitura.fd, c.leitura_erro.fd, prazo, &saida, &erro);
  c.leitura.fecha();
  int status = 0;
  const bool esgotou =
      fim == tfim_saida::esgotou ||
      (fim == tfim_saida::fechou && !espera_fim(pid, prazo, &status, c.leitura_erro.fd, &erro));
  // The reason of a failure ends with the first line of standard error.
  const auto com_erro = [&erro](std::string motivo) {
    const std::string linha = primeira_linha(erro);
    return linha.empty() ? motivo : motivo + "; erro: " + linha;
  };
  if (esgotou || fim == tfim_saida::demais) {
    kill(-pid, SIGKILL);
    kill(pid, SIGKILL);
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }
  if (vaga >= 0) grupos[vaga].store(0);
  if (esgotou) {
    char limite[32];
    std::snprintf(limite, sizeof limite, "%g", segundos);
    return termina(com_erro(std::string("passou do tempo de ") + limite + " s"));
  }
  if (fim == tfim_saida::demais) return termina(com_erro("a saída passa de 64 MB"));
  if (std::string motivo = motivo_do_fim(status); !motivo.empty()) {
    return termina(com_erro(motivo));
  }
  termina("");
  x->falha = confere_plano(m, saida, &x->passos);
  if (!x->falha.empty()) x->falha = com_erro(x->falha);
}

void termina_programas() noexcept {
  // A thread starting a solver now records its group first (for at most a
  // second); one that has not begun starts none.
  parando = true;
  for (int i = 0; i < 1000 && lancando.load() > 0; ++i) {
    const timespec pausa{0, 1000000};
    nanosleep(&pausa, nullptr);
  }
  for (std::atomic<pid_t>& g : grupos) {
    const pid_t pid = g.load();
    if (pid > 0) kill(-pid, SIGKILL);
  }
}

std::string campo_csv(const std::string& s) {
  if (s.find_first_of(",\"\n\r") == std::string::npos) return s;
  std::string q = "\"";
  for (char c : s) {
    if (c == '"') q += '"';
    q += c;
  }
  return q + '"';
}

std::vector<std::string> campos_csv(const std::string& linha) {
  std::vector<std::string> campos(1);
  for (std::size_t i = 0; i < linha.size(); ++i) {
    if (linha[i] == ',') {
      campos.emplace_back();
    } else if (linha[i] == '"' && campos.back().empty()) {
      for (++i;; ++i) {
        if (i >= linha.size()) throw erro_comando("aspas sem fim");
        if (linha[i] == '"') {
          if (i + 1 < linha.size() && linha[i + 1] == '"') {
            campos.back() += '"';
            ++i;
          } else {
            break;
          }
        } else {
          campos.back() += linha[i];
        }
      }
    } else {
      campos.back() += linha[i];
    }
  }
  return campos;
}

tparte le_parte(const char* texto) {
  const char* barra = std::strchr(texto, '/');
  auto recusa = [&] {
    return erro_comando(std::string("a parte \"") + texto +
                        "\" deve ser K/N, com N de 1 em diante e K de 0 a N - 1");
  };
  if (barra == nullptr) throw recusa();
  const std::string k(texto, barra);
  tparte p;
  try {
    p.k = le_argumento(k.c_str(), "a parte", tleitura_argumento::estrita);
    p.n = le_argumento(barra + 1, "o número de partes", tleitura_argumento::estrita);
  } catch (const erro_comando&) {
    throw recusa();
  }
  if (p.n < 1 || p.k < 0 || p.k >= p.n) throw recusa();
  return p;
}

namespace {

// "K de N", the end of a part's first line: true with K and N read, each
// 0 to INT_MAX.
bool le_k_de_n(const std::string& texto, int* k, int* n) {
  const std::size_t de = texto.find(" de ");
  if (de == std::string::npos) return false;
  try {
    *k = static_cast<int>(le_campo_inteiro(texto.substr(0, de), INT_MAX));
    *n = static_cast<int>(le_campo_inteiro(texto.substr(de + 4), INT_MAX));
  } catch (const erro_comando&) {
    return false;
  }
  return true;
}

}  // namespace

tparte_lida le_parte_csv(std::FILE* f, const char* nome) {
  tparte_lida p{nome, {}, {}, {}, {}};
  std::string linha;
  int numero = 0;
  bool primeira = true;
  for (int ch;;) {
    linha.clear();
    while ((ch = std::getc(f)) != EOF && ch != '\n') linha += static_cast<char>(ch);
    if (ch == EOF && std::ferror(f)) {
      throw erro_comando(std::string(nome) +
                         ": não foi possível ler a entrada: " + texto_do_erro(errno));
    }
    if (ch == EOF && linha.empty()) break;
    ++numero;
    if (primeira) {
      primeira = false;
      const std::string inicio = "# tintaro_compara ";
      const std::size_t dois = linha.find(": parte ");
      int k = -1, n = 0;
      if (linha.rfind(inicio, 0) != 0 || dois == std::string::npos ||
          !le_k_de_n(linha.substr(dois + std::strlen(": parte ")), &k, &n) || n < 1 || k >= n) {
        throw erro_comando(
            std::string(nome) +
            ": não é uma parte de tintaro_compara --parte (a primeira linha não é \"" + inicio +
            TINTARO_VERSAO + ": parte K de N\")");
      }
      const std::string versao = linha.substr(inicio.size(), dois - inicio.size());
      if (versao != TINTARO_VERSAO) {
        throw erro_comando(std::string(nome) + ": é uma parte da versão " + versao +
                           "; esta é a " TINTARO_VERSAO);
      }
      p.parte = {k, n};
    } else if (p.linhas.empty() && linha.rfind("# ", 0) == 0) {
      p.registro.push_back(linha.substr(2));
    } else {
      p.linhas.push_back(linha);
      p.numeros.push_back(numero);
    }
  }
  if (primeira) throw erro_comando(std::string(nome) + ": o arquivo está vazio");
  return p;
}

tparte_lida le_parte_csv(const char* nome) {
  const std::unique_ptr<tarquivo> arquivo = abre_entrada(nome);
  return le_parte_csv(arquivo->get(), nome);
}

long long le_campo_inteiro(const std::string& texto, long long maximo) {
  if (texto.empty() || !std::all_of(texto.begin(), texto.end(), digito)) {
    throw erro_comando("\"" + texto + "\" não é um número de 0 ou mais");
  }
  long long v = 0;
  for (const char ch : texto) {
    if (v > maximo / 10 || v * 10 > maximo - (ch - '0')) {
      throw erro_comando("\"" + texto + "\" passa de " + std::to_string(maximo));
    }
    v = v * 10 + (ch - '0');
  }
  return v;
}

unsigned long long fnv1a(unsigned long long h, const void* p, std::size_t n) {
  const auto* b = static_cast<const unsigned char*>(p);
  for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
  return h;
}

}  // namespace tintaro
