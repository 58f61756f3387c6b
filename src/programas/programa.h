// programa: what the suite's programs share at their edge: turning a
// rejected input into one line on standard error, the solvers' main, the
// reading of command-line numbers and usage lines, the reader of the plan
// format, the command-line board of the play program, and its seeding rule.
#ifndef TINTARO_PROGRAMA_H
#define TINTARO_PROGRAMA_H

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <functional>
#include <memory>
#include <mutex>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "mapa.h"
#include "motor.h"
#include "otimo.h"
#include "resolvedor.h"

namespace tintaro {

// A command line that cannot be run, or a file that it names that cannot
// be opened or used: the programs' own rejections, beside the board
// reader's erro_mapa.
class erro_comando : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A plan that cannot be read, or whose count and colours do not fit its
// board.
class erro_plano : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs corpo and returns its status. A rejected input (erro_mapa,
// erro_comando or erro_plano) gives the line "<programa>: <message>" on
// standard error and the status `falha_entrada`; a lack of memory or a
// failed write of standard output gives such a line and the status
// `falha_sistema`.
template <class Corpo>
int executa(const char* programa, int falha_entrada, int falha_sistema, Corpo corpo) {
  try {
    const int status = corpo();
    // A write that failed while the buffer was emptied leaves only the
    // error flag behind; the last one shows in fflush.
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
      std::fprintf(stderr, "%s: não foi possível escrever a saída\n", programa);
      return falha_sistema;
    }
    return status;
  } catch (const erro_mapa& e) {
    std::fprintf(stderr, "%s: %s\n", programa, e.what());
    return falha_entrada;
  } catch (const erro_comando& e) {
    std::fprintf(stderr, "%s: %s\n", programa, e.what());
    return falha_entrada;
  } catch (const erro_plano& e) {
    std::fprintf(stderr, "%s: %s\n", programa, e.what());
    return falha_entrada;
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "%s: memória insuficiente\n", programa);
  }
  return falha_sistema;
}

// executa with one status for every failure.
template <class Corpo>
int executa(const char* programa, int falha, Corpo corpo) {
  return executa(programa, falha, falha, corpo);
}

// Main of a solver program: reads a board from the file of its one optional
// operand (none or "-": standard input) and prints the plan of rule r,
// played by the engine; -h, --help and --version as the companions take
// them. Status 0, or 1 with one line on standard error for a bad command
// line, file or board, a lack of memory or a failed write. Reading a
// terminal, it first says on standard error that it waits for a board.
int roda_resolvedor(const tregra* r, int argc, char** argv);

// -------------------------------------------------------- command lines
//
// The programs but the play program read their command lines one way: options before, between or
// after the operands; "--" ends the options; "-" and an argument of "-" and a digit (a negative
// number) are operands; a long option takes its value as the next argument or after
// "=" (--svg=f.svg), a short one as the next argument or joined to it
// (-t5); short options without a value may be joined, the last of them
// perhaps with one (-vt 5, -vt5); -h and --help ask for the usage and
// --version for the version, written on standard output with the status 0.
// A rejection names the argument and the reason, and ends with the usage
// line.

// A program's command line: its name, its options, its operands.
struct tcomando {
  const char* programa;    // "tintaro_compara"
  const char* argumentos;  // what follows the name in the usage line
  // The options, separated by spaces, each followed by ':' when it takes
  // a value and then by '*' when it may be given more than once:
  // "--csv --svg: -t: --programa:*".
  const char* opcoes;
  // The operands' names, in order; the first `obrigatorios` are required.
  std::vector<const char*> operandos;
  int obrigatorios;
  // Whether more operands than named may come, for the program to check.
  bool mais_operandos = false;
};

// A command line as read.
struct tlinha {
  bool ajuda = false;   // -h or --help: nothing else is read
  bool versao = false;  // --version: nothing else is read
  std::vector<const char*> operandos;
  // The options given, in order: name and value ("" for one without).
  std::vector<std::pair<std::string, const char*>> opcoes;
  // True when option `nome` was given.
  bool tem(const char* nome) const;
  // Its value, or nullptr when it was not given.
  const char* valor(const char* nome) const;
};

// Reads argv[1..argc) for c. Throws erro_comando (recusa_uso) for an unknown
// option ("opção desconhecida \"--bogus\""), an option given twice, one
// without its value, a missing operand or one too many.
tlinha le_linha(const tcomando& c, int argc, char** argv);
// The rejection of a command line: motivo, then "; uso: " and the usage.
erro_comando recusa_uso(const tcomando& c, const std::string& motivo);
// For -h or --help writes "uso: <programa> <argumentos>", for --version
// the version line (escreve_versao), on standard output, and returns true;
// else false.
bool responde(const tcomando& c, const tlinha& a);

// How a command-line number is read.
enum class tleitura_argumento {
  // Decimal digits with an optional sign, nothing before or after them.
  estrita,
  // As atoi reads it, the play program's reading: leading white space, a
  // sign and the digits up to the first other character; no digit gives 0.
  como_atoi,
};

// The value of the command-line integer `texto`, read by modo. Throws
// erro_comando naming the argument by `nome` (with its article: "o número de
// linhas") when it is not an integer ("\"0.5\" não é um número inteiro")
// or lies beyond 32 bits, where atoi has no defined value either.
int le_argumento(const char* texto, const char* nome, tleitura_argumento modo);
// A command-line decimal, where a time or an amount is meant: an optional
// sign, digits with an optional point and fraction, then an optional
// exponent (1e5, 2.5E-3); nothing else (no "inf", no hexadecimal). Throws
// erro_comando naming it by `nome` ("\"1,5\" não é um número").
double le_decimal(const char* texto, const char* nome);

// Every number option of the programs is read by one of these two, checked
// against its range: what is not a number is refused as le_argumento and
// le_decimal refuse it, a number outside [menor, maior] as "<nome> é
// <texto>; deve ir de <menor> a <maior>" and the unit, if any ("o tempo é
// 1e99; deve ir de 0 a 1000000 segundos"). An integer of any length is
// read, so that one beyond 32 bits gets the range's message too.
long long le_inteiro_entre(const char* texto, const char* nome, long long menor, long long maior,
                           const char* unidade = "");
double le_decimal_entre(const char* texto, const char* nome, double menor, double maior,
                        const char* unidade = "");

// The greatest time of -t, for a solve or an outside solver's run of one
// board: 10^6 s, eleven and a half days, far below where a deadline on the
// steady clock (nanoseconds in 64 bits, 292 years) would overflow.
constexpr double segundos_maximos = 1e6;
// A -t of 0 to segundos_maximos seconds, named `nome` in a refusal.
double le_segundos(const char* texto, const char* nome);

// True for -h and --help, which ask for the usage line.
bool pede_ajuda(const char* arg);
// Writes "uso: <programa> <argumentos>" and a line break on saida.
void escreve_uso(std::FILE* saida, const char* programa, const char* argumentos);
// True for --version, which asks for the suite's version.
bool pede_versao(const char* arg);
// Writes "<programa> <version>" (the package's version) and a line break on
// standard output.
void escreve_versao(const char* programa);

// ------------------------------------------------------------------ files
//
// One message per kind of failure, the same in every program, after the
// file's name ("-" is named "entrada padrão" or "saída padrão").

// An open file of a command line; standard input or output is not closed.
// An output file may be written under a temporary name beside its
// destination, put in the destination's place only by fecha, once all of it
// was written: until then, and when it fails, the destination is as it was.
class tarquivo {
 public:
  tarquivo(std::FILE* f, std::string nome, bool proprio)
      : f_(f), nome_(std::move(nome)), proprio_(proprio) {}
  // f, written as `temporario`, renamed over `destino` by fecha.
  tarquivo(std::FILE* f, std::string nome, std::string temporario, std::string destino);
  tarquivo(const tarquivo&) = delete;
  tarquivo& operator=(const tarquivo&) = delete;
  // Closes the file; a temporary file not yet in its place is removed.
  ~tarquivo();
  std::FILE* get() const { return f_; }
  // The file's name in messages.
  const std::string& nome() const { return nome_; }
  // Closes the file, and puts a temporary file in its destination's place;
  // false when what was written did not reach it (a temporary file is then
  // removed, its destination untouched).
  bool fecha();

 private:
  std::FILE* f_;
  std::string nome_;
  bool proprio_;
  std::string temporario_, destino_;  // empty: written in place
};

// Opens `nome` for reading, "-" for standard input. Throws erro_comando:
// "<nome>: o arquivo não existe", "<nome>: é um diretório, não um arquivo",
// "<nome>: sem permissão para ler o arquivo", else "<nome>: não foi
// possível abrir o arquivo: " and the system's reason.
std::unique_ptr<tarquivo> abre_entrada(const char* nome);
// Opens `nome` for writing, "-" for standard output. A regular file, or a
// new one, is written as a temporary file in the same directory and takes
// its place at fecha, with the old file's permissions (a new one's are
// 0666 less the umask); through a symbolic link, the link's final target is
// the file replaced, the link kept. What is not a regular file (a device, a
// pipe), or a file whose directory cannot take a temporary file, is written
// in place; nothing that the program did not create is ever removed.
// Throws erro_comando: "<nome>: é um diretório, não um arquivo", else
// "<nome>: não foi possível criar o arquivo: " and the system's reason.
std::unique_ptr<tarquivo> abre_saida(const char* nome);
// Removes the temporary files of abre_saida not yet in place; safe in a
// signal handler.
void apaga_temporarios() noexcept;
// On SIGINT, SIGTERM and SIGHUP: calls antes (if given; it must be safe in
// a signal handler), removes the temporary files, and ends the process by
// the same signal.
void termina_por_sinal(void (*antes)() noexcept);
// A board read from e as le_mapa reads it, its errors after e's name
// unless e is standard input.
void le_mapa_de(tmapa* m, const tarquivo* e);
// The board of the file `nome` ("-": standard input), opened by
// abre_entrada and read by le_mapa_de: how the companions read a board file.
void le_mapa_do_arquivo(tmapa* m, const char* nome);

// "1 passo", "2 passos": n with the singular or the plural.
std::string conta(long long n, const char* uma, const char* varias);

// --------------------------------------------------------------- progress

// One line of progress on standard error, "<programa>: <texto>, <n> s",
// rewritten in place ("\r"): only when standard error is a terminal, once
// the run has lasted a second, at most five times a second. Elsewhere it
// writes nothing, and a call costs a test. Threads may share it.
class tprogresso {
 public:
  explicit tprogresso(const char* programa);
  tprogresso(const tprogresso&) = delete;
  tprogresso& operator=(const tprogresso&) = delete;
  ~tprogresso() { limpa(); }
  // Whether standard error is a terminal, so that a line may be shown.
  bool ativo() const { return ativo_; }
  // Shows the line with texto() when it is time to.
  template <class Texto>
  void mostra(Texto texto) {
    if (!ativo_) return;
    std::lock_guard<std::mutex> trava(mutex_);
    if (hora_de_mostrar()) desenha(texto());
  }
  // Runs escreve, which writes on standard output, with the line cleared
  // first and standard output flushed after, so that no line of progress
  // stands among what it writes.
  template <class Escreve>
  void escreve(Escreve escreve) {
    std::lock_guard<std::mutex> trava(mutex_);
    limpa_travado();
    escreve();
    if (ativo_) std::fflush(stdout);
  }
  // Clears the line, if shown.
  void limpa() {
    std::lock_guard<std::mutex> trava(mutex_);
    limpa_travado();
  }

 private:
  bool hora_de_mostrar();
  void desenha(const std::string& texto);
  void limpa_travado();
  const char* programa_;
  bool ativo_;
  bool mostrou_ = false;
  std::chrono::steady_clock::time_point inicio_, ultimo_;
  std::mutex mutex_;
};

// A thread that shows progresso's line with texto() every 100 ms, so that
// a step that brings no news of its own still shows the time going by;
// none away from a terminal, nor when no thread can be had (the run goes on
// without the line). para, or the end of its life, stops it and clears the
// line.
class tpulso {
 public:
  tpulso(tprogresso* progresso, std::function<std::string()> texto);
  tpulso(const tpulso&) = delete;
  tpulso& operator=(const tpulso&) = delete;
  ~tpulso() { para(); }
  void para();

 private:
  void corre();
  tprogresso* progresso_;
  std::function<std::string()> texto_;
  std::thread relogio_;
  std::mutex mutex_;
  std::condition_variable acorda_;
  bool parar_ = false;
};

// ------------------------------------------------------------------ plans

// A plan in the plan format: the move count alone on a line, then the
// colours on the next line, as read; neither checked against the other nor
// against a board.
struct tplano_lido {
  int passos = 0;
  std::vector<int> cores;
};

// Reads a plan from e. Throws erro_plano, "o plano não pode ser lido: " and
// why, when the first line does not hold the count alone, the count or a
// colour lies beyond 32 bits, a colour is not a number, or e cannot be read
// (then with the system's reason).
tplano_lido le_plano(std::FILE* e);
// The plan of e read whole, its errors after e's name unless e is standard
// input.
tplano_lido le_plano_de(const tarquivo* e);

// What of plan p does not fit board m, found in one pass: whether its count
// differs from the colours it gives, and the first move whose colour lies
// outside 1 to m->ncores.
struct tdefeito_plano {
  bool contagem;  // p->passos is not the number of colours
  int passo;      // index of the first colour outside 1..ncores, or -1
};
tdefeito_plano defeito_do_plano(const tplano_lido* p, const tmapa* m);
// The first fault of p against m as tintaro_confere and the outside
// solvers' check word it, the count before the colours: "a primeira linha
// anuncia 3 passos, mas a segunda traz 2 cores", "o passo 2 tem a cor 7,
// fora de 1 a 6"; "" when p's count and colours are sound.
std::string motivo_do_plano(const tplano_lido* p, const tmapa* m);

// The plan of the file de_plano, then the board of the file `arquivo`
// into m ("-": standard input, for one of them at most). The plan is read
// whole first: the board's file may still be being written by the program
// that feeds the plan (tee). A board's file that is there but cannot be
// read (a directory, no permission) is refused before the plan is read; one
// that is not there is looked for once the plan has been read, and its
// absence is reported before any fault of the plan.
tplano_lido le_plano_e_mapa(const char* de_plano, const char* arquivo, tmapa* m);

// --------------------------------------------------------- random boards

// The arguments of the programs that draw a board as the play program does.
extern const char* const argumentos_de_sorteio;

// The board of the command line <linhas> <colunas> <cores>, read by modo;
// its rows are not allocated. le_dimensoes only reads, dimensoes also
// checks as the reader checks a header.
tmapa le_dimensoes(const char* linhas, const char* colunas, const char* cores,
                   tleitura_argumento modo);
tmapa dimensoes(const char* linhas, const char* colunas, const char* cores,
                tleitura_argumento modo);
// Seeds rand with semente_efetiva(semente) (mapa.h).
void semeia(int semente);
// A new board of m's dimensions and colours drawn from the seed `semente`
// by the play program's rule: what tintaro_exemplo shows first.
tmapa* sorteia_exemplo(tmapa* m, int semente);

// The board that the 3 or 4 numbers args[0..n) (argumentos_de_sorteio) ask
// for, drawn as tintaro_exemplo draws it (no seed: the time). Every number
// is read by modo before the board is checked; throws erro_comando if one
// is bad, erro_mapa if they make no board.
tmapa* sorteia_argumentos(int n, const char* const* args, tleitura_argumento modo);

// The cores this process may run on (its affinity mask), or the machine's
// when the mask cannot be read.
int nucleos_disponiveis();
// The -j of a command line: threads, 1 to 1024 (le_inteiro_entre), the
// available cores when texto is null.
int le_fios(const char* texto);

}  // namespace tintaro

#endif
