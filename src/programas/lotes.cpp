#include "lotes.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <mutex>

#include "caracteres.h"
#include "fios.h"
#include "resolvedor.h"
#include "sistema.h"

namespace tintaro {

namespace {

using relogio = std::chrono::steady_clock;

long long micros_desde(relogio::time_point t0) {
  return std::chrono::duration_cast<std::chrono::microseconds>(relogio::now() - t0).count();
}

// The boards of a file, one after another in the board format, until only
// white space is left.
std::vector<ttabuleiro> le_tabuleiros(const char* nome) {
  const std::unique_ptr<tarquivo> entrada = abre_entrada(nome);
  std::FILE* f = entrada->get();
  std::vector<ttabuleiro> tab;
  for (;;) {
    int ch;
    do ch = std::getc(f);
    while (espaco(ch));
    if (ch == EOF && std::ferror(f)) {
      throw erro_mapa(entrada->nome() +
                      ": não foi possível ler a entrada: " + texto_do_erro(errno));
    }
    if (ch == EOF) break;
    std::ungetc(ch, f);
    tmapa m{};
    try {
      le_mapa(&m, f);
    } catch (const erro_mapa& e) {
      throw erro_mapa(entrada->nome() + ": tabuleiro " + std::to_string(tab.size() + 1) + ": " +
                      e.what());
    }
    tab.push_back({static_cast<int>(tab.size()) + 1, new tmapa(m)});
  }
  if (tab.empty()) throw erro_mapa(entrada->nome() + ": nenhum tabuleiro");
  return tab;
}

// What tells a file's boards from others': their count and a hash of their
// dimensions and cells.
std::string assinatura(const std::vector<ttabuleiro>& tab) {
  unsigned long long h = fnv_inicio;
  for (const ttabuleiro& t : tab) {
    const int cabeca[3] = {t.m->nlinhas, t.m->ncolunas, t.m->ncores};
    h = fnv1a(h, cabeca, sizeof cabeca);
    for (int l = 0; l < t.m->nlinhas; ++l) {
      h = fnv1a(h, t.m->mapa[l], sizeof(int) * static_cast<std::size_t>(t.m->ncolunas));
    }
  }
  char hexa[17];
  std::snprintf(hexa, sizeof hexa, "%016llx", h);
  return std::to_string(tab.size()) + " " + hexa;
}

// The bound and the rules' moves and times of board m, into x.
void resolve_regras(ttrabalhador* t, tmapa* m, tresultado* x, tplano* plano) {
  tmapa* w = aloca_mapa(m);
  tmapa* d = aloca_mapa(m);
  std::vector<int> maior(static_cast<std::size_t>(m->ncores) + 1);
  x->limite = limite_inferior(m, d, maior.data());
  for (int r = 0; r < nregras; ++r) {
    copia_mapa(m, w);
    const auto t0 = relogio::now();
    resolve_motor(t->motor, w, regras[r], plano);
    x->micros[r] = micros_desde(t0);
    x->passos[r] = plano->passos;
  }
  libera_mapa(d);
  libera_mapa(w);
}

// The exact solver's plan of board m into x, within b; its time is added
// to x's. How the solve ended.
tresumo resolve_exato(ttrabalhador* t, tmapa* m, const torcamento* b, tresultado* x) {
  if (t->otimo == nullptr) t->otimo = aloca_otimo();
  tplano* plano = aloca_plano(m);
  tresumo resumo{};
  const auto t0 = relogio::now();
  resolve_otimo(t->otimo, m, b, plano, &resumo);
  x->micros_otimo += micros_desde(t0);
  x->otimo = plano->passos;
  x->plano.assign(plano->cor, plano->cor + plano->passos);
  x->provado = resumo.desfecho == tdesfecho::otimo;
#ifdef __GLIBC__
  // What a big search gave back goes back to the system, not only to this
  // thread's heap, where it would stay beside the other threads' searches
  // (1000 boards of 24 x 24 on 15 threads: 19 GB resident against a
  // reserve of 5.8 GB, without it).
  if (b->reserva != nullptr && resumo.memoria > (64LL << 20)) malloc_trim(0);
#endif
  libera_plano(plano);
  return resumo;
}

// Each outside solver's run on board m, into x.
void roda_programas(tmapa* m, const tcomparacao& ex, tresultado* x) {
  x->programas.resize(ex.programas.size());
  for (std::size_t p = 0; p < ex.programas.size(); ++p) {
    roda_programa(&ex.programas[p], m, ex.orcamento.segundos, &x->programas[p]);
  }
}

// Whether a board that its first solve, on one thread, leaves unproven is
// solved again once the rest are, on every thread: in a run on several
// threads with a time budget (a budget of states is spent on one thread,
// where it gives the same on every run).
bool de_novo_em_fios(const tcomparacao& ex, int nfios) {
  return ex.otimo && nfios > 1 && ex.orcamento.estados < 0 && !ex.sem_prazo;
}

// Solves board m into x on one thread, the exact solver drawing its memory
// on reserva; false when it is to be solved again, on every thread: when
// the reserve was taken by the others (tdesfecho::adiado) or, when
// de_novo, when it is not proven.
bool resolve_tabuleiro(ttrabalhador* t, tmapa* m, const tcomparacao& ex, tresultado* x,
                       treserva* reserva, bool de_novo) {
  tplano* plano = aloca_plano(m);
  resolve_regras(t, m, x, plano);
  libera_plano(plano);
  x->micros_otimo = 0;
  if (ex.otimo) {
    torcamento b = ex.orcamento;
    if (ex.sem_prazo) b.segundos = std::numeric_limits<double>::infinity();
    b.fios = 1;
    b.reserva = reserva;
    const tresumo r = resolve_exato(t, m, &b, x);
    if (r.desfecho == tdesfecho::adiado || (de_novo && r.desfecho != tdesfecho::otimo)) {
      return false;
    }
  }
  roda_programas(m, ex, x);
  return true;
}

// Solves board m again into x, on nfios threads with the whole memory and
// the whole budget, as it would be solved alone; a plan that the first
// solve found and that is shorter than the second's, unproven, is kept.
void resolve_de_novo(ttrabalhador* t, tmapa* m, const tcomparacao& ex, tresultado* x, int nfios) {
  torcamento b = ex.orcamento;
  if (ex.sem_prazo) b.segundos = std::numeric_limits<double>::infinity();
  b.fios = nfios;
  std::vector<int> antes = std::move(x->plano);
  resolve_exato(t, m, &b, x);
  if (!x->provado && antes.size() < x->plano.size()) {
    x->plano = std::move(antes);
    x->otimo = static_cast<int>(x->plano.size());
  }
  roda_programas(m, ex, x);
}

}  // namespace

tlotes::tlotes(tcomparacao* ex, tparte parte, bool em_partes) : ex_(ex), parte_(parte) {
  if (ex->arquivo != nullptr) {
    arquivo_ = le_tabuleiros(ex->arquivo);
    ex->ntab = static_cast<int>(arquivo_.size());
    if (em_partes) ex->registro.push_back("tabuleiros: " + assinatura(arquivo_));
  }
  // The places k, k + n, k + 2n, ... below ntab.
  total_ = parte.k < ex->ntab ? (ex->ntab - 1 - parte.k) / parte.n + 1 : 0;
  const long long total = std::max(total_, 1);
  const long long casas = static_cast<long long>(ex->modelo.nlinhas) * ex->modelo.ncolunas;
  por_lote_ = ex->arquivo != nullptr
                  ? static_cast<int>(total)
                  : static_cast<int>(
                        std::clamp(std::min((1LL << 24) / casas, tabuleiros_por_lote), 1LL, total));
}

tlotes::~tlotes() {
  if (ex_->arquivo == nullptr) {
    for (ttabuleiro& t : lote_) libera_mapa(t.m);
  }
  for (ttabuleiro& t : arquivo_) libera_mapa(t.m);
}

const std::vector<ttabuleiro>& tlotes::proximo() {
  const int n = std::min(por_lote_, total() - dados_);
  // The place in the run of this part's j-th board.
  const auto lugar = [this](int j) {
    return parte_.k + static_cast<long long>(dados_ + j) * parte_.n;
  };
  if (ex_->arquivo == nullptr) {
    for (int j = 0; j < n; ++j) {
      const int semente = static_cast<int>(ex_->semente + lugar(j));
      if (static_cast<int>(lote_.size()) <= j) lote_.push_back({0, aloca_mapa(&ex_->modelo)});
      lote_[j].numero = semente;
      semeia(semente);
      sorteia_mapa(lote_[j].m);
    }
    for (std::size_t j = n; j < lote_.size(); ++j) libera_mapa(lote_[j].m);
    lote_.resize(n);
  } else {
    lote_.clear();
    for (int j = 0; j < n; ++j) lote_.push_back(arquivo_[static_cast<std::size_t>(lugar(j))]);
  }
  dados_ += n;
  return lote_;
}

void resolve_lote(std::vector<ttrabalhador>& trabalhadores, const std::vector<ttabuleiro>& tab,
                  const tcomparacao& ex, std::vector<tresultado>& res,
                  const std::vector<char>& pular, tandamento* andamento,
                  const std::function<void(std::size_t)>& feito) {
  const int nfios = static_cast<int>(trabalhadores.size());
  const bool de_novo = de_novo_em_fios(ex, nfios);
  std::atomic<std::size_t> proximo{0};
  std::mutex trava;  // guards adiados and feito
  std::vector<std::size_t> adiados;
  treserva reserva;
  reserva.livre = ex.orcamento.bytes;
  tintaro::reparte(nfios, [&](int w) {
    try {
      for (std::size_t i; (i = proximo++) < tab.size();) {
        if (pular[i]) continue;
        const bool pronto = resolve_tabuleiro(&trabalhadores[static_cast<std::size_t>(w)], tab[i].m,
                                              ex, &res[i], &reserva, de_novo);
        std::lock_guard<std::mutex> l(trava);
        if (!pronto) {
          adiados.push_back(i);
          continue;
        }
        feito(i);
        andamento->resolvido();
      }
    } catch (...) {
      proximo = tab.size();
      throw;
    }
  });
  std::sort(adiados.begin(), adiados.end());
  for (const std::size_t i : adiados) {
    resolve_de_novo(&trabalhadores[0], tab[i].m, ex, &res[i], nfios);
    feito(i);
    andamento->resolvido();
  }
}

}  // namespace tintaro
