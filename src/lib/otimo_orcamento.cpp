// The exact solver's budget; sections follow otimo_interno.h. The memory
// of the searches counted from their records, drawn on by the shares
// together within the solve's budget and from a reserve shared with other
// solves; the deadline and the states expanded. No memory of its own;
// counting a share's memory sums a few sizes, and one per share.
#include <algorithm>
#include <chrono>

#include "otimo_interno.h"

namespace tintaro {
namespace exato {

// The memory of one share of the exact search (its box, which the others
// fill, goes back and forth with what it receives, counted here).
long long memoria_da_busca(const tbusca* o) {
  long long b = o->estados.bytes() + o->nos.bytes() + o->aberto.pool.bytes() +
                static_cast<long long>(o->aberto.topo.capacity()) * 4 +
                static_cast<long long>(o->lugares) * 4 +
                static_cast<long long>(o->memo.palavras) * 8 +
                static_cast<long long>(o->recebidas.capacity()) * 8 + o->palavras_guardadas * 8;
  for (const auto& a : o->saida) b += static_cast<long long>(a.capacity()) * 8;
  return b;
}

long long memoria_do_feixe(const tfeixe* x) {
  return static_cast<long long>(x->estados.capacity() + x->novos.capacity()) * 8 +
         static_cast<long long>(x->candidatos.capacity()) * sizeof(tcandidato) +
         static_cast<long long>(x->pais.capacity() + x->cores.capacity()) * 4;
}

long long memoria_busca(const totimo* o) {
  long long b = memoria_do_feixe(&o->feixe);
  for (const auto& x : o->buscas) b += memoria_da_busca(x.get());
  return b;
}

// What the solver holds, what earlier solves kept for reuse included.
long long memoria_retida(const totimo* o) {
  long long b = memoria_do_feixe(&o->feixe);
  for (const auto& x : o->buscas) {
    b += memoria_da_busca(x.get()) - x->estados.bytes() - x->nos.bytes() - x->aberto.pool.bytes() -
         static_cast<long long>(x->lugares) * 4 + x->estados.bytes_retidos() +
         x->nos.bytes_retidos() + x->aberto.pool.bytes_retidos() +
         static_cast<long long>(x->tabela.capacity()) * 4;
  }
  return b;
}

// Whether bytes more (or fewer, when negative) can be taken of the
// reserve of the solve's budget, if it has one: then they are.
bool reserva(totimo* s, long long bytes) {
  treserva* r = s->orcamento->reserva;
  if (r == nullptr || bytes == 0) return true;
  if (r->livre.fetch_sub(bytes) - bytes < 0 && bytes > 0) {
    r->livre += bytes;
    return false;
  }
  s->reservada += bytes;
  return true;
}

// Bytes taken of the reserve (given back, when negative) whatever is free
// there: memory the solve holds already.
void toma_da_reserva(totimo* s, long long bytes) {
  treserva* r = s->orcamento->reserva;
  if (r == nullptr || bytes == 0) return;
  r->livre -= bytes;
  s->reservada += bytes;
}

// Whether share o may take extra bytes more: what it holds, counted again,
// and the extra, within the solve's budget, which every share draws on; the
// extra is then counted as taken. One budget for all the shares, so that
// the one-thread start of a search on threads has all of it.
bool cabe(tbusca* o, long long extra) {
  totimo* s = o->s;
  // What the share took unchecked since (its boxes), counted first.
  const long long agora = memoria_da_busca(o);
  s->tomada += agora - o->contada;
  toma_da_reserva(s, agora - o->contada);
  o->contada = agora;
  if (s->tomada.fetch_add(extra) + extra > s->bytes) {
    s->tomada -= extra;
    return false;
  }
  if (!reserva(s, extra)) {
    s->tomada -= extra;
    s->adiado = true;
    return false;
  }
  o->contada += extra;
  return true;
}

void nota_pico(totimo* o) {
  o->pico = std::max(o->pico, memoria_busca(o));
}
// Whether the time or the states of the solve ran out.
bool passou_prazo(totimo* o) {
  if (o->orcamento->aviso != nullptr) {
    o->orcamento->aviso(o->orcamento->dados_aviso, o->expandidos, o->limite_atual);
  }
  if (relogio::now() >= o->prazo) o->esgotou = true;
  if (o->orcamento->estados >= 0 && o->expandidos >= o->orcamento->estados) o->esgotou = true;
  return o->esgotou;
}

// The moment `segundos` after the solve's start (at most 10^9 s after it).
relogio::time_point prazo_em(const totimo* o, double segundos) {
  return o->inicio + std::chrono::duration_cast<relogio::duration>(
                         std::chrono::duration<double>(std::min(segundos, 1e9)));
}

}  // namespace exato
}  // namespace tintaro
