// retomada: the files that tintaro_compara writes as each board is solved,
// so that a stopped run loses nothing it proved: the rows of --retoma, read
// back when the same run starts again so that the boards they hold are not
// solved again, and the exact solver's plans of --planos. Each board's rows
// or plan are written and flushed at once; reading a file back holds it
// whole, once, at the start.
#ifndef TINTARO_RETOMADA_H
#define TINTARO_RETOMADA_H

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "comparacao.h"
#include "programa.h"

namespace tintaro {

// The file of --retoma: the rows of the boards solved, written as each is,
// after the header of a part (so that --junta reads it when the run is
// complete).
class tretomada {
 public:
  // The file `nome`, whose boards' rows, when it holds some of this run,
  // go into feitos (marked in feito, by the board's place in the run):
  // those of a board whose rows are all there, the rest cut from the file
  // (the end of a run stopped while writing). A file missing or empty gets
  // the header. Throws erro_comando for a file of another run.
  tretomada(const char* nome, tparte parte, const tcomparacao& ex, std::vector<tresultado>* feitos,
            std::vector<char>* feito);
  tretomada(const tretomada&) = delete;
  tretomada& operator=(const tretomada&) = delete;
  ~tretomada();
  // Board numero's rows, written at once. Throws erro_comando when they
  // cannot be written.
  void escreve(int numero, const tresultado& x);

 private:
  // The rows of texto, a file that begins with cabecalho; returns the end
  // of the last board whose rows are all there. A line not ended is left
  // out: the run stopped while writing it.
  std::size_t le(const char* nome, const std::string& texto,
                 const std::vector<std::string>& cabecalho, tparte parte,
                 std::vector<tresultado>* feitos, std::vector<char>* feito) const;

  const tcomparacao& ex_;
  std::string nome_;
  std::FILE* f_ = nullptr;
};

// The file of --planos, opened to add to, with its header when it is new
// ("semente,passos,provado,plano", or "tabuleiro,..." for a file's boards).
// Throws erro_comando without --otimo, or when it cannot be written.
std::unique_ptr<tarquivo> abre_planos(const char* nome, const tcomparacao& ex);

}  // namespace tintaro

#endif
