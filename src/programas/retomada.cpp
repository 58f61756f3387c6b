/*
 * Picks up a stopped run from its file of rows and goes on adding to it. The constructor reads the
 * file whole and le checks it line by line against this run's header, filling the caller's
 * vectors; the offset le returns is where the file is cut and writing resumes. After that f_
 * stands at the end of the last whole board, and each call of escreve adds one board there. The
 * plans' file, opened by abre_planos, is only added to and not read back.
 */
#include "retomada.h"

#include <unistd.h>

#include <cerrno>
#include <climits>

#include "bancada.h"
#include "sistema.h"

namespace tintaro {

tretomada::tretomada(const char* nome, tparte parte, const tcomparacao& ex,
                     std::vector<tresultado>* feitos, std::vector<char>* feito)
    : ex_(ex) {
  std::vector<std::string> cabecalho = cabecalho_da_parte(parte, ex);
  cabecalho.push_back(cabecalho_csv(ex));
  std::string texto;
  if (std::FILE* f = std::fopen(nome, "rb")) {
    char bloco[1 << 16];
    for (std::size_t n; (n = std::fread(bloco, 1, sizeof bloco, f)) > 0;) texto.append(bloco, n);
    std::fclose(f);
  }
  std::size_t fim = 0;  // where the rows of the last whole board end
  if (!texto.empty()) fim = le(nome, texto, cabecalho, parte, feitos, feito);
  f_ = std::fopen(nome, texto.empty() ? "w" : "r+");
  // Mode "r+" keeps the old contents, so the seek sets where the next row goes and ftruncate drops
  // the tail, which could otherwise outlast shorter new rows.
  if (f_ == nullptr || (!texto.empty() && (std::fseek(f_, static_cast<long>(fim), SEEK_SET) != 0 ||
                                           ftruncate(fileno(f_), static_cast<off_t>(fim)) != 0))) {
    throw erro_comando(std::string(nome) + ": não foi possível escrever: " + texto_do_erro(errno));
  }
  // Zero means a new file, or one stopped inside its header and just cut to nothing.
  if (fim == 0) {
    for (const std::string& l : cabecalho) std::fprintf(f_, "%s\n", l.c_str());
    std::fflush(f_);
  }
  nome_ = nome;
}

tretomada::~tretomada() {
  if (f_ != nullptr) std::fclose(f_);
}

void tretomada::escreve(int numero, const tresultado& x) {
  escreve_linhas(f_, ex_, numero, x, true);
  if (std::fflush(f_) != 0) {
    throw erro_comando(nome_ + ": não foi possível escrever: " + texto_do_erro(errno));
  }
}

std::size_t tretomada::le(const char* nome, const std::string& texto,
                          const std::vector<std::string>& cabecalho, tparte parte,
                          std::vector<tresultado>* feitos, std::vector<char>* feito) const {
  const tvagas vagas{ex_};
  const tparte_lida p{nome, parte, {}, {}, {}};
  std::vector<unsigned char> visto(feitos->size() * vagas.total(), 0);
  std::vector<int> linhas(feitos->size(), 0);
  for (tresultado& x : *feitos) x.programas.resize(vagas.nprog());
  std::size_t fim = 0;
  int numero = 0;
  for (std::size_t inicio = 0, quebra; (quebra = texto.find('\n', inicio)) != std::string::npos;
       inicio = quebra + 1) {
    const std::string linha = texto.substr(inicio, quebra - inicio);
    const std::size_t l = static_cast<std::size_t>(numero++);
    if (l < cabecalho.size()) {
      if (linha != cabecalho[l]) {
        throw erro_comando(std::string(nome) + ": linha " + std::to_string(numero) + ": \"" +
                           linha + "\" em vez de \"" + cabecalho[l] + "\": não é desta execução");
      }
      // A file with only its header keeps it: fim already stands past it.
      fim = quebra + 1;
      continue;
    }
    try {
      const std::vector<std::string> c = campos_csv(linha);
      le_linha_da_parte(vagas, p, c, *feitos, visto);
      // The board's number becomes its place in the run: with seeds from 5, number 7 is place 2;
      // in a file of boards it is place 6.
      const long long n = le_campo_inteiro(c[0], INT_MAX);
      const std::size_t i =
          static_cast<std::size_t>(ex_.arquivo != nullptr ? n - 1 : n - ex_.semente);
      // Only a board's last expected row moves fim, so rows of an unfinished board after it fall
      // in the cut.
      if (++linhas[i] == static_cast<int>(vagas.total())) {
        (*feito)[i] = 1;
        fim = quebra + 1;
      }
    } catch (const erro_comando& e) {
      throw erro_comando(std::string(nome) + ": linha " + std::to_string(numero) + ": " + e.what());
    }
  }
  // The rows of a board not whole go, with their marks.
  for (std::size_t i = 0; i < feito->size(); ++i) {
    if ((*feito)[i] == 0) (*feitos)[i] = tresultado{};
  }
  // With fewer whole lines than the header has, 0 makes the constructor write the header anew.
  return numero < static_cast<int>(cabecalho.size()) ? 0 : fim;
}

std::unique_ptr<tarquivo> abre_planos(const char* nome, const tcomparacao& ex) {
  if (!ex.otimo) throw erro_comando("--planos são do resolvedor exato: vai com --otimo");
  std::FILE* f = std::fopen(nome, "a");
  if (f == nullptr) {
    throw erro_comando(std::string(nome) + ": não foi possível escrever: " + texto_do_erro(errno));
  }
  auto planos = std::make_unique<tarquivo>(f, nome, true);
  if (std::ftell(f) == 0) {
    std::fprintf(f, "%s,passos,provado,plano\n", ex.arquivo != nullptr ? "tabuleiro" : "semente");
  }
  return planos;
}

}  // namespace tintaro
