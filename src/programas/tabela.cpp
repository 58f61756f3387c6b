/*
 * Gathers the results of a run board by board and prints them as a table, a box plot and a list of
 * failures. ttabela::soma takes each board once and feeds the row totals, the failure reasons and,
 * when a chart is wanted, the series; the writing methods then turn those sums into means, so they
 * come after the last board. The series stand in a fixed order (bound, rules, outside solvers,
 * exact solver) that the constructor, soma and escreve_grafico all index by position. conclui ends
 * the run, chart first.
 */
#include "tabela.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace tintaro {

// Looks the text up among the kinds kept and counts it there; numero is stored only when a kind is
// new. Once the list is full, kinds already in it still count by name and only new texts go to
// outros.
void tmotivos::soma(const std::string& texto, long long numero) {
  for (tmotivo& m : tipos) {
    if (m.texto == texto) {
      ++m.vezes;
      return;
    }
  }
  if (tipos.size() < motivos_maximos) {
    tipos.push_back({texto, 1, numero});
  } else {
    ++outros;
  }
}

ttabela::ttabela(const tcomparacao& ex, bool com_grafico)
    : ex_(ex),
      progs_(ex.programas.size()),
      motivos_(ex.programas.size()),
      com_grafico_(com_grafico) {
  if (!com_grafico) return;
  // This order of the series is the one that soma and escreve_grafico count through; a series
  // added here needs the same step in both.
  series_.push_back({"limite inferior", {}, {}});
  for (int r = 0; r < nregras; ++r) series_.push_back({regras[r]->nome, {}, {}});
  for (const tprograma& p : ex.programas) series_.push_back({p.nome, {}, {}});
  if (ex.otimo) series_.push_back({"tintaro_otimo", {}, {}});
  for (tserie& serie : series_) serie.valores.reserve(static_cast<std::size_t>(ex.ntab));
}

// Works in two passes: the first adds the sums and finds the fewest moves among the rules and the
// solvers that did not fail, the second credits each row that equals it. With moves of 20, 22 and
// 20, both rows at 20 gain one in melhores.
void ttabela::soma(const tresultado& x, long long numero) {
  soma_limites_ += x.limite;
  for (int r = 0; r < nregras; ++r) soma_passos(&tot_[r], x.passos[r], x.micros[r]);
  int menos = *std::min_element(x.passos, x.passos + nregras);
  for (std::size_t p = 0; p < progs_.size(); ++p) {
    const texecucao& e = x.programas[p];
    if (e.falha.empty()) {
      soma_passos(&progs_[p], e.passos, e.micros);
      progs_[p].limites += x.limite;
      progs_[p].otimos += x.otimo;
      menos = std::min(menos, e.passos);
    } else {
      // A failed board still costs its time, but its moves, bound and optimum stay out of the
      // sums, so the row's means cover solved boards alone.
      progs_[p].micros += e.micros;
      ++progs_[p].falhas;
      motivos_[p].soma(e.falha, numero);
    }
  }
  if (ex_.otimo) {
    soma_otimos_ += x.otimo;
    nao_provados_ += !x.provado;
    soma_passos(&tot_otimo_, x.otimo, x.micros_otimo);
  }
  if (com_grafico_) {
    std::size_t s = 0;
    series_[s++].valores.push_back(x.limite);
    for (int r = 0; r < nregras; ++r) series_[s++].valores.push_back(x.passos[r]);
    for (const texecucao& e : x.programas) {
      if (e.falha.empty()) series_[s].valores.push_back(e.passos);
      // The index advances on a failure too, or the next solver's moves would land in this one's
      // series.
      ++s;
    }
    if (ex_.otimo) series_[s].valores.push_back(x.otimo);
  }
  for (int r = 0; r < nregras; ++r) tot_[r].melhores += x.passos[r] == menos;
  for (std::size_t p = 0; p < progs_.size(); ++p) {
    progs_[p].melhores += x.programas[p].falha.empty() && x.programas[p].passos == menos;
  }
  // The exact solver takes no part in menos, so the test is <=: a plan of 18 against a best of 20
  // counts, and the rows at 20 keep their credit.
  tot_otimo_.melhores += x.otimo <= menos;
}

std::string ttabela::descricao() const {
  const std::string n = conta(ex_.ntab, "tabuleiro", "tabuleiros");
  if (ex_.arquivo != nullptr) {
    return n + (std::strcmp(ex_.arquivo, "-") == 0 ? " da entrada padrão"
                                                   : std::string(" de ") + ex_.arquivo);
  }
  return n + " de " + std::to_string(ex_.modelo.nlinhas) + " x " +
         std::to_string(ex_.modelo.ncolunas) + " com " + conta(ex_.modelo.ncores, "cor", "cores");
}

void ttabela::escreve_grafico(std::FILE* f) {
  // Skips the bound and the rules to the first outside solver; after the loop s is the exact
  // solver's series.
  std::size_t s = 1 + nregras;
  for (const ttotais& t : progs_) {
    if (t.falhas > 0) series_[s].nota = conta(t.falhas, "falha", "falhas");
    ++s;
  }
  // Boards not proven count with the best plan found, as in the table.
  if (ex_.otimo && nao_provados_ > 0) {
    series_[s].nota = conta(nao_provados_, "não provado", "não provados");
  }
  escreve_caixas_svg(f, descricao() + ": passos", series_);
}

void ttabela::escreve() const {
  const int ntab = ex_.ntab;
  const double limite_medio = static_cast<double>(soma_limites_) / ntab;
  if (ex_.arquivo != nullptr) {
    std::printf("%s\n", descricao().c_str());
  } else {
    // Held in 64 bits so that the last seed, s + ntab - 1, cannot overflow an int.
    const std::int64_t s = ex_.semente;
    const std::string sementes =
        ntab == 1 ? "semente " + std::to_string(s)
                  : "sementes " + std::to_string(s) + " a " + std::to_string(s + ntab - 1);
    std::printf("%s, %s\n", descricao().c_str(), sementes.c_str());
  }
  std::printf("limite inferior médio do ótimo: %.2f passos\n", limite_medio);
  const double otimo_medio = static_cast<double>(soma_otimos_) / ntab;
  if (ex_.otimo) {
    std::printf("ótimo médio: %.2f passos, %s", otimo_medio,
                conta(ntab - nao_provados_, "tabuleiro provado", "tabuleiros provados").c_str());
    if (nao_provados_ > 0) {
      std::printf(", %s (o melhor plano achado)",
                  conta(nao_provados_, "não provado", "não provados").c_str());
    }
    std::printf("\n");
  }
  // "média" has one character of two bytes: the header is spelled out.
  // The times of the rows are each board's summed, and so over the
  // threads: not the run's wall time.
  std::printf("regra           média   menor   maior  melhores   acima_lim%s     soma_s\n",
              ex_.otimo ? "   acima_ót" : "");
  // A solver that failed boards is measured on those it solved, against
  // their bound and optimum.
  auto linha = [&](const char* nome, const ttotais& t, double limite, double otimo) {
    const int feitos = ntab - t.falhas;
    // A name beyond 12 characters takes room from the mean's column.
    const int largura = std::max(2, 9 - std::max(0, static_cast<int>(std::strlen(nome)) - 12));
    // With no board solved there is no mean to divide for and menor is still INT_MAX, so dashes
    // stand in; the time and the failures are printed all the same.
    if (feitos == 0) {
      std::printf("%-12s%*s %7s %7s %9d %11s", nome, largura, "-", "-", "-", 0, "-");
      if (ex_.otimo) std::printf(" %10s", "-");
    } else {
      const double media = static_cast<double>(t.passos) / feitos;
      std::printf("%-12s%*.2f %7d %7d %9d %11.2f", nome, largura, media, t.menor, t.maior,
                  t.melhores, media - limite);
      if (ex_.otimo) std::printf(" %10.2f", media - otimo);
    }
    std::printf(" %10.3f", t.micros / 1e6);
    if (t.falhas > 0) std::printf("  %s", conta(t.falhas, "falha", "falhas").c_str());
    std::printf("\n");
  };
  for (int r = 0; r < nregras; ++r) linha(regras[r]->nome, tot_[r], limite_medio, otimo_medio);
  for (std::size_t p = 0; p < progs_.size(); ++p) {
    const ttotais& t = progs_[p];
    // At least 1, to keep the divisions below from dividing by zero when a solver failed every
    // board; its row shows dashes anyway.
    const int feitos = std::max(1, ntab - t.falhas);
    // Each solver is set against the mean bound of its own solved boards: with 10 boards, 2 failed
    // and limites at 160, that is 160 / 8 = 20.
    linha(ex_.programas[p].nome.c_str(), t, static_cast<double>(t.limites) / feitos,
          static_cast<double>(t.otimos) / feitos);
  }
  if (ex_.otimo) linha("tintaro_otimo", tot_otimo_, limite_medio, otimo_medio);
  escreve_motivos();
}

void ttabela::escreve_motivos() const {
  const char* numero = ex_.arquivo != nullptr ? "no tabuleiro" : "na semente";
  for (std::size_t p = 0; p < progs_.size(); ++p) {
    if (progs_[p].falhas == 0) continue;
    std::printf("%s: %s\n", ex_.programas[p].nome.c_str(),
                conta(progs_[p].falhas, "falha", "falhas").c_str());
    // A copy, since the method is const and the sort reorders; being stable, it leaves equally
    // frequent reasons in the order first seen.
    std::vector<tmotivos::tmotivo> tipos = motivos_[p].tipos;
    std::stable_sort(tipos.begin(), tipos.end(),
                     [](const auto& a, const auto& b) { return a.vezes > b.vezes; });
    for (const tmotivos::tmotivo& m : tipos) {
      std::printf("%8d  %s (a primeira %s %lld)\n", m.vezes, m.texto.c_str(), numero, m.primeiro);
    }
    // Comes last whatever its count, as it sums several kinds.
    if (motivos_[p].outros > 0) {
      std::printf("%8d  por outros motivos\n", motivos_[p].outros);
    }
  }
}

// menor starts at INT_MAX and maior at 0, so the first board sets both.
void ttabela::soma_passos(ttotais* t, int passos, long long micros) {
  t->passos += passos;
  t->menor = std::min(t->menor, passos);
  t->maior = std::max(t->maior, passos);
  t->micros += micros;
}

// Closing the chart comes before the table, so a chart that cannot be written ends the run with
// the error and no table.
void conclui(ttabela* tabela, std::unique_ptr<tarquivo> grafico, bool linhas_csv) {
  if (grafico) {
    tabela->escreve_grafico(grafico->get());
    if (!grafico->fecha()) {
      throw erro_comando(grafico->nome() + ": não foi possível escrever o gráfico");
    }
  }
  if (!linhas_csv) tabela->escreve();
}

}  // namespace tintaro
