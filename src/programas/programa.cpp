/*
 * Plumbing that the command-line programs share: their arguments, files, progress line, plans and
 * drawn boards. roda_resolvedor strings most of it into the whole run of one rule's program. What
 * is refused is thrown with its message already composed, so callers go on only with accepted
 * values. Output to a regular file goes to a temporary file beside it, whose name is kept in a
 * static table; tarquivo::fecha renames it into place, and the destructor or the signal handler
 * removes one that did not get there. Progress goes to standard error, so it never mixes with the
 * results.
 */
#include "programa.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <type_traits>

#include "caracteres.h"
#include "sistema.h"
#include "versao.h"

namespace tintaro {

int roda_resolvedor(const tregra* r, int argc, char** argv) {
  // No options are declared, so le_linha refuses everything but the help and version ones; the
  // single operand may be left out (0 obligatory).
  const tcomando comando{r->nome, "[<arquivo_do_tabuleiro>]", "", {"<arquivo_do_tabuleiro>"}, 0};
  return executa(r->nome, 1, [&] {
    const tlinha a = le_linha(comando, argc, argv);
    if (responde(comando, a)) return 0;
    // Without an operand, standard input is read as it always was; "-"
    // names it as the companions name it.
    const char* arquivo = a.operandos.empty() ? nullptr : a.operandos[0];
    const bool da_entrada = arquivo == nullptr || std::strcmp(arquivo, "-") == 0;
    if (da_entrada && isatty(STDIN_FILENO)) {
      std::fprintf(stderr, "%s: à espera de um tabuleiro na entrada padrão\n", r->nome);
    }
    tprogresso progresso(r->nome);  // cleared before a message on an error
    tmapa m{};
    if (arquivo == nullptr) {
      carrega_mapa(&m);
    } else {
      le_mapa_do_arquivo(&m, arquivo);
    }
    tplano* p = aloca_plano(&m);
    tmotor* e = aloca_motor();
    // Away from a terminal the engine is left without a hook.
    if (progresso.ativo()) {
      // The lambda captures nothing: it reaches the progress through the untyped pointer given as
      // the last argument, so `progresso` has to outlive the solve.
      poe_aviso_motor(
          e,
          [](void* dados, int passos) {
            static_cast<tprogresso*>(dados)->mostra(
                [passos] { return conta(passos, "passo", "passos"); });
          },
          &progresso);
    }
    resolve_motor(e, &m, r, p);
    progresso.escreve([p] { mostra_plano(p); });
    return 0;
  });
}

// -------------------------------------------------------- command lines

namespace {

// A declared option: name, whether it takes a value, whether it may repeat.
struct topcao {
  std::string nome;
  bool valor, repete;
};

// The options that c.opcoes declares.
std::vector<topcao> opcoes_declaradas(const tcomando& c) {
  // The list is names apart by spaces, ":" after one that takes a value, then "*" after one that
  // may repeat. "--csv -j: --programa:*" gives a plain --csv, a -j with a value, and a --programa
  // with a value that may repeat. The order ":" then "*" matters: after "*:" the scan stops at the
  // ":" and drops the rest of the list.
  std::vector<topcao> opcoes;
  for (const char* p = c.opcoes; *p != '\0';) {
    while (*p == ' ') ++p;
    const char* fim = p;
    while (*fim != '\0' && *fim != ' ' && *fim != ':' && *fim != '*') ++fim;
    // Reached after trailing spaces, or at a mark with no name before it; without the break p
    // would stay put and the loop would not end.
    if (fim == p) break;
    topcao o{std::string(p, fim), *fim == ':', false};
    if (*fim == ':') ++fim;
    if (*fim == '*') {
      o.repete = true;
      ++fim;
    }
    opcoes.push_back(o);
    p = fim;
  }
  return opcoes;
}

// Records in *lida option `nome`, given in argument argv[*i], with its value
// (null: none yet, the next argument's if it takes one, which *i then
// passes); false when it is -h or --help or --version, which end the
// reading.
bool registra_opcao(const tcomando& c, const std::vector<topcao>& opcoes, const std::string& nome,
                    const char* valor, int argc, char** argv, int* i, tlinha* lida) {
  const char* a = argv[*i];
  // Tested before the table is searched, so these need not be declared in c.opcoes.
  if (pede_ajuda(nome.c_str()) || pede_versao(nome.c_str())) {
    (pede_ajuda(nome.c_str()) ? lida->ajuda : lida->versao) = true;
    return false;
  }
  auto it =
      std::find_if(opcoes.begin(), opcoes.end(), [&](const auto& o) { return o.nome == nome; });
  if (it == opcoes.end()) {
    // When the name is only a piece of the argument, the whole argument is quoted too: with -x
    // undeclared, "-xj" gives `"-x" em "-xj"`.
    throw recusa_uso(c, "opção desconhecida \"" + nome + "\"" +
                            (nome == a ? "" : std::string(" em \"") + a + "\""));
  }
  if (lida->tem(nome.c_str()) && !it->repete) {
    throw recusa_uso(c, "a opção \"" + nome + "\" aparece mais de uma vez");
  }
  if (!it->valor && valor != nullptr) {
    throw recusa_uso(c, "a opção \"" + nome + "\" não leva valor");
  }
  if (it->valor && valor == nullptr) {
    // The next argument is taken whatever it looks like: "--svg --csv" gives --svg the value
    // "--csv". "--svg=" does not get here, since its value is empty but not null.
    if (*i + 1 == argc) throw recusa_uso(c, "falta o valor da opção \"" + nome + "\"");
    valor = argv[++*i];
  }
  // An option without a value is stored with "", not null, because tem() tells a given option by
  // valor() being non-null. Values stay pointers into argv, which must outlive the tlinha.
  lida->opcoes.emplace_back(nome, valor != nullptr ? valor : "");
  return true;
}

}  // namespace

// One pass over argv, with `i` shared with registra_opcao, which moves it past a value taken from
// the next argument. Help or version returns at once, before the check for missing operands, so
// "--help" alone is accepted; an error in an earlier argument is still thrown first.
tlinha le_linha(const tcomando& c, int argc, char** argv) {
  const std::vector<topcao> opcoes = opcoes_declaradas(c);
  tlinha lida;
  bool so_operandos = false;
  int i = 1;
  const auto opcao = [&](const std::string& nome, const char* valor) {
    return registra_opcao(c, opcoes, nome, valor, argc, argv, &i, &lida);
  };
  // Whether option `nome` is declared with a value.
  const auto leva_valor = [&](const std::string& nome) {
    return std::any_of(opcoes.begin(), opcoes.end(),
                       [&](const auto& o) { return o.nome == nome && o.valor; });
  };
  for (; i < argc; ++i) {
    const char* a = argv[i];
    // "-" alone, "-5" and "-.5" are operands, so negative numbers need no "--" before them; after
    // "--" everything is an operand.
    const bool e_opcao = !so_operandos && a[0] == '-' && a[1] != '\0' && !digito(a[1]) &&
                         !(a[1] == '.' && digito(a[2]));
    if (!e_opcao) {
      // c.operandos names the operands and so bounds their count, unless mais_operandos lifts the
      // bound.
      if (lida.operandos.size() == c.operandos.size() && !c.mais_operandos) {
        throw recusa_uso(c, std::string("argumento a mais \"") + a + "\"");
      }
      lida.operandos.push_back(a);
      continue;
    }
    if (std::strcmp(a, "--") == 0) {
      so_operandos = true;
      continue;
    }
    if (a[1] == '-') {
      // A long option may carry its value after "=".
      const char* igual = std::strchr(a, '=');
      // Split at the first "=", so the value may hold others: "--programa-arg=a=b" gives "a=b".
      const std::string nome = igual != nullptr ? std::string(a, igual) : std::string(a);
      if (!opcao(nome, igual != nullptr ? igual + 1 : nullptr)) return lida;
      continue;
    }
    // Short options, one letter each, joined: the first that takes a value
    // takes the rest of the argument, if any is left.
    for (const char* p = a + 1; *p != '\0'; ++p) {
      const std::string nome{'-', *p};
      // With -j declared as taking a value, "-j4" passes "4" from here; "-j 4" passes null and
      // registra_opcao takes the next argument.
      const bool com_valor = leva_valor(nome) && p[1] != '\0';
      if (!opcao(nome, com_valor ? p + 1 : nullptr)) return lida;
      // The rest of the argument was the value; going on would read its characters as options.
      if (leva_valor(nome)) break;
    }
  }
  if (static_cast<int>(lida.operandos.size()) < c.obrigatorios) {
    // The count read so far is the index of the first one missing, so a command must name at least
    // as many operands as it makes obligatory.
    throw recusa_uso(c, std::string("falta o argumento ") + c.operandos[lida.operandos.size()]);
  }
  return lida;
}

bool tlinha::tem(const char* nome) const {
  return valor(nome) != nullptr;
}

// For an option given several times this is its first value; whoever needs them all, in order,
// walks `opcoes`. Null means not given, while an option without a value gives "".
const char* tlinha::valor(const char* nome) const {
  for (const auto& [n, v] : opcoes) {
    if (n == nome) return v;
  }
  return nullptr;
}

erro_comando recusa_uso(const tcomando& c, const std::string& motivo) {
  return erro_comando(motivo + "; uso: " + c.programa + " " + c.argumentos);
}

bool responde(const tcomando& c, const tlinha& a) {
  if (a.ajuda) escreve_uso(stdout, c.programa, c.argumentos);
  if (a.versao) escreve_versao(c.programa);
  return a.ajuda || a.versao;
}

// Strict mode takes only an optional sign and digits. The other mode skips leading blanks, ignores
// what follows the digits and gives 0 when there are none: "12abc" is 12 and "abc" is 0. Both
// refuse a value outside 32 bits instead of wrapping it.
int le_argumento(const char* texto, const char* nome, tleitura_argumento modo) {
  const bool estrita = modo == tleitura_argumento::estrita;
  const char* p = texto;
  if (!estrita) {
    while (espaco(*p)) ++p;
  }
  const bool negativo = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const auto recusa = [&](const char* motivo) {
    return erro_comando(std::string(nome) + " \"" + texto + "\" " + motivo);
  };
  if (!digito(*p)) {
    if (estrita) throw recusa("não é um número inteiro");
    return 0;
  }
  // 64 bits hold 2^31 and one digit more, so the capped sum cannot overflow: "99999999999" stops
  // growing at 9999999999, already out of range.
  std::int64_t x = 0;
  for (; digito(*p); ++p) {
    // Past 2^31 the value is out of range however many digits follow.
    if (x <= std::int64_t{INT_MAX} + 1) x = x * 10 + (*p - '0');
  }
  if (estrita && *p != '\0') throw recusa("não é um número inteiro");
  // The sign comes before the range check so that -2147483648 is accepted, though 2147483648 is
  // not.
  if (negativo) x = -x;
  if (x > INT_MAX || x < INT_MIN) throw recusa("passa do intervalo de 32 bits");
  return static_cast<int>(x);
}

// The text is checked by hand before strtod, which would also take leading blanks, hexadecimal,
// "inf" and "nan". `digitos` counts the digits around the point, so "5." and ".5" pass and "."
// does not.
double le_decimal(const char* texto, const char* nome) {
  const char* p = texto;
  if (*p == '+' || *p == '-') ++p;
  int digitos = 0;
  for (; digito(*p); ++p) ++digitos;
  if (*p == '.') {
    for (++p; digito(*p); ++p) ++digitos;
  }
  if (digitos > 0 && (*p == 'e' || *p == 'E')) {
    ++p;
    if (*p == '+' || *p == '-') ++p;
    // An exponent without digits, as in "1e" or "1e+", is refused by zeroing the count that the
    // check below tests.
    if (!digito(*p)) digitos = 0;
    while (digito(*p)) ++p;
  }
  if (digitos == 0 || *p != '\0') {
    throw erro_comando(std::string(nome) + " \"" + texto + "\" não é um número");
  }
  // Only digits, a point and an exponent are left, which strtod reads in
  // any locale that the programs run in (they never call setlocale); past
  // a double's range it gives an infinity, which no range holds.
  return std::strtod(texto, nullptr);
}

namespace {

// "<nome> é <texto>; deve ir de <menor> a <maior>[ <unidade>]".
template <class Numero>
erro_comando fora_da_faixa(const char* texto, const char* nome, Numero menor, Numero maior,
                           const char* unidade) {
  const auto escreve = [](Numero x) {
    char s[32];
    if constexpr (std::is_floating_point_v<Numero>) {
      // Fifteen significant digits with no trailing zeros: a limit of 60 is written "60" and 0.1
      // is written "0.1".
      std::snprintf(s, sizeof s, "%.15g", x);
    } else {
      std::snprintf(s, sizeof s, "%lld", static_cast<long long>(x));
    }
    return std::string(s);
  };
  return erro_comando(std::string(nome) + " é " + texto + "; deve ir de " + escreve(menor) + " a " +
                      escreve(maior) + (*unidade != '\0' ? " " : "") + unidade);
}

}  // namespace

long long le_inteiro_entre(const char* texto, const char* nome, long long menor, long long maior,
                           const char* unidade) {
  const char* p = texto;
  const bool negativo = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const auto nao_inteiro = [&] {
    return erro_comando(std::string(nome) + " \"" + texto + "\" não é um número inteiro");
  };
  if (!digito(*p)) throw nao_inteiro();
  // Past 2^58 before a digit the value is taken as 2^62, beyond every
  // range: the range's message then names the text as given.
  long long x = 0;
  // Below 2^58 the product with 10 plus a digit stays under 2^62, so nothing overflows; once at
  // 2^62 the value stays there for the digits left.
  for (; digito(*p); ++p) x = x < (1LL << 58) ? x * 10 + (*p - '0') : 1LL << 62;
  if (*p != '\0') throw nao_inteiro();
  if (negativo) x = -x;
  if (x < menor || x > maior) throw fora_da_faixa(texto, nome, menor, maior, unidade);
  return x;
}

double le_decimal_entre(const char* texto, const char* nome, double menor, double maior,
                        const char* unidade) {
  const double v = le_decimal(texto, nome);
  // Written as a negation so that a NaN, which fails both comparisons, would be refused as well.
  if (!(v >= menor && v <= maior)) throw fora_da_faixa(texto, nome, menor, maior, unidade);
  return v;
}

double le_segundos(const char* texto, const char* nome) {
  return le_decimal_entre(texto, nome, 0, segundos_maximos, "segundos");
}

bool pede_ajuda(const char* arg) {
  return std::strcmp(arg, "-h") == 0 || std::strcmp(arg, "--help") == 0;
}

void escreve_uso(std::FILE* saida, const char* programa, const char* argumentos) {
  std::fprintf(saida, "uso: %s %s\n", programa, argumentos);
}

bool pede_versao(const char* arg) {
  return std::strcmp(arg, "--version") == 0;
}

void escreve_versao(const char* programa) {
  std::printf("%s %s\n", programa, TINTARO_VERSAO);
}

// ------------------------------------------------------------------ files

namespace {

// The temporary files of abre_saida not yet in place, for apaga_temporarios
// to remove on a signal: a few slots of static memory, each taken by a
// compare-and-swap, its name written before the slot is marked full.
constexpr int nvagas_temporarios = 4;
// It also sizes the buffer in which destino_final reads a link.
constexpr std::size_t tamanho_temporario = 4096;
struct tvaga_temporario {
  std::atomic<int> estado{0};  // 0 free, 1 being written, 2 holds a name
  char nome[tamanho_temporario];
};
tvaga_temporario vagas_temporarios[nvagas_temporarios];

// A name too long, or a fifth one while four are held, is left out of the table: the file is still
// written and put in place as usual, and only the removal on a signal passes it by.
void registra_temporario(const std::string& nome) {
  if (nome.size() >= tamanho_temporario) return;
  for (tvaga_temporario& v : vagas_temporarios) {
    // Set anew for each slot, because a failed exchange overwrites it with the state it found.
    int livre = 0;
    if (!v.estado.compare_exchange_strong(livre, 1)) continue;
    std::memcpy(v.nome, nome.c_str(), nome.size() + 1);
    // Stored last: a handler that reads 2 finds the whole name already copied.
    v.estado.store(2);
    return;
  }
}

void esquece_temporario(const std::string& nome) {
  for (tvaga_temporario& v : vagas_temporarios) {
    if (v.estado.load() == 2 && nome == v.nome) v.estado.store(0);
  }
}

}  // namespace

// From here the object owns both the stream and the temporary file: fecha puts the file in place,
// and destruction without fecha discards it.
tarquivo::tarquivo(std::FILE* f, std::string nome, std::string temporario, std::string destino)
    : f_(f),
      nome_(std::move(nome)),
      proprio_(true),
      temporario_(std::move(temporario)),
      destino_(std::move(destino)) {
  registra_temporario(temporario_);
}

// An output abandoned before fecha, as when an exception unwinds, leaves the destination with its
// former content if it was being written through a temporary. After fecha, f_ of an owned stream
// is null and temporario_ is empty, so nothing is closed or removed twice.
tarquivo::~tarquivo() {
  if (proprio_ && f_ != nullptr) std::fclose(f_);
  if (!temporario_.empty()) {
    esquece_temporario(temporario_);
    unlink(temporario_.c_str());
  }
}

bool tarquivo::fecha() {
  // A full disk may show only when the data reaches it: a temporary file
  // is on the disk before it takes the destination's place.
  bool falhou = std::ferror(f_) != 0;
  if (!temporario_.empty()) falhou |= std::fflush(f_) != 0 || fsync(fileno(f_)) != 0;
  int r = 0;
  if (proprio_) {
    // Closing may flush and fail, so its result counts too. f_ is null from here on, so an owned
    // file is closed by fecha once and not used again.
    r = std::fclose(f_);
    f_ = nullptr;
  } else {
    // A stream that is not owned, such as standard output, is flushed but left open.
    r = std::fflush(f_);
  }
  const bool escreveu = r == 0 && !falhou;
  if (temporario_.empty()) return escreveu;
  // The rename is tried only after a complete write, and it replaces the destination in one step:
  // a reader finds either the old file or the whole new one.
  const bool no_lugar = escreveu && std::rename(temporario_.c_str(), destino_.c_str()) == 0;
  // Forgotten only after the rename: a signal in between finds the temporary name gone, and its
  // unlink merely fails.
  esquece_temporario(temporario_);
  if (!no_lugar) unlink(temporario_.c_str());
  temporario_.clear();
  return no_lugar;
}

// Runs inside a signal handler, so it keeps to atomic loads and unlink on static memory: no
// allocation, no lock, no stdio.
void apaga_temporarios() noexcept {
  for (tvaga_temporario& v : vagas_temporarios) {
    if (v.estado.load() == 2) unlink(v.nome);
  }
}

namespace {

void (*antes_do_fim)() noexcept = nullptr;

// The caller's hook runs first, then the temporaries go. Restoring the default action and raising
// the signal again lets the parent process see a death by that signal rather than an ordinary
// exit.
extern "C" void ao_sinal(int sinal) {
  if (antes_do_fim != nullptr) antes_do_fim();
  apaga_temporarios();
  // Ended by the same signal once the handler returns.
  signal(sinal, SIG_DFL);
  raise(sinal);
}

}  // namespace

void termina_por_sinal(void (*antes)() noexcept) {
  // Set before any handler is installed, so that the first signal caught already finds the hook.
  antes_do_fim = antes;
  struct sigaction acao {};
  acao.sa_handler = ao_sinal;
  sigemptyset(&acao.sa_mask);
  // While one of the three is handled the others wait, so the cleanup is not interrupted by a
  // second of them.
  for (int sinal : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&acao.sa_mask, sinal);
  for (int sinal : {SIGINT, SIGTERM, SIGHUP}) {
    // A signal ignored by the caller (nohup) stays ignored.
    struct sigaction antiga {};
    if (sigaction(sinal, nullptr, &antiga) == 0 && antiga.sa_handler == SIG_IGN) continue;
    sigaction(sinal, &acao, nullptr);
  }
}

namespace {

// fopen with "r" succeeds on a directory and only the reading fails, so the kind is asked of the
// open stream.
bool diretorio(std::FILE* f) {
  struct stat info {};
  return fstat(fileno(f), &info) == 0 && S_ISDIR(info.st_mode);
}

erro_comando e_diretorio(const std::string& nome) {
  return erro_comando(nome + ": é um diretório, não um arquivo");
}

}  // namespace

std::unique_ptr<tarquivo> abre_entrada(const char* nome) {
  if (std::strcmp(nome, "-") == 0) {
    if (diretorio(stdin)) throw e_diretorio("entrada padrão");
    return std::make_unique<tarquivo>(stdin, "entrada padrão", false);
  }
  std::FILE* f = std::fopen(nome, "r");
  if (f == nullptr) {
    // Saved at once: building the strings below may change errno.
    const int e = errno;
    const std::string n = nome;
    if (e == ENOENT) throw erro_comando(n + ": o arquivo não existe");
    if (e == EACCES) throw erro_comando(n + ": sem permissão para ler o arquivo");
    if (e == EISDIR) throw e_diretorio(n);
    throw erro_comando(n + ": não foi possível abrir o arquivo: " + texto_do_erro(e));
  }
  // Owned before the directory check, so that the throw there closes it.
  auto a = std::make_unique<tarquivo>(f, nome, true);
  if (diretorio(f)) throw e_diretorio(nome);
  return a;
}

namespace {

// The file that writing `nome` reaches, through its symbolic links (at most
// 40, as the system follows them), and its state: *existe is false for a
// name that nothing holds yet, which is then created; false when a link
// cannot be read, and then nome is written as given.
bool destino_final(const char* nome, std::string* alvo, struct stat* info, bool* existe) {
  *alvo = nome;
  for (int saltos = 0; saltos <= 40; ++saltos) {
    if (lstat(alvo->c_str(), info) != 0) {
      *existe = false;
      // A missing name is a good answer: *alvo is then the file to create, and *info holds nothing
      // to use.
      return errno == ENOENT;
    }
    *existe = true;
    if (!S_ISLNK(info->st_mode)) return true;
    std::string ligacao(tamanho_temporario, '\0');
    const ssize_t n = readlink(alvo->c_str(), ligacao.data(), ligacao.size());
    // A link that fills the whole buffer may have been cut short, so it is not followed.
    if (n <= 0 || static_cast<std::size_t>(n) == ligacao.size()) return false;
    ligacao.resize(static_cast<std::size_t>(n));
    // A relative link counts from the directory that holds it: "out/a.csv" linking to "b/c.csv"
    // leads to "out/b/c.csv". An absolute one replaces the whole name.
    const std::size_t barra = alvo->rfind('/');
    *alvo = ligacao[0] == '/' || barra == std::string::npos ? ligacao
                                                            : alvo->substr(0, barra + 1) + ligacao;
  }
  // Still a link after 40 steps, as in a ring of links.
  return false;
}

// The process's umask, which creating a file applies.
mode_t umask_atual() {
  // umask tells the old mask only by setting a new one, so it is put back at once; the mask
  // belongs to the whole process, not to the calling thread.
  const mode_t m = umask(022);
  umask(m);
  return m;
}

}  // namespace

// A regular file, or a name not yet taken, is written through a temporary and appears only at
// fecha. Everything else, such as a device or a pipe, is opened and written directly, since a
// rename would put a plain file in its place.
std::unique_ptr<tarquivo> abre_saida(const char* nome) {
  if (std::strcmp(nome, "-") == 0) return std::make_unique<tarquivo>(stdout, "saída padrão", false);
  std::string alvo;
  struct stat info {};
  bool existe = false;
  const bool achou = destino_final(nome, &alvo, &info, &existe);
  if (achou && existe && S_ISDIR(info.st_mode)) throw e_diretorio(nome);
  if (achou && (!existe || S_ISREG(info.st_mode))) {
    const std::size_t barra = alvo.rfind('/');
    // In the destination's own directory, because rename does not cross file systems: "res/t.csv"
    // gives "res/.t.csv.XXXXXX", whose X's mkostemp replaces. The links were resolved first, so
    // the rename replaces the file they lead to and the links stay.
    std::string temporario = (barra == std::string::npos ? "" : alvo.substr(0, barra + 1)) + "." +
                             alvo.substr(barra == std::string::npos ? 0 : barra + 1) + ".XXXXXX";
    const int fd = mkostemp(temporario.data(), O_CLOEXEC);
    if (fd >= 0) {
      // mkostemp creates the file for its owner alone (0600). It gets the mode of the file it
      // replaces or, for a new one, what a plain creation gives: 0666 under umask 022 is 0644.
      fchmod(fd, existe ? info.st_mode & 07777 : 0666 & ~umask_atual());
      std::FILE* f = fdopen(fd, "wb");
      if (f == nullptr) {
        close(fd);
        unlink(temporario.c_str());
        throw std::bad_alloc();
      }
      // Until the tarquivo exists nothing else owns the stream and the temporary file, so a
      // failure to build it undoes both here.
      try {
        return std::make_unique<tarquivo>(f, nome, temporario, std::move(alvo));
      } catch (...) {
        std::fclose(f);
        unlink(temporario.c_str());
        throw;
      }
    }
    // A directory that takes no new file: written in place.
  }
  // Here the destination is emptied as soon as it is opened, and a failed write leaves it
  // incomplete.
  std::FILE* f = std::fopen(nome, "wbe");
  if (f == nullptr) {
    const int e = errno;
    if (e == EISDIR) throw e_diretorio(nome);
    throw erro_comando(std::string(nome) +
                       ": não foi possível criar o arquivo: " + texto_do_erro(e));
  }
  return std::make_unique<tarquivo>(f, nome, true);
}

void le_mapa_de(tmapa* m, const tarquivo* e) {
  // Errors on standard input keep their message as it is; those on a named file get the name in
  // front.
  if (e->get() == stdin) return le_mapa(m, stdin);
  try {
    le_mapa(m, e->get());
  } catch (const erro_mapa& x) {
    throw erro_mapa(e->nome() + ": " + x.what());
  }
}

void le_mapa_do_arquivo(tmapa* m, const char* nome) {
  // The temporary owner lives until the end of the statement, so the file stays open for the
  // reading and closes right after.
  le_mapa_de(m, abre_entrada(nome).get());
}

std::string conta(long long n, const char* uma, const char* varias) {
  return std::to_string(n) + " " + (n == 1 ? uma : varias);
}

// --------------------------------------------------------------- progress

tprogresso::tprogresso(const char* programa)
    : programa_(programa),
      ativo_(isatty(STDERR_FILENO) != 0),
      inicio_(std::chrono::steady_clock::now()),
      ultimo_(inicio_) {}

// Nothing is shown in the first second, then at most one line every 200 ms. A true answer also
// records the moment in ultimo_, from which desenha takes the elapsed time.
bool tprogresso::hora_de_mostrar() {
  const auto agora = std::chrono::steady_clock::now();
  if (agora - inicio_ < std::chrono::seconds(1) ||
      (mostrou_ && agora - ultimo_ < std::chrono::milliseconds(200))) {
    return false;
  }
  ultimo_ = agora;
  return true;
}

void tprogresso::desenha(const std::string& texto) {
  // Measured to ultimo_, not to now, so hora_de_mostrar has to have said yes just before.
  const auto segundos = std::chrono::duration_cast<std::chrono::seconds>(ultimo_ - inicio_).count();
  // Cleared to the end of the line: a shorter line leaves nothing behind.
  std::fprintf(stderr, "\r%s: %s, %lld s\033[K", programa_, texto.c_str(),
               static_cast<long long>(segundos));
  std::fflush(stderr);
  mostrou_ = true;
}

void tprogresso::limpa_travado() {
  if (!mostrou_) return;
  std::fprintf(stderr, "\r\033[K");
  std::fflush(stderr);
  // Also lets the next line be drawn without waiting out the 200 ms.
  mostrou_ = false;
}

tpulso::tpulso(tprogresso* progresso, std::function<std::string()> texto)
    : progresso_(progresso), texto_(std::move(texto)) {
  // Away from a terminal no thread is started; para() then finds nothing to join.
  if (!progresso_->ativo()) return;
  try {
    relogio_ = std::thread([this] { corre(); });
  } catch (const std::exception&) {
    // No thread to spare: the run goes on without the line.
  }
}

void tpulso::para() {
  if (relogio_.joinable()) {
    {
      // The flag changes under the mutex, so the thread cannot miss it between testing it and
      // going to sleep.
      std::lock_guard<std::mutex> trava(mutex_);
      parar_ = true;
    }
    acorda_.notify_one();
    // Joined before the line is cleared, or the thread could draw it once more afterwards. A
    // second call finds nothing to join and only clears.
    relogio_.join();
  }
  progresso_->limpa();
}

// Wakes every 100 ms until parar_ is set. The mutex is free only during the wait, so para() waits
// for a drawing under way. texto_ runs on this thread, so what it reads must bear being changed by
// others meanwhile, as an atomic counter does. An exception leaving this function would end the
// process, hence the catch.
void tpulso::corre() {
  std::unique_lock<std::mutex> trava(mutex_);
  try {
    while (!acorda_.wait_for(trava, std::chrono::milliseconds(100), [this] { return parar_; })) {
      progresso_->mostra(texto_);
    }
  } catch (const std::exception&) {
    // No memory for the line's text: the run goes on without it.
  }
}

// ------------------------------------------------------------------ plans

namespace {

// The line of a plan that cannot be read, right after the failed read.
erro_plano leitura_falhou() {
  return erro_plano(std::string("o plano não pode ser lido: ") + texto_do_erro(errno));
}

// Skips spaces and tabs; true if the line (or the input) ends there.
bool fim_de_linha(std::FILE* e) {
  int ch;
  do ch = getc(e);
  while (branco_de_linha(ch));
  // getc gives EOF for a failure as well as for the end; only ferror tells them apart.
  if (ch == EOF && std::ferror(e)) throw leitura_falhou();
  if (ch == '\n' || ch == EOF) return true;
  // Put back so that the next read starts on this character.
  ungetc(ch, e);
  return false;
}

}  // namespace

// Reads two lines, the count and then the colours: "3\n1 2 1\n" gives passos 3 and cores {1, 2,
// 1}. The two are not compared here; defeito_do_plano does that. Whatever follows the second line
// stays unread in the stream.
tplano_lido le_plano(std::FILE* e) {
  tplano_lido p;
  const tleitura passos = le_valor(e, &p.passos);
  if (passos == tleitura::erro) throw leitura_falhou();
  if (passos == tleitura::fora) {
    throw erro_plano("o plano não pode ser lido: o número de passos passa do intervalo de 32 bits");
  }
  if (passos != tleitura::ok || !fim_de_linha(e)) {
    throw erro_plano(
        "o plano não pode ser lido: a primeira linha deve trazer só o número de passos");
  }
  // fim_de_linha consumes the newline when it finds it, so an empty or missing second line gives a
  // plan with no colours.
  while (!fim_de_linha(e)) {
    int cor = 0;
    const tleitura lida = le_valor(e, &cor);
    if (lida == tleitura::erro) throw leitura_falhou();
    if (lida != tleitura::ok) {
      throw erro_plano(
          "o plano não pode ser lido: a cor do passo " + std::to_string(p.cores.size() + 1) +
          (lida == tleitura::fora ? " passa do intervalo de 32 bits" : " não é um número"));
    }
    p.cores.push_back(cor);
  }
  return p;
}

tplano_lido le_plano_de(const tarquivo* e) {
  if (e->get() == stdin) return le_plano(stdin);
  try {
    return le_plano(e->get());
  } catch (const erro_plano& x) {
    throw erro_plano(e->nome() + ": " + x.what());
  }
}

// The plan is read first, then the board, so both may come from standard input one after the
// other. A board file that is already there is opened beforehand, and its errors come out before
// the plan is read; one not there yet is opened only after the plan.
tplano_lido le_plano_e_mapa(const char* de_plano, const char* arquivo, tmapa* m) {
  std::unique_ptr<tarquivo> tabuleiro;
  struct stat info {};
  if (std::strcmp(arquivo, "-") == 0 || stat(arquivo, &info) == 0) {
    tabuleiro = abre_entrada(arquivo);
  }
  tplano_lido p;
  try {
    p = le_plano_de(abre_entrada(de_plano).get());
  } catch (...) {
    // If the board cannot be opened either, its error is thrown from here in place of the plan's;
    // otherwise the plan's goes on.
    if (!tabuleiro) abre_entrada(arquivo);
    throw;
  }
  if (!tabuleiro) tabuleiro = abre_entrada(arquivo);
  le_mapa_de(m, tabuleiro.get());
  return p;
}

tdefeito_plano defeito_do_plano(const tplano_lido* p, const tmapa* m) {
  // Two separate defects: whether the announced count differs from the colours read, and the index
  // from 0 of the first colour outside 1 to ncores, -1 for none.
  tdefeito_plano d{p->passos != static_cast<long long>(p->cores.size()), -1};
  for (std::size_t i = 0; i < p->cores.size() && d.passo < 0; ++i) {
    if (p->cores[i] < 1 || p->cores[i] > m->ncores) d.passo = static_cast<int>(i);
  }
  return d;
}

// A wrong count is told before a wrong colour, and "" means no defect. With 3 colours on the board
// and a plan {1, 4, 2}, d.passo is 1 and the text says that step 2 has colour 4, outside 1 to 3.
std::string motivo_do_plano(const tplano_lido* p, const tmapa* m) {
  const tdefeito_plano d = defeito_do_plano(p, m);
  if (d.contagem) {
    return "a primeira linha anuncia " + conta(p->passos, "passo", "passos") +
           ", mas a segunda traz " + conta(static_cast<long long>(p->cores.size()), "cor", "cores");
  }
  if (d.passo >= 0) {
    return "o passo " + std::to_string(d.passo + 1) + " tem a cor " +
           std::to_string(p->cores[static_cast<std::size_t>(d.passo)]) + ", fora de 1 a " +
           std::to_string(m->ncores);
  }
  return "";
}

// --------------------------------------------------------- random boards

const char* const argumentos_de_sorteio =
    "<numero_de_linhas> <numero_de_colunas> <numero_de_cores> [<semente_aleatoria>]";

// Only reads the numbers; their limits are left to confere_dimensoes, which the callers below run
// afterwards.
tmapa le_dimensoes(const char* linhas, const char* colunas, const char* cores,
                   tleitura_argumento modo) {
  tmapa m{};
  m.nlinhas = le_argumento(linhas, "o número de linhas", modo);
  m.ncolunas = le_argumento(colunas, "o número de colunas", modo);
  m.ncores = le_argumento(cores, "o número de cores", modo);
  return m;
}

tmapa dimensoes(const char* linhas, const char* colunas, const char* cores,
                tleitura_argumento modo) {
  tmapa m = le_dimensoes(linhas, colunas, cores, modo);
  confere_dimensoes(m.nlinhas, m.ncolunas, m.ncores);
  return m;
}

void semeia(int semente) {
  // srand's state is one for the whole process, so seeding and drawing have to follow each other
  // with no other draw between them.
  std::srand(semente_efetiva(semente));
}

// *m gives only the dimensions; the board returned is a new one, the caller's to release with
// libera_mapa.
tmapa* sorteia_exemplo(tmapa* m, int semente) {
  tmapa* t = aloca_mapa(m);
  semeia(semente);
  sorteia_mapa(t);
  return t;
}

// args holds at least three texts, and the fourth is looked at only when n is 4. The seed is read
// before the dimensions are checked, so an unreadable seed is reported ahead of a dimension out of
// range.
tmapa* sorteia_argumentos(int n, const char* const* args, tleitura_argumento modo) {
  tmapa modelo = le_dimensoes(args[0], args[1], args[2], modo);
  const int semente = n == 4 ? le_argumento(args[3], "a semente", modo) : -1;
  confere_dimensoes(modelo.nlinhas, modelo.ncolunas, modelo.ncores);
  return sorteia_exemplo(&modelo, semente);
}

int nucleos_disponiveis() {
  cpu_set_t conjunto;
  CPU_ZERO(&conjunto);
  // The affinity mask counts the processors this process may run on, which taskset or a container
  // can make fewer than the machine has. If it cannot be read, the machine's count serves, at
  // least 1 because hardware_concurrency may give 0.
  if (sched_getaffinity(0, sizeof conjunto, &conjunto) == 0 && CPU_COUNT(&conjunto) > 0) {
    return CPU_COUNT(&conjunto);
  }
  return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

int le_fios(const char* texto) {
  if (texto == nullptr) return nucleos_disponiveis();
  return static_cast<int>(le_inteiro_entre(texto, "o número de linhas de execução", 1, 1024));
}

}  // namespace tintaro
