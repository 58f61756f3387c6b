// The programs' edge: command-line numbers read strictly, or as atoi reads
// them for the play program, each rejection naming the argument; decimals
// where a time is meant.
#include "programa.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

using namespace tintaro;

namespace {

// The value read, or the message thrown.
std::string lido(const char* texto, tleitura_argumento modo) {
  // A value and a rejection both come back as text, so one table column can hold either: "0008"
  // gives "8" because std::to_string drops the zeros. An exception of another type is not caught
  // here and fails the test.
  try {
    return std::to_string(le_argumento(texto, "o número de linhas", modo));
  } catch (const erro_comando& e) {
    return e.what();
  }
}

// Each text is read in both modes. They agree on a plain number and on one beyond 32 bits; they
// part where something other than digits appears, which the strict mode rejects and the other
// stops at, giving 0 when no digit came first.
TEST(Argumentos, LeituraEstritaEComoAtoi) {
  const std::string nao = " não é um número inteiro", fora = " passa do intervalo de 32 bits";
  // Builds the message expected for a rejected text. The argument's name must match the one lido
  // passes, since the whole string is compared.
  const auto msg = [](const char* t, const std::string& m) {
    return "o número de linhas \"" + std::string(t) + "\"" + m;
  };
  struct Caso {
    const char* texto;
    std::string estrita, como_atoi;
  };
  // The row "99999999999x" fixes the order of the checks: the strict mode judges the form of the
  // whole text first and says it is not an integer, while the other reads the leading digits and
  // says they pass the range.
  const Caso casos[] = {
      {"14", "14", "14"},
      {"+7", "7", "7"},
      {"-1", "-1", "-1"},
      {"-0", "0", "0"},
      {"0008", "8", "8"},
      {"2147483647", "2147483647", "2147483647"},
      {"-2147483648", "-2147483648", "-2147483648"},
      {"2147483648", msg("2147483648", fora), msg("2147483648", fora)},
      {"-2147483649", msg("-2147483649", fora), msg("-2147483649", fora)},
      {"4294967298", msg("4294967298", fora), msg("4294967298", fora)},
      {"99999999999999999999999", msg("99999999999999999999999", fora),
       msg("99999999999999999999999", fora)},
      // 2^64 + 1 and 2^64 + 2^31: what wraps in 64 bits to a number in range.
      {"18446744073709551617", msg("18446744073709551617", fora),
       msg("18446744073709551617", fora)},
      {"-18446744075857035264", msg("-18446744075857035264", fora),
       msg("-18446744075857035264", fora)},
      {"99999999999x", msg("99999999999x", nao), msg("99999999999x", fora)},
      {"14x", msg("14x", nao), "14"},
      {"2.5", msg("2.5", nao), "2"},
      {" 3", msg(" 3", nao), "3"},
      {"3 ", msg("3 ", nao), "3"},
      {"\t-4", msg("\t-4", nao), "-4"},
      {"abc", msg("abc", nao), "0"},
      {"", msg("", nao), "0"},
      {"-", msg("-", nao), "0"},
      {"+-3", msg("+-3", nao), "0"},
      {"--csv", msg("--csv", nao), "0"},
  };
  for (const Caso& k : casos) {
    EXPECT_EQ(lido(k.texto, tleitura_argumento::estrita), k.estrita) << '"' << k.texto << '"';
    EXPECT_EQ(lido(k.texto, tleitura_argumento::como_atoi), k.como_atoi) << '"' << k.texto << '"';
  }
}

// The standard leaves atoi undefined for values an int can't hold, so the texts here stop at the
// two ends of the 32-bit range.
TEST(Argumentos, ComoAtoiDentroDe32Bits) {
  // Independent of the reader: the platform's atoi on the texts it defines.
  for (const char* t : {"0", "12", "-12", " +5", "\n\t77z", "x", "-", "2147483647", "-2147483648",
                        "000123", "  -0009 9"}) {
    EXPECT_EQ(le_argumento(t, "a semente", tleitura_argumento::como_atoi), std::atoi(t)) << t;
  }
}

// Because -1 marks a rejection, it can't serve as a value to be read; the negative sample is -2
// for that reason.
TEST(Argumentos, DecimaisComExpoenteSemInfinito) {
  struct Caso {
    const char* texto;
    double valor;  // -1: rejected
  };
  const Caso casos[] = {{"0.5", 0.5}, {"5", 5},      {"5.", 5},        {".25", 0.25}, {"+1.5", 1.5},
                        {"-2", -2},   {"1e3", 1000}, {"2.5E-1", 0.25}, {"1e+2", 100}, {".5e1", 5},
                        {".", -1},    {"", -1},      {"-", -1},        {"e5", -1},    {"1e", -1},
                        {"1e+", -1},  {"1e2.5", -1}, {"inf", -1},      {"nan", -1},   {"0x10", -1},
                        {"1.5s", -1}, {" 1", -1},    {"1,5", -1},      {".e1", -1}};
  for (const Caso& k : casos) {
    // Both ways of going wrong are caught: a text accepted against the table is compared with -1
    // and differs, and one rejected against the table fails the first check in the handler.
    try {
      // Exact comparison of doubles is fine here, as each value in the table has an exact binary
      // form.
      EXPECT_EQ(le_decimal(k.texto, "o tempo"), k.valor) << '"' << k.texto << '"';
    } catch (const erro_comando& e) {
      EXPECT_EQ(k.valor, -1) << '"' << k.texto << '"';
      EXPECT_EQ(e.what(), "o tempo \"" + std::string(k.texto) + "\" não é um número");
    }
  }
}

// The value read in [menor, maior], or the message thrown.
template <class Le>
std::string na_faixa(Le le) {
  // The stream prints a double with six significant digits, so 1000000 comes out as "1e+06", while
  // an int is printed in full.
  try {
    std::ostringstream s;
    s << le();
    return s.str();
  } catch (const erro_comando& e) {
    return e.what();
  }
}

TEST(Argumentos, NumerosNaSuaFaixa) {
  const auto segundos = [](const char* t) {
    return na_faixa([t] { return le_segundos(t, "o tempo"); });
  };
  EXPECT_EQ(segundos("0"), "0");
  // The upper end belongs to the range.
  EXPECT_EQ(segundos("1e6"), "1e+06");
  EXPECT_EQ(segundos("-0.5"), "o tempo é -0.5; deve ir de 0 a 1000000 segundos");
  // The message quotes the argument as typed: this value put through a stream would be rounded to
  // 1e+06 and look as if it were in range.
  EXPECT_EQ(segundos("1000000.5"), "o tempo é 1000000.5; deve ir de 0 a 1000000 segundos");
  // Past a double's range: an infinity, outside every range.
  EXPECT_EQ(segundos(std::string(400, '9').c_str()),
            "o tempo é " + std::string(400, '9') + "; deve ir de 0 a 1000000 segundos");
  EXPECT_EQ(segundos("1e999"), "o tempo é 1e999; deve ir de 0 a 1000000 segundos");
  const auto fios = [](const char* t) {
    return na_faixa([t] { return le_inteiro_entre(t, "o número de linhas de execução", 1, 1024); });
  };
  EXPECT_EQ(fios("1"), "1");
  EXPECT_EQ(fios("+1024"), "1024");
  EXPECT_EQ(fios("0"), "o número de linhas de execução é 0; deve ir de 1 a 1024");
  EXPECT_EQ(fios("-3"), "o número de linhas de execução é -3; deve ir de 1 a 1024");
  // However long, a number is told by its range, never wrapped into it.
  for (const char* t : {"4294967297", "18446744073709551617", "99999999999999999999999999"}) {
    // The first two texts are 2^32 + 1 and 2^64 + 1, which cut to 32 bits would both become 1, a
    // number the range accepts.
    EXPECT_EQ(fios(t),
              std::string("o número de linhas de execução é ") + t + "; deve ir de 1 a 1024");
  }
  // Form is judged before range: 2.5 lies between 1 and 1024, yet the complaint is that it is not
  // an integer.
  EXPECT_EQ(fios("2.5"), "o número de linhas de execução \"2.5\" não é um número inteiro");
  EXPECT_EQ(fios("-"), "o número de linhas de execução \"-\" não é um número inteiro");
}

// The options and operands of a command line as read, one word each, or
// the message thrown.
std::string linha_lida(std::vector<const char*> args) {
  // In the option list a colon marks an option that takes a value, so -t and --svg take one and -v
  // and -q don't. The second string is the usage text that ends the error messages.
  const tcomando c{"p", "[-v] [-t <s>] [--svg <f>] [<a>]", "-v -q -t: --svg:", {"<a>"}, 0};
  // The program's name goes first, as in a real argv; args is a copy, so the caller's list is
  // untouched.
  args.insert(args.begin(), "p");
  try {
    const tlinha l = le_linha(c, static_cast<int>(args.size()), const_cast<char**>(args.data()));
    // Options are written before operands whatever their order on the command line, and an option
    // without a value ends in a bare "=": -v -t5 x reads " -v= -t=5 x".
    std::string s = l.ajuda ? "ajuda" : "";
    for (const auto& [nome, valor] : l.opcoes) s.append(" ").append(nome).append("=").append(valor);
    for (const char* o : l.operandos) s.append(" ").append(o);
    return s;
  } catch (const erro_comando& e) {
    return e.what();
  }
}

// Letters in one word are read from left to right: one without a value lets the next letter be an
// option, and one with a value takes the rest of the word, or the next word when nothing is left.
TEST(Argumentos, OpcoesCurtasJuntas) {
  EXPECT_EQ(linha_lida({"-t5"}), " -t=5");
  EXPECT_EQ(linha_lida({"-vt", "5", "x"}), " -v= -t=5 x");
  EXPECT_EQ(linha_lida({"-vqt5"}), " -v= -q= -t=5");
  EXPECT_EQ(linha_lida({"-tv"}), " -t=v");
  EXPECT_EQ(linha_lida({"-t-1"}), " -t=-1");
  // Help ends the reading: the unknown "-bogus" after it raises no error, though the -v before it
  // is kept.
  EXPECT_EQ(linha_lida({"-vh", "-bogus"}), "ajuda -v=");
  // A word that looks like a negative number is an operand, not an option.
  EXPECT_EQ(linha_lida({"--svg=f", "-5"}), " --svg=f -5");
  EXPECT_EQ(linha_lida({"-vx"}),
            "opção desconhecida \"-x\" em \"-vx\"; uso: p [-v] [-t <s>] [--svg <f>] [<a>]");
  EXPECT_EQ(linha_lida({"-vv"}),
            "a opção \"-v\" aparece mais de uma vez; uso: p [-v] [-t <s>] [--svg <f>] [<a>]");
  EXPECT_EQ(linha_lida({"-vt"}),
            "falta o valor da opção \"-t\"; uso: p [-v] [-t <s>] [--svg <f>] [<a>]");
}

// Only 1 takes the singular; zero goes with the plural.
TEST(Argumentos, ContaNoSingularENoPlural) {
  EXPECT_EQ(conta(0, "cor", "cores"), "0 cores");
  EXPECT_EQ(conta(1, "cor", "cores"), "1 cor");
  EXPECT_EQ(conta(2, "cor", "cores"), "2 cores");
}

TEST(Arquivos, FechaDizUmaEscritaQueFalhouAntes) {
  // A write that failed while the buffer was emptied leaves only the error
  // flag behind (nothing is left for fclose to write): fecha says so.
  std::FILE* f = std::fopen("/dev/full", "w");
  // /dev/full is a Linux device on which each write fails for lack of space; where it can't be
  // opened the test stops here.
  ASSERT_NE(f, nullptr);
  tarquivo a(f, "/dev/full", true);
  std::fputs("x", f);
  // fputs only fills the buffer, so the failure appears at this flush, before fecha is called.
  EXPECT_NE(std::fflush(f), 0);
  EXPECT_FALSE(a.fecha());
}

TEST(Arquivos, UmaSaidaQueFalhaDeixaODestinoComoEra) {
  // Written beside its destination, renamed over it only by fecha: until
  // then, and when the solver gives up, the old file is whole; no temporary
  // file is left.
  char modelo[] = "/tmp/tintaro_saidaXXXXXX";
  // mkdtemp writes the chosen name over the X's, so modelo has to be a writable array. A fresh
  // directory also makes the file counts below exact.
  ASSERT_NE(mkdtemp(modelo), nullptr);
  const std::string dir = modelo, destino = dir + "/f.txt";
  std::FILE* velho = std::fopen(destino.c_str(), "w");
  std::fputs("velho", velho);
  std::fclose(velho);
  // Opens the destination by its path at each call, so it sees whichever file bears that name now,
  // including one renamed into place.
  const auto conteudo = [&] {
    std::FILE* e = std::fopen(destino.c_str(), "r");
    char b[16] = {};
    const std::size_t n = std::fread(b, 1, sizeof b - 1, e);
    std::fclose(e);
    return std::string(b, n);
  };
  // Counts the directory's entries, leaving out "." and "..".
  const auto arquivos = [&] {
    int n = 0;
    if (DIR* d = opendir(dir.c_str())) {
      while (const dirent* x = readdir(d)) {
        n += std::string(x->d_name) != "." && std::string(x->d_name) != "..";
      }
      closedir(d);
    }
    return n;
  };
  {
    // Leaving this block without calling fecha stands for a solver that gives up: the destructor
    // has to discard the temporary file.
    const std::unique_ptr<tarquivo> s = abre_saida(destino.c_str());
    std::fputs("novo", s->get());
    // Pushes the new text out of the buffer, so that finding "velho" next shows it went to another
    // file and not merely that it was still unwritten.
    std::fflush(s->get());
    EXPECT_EQ(conteudo(), "velho");
    EXPECT_EQ(arquivos(), 2) << "the destination and the temporary file";
  }
  EXPECT_EQ(conteudo(), "velho");
  EXPECT_EQ(arquivos(), 1) << "the temporary file is removed";
  const std::unique_ptr<tarquivo> s = abre_saida(destino.c_str());
  std::fputs("novo", s->get());
  EXPECT_TRUE(s->fecha());
  // s is still alive here, so the rename must have been done by fecha and not by the destructor.
  EXPECT_EQ(conteudo(), "novo");
  EXPECT_EQ(arquivos(), 1);
  // rmdir removes only an empty directory, so the file goes first.
  std::remove(destino.c_str());
  rmdir(dir.c_str());
}

}  // namespace
