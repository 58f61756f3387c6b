// The beam, when the exact search runs out of memory or cannot run (more
// than 1024 regions or 64 colours): an anytime search of widths 1, 2, 4, ...
// Level by level from region 0, every move of every entry scored; the best
// `largura` distinct states go on. The score of a state is the sum over the
// cells left of their distance from the flooded set, plus its bound times a
// sixteenth of the board's cells (less is better; then the more flooded
// cells): on 100 x 100 boards with 6 colours and -t 10 this gives plans of
// 116 to 119 moves where the bound alone, then the cells, gave 125 to 130.
// Scoring a state is a search of the remaining graph by adjacency lists,
// linear in it; nothing is allocated once the beam has grown.
// Memory: twice its width in states (a set and a frontier each), the
// candidates scored, and every level's moves. Cost: per level, a search
// of the remaining graph per candidate, and a sort of the candidates.
#include <algorithm>
#include <vector>

#include "otimo_interno.h"
#include "otimo_limite.h"

namespace tintaro {
namespace exato {

namespace {

// Regions of entry e's frontier by colour: a[inicio[k] .. inicio[k + 1]).
void agrupa_fronteira(totimo* o, const palavra* fr) {
  std::fill(o->feixe.inicio_cor.begin(), o->feixe.inicio_cor.end(), 0);
  cada_bit(fr, o->nw, [&](int r) { ++o->feixe.inicio_cor[o->g.cor[r] + 1]; });
  for (int k = 0; k < o->nk; ++k) o->feixe.inicio_cor[k + 1] += o->feixe.inicio_cor[k];
  std::copy(o->feixe.inicio_cor.begin(), o->feixe.inicio_cor.end() - 1, o->feixe.cursor.begin());
  cada_bit(fr, o->nw, [&](int r) { o->feixe.absorvidas[o->feixe.cursor[o->g.cor[r]]++] = r; });
}

// Marks the regions a[0 .. n) that a move takes and queues the frontier
// after it, at distance 1; returns the queue's length.
int fronteira_depois(totimo* o, const palavra* f, const palavra* fr, const int* a, int n) {
  nova_marca(o);
  const tgrafo& g = o->g;
  const int atual = o->limite.marca_atual;
  for (int i = 0; i < n; ++i) o->limite.marca[a[i]] = atual;
  int nf = 0;
  cada_bit(fr, o->nw, [&](int r) {
    if (o->limite.marca[r] == atual) return;
    o->limite.marca[r] = atual;
    o->limite.dist[r] = 1;
    o->limite.fila[nf++] = r;
  });
  for (int i = 0; i < n; ++i) {
    for (int j = g.inicio_vizinhos[a[i]]; j < g.inicio_vizinhos[a[i] + 1]; ++j) {
      const int v = g.vizinhos[j];
      if (o->limite.marca[v] == atual || tem(f, v)) continue;
      o->limite.marca[v] = atual;
      o->limite.dist[v] = 1;
      o->limite.fila[nf++] = v;
    }
  }
  return nf;
}

bool melhor_candidato(const tcandidato& a, const tcandidato& b) {
  if (a.pontos != b.pontos) return a.pontos < b.pontos;
  if (a.celulas != b.celulas) return a.celulas > b.celulas;
  if (a.pai != b.pai) return a.pai < b.pai;
  return a.cor < b.cor;
}

// The beam's first level: one entry, region 0 flooded.
void comeca_feixe(totimo* o) {
  tfeixe& x = o->feixe;
  const std::size_t nw = o->nw;
  x.estados.assign(2 * nw, 0);
  poe(x.estados.data(), 0);
  for (int j = o->g.inicio_vizinhos[0]; j < o->g.inicio_vizinhos[1]; ++j) {
    poe(x.estados.data() + nw, o->g.vizinhos[j]);
  }
  x.celulas.assign(1, o->tamanho[0]);
  x.chaves.assign(1, o->zobrist[0]);
  x.pais.clear();
  x.cores.clear();
  x.inicio_nivel.assign(1, 0);
}

// The candidates of every move from the level's entries that can still
// beat teto moves, scored by the cells left times their distance plus the
// bound times peso. Returns the index of one that floods the board, -1 if
// none does, or -2 if the time ran out.
int pontua_candidatos(totimo* o, int nivel, int teto, long long peso) {
  tfeixe& x = o->feixe;
  const std::size_t nw = o->nw, passo = 2 * nw;
  const int n = static_cast<int>(x.celulas.size());
  x.candidatos.clear();
  for (int e = 0; e < n; ++e) {
    if ((e & 63) == 63 && passou_prazo(o)) return -2;
    const palavra* f = x.estados.data() + e * passo;
    const palavra* fr = f + nw;
    agrupa_fronteira(o, fr);
    for (int k = 0; k < o->nk; ++k) {
      const int* a = o->feixe.absorvidas.data() + o->feixe.inicio_cor[k];
      const int na = o->feixe.inicio_cor[k + 1] - o->feixe.inicio_cor[k];
      if (na == 0) continue;
      long long cel = x.celulas[e];
      palavra ch = x.chaves[e];
      for (int i = 0; i < na; ++i) {
        cel += o->tamanho[a[i]];
        ch ^= o->zobrist[a[i]];
      }
      const int nf = fronteira_depois(o, f, fr, a, na);
      if (nf == 0) {
        x.candidatos.push_back({e, k, 0, cel, ch});
        return static_cast<int>(x.candidatos.size()) - 1;
      }
      if (o->orcamento->estados >= 0 && o->expandidos >= o->orcamento->estados) {
        o->esgotou = true;
        return -2;
      }
      const int h = limite_fila(o, nf, f);
      ++o->expandidos;
      if (nivel + 1 + h >= teto) continue;
      x.candidatos.push_back({e, k, o->limite.distancias + h * peso, cel, ch});
    }
  }
  return -1;
}

// o->melhor = the moves of candidate `meta` of level nivel: those of its
// entry, read back through the levels, then its own.
void plano_do_candidato(totimo* o, int meta, int nivel) {
  const tfeixe& x = o->feixe;
  o->melhor.clear();
  o->melhor.push_back(o->g.original[x.candidatos[meta].cor]);
  for (int e = x.candidatos[meta].pai, l = nivel; l > 0; --l) {
    const int i = x.inicio_nivel[l] + e;
    o->melhor.push_back(o->g.original[x.cores[i]]);
    e = x.pais[i];
  }
  std::reverse(o->melhor.begin(), o->melhor.end());
}

// Keeps one candidate per state, the best, then the best largura of them,
// in order.
void escolhe_candidatos(tfeixe* x, int largura) {
  auto& c = x->candidatos;
  std::sort(c.begin(), c.end(), [](const tcandidato& a, const tcandidato& b) {
    return a.chave != b.chave ? a.chave < b.chave : melhor_candidato(a, b);
  });
  c.erase(std::unique(c.begin(), c.end(),
                      [](const tcandidato& a, const tcandidato& b) { return a.chave == b.chave; }),
          c.end());
  if (static_cast<int>(c.size()) > largura) {
    std::nth_element(c.begin(), c.begin() + largura, c.end(), melhor_candidato);
    c.resize(largura);
  }
  std::sort(c.begin(), c.end(), melhor_candidato);
}

// The next level: each candidate kept played on its entry.
void proximo_nivel(totimo* o) {
  tfeixe& x = o->feixe;
  const std::size_t nw = o->nw, passo = 2 * nw;
  const auto& c = x.candidatos;
  const int m = static_cast<int>(c.size());
  x.novos.assign(m * passo, 0);
  x.celulas_novas.resize(m);
  x.chaves_novas.resize(m);
  x.inicio_nivel.push_back(static_cast<int>(x.pais.size()));
  for (int i = 0; i < m; ++i) {
    const palavra* f = x.estados.data() + c[i].pai * passo;
    const palavra* fr = f + nw;
    palavra* f1 = x.novos.data() + i * passo;
    palavra* fr1 = f1 + nw;
    std::copy_n(f, nw, f1);
    int na = 0;
    cada_bit(fr, nw, [&](int r) {
      if (o->g.cor[r] == c[i].cor) o->feixe.absorvidas[na++] = r;
    });
    for (int j = 0; j < na; ++j) poe(f1, o->feixe.absorvidas[j]);
    const int nf = fronteira_depois(o, f, fr, o->feixe.absorvidas.data(), na);
    for (int j = 0; j < nf; ++j) poe(fr1, o->limite.fila[j]);
    x.celulas_novas[i] = c[i].celulas;
    x.chaves_novas[i] = c[i].chave;
    x.pais.push_back(c[i].pai);
    x.cores.push_back(c[i].cor);
  }
  x.estados.swap(x.novos);
  x.celulas.swap(x.celulas_novas);
  x.chaves.swap(x.chaves_novas);
}

// One run of width largura below the incumbent; false if the time ran out.
bool roda_feixe(totimo* o, int largura) {
  const int teto = static_cast<int>(o->melhor.size());
  comeca_feixe(o);
  const long long peso =
      std::max<long long>(1, static_cast<long long>(o->g.nlinhas) * o->g.ncolunas / 16);
  for (int nivel = 0; nivel + 1 < teto; ++nivel) {
    const int meta = pontua_candidatos(o, nivel, teto, peso);
    if (meta == -2) return false;
    if (meta >= 0) {
      plano_do_candidato(o, meta, nivel);
      return true;
    }
    if (o->feixe.candidatos.empty()) return true;
    if (passou_prazo(o)) return false;
    escolhe_candidatos(&o->feixe, largura);
    proximo_nivel(o);
    nota_pico(o);
  }
  return true;
}

// The beams of busca_feixe (previo false) or feixe_previo (previo true),
// below the incumbent while it is longer than limite; returns the bytes
// they took of the reserve.
long long larguras(totimo* o, int limite, bool previo) {
  tfeixe& x = o->feixe;
  x.inicio_cor.resize(o->nk + 1);
  x.cursor.resize(o->nk);
  x.absorvidas.resize(o->nr);
  long long exata = 0, reservados = 0;
  int sem_melhora = 0;  // widths in a row that did not shorten the plan
  for (const auto& b : o->buscas) exata += memoria_da_busca(b.get());
  for (long long largura = 1; static_cast<int>(o->melhor.size()) > limite; largura *= 2) {
    // Two levels of entries, the candidates and the moves kept.
    const long long teto = static_cast<long long>(o->melhor.size());
    const long long entradas = largura * 2 * o->nw, candidatos = largura * std::max(o->nk, 1);
    const long long bytes =
        2 * entradas * 8 + candidatos * sizeof(tcandidato) + largura * 40 + largura * teto * 8;
    if (bytes > o->bytes || largura > (1 << 24)) break;
    if (exata > 0 && exata + bytes > o->bytes) {
      if (previo) break;
      o->buscas.clear();
      exata = 0;
      toma_da_reserva(o, -o->tomada);
      o->tomada = 0;
    }
    if (bytes > reservados) {
      if (!reserva(o, bytes - reservados)) {
        o->adiado = true;
        break;
      }
      reservados = bytes;
    }
    x.estados.reserve(entradas);
    x.novos.reserve(entradas);
    x.candidatos.reserve(candidatos);
    x.pais.reserve(largura * teto);
    x.cores.reserve(largura * teto);
    const std::size_t antes = o->melhor.size();
    if (!roda_feixe(o, static_cast<int>(largura))) break;
    sem_melhora = o->melhor.size() < antes ? 0 : sem_melhora + 1;
    if (previo && sem_melhora == 4) break;
  }
  // Given back: the next solve's beams take only what its budget allows.
  std::vector<palavra>().swap(x.estados);
  std::vector<palavra>().swap(x.novos);
  std::vector<tcandidato>().swap(x.candidatos);
  std::vector<int>().swap(x.pais);
  std::vector<int>().swap(x.cores);
  return reservados;
}

}  // namespace

// Beams of width 1, 2, 4, ... until the time, the states or the memory run
// out or the plan meets the bound. A beam's arrays are reserved in full
// before it runs, so that they hold what the budget was asked for; a beam
// that does not fit beside what the exact search holds has the whole
// budget, the exact search's states given back. So the widths run depend
// on the budget alone, and a larger one never gives a longer plan when the
// time does not end the beams.
void busca_feixe(totimo* o, int limite) {
  larguras(o, limite, false);
}

void feixe_previo(totimo* o, int limite) {
  const relogio::time_point prazo = o->prazo, agora = relogio::now();
  if (agora < prazo) o->prazo = agora + (prazo - agora) / 4;
  // What it took of the reserve goes back: the exact search draws on it.
  reserva(o, -larguras(o, limite, true));
  o->prazo = prazo;
  o->esgotou = false;
}

}  // namespace exato
}  // namespace tintaro
