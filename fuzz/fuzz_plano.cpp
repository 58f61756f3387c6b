// Fuzz target: arbitrary bytes to the plan reader (le_plano). A refusal is an
// erro_plano, never a crash; a plan it accepts, written back in the plan
// format, reads as the same count and colours; and against a board of 6
// colours the fault of the plan (defeito_do_plano) and its words
// (motivo_do_plano) agree, the fault being the first colour outside 1 to 6.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "entrada.h"
#include "programa.h"

using namespace tintaro;

namespace {

// The plan in bytes, or false when the reader refuses them.
bool le(const void* dados, std::size_t tamanho, tplano_lido* p) {
  return le_bytes<erro_plano>(dados, tamanho, [p](std::FILE* e) { *p = le_plano(e); });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dados, std::size_t tamanho) {
  tplano_lido p;
  if (!le(dados, tamanho, &p)) return 0;
  std::string texto = std::to_string(p.passos) + "\n";
  for (int cor : p.cores) texto += std::to_string(cor) + " ";
  texto += "\n";
  tplano_lido de_novo;
  exige(le(texto.data(), texto.size(), &de_novo), "o plano escrito de novo é lido");
  exige(de_novo.passos == p.passos && de_novo.cores == p.cores, "o plano lido de novo é o mesmo");

  tmapa modelo{};
  modelo.nlinhas = modelo.ncolunas = 2;
  modelo.ncores = 6;
  const tdefeito_plano d = defeito_do_plano(&p, &modelo);
  int primeira = -1;
  for (std::size_t i = 0; i < p.cores.size() && primeira < 0; ++i) {
    if (p.cores[i] < 1 || p.cores[i] > 6) primeira = static_cast<int>(i);
  }
  exige(d.passo == primeira, "o defeito é a primeira cor fora de 1 a 6");
  exige(d.contagem == (p.passos != static_cast<long long>(p.cores.size())),
        "o defeito de contagem é o da contagem");
  exige(motivo_do_plano(&p, &modelo).empty() == (!d.contagem && d.passo < 0),
        "o motivo diz o defeito");
  return 0;
}
