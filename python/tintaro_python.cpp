// The Python module tintaro: the C++ face (tintaro.hpp) for Python, boards
// and replays as numpy arrays. A rejected board, plan, rule or move raises
// ValueError with the library's message; the long calls (solving, the
// optimum, the replay, reading a file) release the GIL, so threads of
// Python solve boards in parallel.
#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tintaro.hpp"

namespace py = pybind11;
using namespace tintaro;

namespace {

// The integer x, which names `nome`, when it fits in `bits` bits (32 or
// 64): a bool, a non-integer or a number beyond them is refused with
// ValueError, as the library refuses a number out of its range.
long long inteiro_de(const py::handle& x, const std::string& nome, int bits) {
  // Python's bool is a subclass of int, so PyNumber_Index would take True as 1; the test has to
  // come before it.
  if (!PyBool_Check(x.ptr())) {
    // PyNumber_Index returns a new reference, which the steal hands to i for release, or null with
    // a Python error pending when x has no integer value. A float such as 2.0 is refused too,
    // since it has no __index__.
    py::object i = py::reinterpret_steal<py::object>(PyNumber_Index(x.ptr()));
    if (i) {
      int excesso = 0;
      // A number beyond 64 bits sets excesso to 1 or -1 and returns -1 without raising, so v means
      // something only once excesso is known to be 0. For 2^40, excesso is 0 and v is right: it is
      // returned when bits is 64 and refused when bits is 32.
      const long long v = PyLong_AsLongLongAndOverflow(i.ptr(), &excesso);
      if (excesso == 0 && (bits == 64 || (v >= INT32_MIN && v <= INT32_MAX))) return v;
      throw erro_mapa(nome + " é " + std::string(py::str(i)) + ", além de " + std::to_string(bits) +
                      " bits");
    }
    // The failed conversion left its own Python error pending; it is dropped so that the erro_mapa
    // below is the one error the caller sees.
    PyErr_Clear();
  }
  // Reached by a bool and by whatever has no integer value; a number that is merely too large has
  // already thrown above.
  throw erro_mapa(nome + " não é um inteiro");
}

int inteiro(const py::handle& x, const std::string& nome) {
  // The cast loses nothing: with 32 bits asked for, inteiro_de returns only values from INT32_MIN
  // to INT32_MAX.
  return static_cast<int>(inteiro_de(x, nome, 32));
}

// A board from a 2-D array of integers (numpy's or anything numpy takes):
// floats, booleans and values beyond 32 bits are refused, never rounded.
tabuleiro de_array(const py::handle& objeto, int cores) {
  // ensure gives an empty handle and clears the Python error when the conversion fails, where a
  // constructor would throw; hence the test that follows.
  py::array a = py::array::ensure(objeto);
  if (!a) throw erro_mapa("as casas não formam um array");
  // The kind is read before any cast, because the forced cast below would turn 2.7 into 2 and True
  // into 1 without a word. An empty list is refused here as well, since numpy makes it an array of
  // floats.
  const char tipo = a.dtype().kind();
  if (tipo != 'i' && tipo != 'u') {
    throw erro_mapa("as casas devem ser inteiros, não do tipo " + std::string(py::str(a.dtype())));
  }
  if (a.ndim() != 2) {
    throw erro_mapa("as casas devem formar um array de 2 dimensões, não de " +
                    std::to_string(a.ndim()));
  }
  // c_style makes the cells contiguous and row by row, so a transposed or sliced view can also be
  // read through one plain pointer. The 64-bit type keeps a cell such as 2^40 whole until the
  // range check in the loop. c must live as long as v, which points into it.
  const auto c = py::array_t<std::int64_t, py::array::c_style | py::array::forcecast>::ensure(a);
  if (!c) throw erro_mapa("as casas não se convertem em inteiros de 64 bits");
  const py::ssize_t nl = c.shape(0), nc = c.shape(1);
  // The sides are bounded before they are multiplied and before they are cast to int in the
  // return: with both at most 2^31 - 1, the product stays below 2^62.
  if (nl > 0x7fffffff || nc > 0x7fffffff)
    throw erro_mapa("o tabuleiro passa de 2^31 - 1 linhas ou colunas");
  std::vector<int> casas(static_cast<std::size_t>(nl * nc));
  const std::int64_t* v = c.data();
  for (std::size_t k = 0; k < casas.size(); ++k) {
    // Cell k lies in row k / nc, column k % nc, both counted from 0: with 3 columns, k = 7 is row
    // 2, column 1. With no columns the loop has no turns, so the divisions never meet nc = 0. A
    // value that fits in 32 bits goes on to the constructor even when it is no colour of the
    // board.
    if (v[k] < INT32_MIN || v[k] > INT32_MAX) {
      // Beyond 32 bits: beyond every colour, said as the board's check says it.
      throw erro_mapa("a casa da linha " + std::to_string(k / static_cast<std::size_t>(nc)) +
                      ", coluna " + std::to_string(k % static_cast<std::size_t>(nc)) + " vale " +
                      std::to_string(v[k]) + ", fora de 1 a " + std::to_string(cores));
    }
    casas[k] = static_cast<int>(v[k]);
  }
  return tabuleiro(static_cast<int>(nl), static_cast<int>(nc), cores, std::move(casas));
}

// A rows x columns array of int32 holding v, row by row.
py::array_t<std::int32_t> como_array(const std::vector<int>& v, int linhas, int colunas) {
  // The new array owns its memory, so Python may keep or change it without touching v. The copy
  // checks no size: v must hold exactly linhas * colunas values.
  py::array_t<std::int32_t> a(
      {static_cast<py::ssize_t>(linhas), static_cast<py::ssize_t>(colunas)});
  std::copy(v.begin(), v.end(), a.mutable_data());
  return a;
}

// A plan for a board of `cores` colours from any sequence of integers
// (numpy's among them); a colour beyond 32 bits is refused here, the others
// outside 1 to cores by the replay, with the same message.
std::vector<int> de_plano(const py::handle& objeto, int cores) {
  std::vector<int> plano;
  // Any iterable will do, a generator included, and it is read once. An object that cannot be
  // iterated raises Python's own TypeError here, not the ValueError of a bad move.
  for (const py::handle& x : py::iter(objeto)) {
    // Moves are counted from 1 in the messages, unlike rows and columns: with two moves already
    // stored, the text says "o passo 3".
    const std::string passo = "o passo " + std::to_string(plano.size() + 1);
    if (PyBool_Check(x.ptr())) throw erro_mapa(passo + " não é um inteiro");
    py::object inteiro = py::reinterpret_steal<py::object>(PyNumber_Index(x.ptr()));
    if (!inteiro) {
      PyErr_Clear();
      throw erro_mapa(passo + " não é um inteiro");
    }
    int excesso = 0;
    const long long v = PyLong_AsLongLongAndOverflow(inteiro.ptr(), &excesso);
    // Only what an int cannot hold stops here. With 6 colours, 2^40 is refused at this point,
    // while 0 or 99 is stored and left to the replay.
    if (excesso != 0 || v < INT32_MIN || v > INT32_MAX) {
      throw erro_mapa(passo + " tem a cor " + std::string(py::str(inteiro)) + ", fora de 1 a " +
                      std::to_string(cores));
    }
    plano.push_back(static_cast<int>(v));
  }
  return plano;
}

// What otimo hands to Python: a plan together with what is known of its length. When provado is
// false, limite tells how far the plan may be from the fewest moves.
struct tresultado_py {
  std::vector<int> plano;
  bool provado;
  int limite;
};

}  // namespace

PYBIND11_MODULE(tintaro, modulo) {
  modulo.doc() =
      "Boards of the flood-fill puzzle, its greedy rules, the exact solver and the replay of a "
      "plan. Errors raise ValueError.";
  // An exception that is not an erro_mapa leaves this function again, and pybind11 then tries its
  // other translators, which keep their usual Python types.
  py::register_exception_translator([](std::exception_ptr p) {
    try {
      if (p) std::rethrow_exception(p);
    } catch (const erro_mapa& e) {
      PyErr_SetString(PyExc_ValueError, e.what());
    }
  });

  py::class_<tabuleiro>(modulo, "Tabuleiro",
                        "A board: linhas x colunas cells, each a colour from 1 to cores.")
      .def(py::init([](const py::object& casas, const py::object& cores) {
             // Both arguments arrive as plain Python objects, so that True or 2.5 reaches the
             // checks above and gets their ValueError; with an int parameter pybind11 would refuse
             // it first, with a TypeError.
             return de_array(casas, inteiro(cores, "o número de cores"));
           }),
           py::arg("casas"), py::arg("cores"),
           "A board from a 2-D array of integers (rows x columns) and the colour count.")
      .def_property_readonly("linhas", &tabuleiro::linhas)
      .def_property_readonly("colunas", &tabuleiro::colunas)
      .def_property_readonly("cores", &tabuleiro::cores)
      .def_property_readonly(
          "casas",
          [](const tabuleiro& t) { return como_array(t.casas(), t.linhas(), t.colunas()); },
          "A copy of the cells, a numpy array of int32, rows x columns.")
      .def("__str__", &tabuleiro::texto, "The board in the board text format.")
      .def("__repr__",
           [](const tabuleiro& t) {
             return "<tintaro.Tabuleiro " + std::to_string(t.linhas()) + " x " +
                    std::to_string(t.colunas()) + ", " + std::to_string(t.cores()) + " cores>";
           })
      .def("__eq__", [](const tabuleiro& a, const tabuleiro& b) { return a == b; })
      .def("__copy__", [](const tabuleiro& t) { return t; })
      .def("__deepcopy__", [](const tabuleiro& t, const py::dict&) { return t; });

  modulo.def(
      "le", [](const std::string& texto) { return tabuleiro::le(texto); }, py::arg("texto"),
      "The board of a text in the board text format.");
  modulo.def(
      "le_arquivo",
      [](const std::string& caminho) {
        // caminho is already a C++ string, so no Python object is touched without the lock. If the
        // read throws, the destructor of livre takes the lock back before the translator sets the
        // Python error.
        py::gil_scoped_release livre;
        return tabuleiro::le_arquivo(caminho);
      },
      py::arg("caminho"), "The board of a file in the board text format.");
  modulo.def(
      "sorteia",
      [](const py::object& linhas, const py::object& colunas, const py::object& cores,
         const py::object& semente) {
        // C++ leaves the order of these four conversions open, so when several arguments are bad,
        // which one the message names is not fixed.
        return tabuleiro::sorteia(
            inteiro(linhas, "o número de linhas"), inteiro(colunas, "o número de colunas"),
            inteiro(cores, "o número de cores"), inteiro(semente, "a semente"));
      },
      py::arg("linhas"), py::arg("colunas"), py::arg("cores"), py::arg("semente"),
      "The board tintaro_gera prints for the same arguments (a negative seed: the time).");
  modulo.def(
      "resolve",
      [](const tabuleiro& t, const std::string& regra) {
        // t still lives inside its Python object, which the call's arguments keep alive while the
        // lock is released; the plan becomes a Python list only after livre has taken the lock
        // back.
        py::gil_scoped_release livre;
        return resolve(t, regra);
      },
      py::arg("tabuleiro"), py::arg("regra"),
      "The plan of a greedy rule, 'h1', 'h2', 'h4' or 'h6': the one its program prints.");

  py::class_<tresultado_py>(modulo, "Otimo", "What otimo found.")
      .def_readonly("plano", &tresultado_py::plano, "The fewest moves found.")
      .def_readonly("provado", &tresultado_py::provado, "Whether no plan has fewer.")
      .def_readonly("limite", &tresultado_py::limite, "The best lower bound proven.")
      .def("__repr__", [](const tresultado_py& r) {
        // A plan of 12 moves with a bound of 10 shows as "12 passos, limite 10"; once proven, the
        // bound gives way to "provado".
        return "<tintaro.Otimo " + std::to_string(r.plano.size()) + " passos, " +
               (r.provado ? "provado" : "limite " + std::to_string(r.limite)) + ">";
      });
  modulo.def(
      "otimo",
      [](const tabuleiro& t, std::optional<double> tempo, std::optional<double> memoria,
         const py::object& pedido, const py::object& estados, double fator) {
        // Every Python object is turned into a C++ value before the lock is released further down.
        // Arguments left at None keep the defaults of topcoes_otimo.
        const int fios = inteiro(pedido, "o número de linhas de execução");
        topcoes_otimo o;
        if (!estados.is_none()) o.estados = inteiro_de(estados, "o número de estados", 64);
        o.fator = fator;
        if (tempo) o.segundos = *tempo;
        if (memoria) {
          // Written as !(x >= 0) so that NaN, for which every comparison is false, is refused too.
          // The upper bound keeps the cast below defined: 10^12 * 1024 * 1024 is about 1.05 *
          // 10^18, under the 9.2 * 10^18 that a long long holds.
          if (!(*memoria >= 0) || *memoria > 1e12) {
            throw erro_mapa("a memória deve ser de 0 a 10^12 megabytes");
          }
          o.bytes = static_cast<long long>(*memoria * 1024 * 1024);
        }
        o.fios = fios;
        tresultado_otimo r;
        {
          // The inner block ends the release before the result is converted for Python; r is
          // declared outside it to outlive it.
          py::gil_scoped_release livre;
          r = otimo(t, o);
        }
        return tresultado_py{std::move(r.plano), r.provado, r.limite};
      },
      py::arg("tabuleiro"), py::arg("tempo") = py::none(), py::arg("memoria") = py::none(),
      py::arg("fios") = 1, py::arg("estados") = py::none(), py::arg("fator") = 1.0,
      "A plan with the fewest moves within tempo seconds (60 by default), memoria megabytes "
      "(a quarter of the machine's) and estados states expanded (no limit by default: a "
      "budget of states proves the same boards on every run), on fios threads, as "
      "tintaro_otimo finds it; with fator, a plan of at most fator times the fewest moves.");
  modulo.def(
      "confere",
      [](const tabuleiro& t, const py::object& plano) {
        // de_plano walks Python objects, so it must finish before the lock is released on the next
        // line.
        const std::vector<int> p = de_plano(plano, t.cores());
        py::gil_scoped_release livre;
        return confere(t, p);
      },
      py::arg("tabuleiro"), py::arg("plano"),
      "The moves of the plan if it floods the board; else ValueError says why.");
  modulo.def(
      "entradas",
      [](const tabuleiro& t, const py::object& plano) {
        const std::vector<int> p = de_plano(plano, t.cores());
        std::vector<int> e;
        {
          // The block must close before como_array, which allocates a numpy array and needs the
          // lock; e is declared outside to carry the moves across.
          py::gil_scoped_release livre;
          e = entradas(t, p);
        }
        return como_array(e, t.linhas(), t.colunas());
      },
      py::arg("tabuleiro"), py::arg("plano"),
      "Per cell, the move at which the plan floods it: 0 for the starting region, -1 never.");

  // joga changes the game in place, and no method here releases the lock, unlike the long calls
  // above, so a move is not interleaved with another thread's call on the same game.
  py::class_<jogo>(modulo, "Jogo", "A board played one move at a time.")
      .def(py::init<const tabuleiro&>(), py::arg("tabuleiro"))
      .def(
          "joga", [](jogo& j, const py::object& cor) { return j.joga(inteiro(cor, "a cor")); },
          py::arg("cor"),
          "Plays a colour, 1 to cores; returns the cells it adds to the flooded region.")
      .def_property_readonly("inundadas", &jogo::inundadas, "Cells of the flooded region.")
      .def_property_readonly("acabou", &jogo::acabou, "Whether the whole board is flooded.")
      .def_property_readonly("passos", &jogo::passos, "Moves played.")
      .def_property_readonly("cor", &jogo::cor, "The flooded region's colour.")
      .def_property_readonly("tabuleiro", &jogo::atual, "The board as it stands.")
      .def("cores_validas", &jogo::cores_validas, "The colours that add cells, in ascending order.")
      .def(
          "copia", [](const jogo& j) { return j; }, "An independent copy of the game.")
      .def("__copy__", [](const jogo& j) { return j; })
      .def("__deepcopy__", [](const jogo& j, const py::dict&) { return j; });
}
