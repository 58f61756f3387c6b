// Fuzz target: arbitrary bytes to the reader of a part of tintaro_compara
// --parte (le_parte_csv), each row of a part it accepts to the CSV field
// reader (campos_csv) and each field to le_campo_inteiro. A refusal is an
// erro_comando, never a crash. A part accepted has 0 <= K < N and, written
// back, reads as the same part; a row's fields written back by campo_csv
// read as the same fields; a number accepted is the field's digits.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bancada.h"
#include "entrada.h"
#include "versao.h"

using namespace tintaro;

namespace {

// The part in bytes, or false when the reader refuses them.
bool le(const void* dados, std::size_t tamanho, tparte_lida* p) {
  return le_bytes<erro_comando>(dados, tamanho,
                                [p](std::FILE* e) { *p = le_parte_csv(e, "parte"); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  tparte_lida p{};
  if (!le(dados, tamanho, &p)) return 0;
  exige(p.parte.k >= 0 && p.parte.k < p.parte.n, "0 <= K < N");
  exige(p.linhas.size() == p.numeros.size(), "um número por linha");
  std::string texto = "# tintaro_compara " TINTARO_VERSAO ": parte " + std::to_string(p.parte.k) +
                      " de " + std::to_string(p.parte.n) + "\n";
  for (const std::string& r : p.registro) texto += "# " + r + "\n";
  for (const std::string& l : p.linhas) texto += l + "\n";
  tparte_lida de_novo{};
  exige(le(texto.data(), texto.size(), &de_novo), "a parte escrita de novo é lida");
  exige(de_novo.parte.k == p.parte.k && de_novo.parte.n == p.parte.n &&
            de_novo.registro == p.registro && de_novo.linhas == p.linhas,
        "a parte lida de novo é a mesma");

  for (const std::string& linha : p.linhas) {
    std::vector<std::string> campos;
    try {
      campos = campos_csv(linha);
    } catch (const erro_comando&) {
      continue;
    }
    std::string escrita;
    for (std::size_t i = 0; i < campos.size(); ++i) {
      if (i > 0) escrita += ',';
      escrita += campo_csv(campos[i]);
    }
    exige(campos_csv(escrita) == campos, "os campos escritos de novo são os mesmos");
    for (const std::string& c : campos) {
      long long v = -1;
      try {
        v = le_campo_inteiro(c, 2147483647);
      } catch (const erro_comando&) {
        continue;
      }
      const std::size_t zeros = c.find_first_not_of('0');
      const std::string digitos = zeros == std::string::npos ? "0" : c.substr(zeros);
      exige(v >= 0 && v <= 2147483647 && std::to_string(v) == digitos, "o número é o do campo");
    }
  }
  return 0;
}
