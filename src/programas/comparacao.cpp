/*
 * Turns a command line into a checked comparison, writes its rows and plans as CSV, and joins the
 * rows of a split run back into one set of results. le_comando sorts the words into a tpedido, and
 * comparacao turns that into a tcomparacao whose registro holds the arguments that decide the
 * rows, in a fixed order. That record ties the two halves together: cabecalho_da_parte writes it
 * at the head of a part, em_ordem demands that it be equal in all parts, and comparacao_registrada
 * parses it again as a command line. With the run rebuilt and the parts in order, le_resultados
 * fills one tresultado per board. tvagas gives rules, outside solvers and the exact solver one
 * shared numbering for this.
 */
#include "comparacao.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "sistema.h"
#include "versao.h"

namespace tintaro {

// The slots run rules first, then outside solvers in command line order, then the exact solver
// last when the run has it. An unknown name yields total(), one past the last slot, which
// le_linha_da_parte tests for before it indexes anything.
std::size_t tvagas::de(const std::string& nome) const {
  std::size_t vaga = total();
  for (int q = 0; q < nregras; ++q) {
    if (nome == regras[q]->nome) vaga = static_cast<std::size_t>(q);
  }
  for (std::size_t q = 0; q < nprog(); ++q) {
    if (nome == ex.programas[q].nome) vaga = nregras + q;
  }
  if (ex.otimo && nome == "tintaro_otimo") vaga = total() - 1;
  return vaga;
}

// The inverse of de for slots below total(). There is no range check: a slot past the outside
// solvers is named tintaro_otimo even when the run has no exact solver.
const char* tvagas::nome(std::size_t vaga) const {
  return vaga < static_cast<std::size_t>(nregras) ? regras[vaga]->nome
         : vaga < nregras + nprog()               ? ex.programas[vaga - nregras].nome.c_str()
                                                  : "tintaro_otimo";
}

// ------------------------------------------------------- command line

const tcomando comando{
    "tintaro_compara",
    "[--csv] [--svg <arquivo>] [--otimo] [-t <segundos>] [--estados <numero>] "
    "[-j <linhas_de_execucao>] "
    "[--programa <nome>=<comando> [--programa-arg <argumento>]...]... [--parte <k>/<n>] "
    "[--retoma <arquivo.csv>] [--planos <arquivo.csv>] "
    "(<numero_de_linhas> <numero_de_colunas> <numero_de_cores> <numero_de_tabuleiros> "
    "[<semente_aleatoria>] | --tabuleiros <arquivo> | --junta <arquivo.csv>...)",
    "--csv --svg: --otimo -t: --estados: -j: --tabuleiros: --programa:* --programa-arg:* "
    "--parte: --retoma: --planos: --junta",
    {"<numero_de_linhas>", "<numero_de_colunas>", "<numero_de_cores>", "<numero_de_tabuleiros>",
     "<semente_aleatoria>"},
    0,
    true};

// What argv[1 .. argc) asks for; throws recusa_uso for operands that do not
// fit the options.
tpedido le_comando(const tlinha& a) {
  tpedido l;
  l.csv = a.tem("--csv");
  l.otimo = a.tem("--otimo");
  l.junta = a.tem("--junta");
  l.svg = a.valor("--svg");
  l.arquivo = a.valor("--tabuleiros");
  l.segundos = a.valor("-t");
  l.fios = a.valor("-j");
  l.parte = a.valor("--parte");
  l.estados = a.valor("--estados");
  l.retoma = a.valor("--retoma");
  l.planos = a.valor("--planos");
  // These two options are kept together as one ordered list, true marking --programa, because each
  // --programa-arg belongs to the --programa before it.
  for (const auto& [nome, valor] : a.opcoes) {
    if (nome == "--programa" || nome == "--programa-arg") {
      l.programas.emplace_back(nome == "--programa", valor);
    }
  }
  l.operandos = a.operandos;
  const std::size_t nargs = l.operandos.size();
  // With --junta the operands are file names, so this branch returns before the checks that count
  // them as board dimensions.
  if (l.junta) {
    if (l.arquivo != nullptr || l.parte != nullptr || l.retoma != nullptr || l.planos != nullptr) {
      throw recusa_uso(comando,
                       std::string("--junta não vai com ") + (l.arquivo != nullptr  ? "--tabuleiros"
                                                              : l.parte != nullptr  ? "--parte"
                                                              : l.retoma != nullptr ? "--retoma"
                                                                                    : "--planos"));
    }
    if (nargs == 0) throw recusa_uso(comando, "falta o argumento <arquivo.csv>");
    return l;
  }
  if (l.arquivo != nullptr && nargs > 0) {
    throw recusa_uso(comando, std::string("argumento a mais \"") + l.operandos[0] +
                                  "\": com --tabuleiros, os tabuleiros vêm do arquivo");
  }
  // nargs is also the index of the first missing operand: with two given, operandos[2] names
  // <numero_de_cores>.
  if (l.arquivo == nullptr && nargs < 4) {
    throw recusa_uso(comando, std::string("falta o argumento ") + comando.operandos[nargs]);
  }
  // The command names five operands, so passing this test means that operandos[5], the first one
  // too many, exists.
  if (nargs > comando.operandos.size()) {
    throw recusa_uso(comando, std::string("argumento a mais \"") + l.operandos[5] + "\"");
  }
  return l;
}

namespace {

// The outside solvers of a's --programa and --programa-arg, into ex and its
// record; a name may not repeat nor be a rule's.
void le_programas(const tpedido& a, tcomparacao* ex) {
  // The record is written in one normal form, the first word with the name and each further word
  // as its own --programa-arg. So "x=./s -q" and "x=./s" followed by --programa-arg -q leave the
  // same record, and their parts can be joined.
  for (const auto& [programa, texto] : a.programas) {
    if (programa) {
      ex->programas.push_back(le_programa(texto));
      // The new solver is already in the list, so it is skipped by address; only the earlier ones
      // can clash with it.
      for (const tprograma& outro : ex->programas) {
        if (&outro != &ex->programas.back() && outro.nome == ex->programas.back().nome) {
          throw erro_comando("o nome de programa " + outro.nome + " aparece duas vezes");
        }
      }
      ex->registro.emplace_back("--programa");
      ex->registro.push_back(ex->programas.back().nome + "=" + ex->programas.back().palavras[0]);
      for (std::size_t w = 1; w < ex->programas.back().palavras.size(); ++w) {
        ex->registro.emplace_back("--programa-arg");
        ex->registro.push_back(ex->programas.back().palavras[w]);
      }
    } else {
      if (ex->programas.empty()) {
        throw erro_comando(std::string("--programa-arg \"") + texto + "\" vem antes de --programa");
      }
      // The text is appended whole, unlike the command of --programa, which is split on white
      // space; this is how a word with a space in it reaches a solver.
      ex->programas.back().palavras.emplace_back(texto);
      ex->registro.emplace_back("--programa-arg");
      ex->registro.emplace_back(texto);
    }
  }
  // Rows are matched to slots by name alone, so a solver that shared a rule's name would make
  // tvagas::de ambiguous. tintaro_otimo is refused even in a run without --otimo.
  for (const tprograma& p : ex->programas) {
    for (int r = 0; r < nregras; ++r) {
      if (p.nome == regras[r]->nome || p.nome == "tintaro_otimo") {
        throw erro_comando("o nome de programa " + p.nome + " é o de uma regra");
      }
    }
  }
}

// The shortest decimal text that reads back as x.
std::string texto_exato(double x) {
  char s[40];
  // Seventeen significant digits are enough to bring any double back, so the loop ends with an
  // exact text. 0.25 fails with one digit and stops at "0.25"; 60 stops at once as "6e+01", which
  // strtod reads as 60.
  for (int digitos = 1; digitos <= 17; ++digitos) {
    std::snprintf(s, sizeof s, "%.*g", digitos, x);
    if (std::strtod(s, nullptr) == x) break;
  }
  return s;
}

}  // namespace

// The run that a command line asks for, checked; the boards' file is read
// later, by the run.
tcomparacao comparacao(const tpedido& a) {
  constexpr auto estrita = tleitura_argumento::estrita;
  // Entries go into registro in the order of the code below, not that of the command line, because
  // em_ordem compares records entry by entry. Options that do not change the rows' meaning, such
  // as -j or --csv, are left out of it.
  tcomparacao ex;
  ex.otimo = a.otimo;
  if (a.otimo) ex.registro.emplace_back("--otimo");
  if (a.segundos != nullptr) {
    ex.orcamento.segundos = le_segundos(a.segundos, "o tempo por tabuleiro");
    // Recorded only where it decides rows, and as its value, so that runs
    // whose arguments mean the same join: "-t 60.0" is "-t 60", the default
    // (but beside --estados, which alone sets no time).
    if ((a.otimo || !a.programas.empty()) &&
        (ex.orcamento.segundos != tcomparacao::segundos_padrao || a.estados != nullptr)) {
      ex.registro.emplace_back("-t");
      ex.registro.push_back(texto_exato(ex.orcamento.segundos));
    }
  }
  if (a.estados != nullptr) {
    if (!a.otimo) throw erro_comando("--estados é do resolvedor exato: vai com --otimo");
    // 10^15 states: far beyond any memory, still well within a long long.
    ex.orcamento.estados =
        le_inteiro_entre(a.estados, "o número de estados", 0, 1000000000000000LL, "estados");
    // Only a state budget without -t lifts the deadline. That is why -t is recorded beside
    // --estados even at its default value: without it, a run rebuilt from the record would come
    // out with no deadline.
    ex.sem_prazo = a.segundos == nullptr;
    ex.registro.emplace_back("--estados");
    ex.registro.push_back(std::to_string(ex.orcamento.estados));
  }
  le_programas(a, &ex);
  // A run over a boards' file takes no operands and leaves here with ntab not yet known; when
  // parts are joined, comparacao_registrada sets it from the record. ex.arquivo is the request's
  // own pointer, so the text behind it must outlive the run.
  if (a.arquivo != nullptr) {
    ex.arquivo = a.arquivo;
    ex.registro.emplace_back("--tabuleiros");
    ex.registro.emplace_back(a.arquivo);
    return ex;
  }
  const std::vector<const char*>& args = a.operandos;
  const int nargs = static_cast<int>(args.size());
  ex.modelo = le_dimensoes(args[0], args[1], args[2], estrita);
  ex.ntab = le_argumento(args[3], "o número de tabuleiros", estrita);
  // -1 marks a seed that was not given, for semente_efetiva to replace.
  const int semente_dada = nargs == 5 ? le_argumento(args[4], "a semente", estrita) : -1;
  confere_dimensoes(ex.modelo.nlinhas, ex.modelo.ncolunas, ex.modelo.ncores);
  if (ex.ntab < 1) {
    throw erro_comando("o número de tabuleiros é " + std::to_string(ex.ntab) +
                       "; deve ser pelo menos 1");
  }
  // The first seed by the play program's rule; no seed starts from the time.
  ex.semente = semente_efetiva(semente_dada);
  // Board i uses seed semente + i, so seed 10 with 5 boards covers 10 to 14. The last seed has to
  // fit an int, since rows print the board's number as one and le_linha_da_parte accepts none
  // above INT_MAX.
  if (ex.semente + ex.ntab - 1 > INT_MAX) {
    throw erro_comando("as sementes " + std::to_string(ex.semente) + " a " +
                       std::to_string(ex.semente + ex.ntab - 1) + " passam de " +
                       std::to_string(INT_MAX));
  }
  // Their values, not their spelling ("014" is 14).
  for (int v : {ex.modelo.nlinhas, ex.modelo.ncolunas, ex.modelo.ncores, ex.ntab}) {
    ex.registro.push_back(std::to_string(v));
  }
  // The seed in use is recorded, not the one typed, so the record has five numbers even when the
  // command line gave four.
  ex.registro.push_back(std::to_string(ex.semente));
  return ex;
}

// The part that --parte asks for, checked against the rest of the run.
tparte parte_pedida(const tpedido& a, const tcomparacao& ex) {
  const tparte parte = le_parte(a.parte);
  if (a.svg != nullptr) {
    throw erro_comando("--parte escreve só as linhas; o gráfico sai de --junta --svg");
  }
  // Fewer than five operands means no seed. Each part would then start from its own time, on
  // different boards, and em_ordem would refuse to join them.
  if (a.arquivo == nullptr && a.operandos.size() < 5) {
    throw erro_comando("--parte pede a semente, a mesma em todas as partes");
  }
  // Each entry of the record becomes one line of the part's header, so a line break inside an
  // argument would split it into lines that no longer read back.
  for (const std::string& r : ex.registro) {
    if (r.find_first_of("\n\r") != std::string::npos) {
      throw erro_comando("com --parte, nenhum argumento pode ter quebra de linha");
    }
  }
  return parte;
}

// The exact solver's memory, for each board and for all the boards solved
// at once: a quarter of the machine's memory.
long long memoria_da_comparacao() {
  return memoria_fisica() / 4;
}

// ---------------------------------------------------------------- rows

std::string cabecalho_csv(const tcomparacao& ex) {
  // The five fixed columns come first, then two with --otimo, then falha last when there are
  // outside solvers. le_linha_da_parte reads fields by these positions and counts them by the same
  // conditions, so the two must change together, along with escreve_linhas.
  return std::string(ex.arquivo != nullptr ? "tabuleiro" : "semente") +
         ",regra,passos,limite,microssegundos" + (ex.otimo ? ",otimo,provado" : "") +
         (ex.programas.empty() ? "" : ",falha");
}

// One row per rule, then one per outside solver. The board's limit, and with --otimo its best
// count and whether that is proven, are repeated on each row, so any row can be read without the
// others.
void escreve_linhas(std::FILE* f, const tcomparacao& ex, int numero, const tresultado& x,
                    bool parte) {
  auto linha = [&](const char* nome, const std::string& passos, long long micros,
                   const std::string& falha) {
    std::fprintf(f, "%d,%s,%s,%d,%lld", numero, nome, passos.c_str(), x.limite, micros);
    if (ex.otimo) std::fprintf(f, ",%d,%d", x.otimo, x.provado ? 1 : 0);
    if (!ex.programas.empty()) std::fprintf(f, ",%s", campo_csv(falha).c_str());
    std::fprintf(f, "\n");
  };
  for (int r = 0; r < nregras; ++r) {
    linha(regras[r]->nome, std::to_string(x.passos[r]), x.micros[r], "");
  }
  for (std::size_t p = 0; p < ex.programas.size(); ++p) {
    const texecucao& e = x.programas[p];
    // A failed run leaves the moves empty rather than 0, so that it can't pass for a plan of no
    // moves; the reason goes in the last column.
    linha(ex.programas[p].nome.c_str(), e.falha.empty() ? std::to_string(e.passos) : "", e.micros,
          e.falha);
  }
  // The exact solver's time has no column in the other rows, so a part carries it in a row of its
  // own; le_resultados requires that row when the run has --otimo.
  if (parte && ex.otimo) linha("tintaro_otimo", std::to_string(x.otimo), x.micros_otimo, "");
}

// Board numero's line in the file of --planos: its number, the exact
// solver's moves, 1 when they are proven the fewest (0 otherwise), and its
// plan, its colours apart by spaces; written at once.
void escreve_plano(const tarquivo* f, int numero, const tresultado& x) {
  // Board 7 with otimo 3, proven, and plan 2, 0, 4 gives "7,3,1,2 0 4".
  std::string linha =
      std::to_string(numero) + "," + std::to_string(x.otimo) + "," + (x.provado ? "1" : "0") + ",";
  for (std::size_t i = 0; i < x.plano.size(); ++i) {
    if (i > 0) linha += ' ';
    linha += std::to_string(x.plano[i]);
  }
  linha += "\n";
  // Flushing after each line hands finished boards to the system even if the run is stopped later,
  // and makes a write error show at the board where it happens.
  if (std::fputs(linha.c_str(), f->get()) == EOF || std::fflush(f->get()) != 0) {
    throw erro_comando(f->nome() + ": não foi possível escrever: " + texto_do_erro(errno));
  }
}

namespace {

// The first line of a part's header.
std::string linha_da_parte(tparte p) {
  // The version is part of the line because le_parte_csv takes only parts written by its own
  // version.
  return "# tintaro_compara " TINTARO_VERSAO ": parte " + std::to_string(p.k) + " de " +
         std::to_string(p.n);
}

}  // namespace

// The header of a part: its place in the run, then the run's record.
std::vector<std::string> cabecalho_da_parte(tparte parte, const tcomparacao& ex) {
  std::vector<std::string> linhas{linha_da_parte(parte)};
  for (const std::string& r : ex.registro) {
    // The record's "tabuleiros: " entry already carries its label; any other entry gets
    // "argumento: ", so "--otimo" becomes "# argumento: --otimo". comparacao_registrada tells the
    // two kinds apart by these prefixes.
    linhas.push_back(std::string("# ") + (r.rfind("tabuleiros: ", 0) == 0 ? "" : "argumento: ") +
                     r);
  }
  return linhas;
}

// ---------------------------------------------------------------- join

// The parts in their order in the run, each once: all of one run (the same
// number of parts and the same record), none twice, none missing.
std::vector<const tparte_lida*> em_ordem(const std::vector<tparte_lida>& partes) {
  // The first part given is the measure for the others, so partes must not be empty. The pointers
  // returned lead into partes, which must stay alive and unmoved while they are used.
  const tparte_lida& base = partes[0];
  const int n = base.parte.n;
  std::vector<const tparte_lida*> por_k(static_cast<std::size_t>(n), nullptr);
  for (const tparte_lida& p : partes) {
    if (p.parte.n != n || p.registro != base.registro) {
      std::string diferenca =
          "de " + std::to_string(p.parte.n) + " partes em vez de " + std::to_string(n);
      // Runs only when the number of parts agrees, in which case the records are known to differ.
      // The search therefore always stops, at the first unequal entry or where the shorter record
      // ends; a missing entry is shown as "".
      for (std::size_t i = 0; p.parte.n == n; ++i) {
        if (i >= p.registro.size() || i >= base.registro.size() ||
            p.registro[i] != base.registro[i]) {
          diferenca = "\"" + (i < p.registro.size() ? p.registro[i] : "") + "\" em vez de \"" +
                      (i < base.registro.size() ? base.registro[i] : "") + "\"";
          break;
        }
      }
      throw erro_comando(std::string(p.nome) + " é de outra execução que " + base.nome + " (" +
                         diferenca + "): não se juntam");
    }
    // The index is in range because le_parte_csv guarantees k < n and n was just found equal to
    // that of the first part. Being a reference, lugar fills the slot itself when assigned below.
    const tparte_lida*& lugar = por_k[static_cast<std::size_t>(p.parte.k)];
    if (lugar != nullptr) {
      throw erro_comando("a parte " + std::to_string(p.parte.k) + " de " + std::to_string(n) +
                         " aparece em " + lugar->nome + " e em " + p.nome);
    }
    lugar = &p;
  }
  for (int k = 0; k < n; ++k) {
    if (por_k[static_cast<std::size_t>(k)] == nullptr) {
      throw erro_comando("falta a parte " + std::to_string(k) + " de " + std::to_string(n));
    }
  }
  return por_k;
}

// The run, as part `base` records it.
tcomparacao comparacao_registrada(const tparte_lida& base) {
  // Builds an argv, with the program's name in place 0, whose words point into base.registro
  // instead of being copies. The result can keep such a pointer in ex.arquivo, so base must
  // outlive it.
  std::vector<char*> args{const_cast<char*>("tintaro_compara")};
  int ntab = -1;
  for (const std::string& r : base.registro) {
    if (r.rfind("argumento: ", 0) == 0) {
      args.push_back(const_cast<char*>(r.c_str()) + std::strlen("argumento: "));
    } else if (r.rfind("tabuleiros: ", 0) == 0) {
      // The count of the boards' file, then its hash.
      const std::string conta = r.substr(std::strlen("tabuleiros: "));
      try {
        // Takes the text up to the first space, or all of it when there is none. The bound of
        // INT_MAX makes the cast lossless.
        ntab = static_cast<int>(le_campo_inteiro(conta.substr(0, conta.find(' ')), INT_MAX));
      } catch (const erro_comando& e) {
        throw erro_comando(std::string(base.nome) + ": a linha \"# " + r + "\": " + e.what());
      }
    }
  }
  tpedido r;
  try {
    const tlinha lida = le_linha(comando, static_cast<int>(args.size()), args.data());
    r = le_comando(lida);
    // Help, version and --junta parse without error but describe no run. The throw is caught just
    // below, so they get the same message as arguments that don't parse.
    if (lida.ajuda || lida.versao || r.junta) throw erro_comando("--junta");
  } catch (const erro_comando& e) {
    throw erro_comando(std::string(base.nome) +
                       ": os argumentos registrados não são os de uma execução: " + e.what());
  }
  tcomparacao ex = comparacao(r);
  if (ex.arquivo != nullptr) {
    // ntab is still -1 when the record had no such line, and a count of 0 is refused too. The
    // count comes from the record alone, so joining does not open the boards' file here.
    if (ntab < 1) {
      throw erro_comando(std::string(base.nome) + ": falta a linha \"# tabuleiros: \"");
    }
    ex.ntab = ntab;
  }
  return ex;
}

// The board of the run that a row's first field numbers: its seed, or its
// place in the file from 1.
long long numero_do_tabuleiro(const tcomparacao& ex, std::size_t i) {
  return ex.arquivo != nullptr ? static_cast<long long>(i) + 1
                               : ex.semente + static_cast<long long>(i);
}

// Reads row c of part p into res, seen marking the rows read.
void le_linha_da_parte(const tvagas& vagas, const tparte_lida& p, const std::vector<std::string>& c,
                       std::vector<tresultado>& res, std::vector<unsigned char>& visto) {
  const tcomparacao& ex = vagas.ex;
  const std::size_t ncampos = 5 + (ex.otimo ? 2 : 0) + (vagas.nprog() > 0 ? 1 : 0);
  if (c.size() != ncampos) {
    throw erro_comando("a linha tem " + std::to_string(c.size()) + " campos; deve ter " +
                       std::to_string(ncampos));
  }
  // A negative number is mapped to -1 so that it is reported below as a board outside this part,
  // not as a malformed number.
  const long long numero = c[0].size() > 0 && c[0][0] == '-' ? -1 : le_campo_inteiro(c[0], INT_MAX);
  // Undoes numero_do_tabuleiro. With first seed 100, part 1 of 3 owns row 104, as i is 4 and 4 % 3
  // is 1, but not 105. The range is tested before i is used as an index.
  const long long i = ex.arquivo != nullptr ? numero - 1 : numero - ex.semente;
  if (numero < 0 || i < 0 || i >= ex.ntab || i % p.parte.n != p.parte.k) {
    throw erro_comando("o tabuleiro " + c[0] + " não é desta parte");
  }
  const std::size_t vaga = vagas.de(c[1]);
  if (vaga == vagas.total()) {
    throw erro_comando("\"" + c[1] + "\" não é uma regra desta execução");
  }
  // visto holds total() marks per board, one after another: with 5 slots, slot 3 of board 2 is
  // mark 13.
  unsigned char& ja = visto[static_cast<std::size_t>(i) * vagas.total() + vaga];
  if (ja != 0) throw erro_comando("a linha de " + c[1] + " do tabuleiro " + c[0] + " se repete");
  ja = 1;
  tresultado& x = res[static_cast<std::size_t>(i)];
  // The limit and the best count belong to the board, not to the row, so each row of a board sets
  // them again and the last one read stays.
  x.limite = static_cast<int>(le_campo_inteiro(c[3], INT_MAX));
  // Any time such that the sum of every board's fits in 64 bits.
  const long long micros = le_campo_inteiro(c[4], LLONG_MAX / std::max(ex.ntab, 1));
  if (ex.otimo) {
    x.otimo = static_cast<int>(le_campo_inteiro(c[5], INT_MAX));
    x.provado = le_campo_inteiro(c[6], 1) != 0;
  }
  if (vaga < static_cast<std::size_t>(nregras)) {
    x.passos[vaga] = static_cast<int>(le_campo_inteiro(c[2], INT_MAX));
    x.micros[vaga] = micros;
  } else if (vaga < nregras + vagas.nprog()) {
    texecucao& e = x.programas[vaga - nregras];
    // falha is the last column whenever there are outside solvers. The moves are parsed only when
    // it is empty, since escreve_linhas leaves them blank for a failed run.
    e.falha = c.back();
    e.passos = e.falha.empty() ? static_cast<int>(le_campo_inteiro(c[2], INT_MAX)) : 0;
    e.micros = micros;
  } else {
    // The moves of this row are not read: they repeat the otimo column, stored above.
    x.micros_otimo = micros;
  }
}

// Every board's rows from the parts, each row once and none missing.
std::vector<tresultado> le_resultados(const tcomparacao& ex, const std::vector<tparte_lida>& partes,
                                      const std::vector<const tparte_lida*>& por_k) {
  const tvagas vagas{ex};
  std::vector<tresultado> res(static_cast<std::size_t>(ex.ntab));
  std::vector<unsigned char> visto(res.size() * vagas.total(), 0);
  // Must come before any row is read, as le_linha_da_parte writes into x.programas by index
  // without growing it.
  for (tresultado& x : res) x.programas.resize(vagas.nprog());
  const std::string cabecalho = cabecalho_csv(ex);
  for (const tparte_lida& p : partes) {
    // The header must match exactly, since the fields are then taken by position.
    if (p.linhas.empty() || p.linhas[0] != cabecalho) {
      throw erro_comando(std::string(p.nome) + ": o cabeçalho das linhas deve ser \"" + cabecalho +
                         "\"");
    }
    // Row 0 is the header just checked. numeros runs parallel to linhas, which lets an error name
    // the line in the file.
    for (std::size_t l = 1; l < p.linhas.size(); ++l) {
      try {
        le_linha_da_parte(vagas, p, campos_csv(p.linhas[l]), res, visto);
      } catch (const erro_comando& e) {
        throw erro_comando(std::string(p.nome) + ": linha " + std::to_string(p.numeros[l]) + ": " +
                           e.what());
      }
    }
  }
  for (std::size_t i = 0; i < res.size(); ++i) {
    for (std::size_t vaga = 0; vaga < vagas.total(); ++vaga) {
      if (visto[i * vagas.total() + vaga] != 0) continue;
      // Board i belongs to part i modulo the number of parts, so with 3 parts a gap at index 7 is
      // blamed on part 1's file. This relies on por_k being in the order em_ordem gives.
      throw erro_comando(std::string(por_k[i % por_k.size()]->nome) + ": falta a linha de " +
                         vagas.nome(vaga) + " do tabuleiro " +
                         std::to_string(numero_do_tabuleiro(ex, i)));
    }
  }
  return res;
}

}  // namespace tintaro
