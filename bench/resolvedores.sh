#!/usr/bin/env bash
# Times the four solvers on random boards of 100 x 100, 300 x 300 and
# 1000 x 1000 cells with 6 and 10 colours, drawn by tintaro_gera from seed 1,
# and prints moves, wall time and peak memory of each run (measured as the
# stress script measures: "?" for the memory without /usr/bin/time).
#   bash bench/resolvedores.sh [build directory] [sizes...]
set -euo pipefail
bin=$(cd "${1:-build}" && pwd)
shift || true
tamanhos=${*:-100 300 1000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# shellcheck source=tests/mede.sh
source "$(dirname "$0")/../tests/mede.sh"
# shellcheck source=tests/regras.sh
source "$(dirname "$0")/../tests/regras.sh"
le_regras "$bin"
printf '%-13s %-6s %-12s %7s %9s %11s\n' tabuleiro cores programa passos tempo_s memoria_kb
for n in $tamanhos; do
  for k in 6 10; do
    "$bin/tintaro_gera" "$n" "$n" "$k" 1 > "$dir/b"
    for p in "${regras[@]}"; do
      mede "$dir/medida" "$bin/$p" < "$dir/b" > "$dir/plano"
      read -r segundos memoria < "$dir/medida"
      printf '%-13s %-6s %-12s %7s %9s %11s\n' "${n}x$n" "$k" "$p" "$(head -n 1 "$dir/plano")" \
        "$segundos" "$memoria"
    done
  done
done
