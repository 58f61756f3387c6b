// fios: work shared among threads that fails as the one-threaded work does.
// A thread that cannot be started (no memory for its stack, the system's
// limit of threads) leaves its share to the calling thread; what a thread
// throws (std::bad_alloc above all) reaches the calling thread, rethrown
// once every thread has ended, instead of ending the process. Internal to
// the library and the programs; not installed. No memory per cell: one
// std::thread and one std::exception_ptr per thread.
#ifndef TINTARO_FIOS_H
#define TINTARO_FIOS_H

#include <atomic>
#include <exception>
#include <thread>
#include <vector>

namespace tintaro {

// Up to n - 1 threads beside the calling one, started held: once released
// (solta), thread w runs corpo(w), w from 1; the calling thread is w = 0.
// Threads stop being started at the first that cannot be, so those that run
// are w = 1 .. tamanho() - 1. Not released, they end without running corpo.
class tequipe {
 public:
  template <class Corpo>
  tequipe(int n, Corpo corpo) {
    erros_.resize(static_cast<std::size_t>(n > 0 ? n : 1));
    fios_.reserve(erros_.size());
    for (int w = 1; w < n; ++w) {
      try {
        fios_.emplace_back([this, corpo, w]() mutable {
          partida_.wait(parada);
          if (partida_.load() != solta_) return;
          try {
            corpo(w);
          } catch (...) {
            erros_[static_cast<std::size_t>(w)] = std::current_exception();
          }
        });
      } catch (...) {
        break;  // fewer threads
      }
    }
  }
  tequipe(const tequipe&) = delete;
  tequipe& operator=(const tequipe&) = delete;
  ~tequipe() { termina(); }
  // The calling thread and the threads started.
  int tamanho() const { return static_cast<int>(fios_.size()) + 1; }
  // The threads run their share.
  void solta() {
    partida_.store(solta_);
    partida_.notify_all();
  }
  // Waits for every thread (told to end, if never released); then rethrows
  // the first failure by w, the calling thread's (given as erro) first.
  void junta(std::exception_ptr erro = nullptr) {
    termina();
    if (erro) std::rethrow_exception(erro);
    for (const std::exception_ptr& e : erros_) {
      if (e) std::rethrow_exception(e);
    }
  }

 private:
  static constexpr int parada = 0, solta_ = 1, dispensa = 2;
  void termina() {
    if (partida_.load() == parada) {
      partida_.store(dispensa);
      partida_.notify_all();
    }
    for (std::thread& f : fios_) {
      if (f.joinable()) f.join();
    }
  }
  std::atomic<int> partida_{parada};
  std::vector<std::exception_ptr> erros_;
  std::vector<std::thread> fios_;
};

// Runs corpo(w) once for every w in [0, n): w = 0 on the calling thread, the
// others on threads of their own, or after w = 0 on the calling thread when
// their thread could not be started. Returns when all have ended; then
// rethrows the first failure by w.
template <class Corpo>
void reparte(int n, Corpo corpo) {
  tequipe equipe(n, corpo);
  equipe.solta();
  std::exception_ptr erro;
  try {
    corpo(0);
    for (int w = equipe.tamanho(); w < n; ++w) corpo(w);
  } catch (...) {
    erro = std::current_exception();
  }
  equipe.junta(erro);
}

}  // namespace tintaro

#endif
