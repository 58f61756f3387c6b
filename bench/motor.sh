#!/usr/bin/env bash
# The solvers through the engine against a bare read of the same board, and
# against the solver driver where it ends within a minute: random boards of
# 100^2, 300^2, 1000^2 and 2000^2 cells with 4, 6 and 10 colours from
# tintaro_gera with seed 1, a 1 x 10^6 strip of runs of 7 cells over 3
# colours, long narrow boards from tintaro_gera with seed 1 (2 x 30 000,
# 2 x 60 000, 2 x 120 000 and 2 x 10^6 cells with 3 colours, 4 x 60 000 and
# 16 x 60 000 with 6), and the public sets in ../shared/data (all boards of
# a set in one process, their moves summed). Prints per board and rule: the bare read of
# the board (carrega_mapa alone, in the process that then solves it), the
# engine's time and its ratio to the read, the driver's time, the moves, and
# the engine's peak memory in bytes per cell (not for the sets, whose process
# holds all their boards).
#   bash bench/motor.sh <build directory with -DTINTARO_BENCH=ON> [sizes...]
# Then the growth of the far-point rules: h4 and h6 through the engine on
# squares of 250^2, 500^2, 1000^2, 1414^2 and 2000^2 cells with 6 colours
# and on 16 x 60 000 with 6, the time of each and, per rule, the exponent a
# of time ~ cells^a fitted by least squares over the squares.
# An empty list of sizes ("") skips the random boards, FAIXA=0 the strip,
# ESTREITOS=0 the narrow boards, CONJUNTOS=0 the public sets and
# CRESCIMENTO=0 the growth.
set -euo pipefail
bin=$(cd "$1" && pwd)
shift
tamanhos=${*-100 300 1000 2000}
raiz=$(cd "$(dirname "$0")/.." && pwd)
dados=${DADOS:-$raiz/../shared/data}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# shellcheck source=tests/mede.sh
source "$raiz/tests/mede.sh"
# shellcheck source=tests/regras.sh
source "$raiz/tests/regras.sh"
le_regras "$bin"
limite=60

printf '%-12s %5s %10s %5s %10s %11s %8s %12s %8s %10s\n' tabuleiro cores casas regra \
  leitura_ms motor_ms x_leitura driver_ms passos bytes_casa

# mede_tabuleiro <name> <colours> <cells> <family> <board file or "--conjunto F K">
# The ratio is to the least of the four reads of the board, the steadiest
# figure of a shared machine.
mede_tabuleiro() {
  local nome=$1 cores=$2 casas=$3 familia=$4 fonte=$5 entrada args conjunto=""
  if [ "${fonte#--conjunto}" != "$fonte" ]; then
    entrada=/dev/null
    conjunto=1
    read -r -a args <<< "$fonte"
  else
    entrada=$fonte
    args=()
  fi
  local linhas=() menor=""
  for p in "${regras[@]}"; do
    local r=${p#tintaro_}
    mede "$dir/medida" "$bin/bench/bench_motor" motor "$r" "${args[@]}" < "$entrada" > "$dir/motor"
    read -r _ memoria < "$dir/medida"
    read -r leitura motor passos < "$dir/motor"
    menor=$(awk -v a="$leitura" -v b="${menor:-$leitura}" 'BEGIN { print (a < b ? a : b) }')
    local chave="$familia $r $cores"
    local driver="-"
    if [ -z "${estourou[$chave]:-}" ]; then
      if timeout "$limite" "$bin/bench/bench_motor" driver "$r" "${args[@]}" < "$entrada" > "$dir/driver"; then
        read -r _ driver passos_driver < "$dir/driver"
        [ "$passos_driver" = "$passos" ] || driver="$driver(passos $passos_driver)"
      else
        estourou[$chave]=1
        driver=">${limite}000"
      fi
    fi
    local bytes="?"
    [ "$memoria" != "?" ] && [ -z "$conjunto" ] && bytes=$(awk -v m="$memoria" -v n="$casas" 'BEGIN { printf "%.1f", m * 1024 / n }')
    linhas+=("$r $motor $driver $passos $bytes")
  done
  for l in "${linhas[@]}"; do
    read -r r motor driver passos bytes <<< "$l"
    printf '%-12s %5s %10s %5s %10s %11s %8.1f %12s %8s %10s\n' "$nome" "$cores" "$casas" "$r" \
      "$menor" "$motor" "$(awk -v a="$motor" -v b="$menor" 'BEGIN { print a / b }')" \
      "$driver" "$passos" "$bytes"
  done
}

# A timed-out driver is not tried on a larger board of the same kind.
declare -A estourou=()
for k in 4 6 10; do
  for n in $tamanhos; do
    "$bin/tintaro_gera" "$n" "$n" "$k" 1 > "$dir/b"
    mede_tabuleiro "${n}x$n" "$k" $((n * n)) aleatorio "$dir/b"
  done
done
awk 'BEGIN { n = 1000000; printf "1 %d 3\n", n; for (i = 0; i < n; i++) printf "%d ", 1 + int(i / 7) % 3; printf "\n" }' > "$dir/faixa"
[ "${FAIXA:-1}" = 0 ] || mede_tabuleiro faixa 3 1000000 faixa "$dir/faixa"
if [ "${ESTREITOS:-1}" != 0 ]; then
  for b in 2:30000:3 2:60000:3 2:120000:3 2:1000000:3 4:60000:6 16:60000:6; do
    IFS=: read -r nl nc k <<< "$b"
    "$bin/tintaro_gera" "$nl" "$nc" "$k" 1 > "$dir/b"
    mede_tabuleiro "${nl}x$nc" "$k" $((nl * nc)) estreito "$dir/b"
  done
fi
if [ "${CONJUNTOS:-1}" != 0 ] && [ -d "$dados" ]; then
  for c in pc19:6 b14c8:8 b18c6:6 b24c4:4; do
    nome=${c%%:*}
    k=${c##*:}
    linhas=$(grep -c . "$dados/$nome.txt")
    lado=$(head -n 1 "$dados/$nome.txt" | tr -d '\r\n' | awk '{ print int(sqrt(length($0)) + 0.5) }')
    mede_tabuleiro "$nome" "$k" $((linhas * lado * lado)) conjunto "--conjunto $dados/$nome.txt $k"
  done
fi
if [ "${CRESCIMENTO:-1}" != 0 ]; then
  echo
  printf '%-12s %5s %10s %5s %11s %8s %10s\n' tabuleiro cores casas regra motor_ms passos bytes_casa
  for b in 250:250 500:500 1000:1000 1414:1414 2000:2000 16:60000; do
    IFS=: read -r nl nc <<< "$b"
    "$bin/tintaro_gera" "$nl" "$nc" 6 1 > "$dir/b"
    for r in h4 h6; do
      mede "$dir/medida" "$bin/bench/bench_motor" motor "$r" < "$dir/b" > "$dir/motor"
      read -r _ memoria < "$dir/medida"
      read -r _ motor passos < "$dir/motor"
      bytes="?"
      [ "$memoria" != "?" ] && bytes=$(awk -v m="$memoria" -v n=$((nl * nc)) 'BEGIN { printf "%.1f", m * 1024 / n }')
      printf '%-12s %5s %10s %5s %11s %8s %10s\n' "${nl}x$nc" 6 $((nl * nc)) "$r" "$motor" "$passos" "$bytes"
      [ "$nl" = "$nc" ] && echo "$r $((nl * nc)) $motor" >> "$dir/crescimento"
    done
  done
  # The slope of log(time) on log(cells), per rule.
  awk '{ x = log($2); y = log($3); n[$1]++; sx[$1] += x; sy[$1] += y; sxx[$1] += x * x; sxy[$1] += x * y }
    END { for (r in n) printf "%s: tempo ~ casas^%.2f nos quadrados\n", r,
      (n[r] * sxy[r] - sx[r] * sy[r]) / (n[r] * sxx[r] - sx[r] * sx[r]) }' "$dir/crescimento" | sort
fi
