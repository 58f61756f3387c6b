// lotes: the boards of a tintaro_compara run and their solving: drawn from
// consecutive seeds or read from a file, handed out in batches in the run's
// order, and each solved by the four rules, the exact solver and the outside
// solvers on one of the run's threads, with the progress shown as boards are
// solved.
//
// Memory: a batch's boards (up to 2^24 cells of drawn boards, or all of a
// file's) and their results; per thread, an engine and an exact solver kept
// from batch to batch; the exact searches draw on one reserve of the run's
// budget, so that at most that budget is held by all of them at once.
#ifndef TINTARO_LOTES_H
#define TINTARO_LOTES_H

#include <atomic>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "comparacao.h"
#include "motor.h"
#include "otimo.h"
#include "programa.h"

namespace tintaro {

// The progress of a comparison: the boards solved, counted as each is
// solved, and shown by a thread of its own, so that slow boards show the
// time going by. Nothing runs away from a terminal.
class tandamento {
 public:
  explicit tandamento(int total)
      : total_(total), pulso_(&progresso, [this] {
          return std::to_string(feitos_.load()) + " de " + conta(total_, "tabuleiro", "tabuleiros");
        }) {}
  // One more board solved.
  void resolvido() { ++feitos_; }
  // Stops showing the line, and clears it.
  void para() { pulso_.para(); }
  tprogresso progresso{"tintaro_compara"};

 private:
  int total_;
  std::atomic<int> feitos_{0};
  tpulso pulso_;  // last: it reads the others
};

// One thread's solvers, kept from batch to batch.
struct ttrabalhador {
  tmotor* motor = aloca_motor();
  totimo* otimo = nullptr;
  ~ttrabalhador() {
    libera_motor(motor);
    if (otimo != nullptr) libera_otimo(otimo);
  }
};

// The boards that a run (or its part) solves, in batches, in the run's
// order. Drawn boards come in batches of up to 2^24 cells and
// tabuleiros_por_lote boards, drawn in order by one thread into records kept
// from batch to batch, so that the memory does not grow with the count of
// boards; a file's boards are all read (and checked) at the start, before
// anything is printed, and come in one batch. The threads wait for each
// other only at a batch's end.
class tlotes {
 public:
  // Boards per batch, measured on 1 000 000 boards of 5 x 5, 8 threads
  // (wall time, peak memory): 4096: 5.5 s, 4.6 MB; 16384: 4.3-4.7 s,
  // 8.5 MB; 65536: 4.2-4.3 s, 24 MB (the machine shared; why smaller
  // batches are slower was not profiled).
  static constexpr long long tabuleiros_por_lote = 16384;
  // Reads the boards' file, if the run has one: it sets ex->ntab and, in a
  // part, records the boards' signature. Throws erro_mapa or erro_comando
  // for a file that cannot be read or holds a board that is not one.
  tlotes(tcomparacao* ex, tparte parte, bool em_partes);
  tlotes(const tlotes&) = delete;
  tlotes& operator=(const tlotes&) = delete;
  ~tlotes();
  // The boards solved here.
  int total() const { return total_; }
  // The next batch; empty once every board has come.
  const std::vector<ttabuleiro>& proximo();

 private:
  tcomparacao* ex_;
  tparte parte_;
  std::vector<ttabuleiro> arquivo_;  // the file's boards, all of them
  int total_;                        // the boards of this part
  int por_lote_;
  int dados_ = 0;  // the boards given so far
  std::vector<ttabuleiro> lote_;
};

// Solves the boards of tab not marked in pular into res, on one thread per
// worker, the calling thread the first, each on one thread: a thread that
// cannot be started leaves its boards to the others; the first failure
// stops every worker, and is rethrown here. The exact solver's searches draw
// their memory on one reserve of the run's budget, so that a board takes
// what its search holds, and a board for which the others leave too little
// is solved again once the rest are, one such board at a time, on every
// thread and with the whole budget (as it would be alone, so the outcome is
// the same). On several threads with a time budget, so is a board that its
// search on one thread leaves unproven: the few hardest boards get every
// thread at the end, where they would otherwise run out of time on one.
// feito(i) is called as board i is solved, by one thread at a time.
void resolve_lote(std::vector<ttrabalhador>& trabalhadores, const std::vector<ttabuleiro>& tab,
                  const tcomparacao& ex, std::vector<tresultado>& res,
                  const std::vector<char>& pular, tandamento* andamento,
                  const std::function<void(std::size_t)>& feito);

}  // namespace tintaro

#endif
