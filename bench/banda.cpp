// What the far-point rules would visit if they kept exact distances only
// near the far point, measured on a plan of tintaro_h4 or tintaro_h6
// replayed on the region graph (numbered by tiles, as the engine does):
//   tintaro_gera 1000 1000 6 1 > b && tintaro_h4 < b > p
//   bench_banda p zonas < b
//   bench_banda p janela W m [confere] < b
// zonas: per move, the regions not flooded that come nearer and those that
// stay; the engine's upkeep visits about the one that was the smaller at
// the move before (menor_previsto). Then one table of the same split per
// zone of consecutive region numbers (256, 1024, 4096 and 16384 regions,
// compact pieces of the board), a move, summed over the zones: menor, each
// zone's smaller set; previsto, the set that was its smaller at the move
// before; previsto_cor, at the last move of the same colour; lado_a_lado,
// the regions found by both searches run side by side in each zone, layer
// by layer, the one that has found more than twice the other's regions and
// 16 more given up at the end of a layer, the regions that stay counted once
// (a search that keeps each region's count of parents), ficam_2x with them
// counted twice (a search that checks every parent); mistas, the regions
// with a parent in a zone that kept the other search; and what a zone that
// gave up a search tells its neighbours of the layers it searches after
// that: anel, each region next to another zone while some neighbour zone
// runs the search given up at that layer; par, each region once for every
// neighbour zone next to it that runs the search given up at the next
// layer.
// janela: exact distances of every region at a refresh; at each move after
// it, exact distances only in a band: the regions on walks from the flood to
// the top W + 1 distance layers of the refresh at most m steps longer than
// the shortest. A search of the band from the frontier gives upper bounds; a
// second one, seeded also from each region outside next to the band with its
// distance at the refresh less the moves since (a distance falls by at most
// one a move), gives lower bounds. Where they meet, a
// distance is exact. A move is certified when every region that can still
// be the farthest, and every neighbour of the far point's layers down to the
// frontier, is decided by them; otherwise a refresh is made. Prints the
// moves per refresh, the band's mean size and border, and the regions
// visited a move (the band twice, and the refresh's search of all regions
// spread over its moves). With confere, each certified move's far point and
// nearest frontier regions are checked against a search of all regions.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "grafo.h"
#include "mapa.h"
#include "motor_interno.h"

using namespace tintaro;

namespace {

constexpr int longe = 1 << 29;

// A plan replayed on the region graph of its board.
struct treplay {
  tgrafo g;
  std::vector<int> plano;                 // the colours, in the graph's numbers
  std::vector<char> inundada;             // per region
  std::vector<char> fronteira;            // per region: not flooded, next to the flood
  std::vector<std::vector<int>> por_cor;  // regions that came to the frontier, by colour
  std::vector<int> fila;                  // a search's queue
};

void junta(treplay* j, int r) {
  const tgrafo& g = j->g;
  j->inundada[r] = 1;
  j->fronteira[r] = 0;
  for (int i = g.inicio_vizinhos[r]; i < g.inicio_vizinhos[r + 1]; ++i) {
    const int v = g.vizinhos[i];
    if (j->inundada[v] || j->fronteira[v]) continue;
    j->fronteira[v] = 1;
    j->por_cor[g.cor[v]].push_back(v);
  }
}

void joga(treplay* j, int k) {
  std::vector<int> regioes;
  regioes.swap(j->por_cor[k]);
  for (int r : regioes) {
    if (j->fronteira[r]) junta(j, r);
  }
}

void prepara(treplay* j, const char* arquivo) {
  tmapa m;
  carrega_mapa(&m);
  monta_grafo(&j->g, &m, false, tordem::ladrilhos);
  libera_linhas(&m);
  const tgrafo& g = j->g;
  std::FILE* f = std::fopen(arquivo, "r");
  if (f == nullptr) throw std::runtime_error(std::string("não foi possível ler ") + arquivo);
  int passos = 0;
  if (std::fscanf(f, "%d", &passos) != 1) throw std::runtime_error("plano sem passos");
  for (int i = 0; i < passos; ++i) {
    int c = 0;
    if (std::fscanf(f, "%d", &c) != 1) throw std::runtime_error("plano curto");
    const auto k = std::find(g.original.begin(), g.original.end(), c) - g.original.begin();
    if (k == g.ncores) throw std::runtime_error("cor fora do tabuleiro no plano");
    j->plano.push_back(static_cast<int>(k));
  }
  std::fclose(f);
  j->inundada.assign(g.nregioes, 0);
  j->fronteira.assign(g.nregioes, 0);
  j->por_cor.assign(g.ncores, {});
  j->fila.resize(g.nregioes);
  junta(j, g.regiao[0]);
}

// d = every region's distance from the flood (0 for the flooded ones).
void mede(treplay* j, std::vector<int>* d) {
  const tgrafo& g = j->g;
  d->assign(g.nregioes, longe);
  int fim = 0;
  for (int r = 0; r < g.nregioes; ++r) {
    if (j->inundada[r]) (*d)[r] = 0, j->fila[fim++] = r;
  }
  for (int i = 0; i < fim; ++i) {
    const int u = j->fila[i];
    for (int k = g.inicio_vizinhos[u]; k < g.inicio_vizinhos[u + 1]; ++k) {
      const int v = g.vizinhos[k];
      if ((*d)[v] > (*d)[u] + 1) (*d)[v] = (*d)[u] + 1, j->fila[fim++] = v;
    }
  }
}

// The region of the far point and, sorted, the frontier regions nearest it,
// by exact distances d.
int escolha_exata(const treplay* j, const std::vector<int>& d, std::vector<int>* perto) {
  const tgrafo& g = j->g;
  int alvo = -1;
  for (int r = 0; r < g.nregioes; ++r) {
    if (j->inundada[r]) continue;
    if (alvo < 0 || d[r] > d[alvo] || (d[r] == d[alvo] && ponto_melhor(&g, r, alvo))) alvo = r;
  }
  std::vector<int> camada{alvo}, proxima;
  std::vector<char> visto(g.nregioes, 0);
  for (int k = d[alvo]; k > 1; --k) {
    proxima.clear();
    for (int u : camada) {
      for (int i = g.inicio_vizinhos[u]; i < g.inicio_vizinhos[u + 1]; ++i) {
        const int v = g.vizinhos[i];
        if (!visto[v] && d[v] == k - 1) visto[v] = 1, proxima.push_back(v);
      }
    }
    camada.swap(proxima);
  }
  std::sort(camada.begin(), camada.end());
  *perto = camada;
  return alvo;
}

// One zone size's tallies over a replay. The zones are the runs of tamanho
// consecutive region numbers; at each move both searches run side by side
// in each zone, distance layer by layer (the regions' distances before the
// move), and a zone gives up the greater one at the end of the first layer
// where it has found more than twice the other's regions and 16 more, then
// runs the other to its end.
struct tzonas {
  int tamanho = 0;
  std::vector<int> inicio_vizinhas, vizinhas;  // the zones next to each zone, CSR
  // Per zone, this move:
  std::vector<int> descem, ficam;  // its regions not flooded that come nearer, that stay
  std::vector<int> achou_descem, achou_ficam;  // found by the two searches up to the decision
  std::vector<char> mantida;  // the search kept: 'd' of those that come nearer, 'f' of
                              // those that stay, 'a' both to the end
  std::vector<int> so_uma;    // the first layer the kept search runs alone (longe with 'a')
  std::vector<int> camada;    // the last layer that added to achou_*
  std::vector<int> limiar;    // anel: its regions tell at the layers below this one
  std::vector<int> marca;     // par: the last region that told it something
  std::vector<int> tocadas;   // the zones that found something in a layer
  // Per zone, from move to move:
  std::vector<char> fica;      // its smaller set stayed at the move before
  std::vector<char> fica_cor;  // [zone * ncores + k] ... at the last move of colour k
  // Sums over the moves:
  long long menor = 0, previsto = 0, previsto_cor = 0, lado = 0, lado_2x = 0, mistas = 0, anel = 0,
            par = 0;
};

void prepara_zonas(const tgrafo& g, int tamanho, tzonas* z) {
  z->tamanho = tamanho;
  const int nz = g.nregioes / tamanho + 1;
  std::vector<int> lista;
  z->inicio_vizinhas.assign(1, 0);
  z->vizinhas.clear();
  for (int a = 0; a < nz; ++a) {
    lista.clear();
    for (int r = a * tamanho; r < std::min(g.nregioes, (a + 1) * tamanho); ++r) {
      for (int i = g.inicio_vizinhos[r]; i < g.inicio_vizinhos[r + 1]; ++i) {
        const int b = g.vizinhos[i] / tamanho;
        if (b != a) lista.push_back(b);
      }
    }
    std::sort(lista.begin(), lista.end());
    lista.erase(std::unique(lista.begin(), lista.end()), lista.end());
    z->vizinhas.insert(z->vizinhas.end(), lista.begin(), lista.end());
    z->inicio_vizinhas.push_back(static_cast<int>(z->vizinhas.size()));
  }
  z->fica.assign(nz, 0);
  z->fica_cor.assign(static_cast<std::size_t>(nz) * g.ncores, 0);
}

// The tallies of the move just played, of colour k: ordem holds the regions
// not flooded by their distance before the move, antes, layer l from
// inicio[l] to inicio[l + 1]; depois holds the distances after it.
void conta_zonas(const treplay* j, const std::vector<int>& ordem, const std::vector<int>& inicio,
                 const std::vector<int>& antes, const std::vector<int>& depois, int k, tzonas* z) {
  const tgrafo& g = j->g;
  const int t = z->tamanho, nz = static_cast<int>(z->fica.size());
  z->descem.assign(nz, 0);
  z->ficam.assign(nz, 0);
  z->achou_descem.assign(nz, 0);
  z->achou_ficam.assign(nz, 0);
  z->mantida.assign(nz, 'a');
  z->so_uma.assign(nz, longe);
  z->camada.assign(nz, 0);
  z->marca.assign(nz, -1);
  for (int r : ordem) ++(depois[r] < antes[r] ? z->descem : z->ficam)[r / t];
  // Side by side, a layer at a time; only a zone that found something in a
  // layer can decide at the end of it.
  std::vector<int>& tocadas = z->tocadas;
  for (int l = 1; l + 1 < static_cast<int>(inicio.size()); ++l) {
    tocadas.clear();
    for (int i = inicio[l]; i < inicio[l + 1]; ++i) {
      const int r = ordem[i], a = r / t;
      if (z->mantida[a] != 'a') continue;
      ++(depois[r] < antes[r] ? z->achou_descem : z->achou_ficam)[a];
      if (z->camada[a] != l) z->camada[a] = l, tocadas.push_back(a);
    }
    for (int a : tocadas) {
      const int d = z->achou_descem[a], f = z->achou_ficam[a];
      z->mantida[a] = d > 2 * f + 16 ? 'f' : f > 2 * d + 16 ? 'd' : 'a';
      if (z->mantida[a] != 'a') z->so_uma[a] = l + 1;
    }
  }
  // What each zone visits: the regions the searches found, those that stay
  // once (a search that keeps each region's count of parents) or twice (one
  // that checks every parent).
  for (int a = 0; a < nz; ++a) {
    const long long d = z->descem[a], f = z->ficam[a];
    z->menor += std::min(d, f);
    z->previsto += z->fica[a] ? f : d;
    char* fica_cor = &z->fica_cor[static_cast<std::size_t>(a) * g.ncores + k];
    z->previsto_cor += *fica_cor ? f : d;
    z->fica[a] = *fica_cor = f < d;
    const long long ad = z->achou_descem[a], af = z->achou_ficam[a];
    switch (z->mantida[a]) {
      case 'f':
        z->lado += ad + f, z->lado_2x += ad + 2 * f;
        break;
      case 'd':
        z->lado += af + d, z->lado_2x += 2 * af + d;
        break;
      default:
        z->lado += d + f, z->lado_2x += d + 2 * f;
    }
  }
  // anel: a zone that gave up a search tells, of the layers at or past its
  // decision, every region next to another zone while some neighbour zone
  // that still has regions runs the search it gave up at that layer.
  z->limiar.assign(nz, 0);
  for (int a = 0; a < nz; ++a) {
    if (z->mantida[a] == 'a') continue;
    for (int i = z->inicio_vizinhas[a]; i < z->inicio_vizinhas[a + 1]; ++i) {
      const int b = z->vizinhas[i];
      if (z->descem[b] + z->ficam[b] == 0) continue;  // all flooded
      if (z->mantida[b] != z->mantida[a]) {
        z->limiar[a] = longe;
        break;
      }
      z->limiar[a] = std::max(z->limiar[a], z->so_uma[b]);
    }
  }
  for (int r : ordem) {
    const int a = r / t, l = antes[r];
    if (z->mantida[a] == 'a') continue;
    const bool conta = l >= z->so_uma[a];
    bool mista = false, na_borda = false;
    for (int i = g.inicio_vizinhos[r]; i < g.inicio_vizinhos[r + 1]; ++i) {
      const int v = g.vizinhos[i], b = v / t;
      // mistas: a parent (one step nearer before the move, not flooded then)
      // in a zone that kept the other search.
      mista = mista || (antes[v] > 0 && antes[v] == l - 1 && z->mantida[b] != 'a' &&
                        z->mantida[b] != z->mantida[a]);
      if (!conta || b == a || j->inundada[v]) continue;  // a flooded region needs nothing
      na_borda = true;
      // par: told once to each neighbour zone that runs, at the next layer,
      // the search this zone gave up.
      if (z->marca[b] == r) continue;
      z->marca[b] = r;
      z->par += z->mantida[b] != z->mantida[a] || l + 1 < z->so_uma[b];
    }
    z->mistas += mista;
    z->anel += na_borda && l < z->limiar[a];
  }
}

void zonas(treplay* j) {
  const tgrafo& g = j->g;
  const int nr = g.nregioes, passos = static_cast<int>(j->plano.size());
  constexpr int nt = 4;
  const int tamanho[nt] = {256, 1024, 4096, 16384};
  tzonas z[nt];
  for (int t = 0; t < nt; ++t) prepara_zonas(g, tamanho[t], &z[t]);
  long long descem = 0, ficam = 0, menor = 0, previsto = 0;
  bool fica = false;
  std::vector<int> antes, depois, ordem, inicio, proximo;
  mede(j, &antes);
  for (int p = 0; p < passos; ++p) {
    joga(j, j->plano[p]);
    mede(j, &depois);
    // The regions not flooded, sorted by their distance before the move.
    int topo = 0;
    for (int r = 0; r < nr; ++r) {
      if (!j->inundada[r]) topo = std::max(topo, antes[r]);
    }
    inicio.assign(static_cast<std::size_t>(topo) + 2, 0);
    for (int r = 0; r < nr; ++r) {
      if (!j->inundada[r]) ++inicio[antes[r] + 1];
    }
    for (int l = 1; l <= topo + 1; ++l) inicio[l] += inicio[l - 1];
    ordem.resize(inicio[topo + 1]);
    proximo.assign(inicio.begin(), inicio.end() - 1);
    for (int r = 0; r < nr; ++r) {
      if (!j->inundada[r]) ordem[proximo[antes[r]]++] = r;
    }
    long long dp = 0, fp = 0;
    for (int r : ordem) ++(depois[r] < antes[r] ? dp : fp);
    descem += dp;
    ficam += fp;
    menor += std::min(dp, fp);
    previsto += fica ? fp : dp;
    fica = fp < dp;
    for (int t = 0; t < nt; ++t) conta_zonas(j, ordem, inicio, antes, depois, j->plano[p], &z[t]);
    antes.swap(depois);
  }
  const double n = passos;
  std::printf("regioes %d passos %d\n", nr, passos);
  std::printf("a cada passo: descem %.0f ficam %.0f menor %.0f menor_previsto %.0f\n", descem / n,
              ficam / n, menor / n, previsto / n);
  std::printf(
      "zona   menor  previsto  previsto_cor  lado_a_lado  ficam_2x  mistas    anel     par\n");
  for (const tzonas& x : z) {
    std::printf("%5d %7.0f %9.0f %13.0f %12.0f %9.0f %7.0f %7.0f %7.0f\n", x.tamanho, x.menor / n,
                x.previsto / n, x.previsto_cor / n, x.lado / n, x.lado_2x / n, x.mistas / n,
                x.anel / n, x.par / n);
  }
}

// The band of a window: its regions and what each search of a move finds.
struct tbanda {
  std::vector<int> d0;                   // exact distances at the refresh
  std::vector<char> dentro;              // per region: in the band (2 while a layer walk has it)
  std::vector<int> membros;              // the band's regions
  std::vector<int> acima;                // upper bounds, for the band's regions
  std::vector<int> abaixo;               // lower bounds, for the band's regions
  std::vector<std::vector<int>> baldes;  // the lower bounds' search, by value
  int d_topo = 0;                        // the greatest distance at the refresh
  int fora_max = 0;                      // the greatest distance at the refresh outside the band
};

// A refresh: exact distances, and the band for top layers w and slack m.
void renova(treplay* j, tbanda* b, int w, int m) {
  const tgrafo& g = j->g;
  const int nr = g.nregioes;
  mede(j, &b->d0);
  const std::vector<int>& d0 = b->d0;
  b->d_topo = 0;
  for (int r = 0; r < nr; ++r) {
    if (!j->inundada[r]) b->d_topo = std::max(b->d_topo, d0[r]);
  }
  for (int r : b->membros) b->dentro[r] = 0;
  b->membros.clear();
  // h(r) = the least over the top layers' regions t of steps(r, t) + d_topo -
  // d0(t); a region is in the band when d0(r) + h(r) - d_topo, its slack, is
  // at most m, and slack never falls along the walks h is measured by, so
  // the search goes on only from regions in the band.
  std::vector<int> h(nr, longe);
  std::vector<std::vector<int>> baldes(static_cast<std::size_t>(b->d_topo) + m + 3);
  for (int r = 0; r < nr; ++r) {
    if (!j->inundada[r] && d0[r] >= b->d_topo - w) {
      h[r] = b->d_topo - d0[r];
      baldes[h[r]].push_back(r);
    }
  }
  for (std::size_t v = 0; v < baldes.size(); ++v) {
    for (std::size_t i = 0; i < baldes[v].size(); ++i) {
      const int u = baldes[v][i];
      if (h[u] != static_cast<int>(v) || b->dentro[u] || d0[u] + h[u] - b->d_topo > m) continue;
      b->dentro[u] = 1;
      b->membros.push_back(u);
      for (int k = g.inicio_vizinhos[u]; k < g.inicio_vizinhos[u + 1]; ++k) {
        const int x = g.vizinhos[k];
        if (j->inundada[x] || h[x] <= h[u] + 1) continue;
        h[x] = h[u] + 1;
        if (static_cast<std::size_t>(h[x]) < baldes.size()) baldes[h[x]].push_back(x);
      }
    }
  }
  b->fora_max = 0;
  for (int r = 0; r < nr; ++r) {
    if (!j->inundada[r] && !b->dentro[r]) b->fora_max = std::max(b->fora_max, d0[r]);
  }
}

// The bounds of a move s moves after the refresh; returns the border's
// sides (a band region next to one outside).
long long limita(treplay* j, tbanda* b, int s) {
  const tgrafo& g = j->g;
  std::vector<int>& acima = b->acima;
  std::vector<int>& abaixo = b->abaixo;
  int fim = 0;
  for (int x : b->membros) {
    acima[x] = abaixo[x] = longe;
    if (!j->inundada[x] && j->fronteira[x]) acima[x] = 1, j->fila[fim++] = x;
  }
  for (int i = 0; i < fim; ++i) {
    const int u = j->fila[i];
    for (int k = g.inicio_vizinhos[u]; k < g.inicio_vizinhos[u + 1]; ++k) {
      const int v = g.vizinhos[k];
      if (b->dentro[v] && !j->inundada[v] && acima[v] > acima[u] + 1) {
        acima[v] = acima[u] + 1;
        j->fila[fim++] = v;
      }
    }
  }
  const int teto = b->d_topo + 2;
  b->baldes.resize(static_cast<std::size_t>(teto) + 1);
  long long borda = 0;
  const auto semeia = [&](int x, int v) {
    if (v >= abaixo[x]) return;
    abaixo[x] = v;
    b->baldes[v].push_back(x);
  };
  for (int x : b->membros) {
    if (j->inundada[x]) continue;
    if (j->fronteira[x]) semeia(x, 1);
    for (int k = g.inicio_vizinhos[x]; k < g.inicio_vizinhos[x + 1]; ++k) {
      const int y = g.vizinhos[k];
      if (b->dentro[y] || j->inundada[y]) continue;
      ++borda;
      semeia(x, std::min(std::max(1, b->d0[y] - s) + 1, teto));
    }
  }
  for (int v = 1; v <= teto; ++v) {
    for (std::size_t i = 0; i < b->baldes[v].size(); ++i) {
      const int x = b->baldes[v][i];
      if (abaixo[x] != v) continue;
      for (int k = g.inicio_vizinhos[x]; k < g.inicio_vizinhos[x + 1]; ++k) {
        const int y = g.vizinhos[k];
        if (b->dentro[y] && !j->inundada[y] && v < teto && abaixo[y] > v + 1) semeia(y, v + 1);
      }
    }
    b->baldes[v].clear();
  }
  return borda;
}

// The far region and its nearest frontier regions by the bounds of a move s
// moves after the refresh, or -1 where they do not decide them.
int escolha_certa(treplay* j, tbanda* b, int s, std::vector<int>* perto) {
  const tgrafo& g = j->g;
  const std::vector<int>& acima = b->acima;
  const std::vector<int>& abaixo = b->abaixo;
  int topo = 0;  // no greater than the greatest distance now
  for (int x : b->membros) {
    if (!j->inundada[x] && abaixo[x] < longe) topo = std::max(topo, abaixo[x]);
  }
  if (b->fora_max >= topo) return -1;  // a region outside may be the farthest
  int alvo = -1;
  for (int x : b->membros) {
    if (j->inundada[x] || acima[x] < topo) continue;
    if (acima[x] != abaixo[x]) return -1;
    if (alvo < 0 || ponto_melhor(&g, x, alvo)) alvo = x;
  }
  std::vector<int> camada{alvo}, proxima, marcadas{alvo};
  b->dentro[alvo] = 2;
  bool certa = true;
  for (int k = topo; k > 1 && certa; --k) {
    proxima.clear();
    for (int u : camada) {
      for (int i = g.inicio_vizinhos[u]; i < g.inicio_vizinhos[u + 1]; ++i) {
        const int v = g.vizinhos[i];
        if (j->inundada[v] || b->dentro[v] == 2) continue;
        if (b->dentro[v] == 0) {
          certa = certa && std::max(1, b->d0[v] - s) >= k;
        } else if (acima[v] == abaixo[v]) {
          if (acima[v] == k - 1) b->dentro[v] = 2, marcadas.push_back(v), proxima.push_back(v);
        } else {
          certa = certa && abaixo[v] >= k;
        }
      }
    }
    camada.swap(proxima);
  }
  for (int v : marcadas) b->dentro[v] = 1;
  if (!certa) return -1;
  std::sort(camada.begin(), camada.end());
  *perto = camada;
  return alvo;
}

void janela(treplay* j, int w, int m, bool confere) {
  const int nr = j->g.nregioes, passos = static_cast<int>(j->plano.size());
  tbanda b;
  b.dentro.assign(nr, 0);
  b.acima.assign(nr, longe);
  b.abaixo.assign(nr, longe);
  long long renovacoes = 0, soma_banda = 0, soma_borda = 0, certificados = 0;
  int inicio = -1;
  std::vector<int> perto, exatas, perto_exato;
  for (int p = 0; p < passos; ++p) {
    bool certa = false;
    if (inicio >= 0) {
      const int s = p - inicio;
      soma_borda += limita(j, &b, s);
      for (int x : b.membros) soma_banda += !j->inundada[x];
      const int alvo = escolha_certa(j, &b, s, &perto);
      certa = alvo >= 0;
      if (certa && confere) {
        mede(j, &exatas);
        if (escolha_exata(j, exatas, &perto_exato) != alvo || perto_exato != perto) {
          throw std::runtime_error("passo " + std::to_string(p) + ": certificado errado");
        }
      }
    }
    if (certa) {
      ++certificados;
    } else {
      ++renovacoes;
      inicio = p;
      renova(j, &b, w, m);
    }
    joga(j, j->plano[p]);
  }
  const double n = passos, c = std::max(1LL, certificados);
  std::printf(
      "regioes %d passos %d W %d m %d: %lld renovacoes (uma a cada %.1f passos), "
      "banda %.0f, borda %.0f; regioes visitadas a cada passo: banda %.0f + "
      "renovacao %.0f = %.0f\n",
      nr, passos, w, m, renovacoes, n / renovacoes, soma_banda / c, soma_borda / c,
      2 * soma_banda / n, nr * renovacoes / n, (2 * soma_banda + nr * renovacoes) / n);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc < 3) throw std::runtime_error("uso: bench_banda PLANO zonas | janela W m [confere]");
    treplay j;
    prepara(&j, argv[1]);
    if (std::strcmp(argv[2], "zonas") == 0) {
      zonas(&j);
    } else if (std::strcmp(argv[2], "janela") == 0 && argc >= 5) {
      janela(&j, std::atoi(argv[3]), std::atoi(argv[4]),
             argc > 5 && std::strcmp(argv[5], "confere") == 0);
    } else {
      throw std::runtime_error("uso: bench_banda PLANO zonas | janela W m [confere]");
    }
  } catch (const std::exception& x) {
    std::fprintf(stderr, "bench_banda: %s\n", x.what());
    return 1;
  }
  return 0;
}
