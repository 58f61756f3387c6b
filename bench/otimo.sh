#!/usr/bin/env bash
# The exact solver: the four public sets and the 100 boards that
# `tintaro_gera 20 20 6 s` draws for s = 1 .. 100 (total and mean moves,
# boards proven, greatest and total time, states expanded, peak memory of
# the search), each set with each board's search on 1 and on 8 threads; then
# boards of 20, 30, 50 and 100 squared with 6 colours under a 10 s budget
# against the best rule's plan and the lower bound.
# The sets' budget per board is bench_otimo's (60 s, 4096 MB) unless -t
# (seconds) or -m (megabytes) give another; the big boards keep 10 s. -v
# names the boards of the sets that are not proven.
#   bash bench/otimo.sh [-v] [-t <seconds>] [-m <megabytes>] <benchmark build directory>
#                       [<directory of the sets>]
set -euo pipefail
orcamento=()
while [ $# -gt 0 ]; do
  case "$1" in
    -t | -m)
      [ $# -ge 2 ] || { echo "otimo.sh: falta o valor de $1" >&2; exit 1; }
      orcamento+=("$1" "$2")
      shift 2
      ;;
    -v)
      orcamento+=(-v)
      shift
      ;;
    *) break ;;
  esac
done
bin=$(cd "$1" && pwd)
# shellcheck source=tests/regras.sh
source "$(dirname "$0")/../tests/regras.sh"
le_regras "$bin"
dados=${2:-$(dirname "$0")/../../shared/data}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
args=()
for s in pc19:6 b14c8:8 b18c6:6 b24c4:4; do
  if [ -f "$dados/${s%%:*}.txt" ]; then args+=("$dados/${s%%:*}.txt" "${s##*:}"); fi
done
# The 20 x 20 boards in the sets' format: one line of digits per board.
for s in $(seq 1 100); do
  "$bin/tintaro_gera" 20 20 6 "$s" | tail -n +2 | tr -d ' \n'
  echo
done > "$dir/gera20x20.txt"
args+=("$dir/gera20x20.txt" 6)
for j in 1 8; do
  echo "-j $j"
  "$bin/bench/bench_otimo" ${orcamento[@]+"${orcamento[@]}"} -j "$j" "${args[@]}"
done
echo
printf '%-9s %6s %6s %7s %7s %8s %8s\n' tabuleiro gulosa plano limite folga tempo_s status
for n in 20 30 50 100; do
  "$bin/tintaro_gera" "$n" "$n" 6 1 > "$dir/b"
  gulosa=999999
  for p in "${regras[@]}"; do
    k=$("$bin/$p" < "$dir/b" | head -n 1)
    if [ "$k" -lt "$gulosa" ]; then gulosa=$k; fi
  done
  status=0
  "$bin/tintaro_otimo" -v -t 10 < "$dir/b" > "$dir/plano" 2> "$dir/erro" || status=$?
  "$bin/tintaro_confere" "$dir/b" < "$dir/plano" > /dev/null
  plano=$(head -n 1 "$dir/plano")
  limite=$plano
  if [ "$status" = 2 ]; then limite=$(sed -n 's/.*limite inferior \([0-9]*\)$/\1/p' "$dir/erro"); fi
  tempo=$(sed -n 's/.* \([0-9.]*\) s, pico.*/\1/p' "$dir/erro")
  printf '%-9s %6s %6s %7s %7s %8s %8s\n' "${n}x$n" "$gulosa" "$plano" "$limite" \
    $((plano - limite)) "$tempo" "$status"
done
