#!/usr/bin/env bash
# Two builds side by side in one run: each solver given runs on each board
# from tintaro_gera, the builds taken in turn, so that both see the same
# load of a shared machine. Prints per board, program and run the seconds
# and peak memory (kB) of each build and the ratio of the second to the
# first; a run beyond the time limit is stopped and shown as >limit.
#   bash bench/lado_a_lado.sh <build A> <build B> "<programs>" <runs> <board>...
# with each board as ROWSxCOLS:COLOURS, e.g.
#   bash bench/lado_a_lado.sh ../main/build build "tintaro_h4 tintaro_h6" 3 2x120000:3
# LIMITE sets the limit in seconds (default 120). The boards come from the
# first build's tintaro_gera with seed 1.
set -euo pipefail
a=$(cd "$1" && pwd)
b=$(cd "$2" && pwd)
programas=$3
vezes=$4
shift 4
limite=${LIMITE:-120}
raiz=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# shellcheck source=tests/mede.sh
source "$raiz/tests/mede.sh"

# roda <build> <program> <board file>: "<seconds> <kB>", or ">limit ?".
roda() {
  if mede "$dir/medida" timeout "$limite" "$1/$2" < "$3" > /dev/null; then
    cat "$dir/medida"
  else
    echo ">$limite ?"
  fi
}

printf '%-14s %-11s %4s %9s %9s %9s %9s %7s\n' tabuleiro programa vez a_s b_s a_kB b_kB b/a
for t in "$@"; do
  dims=${t%%:*}
  cores=${t##*:}
  "$a/tintaro_gera" "${dims%%x*}" "${dims##*x}" "$cores" 1 > "$dir/b"
  for p in $programas; do
    for ((v = 1; v <= vezes; v++)); do
      read -r sa ka <<< "$(roda "$a" "$p" "$dir/b")"
      read -r sb kb <<< "$(roda "$b" "$p" "$dir/b")"
      razao=$(awk -v x="$sa" -v y="$sb" \
        'BEGIN { if (x ~ />/ || y ~ />/ || x == 0) print "-"; else printf "%.3f", y / x }')
      printf '%-14s %-11s %4d %9s %9s %9s %9s %7s\n' "$dims:$cores" "$p" "$v" "$sa" "$sb" \
        "$ka" "$kb" "$razao"
    done
  done
done
