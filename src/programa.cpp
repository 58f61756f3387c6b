/*
 * Carries a solver from standard input to its printed plan, and holds the parsing of numbers,
 * written plans and board dimensions that command lines rely on. Bad text is thrown as erro_mapa,
 * which roda_resolvedor leaves to executa to turn into one line and a status. Random boards take
 * one path: the dimensions are read, then checked, then the board is allocated and rand seeded
 * just before the draw. That seed is state of the whole process, so each draw restarts the
 * sequence.
 */
#include "programa.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "versao.h"

int roda_resolvedor(const tregra* r) {
  // The notice goes to standard error, so standard output carries only the plan.
  if (isatty(STDIN_FILENO)) {
    std::fprintf(stderr, "%s: à espera de um tabuleiro na entrada padrão\n", r->nome);
  }
  return executa(r->nome, 1, [r] {
    tmapa m{};
    carrega_mapa(&m);
    // The plan is sized from the board, so the board has to be loaded first.
    tplano* p = aloca_plano(&m);
    tmotor* e = aloca_motor();
    resolve_motor(e, &m, r, p);
    mostra_plano(p);
    return 0;
  });
}

// -------------------------------------------------------- command lines

namespace {

// Unlike std::isdigit, this accepts a negative char and ignores the locale.
bool digito(char ch) {
  return ch >= '0' && ch <= '9';
}

// What atoi skips before a number.
bool espaco(char ch) {
  return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

}  // namespace

// Strict mode demands that the whole text be one number; the other mode skips leading blanks,
// stops at the first non-digit ("12x" gives 12) and takes no digits as 0. Both refuse a value
// outside 32 bits.
int le_argumento(const char* texto, const char* nome, tleitura_argumento modo) {
  const bool estrita = modo == tleitura_argumento::estrita;
  const char* p = texto;
  if (!estrita) {
    while (espaco(*p)) ++p;
  }
  const bool negativo = *p == '-';
  if (*p == '+' || *p == '-') ++p;
  const auto recusa = [&](const char* motivo) {
    return erro_mapa(std::string(nome) + " \"" + texto + "\" " + motivo);
  };
  if (!digito(*p)) {
    if (estrita) throw recusa("não é um número");
    return 0;
  }
  // 64 bits leave room for the one digit that may follow 2^31: the largest x is 21474836489.
  std::int64_t x = 0;
  for (; digito(*p); ++p) {
    // Past 2^31 the value is out of range however many digits follow.
    if (x <= std::int64_t{INT_MAX} + 1) x = x * 10 + (*p - '0');
  }
  if (estrita && *p != '\0') throw recusa("não é um número");
  // The sign comes before the range test, so "-2147483648" passes as INT_MIN while "2147483648" is
  // refused.
  if (negativo) x = -x;
  if (x > INT_MAX || x < INT_MIN) throw recusa("passa do intervalo de 32 bits");
  return static_cast<int>(x);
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

std::string conta(long long n, const char* uma, const char* varias) {
  // Zero takes the plural form, as does a negative count.
  return std::to_string(n) + " " + (n == 1 ? uma : varias);
}

// ------------------------------------------------------------------ plans

namespace {

// The line of a plan that cannot be read, right after the failed read.
erro_mapa leitura_falhou() {
  return erro_mapa(std::string("o plano não pode ser lido: ") + std::strerror(errno));
}

// Skips spaces and tabs; true if the line (or the input) ends there.
bool fim_de_linha(std::FILE* e) {
  int ch;
  do ch = getc(e);
  while (ch == ' ' || ch == '\t' || ch == '\r');
  // Without this test a failed read would pass for the end of the plan.
  if (ch == EOF && std::ferror(e)) throw leitura_falhou();
  if (ch == '\n' || ch == EOF) return true;
  // The character goes back so that the next le_numero sees the whole number.
  ungetc(ch, e);
  return false;
}

}  // namespace

// The count is not compared with the colours here: "3" above "1 2" returns passos 3 and two
// colours. An empty or absent second line gives no colours.
tplano_lido le_plano(std::FILE* e) {
  tplano_lido p;
  const tleitura passos = le_numero(e, &p.passos);
  if (passos == tleitura::erro) throw leitura_falhou();
  if (passos == tleitura::fora) {
    throw erro_mapa("o plano não pode ser lido: o número de passos passa do intervalo de 32 bits");
  }
  // fim_de_linha also consumes the newline, so the loop below starts on the line of colours.
  if (passos != tleitura::ok || !fim_de_linha(e)) {
    throw erro_mapa(
        "o plano não pode ser lido: a primeira linha deve trazer só o número de passos");
  }
  while (!fim_de_linha(e)) {
    int cor = 0;
    const tleitura lida = le_numero(e, &cor);
    if (lida == tleitura::erro) throw leitura_falhou();
    if (lida != tleitura::ok) {
      throw erro_mapa(
          "o plano não pode ser lido: a cor do passo " + std::to_string(p.cores.size() + 1) +
          (lida == tleitura::fora ? " passa do intervalo de 32 bits" : " não é um número"));
    }
    p.cores.push_back(cor);
  }
  return p;
}

// --------------------------------------------------------- random boards

const char* const argumentos_de_sorteio =
    "<numero_de_linhas> <numero_de_colunas> <numero_de_cores> [<semente_aleatoria>]";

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

unsigned semente_efetiva(int semente) {
  // The clock counts whole seconds, so two negative seeds within one second give the same value.
  return semente >= 0 ? static_cast<unsigned>(semente) : static_cast<unsigned>(std::time(nullptr));
}

void semeia(int semente) {
  std::srand(semente_efetiva(semente));
}

tmapa* sorteia_exemplo(tmapa* m, int semente) {
  tmapa* t = aloca_mapa(m);
  semeia(semente);
  sorteia_mapa(t);
  return t;
}

// Needs argv[1] to argv[3] present; the caller owns the board returned.
tmapa* sorteia_argumentos(int argc, char** argv, tleitura_argumento modo) {
  tmapa modelo = le_dimensoes(argv[1], argv[2], argv[3], modo);
  // The seed is parsed before the dimensions are checked, so a malformed seed is reported ahead of
  // a bad size. Without one, -1 selects the time.
  const int semente = argc == 5 ? le_argumento(argv[4], "a semente", modo) : -1;
  confere_dimensoes(modelo.nlinhas, modelo.ncolunas, modelo.ncores);
  return sorteia_exemplo(&modelo, semente);
}
