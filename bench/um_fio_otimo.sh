#!/usr/bin/env bash
# The exact solver on one thread, builds side by side, on boards of
# `tintaro_gera <rows> <cols> <colours> s` for the seeds given (by default
# the ten slowest of the thousand 24 x 24 boards of bench/mil_24x24.sh):
# for each seed the builds run in turn, so that they see the same load of a
# shared machine. Prints per seed the moves, each build's wall seconds and
# peak memory (MB), states expanded and status, each build's time and peak
# over the first build's, and the load average before the seed's runs. A
# run whose moves or status differ from the first build's is marked "!".
#   bash bench/um_fio_otimo.sh <build>... [-- <seed>...]
# e.g. bash bench/um_fio_otimo.sh ../base/build build -- 624 31
# Each run is tintaro_otimo -v -j 1 -t 1800 -m 16000, or OPCOES in place of
# the budgets (e.g. OPCOES="-t 600"); TABULEIRO="rows cols colours" sets
# the shape (default "24 24 6"). The boards come from the first build's
# tintaro_gera.
set -euo pipefail
builds=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  builds+=("$(cd "$1" && pwd)")
  shift
done
[ ${#builds[@]} -gt 0 ] || { echo "um_fio_otimo.sh: falta um build" >&2; exit 1; }
[ $# -gt 0 ] && shift
sementes=("$@")
[ ${#sementes[@]} -gt 0 ] || sementes=(624 31 566 132 756 820 441 206 433 316)
read -ra opcoes <<< "${OPCOES:--t 1800 -m 16000}"
read -ra forma <<< "${TABULEIRO:-24 24 6}"
raiz=$(cd "$(dirname "$0")/.." && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# shellcheck source=tests/mede.sh
source "$raiz/tests/mede.sh"

# roda <build> <board file>: "<seconds> <MB> <states> <moves> <status>".
roda() {
  local st=0
  mede "$dir/medida" "$1/tintaro_otimo" -v -j 1 "${opcoes[@]}" "$2" > /dev/null 2> "$dir/erro" ||
    st=$?
  read -r segundos kb < "$dir/medida"
  awk -v t="$segundos" -v kb="$kb" -v st="$st" '
    /estados expandidos/ { passos = $2; estados = $7 }
    END { printf "%s %.0f %s %s %s\n", t, kb / 1024, estados, passos, st }' "$dir/erro"
}

printf '%6s %6s' semente passos
for ((i = 0; i < ${#builds[@]}; i++)); do printf ' | %8s %6s %9s %2s' "s$i" "MB$i" "estados$i" st; done
for ((i = 1; i < ${#builds[@]}; i++)); do printf ' | %5s %5s' "t$i/t0" "m$i/m0"; done
printf ' | %5s\n' carga
for s in "${sementes[@]}"; do
  "${builds[0]}/tintaro_gera" "${forma[@]}" "$s" > "$dir/b"
  carga=$(cut -d ' ' -f 1 /proc/loadavg)
  linha="" razoes=""
  t0="" m0="" p0="" st0=""
  for ((i = 0; i < ${#builds[@]}; i++)); do
    read -r t m e p st <<< "$(roda "${builds[$i]}" "$dir/b")"
    [ -n "$t0" ] || { t0=$t m0=$m p0=$p st0=$st; }
    marca=" "
    [ "$p" = "$p0" ] && [ "$st" = "$st0" ] || marca="!"
    linha+=$(printf ' | %8s %6s %9s %2s%s' "$t" "$m" "$e" "$st" "$marca")
    [ "$i" = 0 ] || razoes+=$(awk -v t="$t" -v m="$m" -v t0="$t0" -v m0="$m0" \
      'BEGIN { printf " | %5.2f %5.2f", t / t0, m / m0 }')
  done
  printf '%6s %6s%s%s | %5s\n' "$s" "$p0" "$linha" "$razoes" "$carga"
done
