// tintaro_confere: checks that a plan (standard input, or --plano's file)
// floods the board of a file ("-": standard input). Status 0 when it does,
// 1 when it does not (and why), 2 when the command line, the board or the
// plan cannot be read, 3 when the verdict cannot be written or memory runs
// out.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "programa.h"

using namespace tintaro;

namespace {

// Why the plan does not flood m, or "" when it does. With listar, a plan
// whose count and colours are sound is first listed move by move; the
// verdict itself comes from one linear replay of the whole plan.
std::string falha(tmapa* m, tplano_lido& p, bool listar) {
  if (std::string defeito = motivo_do_plano(&p, m); !defeito.empty()) return defeito;
  const int feitos = static_cast<int>(p.cores.size());
  if (listar) {
    tplano plano{0, feitos, p.cores.data()};
    simula_plano(m, &plano);
  }
  tentradas e;
  calcula_entradas(m, p.cores.data(), feitos, &e);
  const long long fora = static_cast<long long>(m->nlinhas) * m->ncolunas - e.inundadas.back();
  if (fora == 0) return "";
  // The region holds the last colour played (its own, with no move); the
  // cells outside it keep theirs.
  std::vector<int> cores{feitos > 0 ? p.cores.back() : m->mapa[0][0]};
  std::size_t i = 0;
  for (int l = 0; l < m->nlinhas; ++l) {
    for (int c = 0; c < m->ncolunas; ++c, ++i) {
      if (e.passo[i] == tentradas::nunca) cores.push_back(m->mapa[l][c]);
    }
  }
  std::sort(cores.begin(), cores.end());
  const auto distintas = std::unique(cores.begin(), cores.end()) - cores.begin();
  return "depois do último passo restam " +
         conta(static_cast<long long>(distintas), "cor", "cores") + " e " +
         conta(fora, "casa", "casas") + " fora da região inundada";
}

}  // namespace

int main(int argc, char** argv) {
  const tcomando comando{"tintaro_confere",
                         "[-v] [--plano <arquivo>] <arquivo_do_tabuleiro>",
                         "-v --plano:",
                         {"<arquivo_do_tabuleiro>"},
                         1};
  // A command line that cannot be read is a request that cannot be: the
  // status of an unreadable board.
  return executa("tintaro_confere", 2, 3, [&] {
    const tlinha a = le_linha(comando, argc, argv);
    if (responde(comando, a)) return 0;
    const bool listar = a.tem("-v");
    const char* arquivo = a.operandos[0];
    const char* de_plano = a.tem("--plano") ? a.valor("--plano") : "-";
    if (std::strcmp(arquivo, "-") == 0 && std::strcmp(de_plano, "-") == 0) {
      throw recusa_uso(comando,
                       "o tabuleiro e o plano não podem vir ambos da entrada padrão (use --plano)");
    }
    tmapa m{};
    tplano_lido p = le_plano_e_mapa(de_plano, arquivo, &m);
    const std::string motivo = falha(&m, p, listar);
    if (motivo.empty()) {
      std::printf("o plano inunda o tabuleiro em %s\n", conta(p.passos, "passo", "passos").c_str());
      return 0;
    }
    std::printf("o plano não inunda o tabuleiro: %s\n", motivo.c_str());
    return 1;
  });
}
