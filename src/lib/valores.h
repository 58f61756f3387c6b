// valores: the distinct values of a board's cells, for the library's own
// sources (the replay's waiting lists, a picture's classes). Internal to the
// library; not installed.
#ifndef TINTARO_VALORES_H
#define TINTARO_VALORES_H

#include <algorithm>
#include <vector>

#include "mapa.h"

namespace tintaro {

// The values that m's cells hold, each once, in ascending order: a copy of
// the cells sorted, 4 bytes per cell.
inline std::vector<int> valores_presentes(const tmapa* m) {
  std::vector<int> v;
  v.reserve(static_cast<std::size_t>(m->nlinhas) * static_cast<std::size_t>(m->ncolunas));
  for (int l = 0; l < m->nlinhas; ++l) v.insert(v.end(), m->mapa[l], m->mapa[l] + m->ncolunas);
  std::sort(v.begin(), v.end());
  v.erase(std::unique(v.begin(), v.end()), v.end());
  return v;
}

}  // namespace tintaro

#endif
