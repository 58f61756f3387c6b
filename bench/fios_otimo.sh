#!/usr/bin/env bash
# The exact solver on one board at a time and several threads, two builds
# side by side: for each board from tintaro_gera, each run and each thread
# count, the builds taken in turn so that both see the same load of a shared
# machine. Prints per run the wall and CPU seconds, the states expanded, the
# moves and the status of each build, and each build's wall time on one
# thread over its wall time on j threads; the load average before each pair.
#   bash bench/fios_otimo.sh <build A> <build B> "<threads>" <runs> "<rows cols colours seed>"...
# e.g. bash bench/fios_otimo.sh ../main/build build "1 4 8" 2 "24 24 6 2" "24 24 6 414"
# Each run is tintaro_otimo -v with its default budgets, or OPCOES (e.g.
# OPCOES="-t 300"). The boards come from the first build's tintaro_gera.
set -euo pipefail
a=$(cd "$1" && pwd)
b=$(cd "$2" && pwd)
fios=$3
vezes=$4
shift 4
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
read -ra opcoes <<< "${OPCOES:-}"

# roda <build> <j> <board file>: "<wall s> <cpu s> <states> <moves> <status>".
roda() {
  local st=0
  /usr/bin/time -f '%e %U %S' -o "$dir/tempo" "$1/tintaro_otimo" -v -j "$2" "${opcoes[@]}" "$3" \
    > /dev/null 2> "$dir/erro" || st=$?
  read -r parede usuario sistema < <(tail -n 1 "$dir/tempo")
  awk -v p="$parede" -v u="$usuario" -v s="$sistema" -v st="$st" '
    /estados expandidos/ { passos = $2; estados = $7 }
    END { printf "%s %.2f %s %s %s\n", p, u + s, estados, passos, st }' "$dir/erro"
}

printf '%-13s %2s %3s | %7s %7s %9s %3s %2s | %7s %7s %9s %3s %2s | %6s %6s %5s\n' \
  tabuleiro j vez a_s a_cpu a_estados a_p st b_s b_cpu b_estados b_p st a_1/j b_1/j carga
for t in "$@"; do
  read -r linhas colunas cores semente <<< "$t"
  "$a/tintaro_gera" "$linhas" "$colunas" "$cores" "$semente" > "$dir/b"
  for ((v = 1; v <= vezes; v++)); do
    for j in $fios; do
      carga=$(cut -d ' ' -f 1 /proc/loadavg)
      read -r sa ca ea pa sta <<< "$(roda "$a" "$j" "$dir/b")"
      read -r sb cb eb pb stb <<< "$(roda "$b" "$j" "$dir/b")"
      if [ "$j" = "$(echo "$fios" | cut -d ' ' -f 1)" ]; then
        um_a=$sa
        um_b=$sb
      fi
      printf '%-13s %2s %3s | %7s %7s %9s %3s %2s | %7s %7s %9s %3s %2s | %6s %6s %5s\n' \
        "${linhas}x$colunas:$cores/$semente" "$j" "$v" "$sa" "$ca" "$ea" "$pa" "$sta" \
        "$sb" "$cb" "$eb" "$pb" "$stb" \
        "$(awk -v x="$um_a" -v y="$sa" 'BEGIN { printf "%.2f", x / y }')" \
        "$(awk -v x="$um_b" -v y="$sb" 'BEGIN { printf "%.2f", x / y }')" "$carga"
    done
  done
done
