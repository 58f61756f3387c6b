// The programs' edge: command-line numbers read strictly, or as atoi reads
// them for the play program, each rejection naming the argument; decimals
// where a time is meant.
#include "programa.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>

namespace {

// The value read, or the message thrown.
std::string lido(const char* texto, tleitura_argumento modo) {
  try {
    return std::to_string(le_argumento(texto, "o número de linhas", modo));
  } catch (const erro_comando& e) {
    return e.what();
  }
}

TEST(Argumentos, LeituraEstritaEComoAtoi) {
  const std::string nao = " não é um número inteiro", fora = " passa do intervalo de 32 bits";
  const auto msg = [](const char* t, const std::string& m) {
    return "o número de linhas \"" + std::string(t) + "\"" + m;
  };
  struct Caso {
    const char* texto;
    std::string estrita, como_atoi;
  };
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

TEST(Argumentos, ComoAtoiDentroDe32Bits) {
  // Independent of the reader: the platform's atoi on the texts it defines.
  for (const char* t : {"0", "12", "-12", " +5", "\n\t77z", "x", "-", "2147483647", "-2147483648",
                        "000123", "  -0009 9"}) {
    EXPECT_EQ(le_argumento(t, "a semente", tleitura_argumento::como_atoi), std::atoi(t)) << t;
  }
}

TEST(Argumentos, DecimaisSemExpoenteNemInfinito) {
  struct Caso {
    const char* texto;
    double valor;  // -1: rejected
  };
  const Caso casos[] = {{"0.5", 0.5},  {"5", 5},     {"5.", 5},   {".25", 0.25},
                        {"+1.5", 1.5}, {"-2", -2},   {".", -1},   {"", -1},
                        {"-", -1},     {"1e3", -1},  {"inf", -1}, {"nan", -1},
                        {"0x10", -1},  {"1.5s", -1}, {" 1", -1},  {"1,5", -1}};
  for (const Caso& k : casos) {
    try {
      EXPECT_EQ(le_decimal(k.texto, "o tempo"), k.valor) << '"' << k.texto << '"';
    } catch (const erro_comando& e) {
      EXPECT_EQ(k.valor, -1) << '"' << k.texto << '"';
      EXPECT_EQ(e.what(), "o tempo \"" + std::string(k.texto) + "\" não é um número");
    }
  }
  // Digits beyond a double's range are named, not taken as infinity.
  EXPECT_THROW(le_decimal(std::string(400, '9').c_str(), "o tempo"), erro_comando);
}

TEST(Argumentos, ContaNoSingularENoPlural) {
  EXPECT_EQ(conta(0, "cor", "cores"), "0 cores");
  EXPECT_EQ(conta(1, "cor", "cores"), "1 cor");
  EXPECT_EQ(conta(2, "cor", "cores"), "2 cores");
}

}  // namespace
