// Times one piece of a solve, for bench/motor.sh, which runs it once per
// measure so that each process's peak memory is its own:
//   bench_motor le                     a bare read of the board (carrega_mapa)
//   bench_motor motor <h1|h2|h4|h6>    the read, then the rule through the engine
//   bench_motor driver <h1|h2|h4|h6>   the read, then the rule through the driver
// The board comes on standard input; with --conjunto F K instead, every board
// of the benchmark set F (one square board of single digits per line, K
// colours) is read and solved in turn. Prints "<ms of the read> <ms of the
// solves> <moves>" on one line.
#include "motor.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "programa.h"
#include "resolvedor.h"

using namespace tintaro;

namespace {

using relogio = std::chrono::steady_clock;

double ms(relogio::duration d) {
  return std::chrono::duration<double, std::milli>(d).count();
}

const tregra* regra_de(const char* nome) {
  for (const tregra* r : regras) {
    if (std::strcmp(r->nome + std::strlen("tintaro_"), nome) == 0) return r;
  }
  throw erro_comando(std::string("regra desconhecida: ") + nome);
}

// The boards of a benchmark set, as text in the board format; none for a
// board on standard input.
std::vector<std::string> tabuleiros(int argc, char** argv, int primeiro) {
  std::vector<std::string> saida;
  if (argc > primeiro + 1 && std::strcmp(argv[primeiro], "--conjunto") == 0) {
    std::ifstream f(argv[primeiro + 1]);
    if (!f) throw erro_comando(std::string("não foi possível ler ") + argv[primeiro + 1]);
    const std::string cores = argc > primeiro + 2 ? argv[primeiro + 2] : "6";
    std::string linha;
    while (std::getline(f, linha)) {
      while (!linha.empty() && (linha.back() == '\r' || linha.back() == ' ')) linha.pop_back();
      if (linha.empty()) continue;
      std::size_t lado = 1;
      while (lado * lado < linha.size()) ++lado;
      std::string t = std::to_string(lado) + " " + std::to_string(lado) + " " + cores + "\n";
      for (char ch : linha) (t += ch) += ' ';
      saida.push_back(t + "\n");
    }
    return saida;
  }
  return saida;  // none: the one board comes on standard input
}

}  // namespace

int main(int argc, char** argv) {
  return executa("bench_motor", 1, [&] {
    if (argc < 2) throw erro_comando("uso: bench_motor le|motor|driver [regra] [--conjunto F K]");
    const std::string modo = argv[1];
    const tregra* r = modo == "le" ? nullptr : regra_de(argc > 2 ? argv[2] : "");
    const std::vector<std::string> textos = tabuleiros(argc, argv, modo == "le" ? 2 : 3);
    relogio::duration leitura{}, solucao{};
    long long passos = 0;
    tmotor* motor = aloca_motor();
    const std::size_t n = std::max<std::size_t>(textos.size(), 1);
    for (std::size_t i = 0; i < n; ++i) {
      tmapa m{};
      auto t0 = relogio::now();
      if (textos.empty()) {
        carrega_mapa(&m);
        leitura += relogio::now() - t0;
      } else {
        std::FILE* e = fmemopen(const_cast<char*>(textos[i].data()), textos[i].size(), "r");
        t0 = relogio::now();
        le_mapa(&m, e);
        leitura += relogio::now() - t0;
        std::fclose(e);
      }
      if (r == nullptr) {
        libera_linhas(&m);
        continue;
      }
      t0 = relogio::now();
      if (modo == "motor") {
        tplano* p = aloca_plano(&m);
        resolve_motor(motor, &m, r, p);
        passos += p->passos;
        libera_plano(p);
      } else {
        tresolvedor* s = aloca_resolvedor(&m, r);
        resolve(s, &m);
        passos += s->p->passos;
        libera_resolvedor(s);
      }
      solucao += relogio::now() - t0;
      libera_linhas(&m);
    }
    libera_motor(motor);
    std::printf("%.1f %.1f %lld\n", ms(leitura), ms(solucao), passos);
    return 0;
  });
}
