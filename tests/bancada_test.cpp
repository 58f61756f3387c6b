// tintaro_compara's workbench: the words of an outside solver's command, a
// part K/N, and CSV fields read back as they were written.
#include "bancada.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tintaro;

namespace {

// The name ends at the first equals sign, so a later one stays in its word: "b=x=y $(z) ; w" gives
// the name b and the words x=y, $(z), ; and w. Spaces and tabs only separate words, and shell
// syntax is kept as plain text.
TEST(Bancada, ProgramaEmPalavras) {
  struct Caso {
    const char* texto;
    std::string nome;
    std::vector<std::string> palavras;  // empty: rejected
  };
  const Caso casos[] = {
      {"meu=./resolve", "meu", {"./resolve"}},
      {"a=python3  x.py\t-v ", "a", {"python3", "x.py", "-v"}},
      {"b=x=y $(z) ; w", "b", {"x=y", "$(z)", ";", "w"}},
      {"semnome", "", {}},
      {"=cmd", "", {}},
      {"sem_comando=  ", "", {}},
      {"a,b=cmd", "", {}},
      {"a b=cmd", "", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    if (c.palavras.empty()) {
      EXPECT_THROW(le_programa(c.texto), erro_comando);
      continue;
    }
    const tprograma p = le_programa(c.texto);
    EXPECT_EQ(p.nome, c.nome);
    EXPECT_EQ(p.palavras, c.palavras);
  }
}

// K counts from 0, so with N = 7 the last part is 6/7, and 1/1 is already out of range.
TEST(Bancada, Parte) {
  EXPECT_EQ(le_parte("0/1").k, 0);
  EXPECT_EQ(le_parte("6/7").k, 6);
  EXPECT_EQ(le_parte("6/7").n, 7);
  // Both numbers must be present and whole, with nothing after them, and N must be positive.
  for (const char* t : {"1/1", "-1/3", "3", "a/b", "1/0", "1/3x", "/3", "1/", "0/-2"}) {
    SCOPED_TRACE(t);
    EXPECT_THROW(le_parte(t), erro_comando);
  }
}

TEST(Bancada, CamposCsvVoltamComoForam) {
  const std::vector<std::vector<std::string>> linhas = {
      {"1", "tintaro_h1", "22"},
      {"", "", ""},
      {"a, b", "com \"aspas\"", "\"", ","},
      {"o passo 3 tem a cor 9, fora de 1 a 6"},
  };
  for (const auto& campos : linhas) {
    std::string linha;
    for (std::size_t i = 0; i < campos.size(); ++i) {
      // Commas go only between fields; one after the last would add an empty field to the row read
      // back.
      if (i > 0) linha += ',';
      linha += campo_csv(campos[i]);
    }
    SCOPED_TRACE(linha);
    EXPECT_EQ(campos_csv(linha), campos);
  }
  // The round trip would also pass if every field were quoted, so the exact text is checked here.
  EXPECT_EQ(campo_csv("simples"), "simples");
  EXPECT_EQ(campo_csv("a,b"), "\"a,b\"");
  EXPECT_THROW(campos_csv("1,\"sem fim"), erro_comando);
}

TEST(Bancada, Fnv1a) {
  // The published FNV-1a values of "" and "a".
  EXPECT_EQ(fnv1a(fnv_inicio, "", 0), 0xcbf29ce484222325ull);
  EXPECT_EQ(fnv1a(fnv_inicio, "a", 1), 0xaf63dc4c8601ec8cull);
  // Going on from a prefix's value is hashing the whole.
  EXPECT_EQ(fnv1a(fnv1a(fnv_inicio, "ab", 2), "c", 1), fnv1a(fnv_inicio, "abc", 3));
}

}  // namespace
