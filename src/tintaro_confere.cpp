// tintaro_confere: checks that the plan on standard input floods the board
// of a file. Status 0 when it does, 1 when it does not (and why), 2 when the
// command line, the board or the plan cannot be read, 3 when the verdict
// cannot be written or memory runs out.
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "programa.h"

namespace {

// Why the plan does not flood m, or "" when it does. With listar, a plan
// whose count and colours are sound is first listed move by move.
std::string falha(tmapa* m, tplano_lido& p, bool listar) {
  const int feitos = static_cast<int>(p.cores.size());
  if (p.passos != feitos) {
    return "a primeira linha anuncia " + conta(p.passos, "passo", "passos") +
           ", mas a segunda traz " + conta(feitos, "cor", "cores");
  }
  for (int i = 0; i < feitos; ++i) {
    if (p.cores[i] < 1 || p.cores[i] > m->ncores) {
      return "o passo " + std::to_string(i + 1) + " tem a cor " + std::to_string(p.cores[i]) +
             ", fora de 1 a " + std::to_string(m->ncores);
    }
  }
  if (listar) {
    tplano plano{0, feitos, p.cores.data()};
    simula_plano(m, &plano);
  }
  for (int cor : p.cores) pinta_mapa(m, cor);
  const long long fora =
      static_cast<long long>(m->nlinhas) * m->ncolunas - area(m, 0, 0, m->mapa[0][0]);
  limpa_mapa(m);
  if (fora == 0) return "";
  std::set<int> cores;
  for (int l = 0; l < m->nlinhas; ++l) cores.insert(m->mapa[l], m->mapa[l] + m->ncolunas);
  return "depois do último passo restam " +
         conta(static_cast<long long>(cores.size()), "cor", "cores") + " e " +
         conta(fora, "casa", "casas") + " fora da região inundada";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && pede_versao(argv[1])) {
    escreve_versao("tintaro_confere");
    return 0;
  }
  const char* const argumentos = "[-v] <arquivo_do_tabuleiro>";
  if (argc == 2 && pede_ajuda(argv[1])) {
    escreve_uso(stdout, argv[0], argumentos);
    return 0;
  }
  // A usage error is a request that cannot be read: the status of an
  // unreadable board. A file whose name starts with - is given as ./-name.
  const bool listar = argc == 3 && std::strcmp(argv[1], "-v") == 0;
  if ((argc != 2 && !listar) || argv[argc - 1][0] == '-') {
    escreve_uso(stderr, argv[0], argumentos);
    return 2;
  }
  const char* arquivo = argv[argc - 1];
  return executa("tintaro_confere", 2, 3, [&] {
    tmapa m{};
    {
      std::unique_ptr<std::FILE, int (*)(std::FILE*)> e(std::fopen(arquivo, "r"), std::fclose);
      if (!e) throw erro_mapa(std::string(arquivo) + ": " + std::strerror(errno));
      struct stat info {};
      if (fstat(fileno(e.get()), &info) == 0 && S_ISDIR(info.st_mode)) {
        throw erro_mapa(std::string(arquivo) + ": é um diretório, não um arquivo");
      }
      try {
        le_mapa(&m, e.get());
      } catch (const erro_mapa& x) {
        throw erro_mapa(std::string(arquivo) + ": " + x.what());
      }
    }
    reserva_trabalho(&m);
    tplano_lido p = le_plano(stdin);
    const std::string motivo = falha(&m, p, listar);
    if (motivo.empty()) {
      std::printf("o plano inunda o tabuleiro em %s\n", conta(p.passos, "passo", "passos").c_str());
      return 0;
    }
    std::printf("o plano não inunda o tabuleiro: %s\n", motivo.c_str());
    return 1;
  });
}
