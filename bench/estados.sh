#!/usr/bin/env bash
# A budget of states proves the same boards, and prints the same table, on
# every run: tintaro_compara --otimo --estados on the boards that
# `tintaro_gera 20 20 6 s` draws (s = 1 .. 300 by default), run on one
# thread, on eight, and in three parts (each on two threads) joined by
# --junta. The tables (without their times) and the rows (without the
# microseconds) must be the same; prints the wall time of each run, the
# boards proven and unproven, and ends with status 1 when a table or a row
# differs. The default budget, 50 000 states a board, leaves some boards
# unproven.
#   bash bench/estados.sh <build directory> [<states> [<boards>]]
set -euo pipefail
bin=$(cd "$1" && pwd)
estados=${2:-50000}
n=${3:-300}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
args=(--otimo --estados "$estados" 20 20 6 "$n" 1)

# Runs tintaro_compara with the arguments given, its output to the file
# named first; prints its wall time.
roda() {
  local saida=$1
  shift
  local inicio fim
  inicio=$(date +%s.%N)
  "$bin/tintaro_compara" "$@" > "$saida"
  fim=$(date +%s.%N)
  printf '%.1f s' "$(echo "$fim - $inicio" | bc)"
}
sem_tempo() { sed -E 's/ +[0-9.]+$//' "$1"; }
# The rows of a part or of --csv, without their times (the fifth field).
linhas() { grep -v '^#' "$1" | cut -d, -f1-4,6-; }

echo "carga antes: $(cut -d' ' -f1-3 /proc/loadavg)"
echo "-j 1: $(roda "$dir/t1" -j 1 "${args[@]}")"
echo "-j 8: $(roda "$dir/t8" -j 8 "${args[@]}")"
echo "-j 1 --csv: $(roda "$dir/c1" -j 1 --csv "${args[@]}")"
echo "-j 8 --csv: $(roda "$dir/c8" -j 8 --csv "${args[@]}")"
for k in 0 1 2; do
  echo "--parte $k/3 -j 2: $(roda "$dir/p$k" -j 2 --parte $k/3 "${args[@]}")"
done
"$bin/tintaro_compara" --junta "$dir/p0" "$dir/p1" "$dir/p2" > "$dir/tj"
"$bin/tintaro_compara" --junta --csv "$dir/p0" "$dir/p1" "$dir/p2" > "$dir/cj"
echo "carga depois: $(cut -d' ' -f1-3 /proc/loadavg)"
sed -n 3p "$dir/t1"

falhas=0
for t in t8 tj; do
  if [ "$(sem_tempo "$dir/t1")" = "$(sem_tempo "$dir/$t")" ]; then
    echo "tabela de $t: igual à de -j 1"
  else
    echo "tabela de $t: DIFERE da de -j 1"
    diff <(sem_tempo "$dir/t1") <(sem_tempo "$dir/$t") || true
    falhas=1
  fi
done
for c in c8 cj; do
  if [ "$(linhas "$dir/c1")" = "$(linhas "$dir/$c")" ]; then
    echo "linhas de $c: iguais às de -j 1 ($(($(wc -l < "$dir/c1") - 1)) linhas)"
  else
    echo "linhas de $c: DIFEREM das de -j 1"
    falhas=1
  fi
done
grep -q ' não provados ' "$dir/t1" || echo "aviso: $estados estados provam todos os tabuleiros"
exit $falhas
