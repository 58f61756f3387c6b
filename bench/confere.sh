#!/usr/bin/env bash
# Checking a plan against finding it, side by side in one run: on a board
# of tintaro_gera (default 3000 x 3000 with 6 colours, seed 1), the time and
# peak memory of tintaro_h1 finding its plan, of a bare read of the board
# (tintaro_gera's board through tintaro_confere with a plan of no moves),
# and of tintaro_confere checking the plan; with a second build directory,
# its tintaro_confere too (say, the build before a change).
#   bash bench/confere.sh [build directory] [other build directory] [rows cols colours]
set -euo pipefail
bin=$(cd "${1:-build}" && pwd)
outro=${2:-}
[ -z "$outro" ] || outro=$(cd "$outro" && pwd)
linhas=${3:-3000} colunas=${4:-3000} cores=${5:-6}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# shellcheck source=tests/mede.sh
source "$(dirname "$0")/../tests/mede.sh"
"$bin/tintaro_gera" "$linhas" "$colunas" "$cores" 1 > "$dir/b"
printf '%-34s %9s %11s\n' execução tempo_s memoria_kb
linha() {
  read -r segundos memoria < "$dir/medida"
  printf '%-34s %9s %11s\n' "$1" "$segundos" "$memoria"
}
mede "$dir/medida" "$bin/tintaro_h1" < "$dir/b" > "$dir/plano"
linha "tintaro_h1 ($(head -n 1 "$dir/plano") passos)"
printf '0\n\n' > "$dir/vazio"
mede "$dir/medida" "$bin/tintaro_confere" --plano "$dir/vazio" "$dir/b" > /dev/null || true
linha "leitura (plano de 0 passos)"
mede "$dir/medida" "$bin/tintaro_confere" "$dir/b" < "$dir/plano" > "$dir/veredito"
linha "tintaro_confere"
if [ -n "$outro" ]; then
  mede "$dir/medida" "$outro/tintaro_confere" "$dir/b" < "$dir/plano" > "$dir/veredito_outro"
  linha "tintaro_confere de $(basename "$outro")"
  cmp -s "$dir/veredito" "$dir/veredito_outro" || echo "os vereditos diferem"
fi
