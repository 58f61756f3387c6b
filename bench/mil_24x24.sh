#!/usr/bin/env bash
# The thousand boards that `tintaro_gera 24 24 6 s` draws for s = 1 .. 1000,
# proven by tintaro_compara --otimo with its default budgets, on every core
# (nice): the run's wall time and peak memory, the boards proven, the time
# of each board's exact solve (median, 99th percentile, greatest) and the
# ten slowest seeds, with the machine's load before and after. A board not
# proven on one thread within the 60 s is solved again at the end on every
# thread, so its time is both solves' and passes 60 s. The rows go to
# <dir>/linhas.csv as each board is solved (--retoma: the same command goes
# on from a stopped run) and the plans to <dir>/planos.csv; the proven
# optima, sorted by seed, to <results file> (bench/otimos_24x24_6.csv, which
# tests/confere_otimos.sh replays).
#   bash bench/mil_24x24.sh <build directory> <dir> [<results file>] [<boards>]
set -euo pipefail
bin=$(cd "$1" && pwd)
dir=$2
resultado=${3:-$(dirname "$0")/otimos_24x24_6.csv}
n=${4:-1000}
mkdir -p "$dir"
echo "carga antes: $(cut -d' ' -f1-3 /proc/loadavg)"
inicio=$(date +%s.%N)
/usr/bin/time -f '%e %M' -o "$dir/tempo" nice "$bin/tintaro_compara" --otimo --retoma "$dir/linhas.csv" \
  --planos "$dir/planos.csv" 24 24 6 "$n" 1 > "$dir/tabela.txt"
fim=$(date +%s.%N)
echo "carga depois: $(cut -d' ' -f1-3 /proc/loadavg)"
cat "$dir/tabela.txt"
read -r parede pico < "$dir/tempo"
echo "parede: $parede s (esta execução; desde o início: $(echo "$fim - $inicio" | bc) s), pico de memória: $((pico / 1024)) MB"
awk -F, '$2 == "tintaro_otimo" { print $5 / 1e6, $1 }' "$dir/linhas.csv" | sort -n > "$dir/tempos"
awk -v n="$(wc -l < "$dir/tempos")" '
  { t[NR] = $1 }
  END {
    printf "tempo por tabuleiro: mediana %.2f s, percentil 99 %.2f s, máximo %.2f s, soma %.0f s\n",
      t[int((n + 1) / 2)], t[int(n * 0.99 + 0.5)], t[n], s
  }
  { s += $1 }' "$dir/tempos"
echo "tabuleiros de mais de 60 s (resolvidos de novo em todas as linhas): $(awk '$1 > 60' "$dir/tempos" | wc -l)"
echo "os dez mais lentos (segundos, semente): $(tail -n 10 "$dir/tempos" | tac | tr '\n' ';')"
{
  echo "semente,passos,provado,plano"
  tail -n +2 "$dir/planos.csv" | awk -F, '$3 == 1' | sort -t, -k1,1n
} > "$resultado"
echo "$(($(wc -l < "$resultado") - 1)) ótimos provados em $resultado"
