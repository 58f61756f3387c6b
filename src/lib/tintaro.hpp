// tintaro.hpp: the library's C++ face, over the records and operations of
// the other headers (which it includes).
//
// A board is a value, tabuleiro: read from a string, a stream or a file,
// made from its cells (checked), or drawn as tintaro_gera draws it. Solving
// by a rule, the exact solver, checking a plan and replaying it are
// functions of a board that never change it; jogo plays moves one at a time.
//
// Errors: every rejected input (a board or plan that is not one, a file
// that cannot be read, an unknown rule, a move outside the colours) throws
// tintaro::erro_mapa (mapa.h), whose what() says what is wrong and where,
// in the programs' words; a lack of memory throws std::bad_alloc. Nothing
// else throws.
//
// Memory: a board, 4 bytes per cell and a pointer per row; a game, 16 per
// cell (its board and its replay, mapa.h). A solve takes, for the call alone, a copy of the board
// and what the engine takes (motor.h); otimo what the exact solver takes (otimo.h).
//
// Threads: there is no global state. Each call takes its own working state
// (the traversals' work area is the calling thread's, mapa.h), so distinct
// boards, or one board read by all, may be solved on distinct threads at
// once; a board or game being changed (assignment, joga) is one thread's.
#ifndef TINTARO_TINTARO_HPP
#define TINTARO_TINTARO_HPP

#include <cassert>
#include <iosfwd>
#include <string>
#include <vector>

#include "mapa.h"
#include "motor.h"
#include "otimo.h"
#include "resolvedor.h"

// The public interface of libtintaro: everything declared from here to the
// end of the header, exported from the shared library.
#pragma GCC visibility push(default)

namespace tintaro {

// ---------------------------------------------------------------- records

// A board: linhas x colunas cells, each a colour from 1 to cores. It owns
// its cells; copies are deep, a move leaves the source a 1 x 1 board of one
// colour.
class tabuleiro {
 public:
  // The board of the text format in texto, in entrada, or in the file at
  // caminho ("-": standard input); throws erro_mapa as le_mapa does, or when
  // the file cannot be opened.
  static tabuleiro le(const std::string& texto);
  static tabuleiro le(std::istream& entrada);
  static tabuleiro le_arquivo(const std::string& caminho);
  // The board that tintaro_gera prints for the same arguments (a negative
  // seed: the time), drawn from a generator of its own: rand's state is
  // not touched. Throws erro_mapa for dimensions or colours that make no
  // board.
  static tabuleiro sorteia(int linhas, int colunas, int cores, int semente);

  // From the cells row by row, linhas * colunas of them, or from rows of
  // equal length; throws erro_mapa unless they make a board (confere_mapa).
  tabuleiro(int linhas, int colunas, int cores, std::vector<int> casas);
  tabuleiro(const std::vector<std::vector<int>>& linhas, int cores);
  // A copy of the board record m; throws erro_mapa unless it is a board.
  explicit tabuleiro(const tmapa* m);

  tabuleiro(const tabuleiro& o);
  tabuleiro(tabuleiro&& o) noexcept;
  tabuleiro& operator=(const tabuleiro& o);
  tabuleiro& operator=(tabuleiro&& o) noexcept;
  ~tabuleiro() = default;

  int linhas() const { return m_.nlinhas; }
  int colunas() const { return m_.ncolunas; }
  int cores() const { return m_.ncores; }
  // Cell (l, c), unchecked but by an assert; casa(l, c) throws erro_mapa
  // outside the board.
  int operator()(int l, int c) const {
    assert(l >= 0 && l < m_.nlinhas && c >= 0 && c < m_.ncolunas);
    return m_.mapa[l][c];
  }
  int casa(int l, int c) const;
  // The cells, row by row.
  const std::vector<int>& casas() const { return casas_; }
  // The board in the text format, as mostra_mapa writes it.
  std::string texto() const;
  // The board as a record of the library, for its other operations: valid
  // while this board lives unchanged, to be read only (copy it with
  // aloca_mapa and copia_mapa to play on it).
  const tmapa* mapa() const { return &m_; }

  bool operator==(const tabuleiro& o) const {
    return m_.nlinhas == o.m_.nlinhas && m_.ncores == o.m_.ncores && casas_ == o.casas_;
  }

 private:
  tabuleiro(int linhas, int colunas, int cores, std::vector<int> casas, bool conferir);
  void aponta();                     // m_.mapa onto casas_
  void toma(tabuleiro& o) noexcept;  // o's cells, o left a 1 x 1 board

  tmapa m_{};
  std::vector<int> casas_;
  std::vector<int*> linhas_;
};

// What otimo may spend.
struct topcoes_otimo {
  double segundos = 60;  // wall time, as tintaro_otimo's default
  long long bytes = -1;  // the search's own memory; -1: a quarter of the machine's
  int fios = 1;          // threads
  // States the search may expand, -1 for no limit: under such a budget the
  // same boards are proven, with the same plans' lengths, on every run and
  // for every fios (a time budget may prove different boards on different
  // runs). 0 to 10^15.
  long long estados = -1;
  // A plan of at most fator times the fewest moves is enough, as
  // tintaro_otimo -w: the solve ends as soon as its plan is within fator of
  // the lower bound proven. 1 to 10^6; 1, the fewest moves.
  double fator = 1;
};

// What otimo found.
struct tresultado_otimo {
  std::vector<int> plano;  // the fewest moves found, never more than the best rule's
  bool provado;            // whether no plan has fewer
  int limite;              // the best lower bound proven (plano's length if provado);
                           // with a fator, plano has at most fator x limite moves
};

// A game: a board played one move at a time, for experiments (search,
// learning). Each cell joins the flooded region once, so a whole game costs
// time linear in the cells plus the moves.
class jogo {
 public:
  explicit jogo(const tabuleiro& t);

  // Plays cor, 1 to cores (else throws erro_mapa), and returns the cells it
  // adds to the flooded region: 0 for a colour that borders none, the
  // region's own among them. Every call counts a move.
  long long joga(int cor);
  long long inundadas() const { return x_.inundadas; }  // cells of the region
  bool acabou() const { return x_.inundadas == static_cast<long long>(t_.casas().size()); }
  int passos() const { return passos_; }  // moves played
  int cor() const { return x_.cor; }      // the region's colour
  // The colours that add cells, those of the cells bordering the region,
  // in ascending order; empty once the game is over.
  std::vector<int> cores_validas() const;
  // The board as it stands: the region in its colour, the rest as it was.
  tabuleiro atual() const;

 private:
  tabuleiro t_;   // the cells as they were
  tinundacao x_;  // the replay of the moves played (mapa.h)
  int passos_ = 0;
};

// ------------------------------------------------------------- operations

// The plan of a greedy rule for t, the one its program prints: by name
// ("h1", "h2", "h4", "h6", or the program's, "tintaro_h2") or by its record
// (resolvedor.h). Throws erro_mapa for an unknown name.
std::vector<int> resolve(const tabuleiro& t, const std::string& regra);
std::vector<int> resolve(const tabuleiro& t, const tregra& regra);
// A plan with the fewest moves within the budget, as tintaro_otimo finds
// it; throws erro_mapa for a negative time or memory or threads outside 1
// to 1024.
tresultado_otimo otimo(const tabuleiro& t, const topcoes_otimo& opcoes = {});
// The moves of plano if it floods t; else throws erro_mapa saying why (a
// colour outside 1 to cores, cells left outside the region).
int confere(const tabuleiro& t, const std::vector<int>& plano);
// The replay of plano on t: per cell, row by row, the move at which it
// joins the flooded region (0 for the starting region, tentradas::nunca,
// -1, for a cell it never floods). Throws erro_mapa for a colour outside 1
// to cores.
std::vector<int> entradas(const tabuleiro& t, const std::vector<int>& plano);

}  // namespace tintaro

#pragma GCC visibility pop

#endif
