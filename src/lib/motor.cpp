// The engine; sections follow motor.h.
#include "motor.h"

#include <algorithm>
#include <cassert>
#include <climits>
#include <span>

#include "motor_interno.h"
#include "regra.h"

namespace tintaro {

namespace {

constexpr int longe = INT_MAX;

// -------------------------------------------------------- colour scores

// The better of two colours by score: the greater, the smaller colour on a
// tie; -1 stands for no colour.
int melhor_cor(const tmotor* e, int a, int b) {
  if (a < 0) return b;
  if (b < 0) return a;
  return e->placar[b] > e->placar[a] || (e->placar[b] == e->placar[a] && b < a) ? b : a;
}

void toca(tmotor* e, int k) {
  if (e->tocada[k]) return;
  e->tocada[k] = 1;
  e->tocadas.push_back(k);
}

// Brings the tree up to date with the scores changed since the last call.
void atualiza_arvore(tmotor* e) {
  for (int k : e->tocadas) {
    e->tocada[k] = 0;
    for (int no = (e->folhas + k) / 2; no >= 1; no /= 2) {
      e->arvore[no] = melhor_cor(e, e->arvore[2 * no], e->arvore[2 * no + 1]);
    }
  }
  e->tocadas.clear();
}

// The colour of greatest score, the smaller on a tie.
int maior_placar(const tmotor* e) {
  return e->arvore[1];
}

// --------------------------------------------------------------- blocks
//
// The far-point rules see the region graph as its blocks (see tbloco_grafo). A
// walk from a flooded region into a block enters it through its head or
// through a member flooded already, so a member of an open block is nearest
// the flood along walks inside the block, and the blocks that a member not
// flooded heads are closed: whatever lies in them is as far from the flood
// as the member plus its distance beyond it, which never changes. So the
// distances are kept only inside the open blocks, each above a desvio of
// its own, and a move works only in the blocks of the regions that join;
// the far point is the best, over the members of open blocks, of a member's
// distance plus its alem.

void poe_na_faixa(tmotor* e, int r, int d) {
  e->na_faixa[r] = e->faixa[d];
  e->faixa[d] = r;
}

// Whether block b holds so many regions that a pass over all regions finds
// its members faster than a search over them.
bool grande(const tmotor* e, int b) {
  return e->blocos[b].membros >= e->g.nregioes / 8;
}

// Opens block b, whose head has just been flooded, from its member v: its
// members' distances are their distances from the head, and they are
// listed for the far point. Its members without the head are connected, so
// a search from v over them finds them all.
void abre(tmotor* e, int b, int v) {
  const tgrafo& g = e->g;
  int* dist = e->dist.data();
  int* fila = e->fila.data();
  e->blocos[b].desvio = 0;
  int fim = 0;
  const auto abre_membro = [&](int x) {
    dist[x] = -1 - dist[x];
    poe_na_faixa(e, x, dist[x] + e->alem[x]);
    fila[fim++] = x;
  };
  if (grande(e, b)) {
    for (int x = 0; x < g.nregioes; ++x) {
      if (e->bloco[x] == b) abre_membro(x);
    }
    return;
  }
  abre_membro(v);
  for (int i = 0; i < fim; ++i) {
    const int u = fila[i];
    for (int j = g.inicio_vizinhos[u]; j < g.inicio_vizinhos[u + 1]; ++j) {
      const int z = g.vizinhos[j];
      if (dist[z] < -1 && e->bloco[z] == b) abre_membro(z);
    }
  }
}

// Region r is about to be flooded: it leaves its block's counts.
void sai_do_bloco(tmotor* e, int r) {
  const int b = e->bloco[r];
  if (b >= 0) {
    tbloco_grafo& x = e->blocos[b];
    --x.restantes;
    if (e->estado[r] == fronteira_) --x.nfronteira, --e->nfronteira;
  }
  e->dist[r] = -1;
}

// Region v has just come to the frontier, next to a region being flooded:
// its block is open, or one that region heads and opens now.
void entra_na_fronteira(tmotor* e, int v) {
  const int b = e->bloco[v];
  tbloco_grafo& x = e->blocos[b];
  if (x.desvio < 0) abre(e, b, v);
  ++x.nfronteira;
  ++e->nfronteira;
  e->ligacao[v].alcance = -1;  // not reached by h4's walk
}

// -------------------------------------------------------------- joining

// Region r joins the flooded region: its neighbours outside become frontier
// regions, and the rule's score takes their parts and what r brings.
void junta(tmotor* e, int r) {
  tgrafo& g = e->g;
  const tplacar_motor& placar = e->jogo->placar;
  assert(e->estado[r] != inundada);
  if (e->distante) sai_do_bloco(e, r);
  e->estado[r] = inundada;
  for (int i = g.inicio_vizinhos[r]; i < g.inicio_vizinhos[r + 1]; ++i) {
    const int v = g.vizinhos[i];
    if (e->estado[v] != fora) continue;
    e->estado[v] = fronteira_;
    if (e->distante) entra_na_fronteira(e, v);
    const int k = g.cor[v];
    if (e->cabeca[k] < 0) {
      e->lugar[k] = static_cast<int>(e->cores_fronteira.size());
      e->cores_fronteira.push_back(k);
    }
    e->proxima_da_cor[v] = e->cabeca[k];
    e->cabeca[k] = v;
    placar.entra(e, v);
  }
  placar.junta(e, r);
}

// Plays colour k: every frontier region of k joins.
void joga(tmotor* e, int k) {
  assert(e->cabeca[k] >= 0);  // the choice is a colour of the frontier
  int r = e->cabeca[k];
  e->cabeca[k] = -1;
  const int ultima = e->cores_fronteira.back();
  e->cores_fronteira[e->lugar[k]] = ultima;
  e->lugar[ultima] = e->lugar[k];
  e->cores_fronteira.pop_back();
  while (r >= 0) {
    const int proxima = e->proxima_da_cor[r];
    junta(e, r);
    r = proxima;
  }
  e->placar[k] = 0;
  toca(e, k);
  atualiza_arvore(e);
}

// ------------------------------------------------------------ distances
//
// The distance of a member r of an open block from the flooded region is
// dist[r] minus the block's desvio. A move brings some members of the
// blocks where regions join one step nearer (they descend) and leaves the
// others where they were (they stay). A member descends exactly when it
// joins, or when one of its parents (its neighbours one step nearer)
// descends. So in such a block the members that descend are found
// breadth-first from those that join, entering only the members brought
// nearer, and their dist is lowered; or the members that stay are found
// breadth-first from the block's other frontier members, a member entering
// when the last of its parents has (pais counts each region's parents that
// are not flooded), their dist is raised and the block's desvio goes up by
// one, which brings every member one step nearer. Each block takes the
// search over the set that was the smaller at its last search
// (atualiza_distancias). The searches stay inside the block: a member's
// neighbours outside it lie in the closed blocks it heads, and they and the
// flooded regions hold negative values, which no search lowers or takes for
// a distance.
//
// While the second search or traca_cone runs, the regions it has put
// in its queue carry the bit visto (motor_interno.h) in dist. Stored distances stay below it:
// a distance is less than the regions and desvio less than the moves, and
// there are fewer than casas_maximas of each.

int distancia_da_inundacao(const tmotor* e, int r) {
  return e->dist[r] - e->blocos[e->bloco[r]].desvio;
}

// The region through which the far point is reached: the greatest distance
// plus alem, then the best cell (that of the farthest region beyond it).
// Every member of an open block not flooded is listed under a value it had,
// and values only fall, so no region lies above its list: the top list is
// gone through, each region moved to the list of its value now (a flooded
// one dropped), until the top holds regions at its value, the best of them
// chosen.
int regiao_distante(tmotor* e) {
  for (;;) {
    const int d = e->topo_faixa;
    int r = e->faixa[d], melhor = -1;
    e->faixa[d] = -1;
    while (r >= 0) {
      const int proxima = e->na_faixa[r];
      if (e->estado[r] != inundada) {
        const int agora = distancia_da_inundacao(e, r) + e->alem[r];
        if (agora == d) {
          if (melhor < 0 || ponto_melhor(&e->g, r, melhor)) melhor = r;
          poe_na_faixa(e, r, d);
        } else {
          poe_na_faixa(e, r, agora);
        }
      }
      r = proxima;
    }
    if (melhor >= 0) return melhor;
    --e->topo_faixa;
  }
}

// Lowers the distances breadth-first from the regions fila[0, fim), whose
// dist is set, entering only the regions it brings nearer; returns the end
// of the queue, which then holds every region it lowered.
int baixa(tmotor* e, int fim) {
  const tgrafo& g = e->g;
  int* dist = e->dist.data();
  int* fila = e->fila.data();
  const int* vizinhos = g.vizinhos.data();
  const int* inicio_vizinhos = g.inicio_vizinhos.data();
  // The search is bound by memory latency: the adjacency of the region 16
  // places ahead in the queue, and the start of the one 32 ahead, are
  // fetched early. Measured with h6 and 6 colours, user time of alternate
  // runs on a machine at a load of 9 to 13: against 8 and 16 places, 0.86
  // on 1000 x 1000 (medians of four, 5.10 s and 5.95 s) and 0.95 on
  // 2000 x 2000 (two each, 38.3 and 38.7 s against 41.3 and 40.4 s); 12 and
  // 24 places fell between; 24 and 48, 32 and 64 were no better than 16 and
  // 32. (With no fetching, 10.5 s on 1000 x 1000 where 8 and 16 took 7.0 s.)
  // Fetching also the dist of the neighbours of the region 4 places ahead
  // made it slower (1000 x 1000: 5.7 to 6.6 s against 4.0 to 5.5 s).
  for (int inicio = 0; inicio < fim; ++inicio) {
    if (inicio + 16 < fim) __builtin_prefetch(&vizinhos[inicio_vizinhos[fila[inicio + 16]]]);
    if (inicio + 32 < fim) __builtin_prefetch(&inicio_vizinhos[fila[inicio + 32]]);
    // Whether a neighbour comes nearer is not predictable, so no branch
    // asks it: every neighbour's dist is stored again and every neighbour
    // written at the queue's end, which moves on only past one brought
    // nearer (h6 with 6 colours, alternate runs: 1000 x 1000, 5.9 s
    // against 6.3 s with a branch; 2000 x 2000, 48.3 s against 53.7 s).
    // Each region enters the queue at most once, so the queue holds one
    // place more than the regions for that write.
    const int u = fila[inicio], d = dist[u] + 1;
    for (int i = inicio_vizinhos[u]; i < inicio_vizinhos[u + 1]; ++i) {
      const int v = vizinhos[i], dv = dist[v];
      const bool mais_perto = d < dv;
      dist[v] = mais_perto ? d : dv;
      fila[fim] = v;
      fim += mais_perto;
    }
  }
  return fim;
}

// Counts again the parents of region r, outside the flood and the frontier.
void conta_pais_de(tmotor* e, int r) {
  const tgrafo& g = e->g;
  const int* dist = e->dist.data();
  const int d = dist[r] - 1;
  int n = 0;
  for (int i = g.inicio_vizinhos[r]; i < g.inicio_vizinhos[r + 1]; ++i) {
    n += dist[g.vizinhos[i]] == d;
  }
  e->ligacao[r].pais = n;
}

// Counts again the parents of block b's members. A big block's are counted
// in a pass over all regions, in the order of their numbers, with those of
// the other open blocks (counted right in their own blocks) and not those
// of the closed ones (their dist is negative); a smaller one's are found by
// a search from its head over its members, which are marked in dist while
// it runs (those not flooded with visto, the flooded ones with INT_MIN).
void conta_pais(tmotor* e, int b) {
  const tgrafo& g = e->g;
  const int nr = g.nregioes;
  tbloco_grafo& x = e->blocos[b];
  int* dist = e->dist.data();
  x.pais_certos = true;
  if (grande(e, b)) {
    for (int r = 0; r < nr; ++r) {
      if (e->estado[r] == fora && dist[r] >= 0) conta_pais_de(e, r);
    }
    return;
  }
  int* fila = e->fila.data();
  int fim = 0;
  const auto olha = [&](int u) {
    for (int i = g.inicio_vizinhos[u]; i < g.inicio_vizinhos[u + 1]; ++i) {
      const int z = g.vizinhos[i];
      if (e->bloco[z] != b || dist[z] == INT_MIN || (dist[z] >= 0 && (dist[z] & visto) != 0)) {
        continue;
      }
      dist[z] = dist[z] < 0 ? INT_MIN : dist[z] | visto;
      fila[fim++] = z;
    }
  };
  olha(x.cabeca);
  for (int i = 0; i < fim; ++i) olha(fila[i]);
  for (int i = 0; i < fim; ++i) {
    const int z = fila[i];
    dist[z] = dist[z] == INT_MIN ? -1 : dist[z] & ~visto;
  }
  for (int i = 0; i < fim; ++i) {
    if (e->estado[fila[i]] == fora) conta_pais_de(e, fila[i]);
  }
}

// Whether cell x is a better far point than cell y: the greater distance
// from (0,0)'s region while the distances are first measured, then the
// greater row + column, then the smaller row.
bool casa_mais_longe(const tmotor* e, int x, int y) {
  const tgrafo& g = e->g;
  const int dx = e->dist[g.regiao[x]], dy = e->dist[g.regiao[y]];
  return dx != dy ? dx > dy : casa_alem(&g, x, y);
}

// The work areas of the search for the blocks (monta_blocos). It runs once
// a solve, after the first distances and before any list by distance,
// frontier list, parent count or layer is kept, and works in the memory of
// those per-region arrays: each area is named here with the array it lives
// in, and no two live in one array at once.
struct tareas_blocos {
  int* ordem;     // in na_faixa: when the search found the region, -1 not yet
  int* baixo;     // in cone: the least ordem reached from its subtree
  int* seguinte;  // in proxima_da_cor: its next neighbour to look at
  int* pilha;     // in fila: the search's path
  int* pai;       // in alem: its parent in the search
  int* achada;    // in fila, after pilha: the regions in the order found
  int* longe;     // in proxima_da_cor, after seguinte: the best cell of the
                  // region's subtree
};

tareas_blocos areas_dos_blocos(tmotor* e) {
  return {e->na_faixa.data(), e->cone.data(), e->proxima_da_cor.data(), e->fila.data(),
          e->alem.data(),     e->fila.data(), e->proxima_da_cor.data()};
}

// The depth-first search of monta_blocos, from the region of (0,0), with a
// stack of its own: the order in which it finds each region, the least
// order its subtree reaches by an edge, and its parent in the search, in
// a's ordem, baixo and pai.
void busca_em_profundidade(tmotor* e, const tareas_blocos& a, int origem) {
  const tgrafo& g = e->g;
  const int nr = g.nregioes;
  const int* vizinhos = g.vizinhos.data();
  const int* inicio_vizinhos = g.inicio_vizinhos.data();
  int* ordem = a.ordem;
  int* baixo = a.baixo;
  int* seguinte = a.seguinte;
  int* pilha = a.pilha;
  int* pai = a.pai;
  std::fill_n(ordem, nr, -1);
  int tempo = 0, topo = 0;
  ordem[origem] = baixo[origem] = tempo++;
  seguinte[origem] = inicio_vizinhos[origem];
  pai[origem] = -1;
  pilha[topo++] = origem;
  while (topo > 0) {
    const int u = pilha[topo - 1];
    if (seguinte[u] < inicio_vizinhos[u + 1]) {
      const int v = vizinhos[seguinte[u]++];
      if (ordem[v] < 0) {
        ordem[v] = baixo[v] = tempo++;
        seguinte[v] = inicio_vizinhos[v];
        pai[v] = u;
        pilha[topo++] = v;
      } else if (ordem[v] < baixo[u]) {
        baixo[u] = ordem[v];
      }
      continue;
    }
    if (--topo > 0 && baixo[u] < baixo[pilha[topo - 1]]) baixo[pilha[topo - 1]] = baixo[u];
  }
}

// The blocks of the region graph, by a depth-first search from the region
// of (0,0) (Hopcroft and Tarjan's): the subtree of a region u, child of p
// in the search, that reaches above p by no edge is what lies beyond p
// through u, and u begins a block with head p; any other region is in the
// block of its parent in the search. Then, children before parents, the
// farthest region of each subtree and the farthest beyond each region.
// Works in tareas_blocos. dist holds the distances from (0,0)'s region;
// alem takes their greatest beyond each region, less its own, and melhor
// the best cell of that farthest region.
void monta_blocos(tmotor* e, int origem) {
  tgrafo& g = e->g;
  const int nr = g.nregioes;
  const int* d0 = e->dist.data();
  const tareas_blocos a = areas_dos_blocos(e);
  busca_em_profundidade(e, a, origem);
  const int* ordem = a.ordem;
  const int* baixo = a.baixo;
  const int* pai = a.pai;
  int* achada = a.achada;
  int* longe_ = a.longe;
  for (int r = 0; r < nr; ++r) {
    achada[ordem[r]] = r;
    longe_[r] = g.melhor[r];
  }
  for (int t = nr - 1; t > 0; --t) {
    const int v = achada[t], p = pai[v];
    if (casa_mais_longe(e, longe_[v], longe_[p])) longe_[p] = longe_[v];
    if (baixo[v] >= ordem[p] && casa_mais_longe(e, longe_[v], g.melhor[p])) {
      g.melhor[p] = longe_[v];
    }
  }
  // Found in order, a region's parent has its block.
  e->blocos.clear();
  for (int t = 1; t < nr; ++t) {
    const int v = achada[t], p = pai[v];
    if (baixo[v] >= ordem[p]) {
      e->bloco[v] = static_cast<int>(e->blocos.size());
      e->blocos.push_back(tbloco_grafo{p, -1, 0, 0, 0, 0, 0, -1, true});
    } else {
      e->bloco[v] = e->bloco[p];
    }
    ++e->blocos[e->bloco[v]].membros;
  }
  e->bloco[origem] = -1;
  for (tbloco_grafo& x : e->blocos) x.restantes = x.membros;
  // pai is done with: alem takes its memory back.
  for (int r = 0; r < nr; ++r) e->alem[r] = d0[g.regiao[g.melhor[r]]] - d0[r];
}

// The first distances, from (0,0)'s region, the blocks, the parents of
// every region and the lists by distance; every block closed, each region
// holding its distance from its block's head.
void mede_distancias(tmotor* e, int origem) {
  const int nr = e->g.nregioes;
  int* dist = e->dist.data();
  std::fill_n(dist, nr, longe);
  dist[origem] = 0;
  e->fila[0] = origem;
  baixa(e, 1);
  monta_blocos(e, origem);
  for (int r = 0; r < nr; ++r) conta_pais_de(e, r);
  int* alem_da_cabeca = e->fila.data();  // in the queue, which no search uses now
  for (int r = 0; r < nr; ++r) {
    alem_da_cabeca[r] = r == origem ? 0 : dist[r] - dist[e->blocos[e->bloco[r]].cabeca];
  }
  e->topo_faixa = *std::max_element(dist, dist + nr);
  for (int r = 0; r < nr; ++r) dist[r] = -1 - alem_da_cabeca[r];
  e->faixa.assign(static_cast<std::size_t>(e->topo_faixa) + 1, -1);
  e->sujos.clear();
  e->sujos.reserve(e->blocos.size());
}

// The members of block b that descend, for a move: breadth-first from those
// that join (the chain from its cadeia), which come to distance 0, entering
// only the members it brings nearer. pais is left as it was, no longer true.
void desce(tmotor* e, int b) {
  tbloco_grafo& x = e->blocos[b];
  int fim = 0;
  for (int r = x.cadeia; r >= 0; r = e->ligacao[r].junta_depois) {
    e->dist[r] = x.desvio;
    e->fila[fim++] = r;
  }
  fim = baixa(e, fim);
  x.pais_certos = false;
  x.ficam = x.restantes - fim;
}

// The members of block b that stay, for the move of colour k: breadth-first
// from its frontier members of other colours, picked from the frontier
// lists of those colours. A region taken from the queue counts down pais of
// its neighbours one step farther, which enter the queue at zero; one that
// never gets there descends to the level of its parents that stay, which
// are then no parents of it, so its count is already right. When a region
// is taken from the queue its layer is complete, so its new count is its
// parents (all stay) and its level neighbours not in the queue (they
// descend).
void fica(tmotor* e, int b, int k) {
  const tgrafo& g = e->g;
  int* dist = e->dist.data();
  tligacao* ligacao = e->ligacao.data();
  int* fila = e->fila.data();
  const int* vizinhos = g.vizinhos.data();
  const int* inicio_vizinhos = g.inicio_vizinhos.data();
  tbloco_grafo& x = e->blocos[b];
  int fim = 0;
  for (int j : e->cores_fronteira) {
    if (j == k) continue;
    for (int r = e->cabeca[j]; r >= 0; r = e->proxima_da_cor[r]) {
      if (e->bloco[r] != b) continue;
      assert(dist[r] >= 0 && (dist[r] & visto) == 0);
      dist[r] |= visto;
      fila[fim++] = r;
    }
  }
  const int sementes = fim;  // on the frontier: they hold no pais
  for (int inicio = 0; inicio < fim; ++inicio) {
    // Fetched early as in baixa.
    if (inicio + 16 < fim) __builtin_prefetch(&vizinhos[inicio_vizinhos[fila[inicio + 16]]]);
    if (inicio + 32 < fim) __builtin_prefetch(&inicio_vizinhos[fila[inicio + 32]]);
    const int u = fila[inicio], d = dist[u] & ~visto;
    int n = 0;
    for (int i = inicio_vizinhos[u]; i < inicio_vizinhos[u + 1]; ++i) {
      const int v = vizinhos[i], dv = dist[v];
      if (dv == d + 1) {
        if (--ligacao[v].pais == 0) {
          dist[v] = dv | visto;
          fila[fim++] = v;
        }
      } else {
        n += (dv & ~visto) == d - 1 || dv == d;
      }
    }
    if (inicio >= sementes) ligacao[u].pais = n;
  }
  for (int i = 0; i < fim; ++i) dist[fila[i]] = (dist[fila[i]] & ~visto) + 1;
  ++x.desvio;
  x.ficam = fim;
}

// Brings the distances up to date for the move of colour k, before its
// regions join, in the blocks where they do. A block whose frontier joins
// whole comes one step nearer whole, whatever pais holds. Otherwise the
// search goes over the set that was the smaller at the block's last search,
// weighed by what a region of it costs, measured on a 1000 x 1000 board
// with 6 colours (h6), one block but for a few regions: 20 ns for a region
// that descends, 29 ns for one that stays, 7 ns a region to count the
// parents again; and the frontier regions of other blocks, which the
// staying search passes over to find its own. Chosen so, the searches visit 199 million regions
// there instead of 311 million, and the rule takes 5.6 s instead of 6.7 s descending always or 7.0
// s staying always.
void atualiza_distancias(tmotor* e, int k) {
  for (int r = e->cabeca[k]; r >= 0; r = e->proxima_da_cor[r]) {
    const int b = e->bloco[r];
    tbloco_grafo& x = e->blocos[b];
    if (x.juntam++ == 0) {
      e->sujos.push_back(b);
      x.cadeia = -1;
    }
    e->ligacao[r].junta_depois = x.cadeia;
    x.cadeia = r;
  }
  const double fica_custa = 1.5, conta_custa = 0.35, alheia_custa = 0.15;
  for (int b : e->sujos) {
    tbloco_grafo& x = e->blocos[b];
    const double custo_fica = fica_custa * x.ficam +
                              (x.pais_certos ? 0 : conta_custa * x.restantes) +
                              alheia_custa * (e->nfronteira - x.nfronteira);
    const int descem = x.restantes - x.ficam;  // the others not flooded came nearer
    if (x.juntam == x.nfronteira) {
      ++x.desvio;  // every member comes nearer, and stays a parent of the same ones
      x.ficam = 0;
    } else if (custo_fica < descem) {
      if (!x.pais_certos) conta_pais(e, b);
      fica(e, b, k);
    } else {
      desce(e, b);
    }
    x.juntam = 0;
  }
  e->sujos.clear();
}

// The regions on shortest walks from the flood to alvo, the region through
// which the far point is reached (every walk from the far point to the
// flood passes through it), at distance topo: walking down one distance
// layer per step from alvo inside its block, layer j (at distance topo - j)
// as cone[camada[j] .. camada[j + 1]). While the far point is reached
// through alvo, each move brings alvo one step nearer (the move floods a
// frontier region nearest it), and the frontier regions nearest it are
// then found in these layers: after j moves they lie j + 1 steps from the
// flood as it was, topo - j - 1 from alvo, so they are the frontier
// regions of layer topo - j - 1. So the walk is made only when alvo
// changes: on a long strip, where the far point stays at the far end for
// thousands of moves at a time, a few dozen times a game instead of once a
// move.
void traca_cone(tmotor* e, int alvo) {
  const tgrafo& g = e->g;
  int* dist = e->dist.data();
  int* cone = e->cone.data();
  const int* vizinhos = g.vizinhos.data();
  const int* inicio_vizinhos = g.inicio_vizinhos.data();
  const int desvio = e->blocos[e->bloco[alvo]].desvio;
  const int topo = dist[alvo] - desvio;
  e->camada.resize(static_cast<std::size_t>(topo) + 1);
  int* camada = e->camada.data();
  int fim = 0;
  camada[0] = 0;
  cone[fim++] = alvo;
  assert(topo >= 1 && (dist[alvo] & visto) == 0);
  dist[alvo] |= visto;
  for (int j = 1; j < topo; ++j) {
    camada[j] = fim;
    const int d = desvio + topo - j;
    for (int i = camada[j - 1]; i < camada[j]; ++i) {
      const int u = cone[i];
      for (int k = inicio_vizinhos[u]; k < inicio_vizinhos[u + 1]; ++k) {
        const int v = vizinhos[k];
        if (dist[v] != d) continue;
        dist[v] |= visto;
        cone[fim++] = v;
      }
    }
  }
  camada[topo] = fim;
  for (int i = 0; i < fim; ++i) dist[cone[i]] &= ~visto;
  e->alvo_cone = alvo;
  e->topo_cone = topo;
  e->jogada_cone = e->jogadas;
}

}  // namespace

// The frontier regions nearest the far point, found by acha_candidatas: the
// end of the queue, which no search uses while a rule chooses.
std::span<const int> candidatas(const tmotor* e) {
  return {e->fila.data() + e->g.nregioes - e->ncandidatas,
          static_cast<std::size_t>(e->ncandidatas)};
}

// Finds the frontier regions nearest the far point, from the layers of
// traca_cone, walked again only when the region through which the far point
// is reached has changed since. They carry the bit visto until
// solta_candidatas.
void acha_candidatas(tmotor* e) {
  const int alvo = regiao_distante(e);
  const int d = distancia_da_inundacao(e, alvo);
  if (alvo != e->alvo_cone || d != e->topo_cone - (e->jogadas - e->jogada_cone)) {
    traca_cone(e, alvo);
  }
  int topo = e->g.nregioes;
  for (int i = e->camada[d - 1]; i < e->camada[d]; ++i) {
    const int r = e->cone[i];
    if (e->estado[r] != fronteira_) continue;
    assert((e->dist[r] & visto) == 0);
    e->dist[r] |= visto;
    e->fila[--topo] = r;
  }
  e->ncandidatas = e->g.nregioes - topo;
  assert(e->ncandidatas > 0);  // a walk to the far point leaves the flood
}

// Takes the bit visto off the frontier regions acha_candidatas found.
void solta_candidatas(tmotor* e) {
  for (int r : candidatas(e)) {
    assert((e->dist[r] & visto) != 0);
    e->dist[r] &= ~visto;
  }
}

// --------------------------------------------------------- the far rules

// h6: among the colours of the nearest regions, the greatest gain, then the
// smaller colour.
int escolhe_cor_distante(tmotor* e) {
  int melhor = -1;
  for (int r : candidatas(e)) melhor = melhor_cor(e, melhor, e->g.cor[r]);
  return melhor;
}

namespace {

// ----------------------------------------------------------- the solve

// The engine's per-region arrays and the graph's per-region work areas
// trade their memory: called before the graph is built and after, it swaps
// each pair of arrays, so that the build works in the engine's memory and
// the engine then sets its arrays anew in the build's. Each array keeps
// its meaning, and a solve keeps no work area of the graph beside them.
void troca_com_a_montagem(tmotor* e, bool distante) {
  tmontagem& t = e->g.montagem;
  t.soma.swap(e->proxima_da_cor);
  t.visto.swap(e->fila);
  if (!distante) return;
  t.novo.swap(e->dist);
  t.copia.swap(e->na_faixa);
}

// Takes the engine's memory for board m and rule r and floods the region
// of (0,0); returns its colour.
int prepara(tmotor* e, tmapa* m, const tregra* r) {
  tgrafo& g = e->g;
  const tjogo* jogo = &r->motor;
  const bool distante = r->distancias, com_casas = jogo->placar.casas;
  // The far-point rules number the regions by tiles: their searches go
  // along the contours of the flood, wherever it has grown, and the
  // neighbours of a region then mostly lie in its tile or one near it in
  // number. Measured with h6 on 2000 x 2000 with 6 colours, alternate runs:
  // tiles of 32 cells in reading order, 0.64 to 0.85 of the time of
  // breadth-first numbering in five runs (1000 x 1000: 0.98, the median of
  // six); along the Z-order curve, 0.81 of that; tiles of 8, 0.71 of tiles
  // of 32 (16: 0.73).
  troca_com_a_montagem(e, distante);
  monta_grafo(&g, m, com_casas, distante ? tordem::ladrilhos : tordem::leitura);
  troca_com_a_montagem(e, distante);
  const int nr = g.nregioes, nk = g.ncores;
  e->estado.assign(nr, fora);
  e->proxima_da_cor.resize(nr);
  e->fila.resize(static_cast<std::size_t>(nr) + 1);  // one more: baixa writes past its end
  if (com_casas) e->casa_fronteira.assign(g.regiao.size(), 0);
  e->jogo = jogo;
  e->distante = distante;
  e->cursor = -1;
  e->proxima_ordem = 0;
  e->volta_ordem = sem_volta;
  e->nfronteira = 0;
  e->jogadas = 0;
  e->alvo_cone = -1;
  if (distante) {
    for (std::vector<int>* v : {&e->dist, &e->na_faixa, &e->bloco, &e->alem, &e->cone}) {
      v->resize(nr);
    }
    e->ligacao.resize(nr);
  }
  e->cabeca.assign(nk, -1);
  e->placar.assign(nk, 0);
  e->tocada.assign(nk, 0);
  e->tocadas.clear();
  e->tocadas.reserve(nk);
  e->folhas = 1;
  while (e->folhas < nk) e->folhas *= 2;
  e->arvore.assign(2 * static_cast<std::size_t>(e->folhas), -1);
  for (int k = 0; k < nk; ++k) e->arvore[e->folhas + k] = k;
  for (int no = e->folhas - 1; no >= 1; --no) {
    e->arvore[no] = melhor_cor(e, e->arvore[2 * no], e->arvore[2 * no + 1]);
  }
  e->lugar.resize(nk);
  e->cores_fronteira.clear();
  e->cores_fronteira.reserve(nk);
  const int origem = g.regiao[0];
  if (distante) mede_distancias(e, origem);
  junta(e, origem);
  atualiza_arvore(e);
  return g.cor[origem];
}

}  // namespace

tmotor* aloca_motor() {
  return new tmotor{};
}

void libera_motor(tmotor* e) {
  delete e;
}

void poe_aviso_motor(tmotor* e, void (*aviso)(void* dados, int passos), void* dados) {
  e->aviso = aviso;
  e->dados_aviso = dados;
}

void resolve_motor(tmotor* e, tmapa* m, const tregra* r, tplano* p) {
  confere_mapa(m);
  const tjogo& jogo = r->motor;
  int atual = prepara(e, m, r);
  p->passos = 0;
  while (!e->cores_fronteira.empty()) {
    const int k = e->cores_fronteira.size() == 1 ? e->cores_fronteira[0] : jogo.escolhe(e, m);
    insere_plano(p, e->g.original[k]);
    jogo.antes_de_juntar(e, m, k);
    if (e->distante) atualiza_distancias(e, k);
    joga(e, k);
    atual = k;
    ++e->jogadas;
    if (e->aviso != nullptr) e->aviso(e->dados_aviso, p->passos);
  }
  if (p->passos > 0) inunda_mapa(m, e->g.original[atual]);
}

void soma_placar(tmotor* e, int k, int n) {
  assert(k >= 0 && k < e->g.ncores);
  e->placar[k] += n;
  toca(e, k);
}

void pontua_ganho(tmotor* e, int v) {
  soma_placar(e, e->g.cor[v], e->g.tamanho[v]);
}

void pontua_casas(tmotor* e, int r) {
  const tgrafo& g = e->g;
  const int nl = g.nlinhas, nc = g.ncolunas;
  for (int i = g.inicio_casas[r]; i < g.inicio_casas[r + 1]; ++i) {
    const int x = g.casas[i];
    const int l = x / nc, c = x - l * nc;
    const auto olha = [&](int y) {
      const int v = g.regiao[y];
      if (e->estado[v] == inundada || e->casa_fronteira[y]) return;
      e->casa_fronteira[y] = 1;
      soma_placar(e, g.cor[v], 1);
    };
    if (l < nl - 1) olha(x + nc);
    if (c < nc - 1) olha(x + 1);
    if (l > 0) olha(x - nc);
    if (c > 0) olha(x - 1);
  }
}

void sem_parte(tmotor*, int) {}

int escolhe_motor_placar(tmotor* e, tmapa*) {
  assert(e->cores_fronteira.size() > 1);
  return maior_placar(e);
}

int escolhe_motor_cor_distante(tmotor* e, tmapa*) {
  assert(e->cores_fronteira.size() > 1 && e->distante);
  acha_candidatas(e);
  const int k = escolhe_cor_distante(e);
  solta_candidatas(e);
  return k;
}

void sem_desempate(tmotor*, tmapa*, int) {}

}  // namespace tintaro
