#!/usr/bin/env bash
# Big boards whose flooded region is one long path or the whole board: the
# traversals must not exhaust the call stack. Each solver's plan is checked
# with tintaro_confere; time and peak memory are printed. A run that fails
# (a crash, a refused board, a plan that does not flood) is reported with
# its board and program, the other runs go on, and the script fails at the
# end.
#   bash tests/estresse.sh <build directory>
set -uo pipefail
bin=$(cd "${1:-build}" && pwd) || exit 1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
# shellcheck source=tests/mede.sh
source "$(dirname "$0")/mede.sh"
# shellcheck source=tests/regras.sh
source "$(dirname "$0")/regras.sh"
le_regras "$bin"

# nlinhas x ncolunas of colour 1 with colour 2 in the last cell.
uma_cor() {
  awk -v L="$1" -v C="$2" 'BEGIN {
    printf "%d %d 2\n", L, C
    for (l = 0; l < L; l++) {
      for (c = 0; c < C; c++) printf "%s", (l == L - 1 && c == C - 1) ? "2 " : "1 "
      printf "\n"
    }
  }'
}

# n x n: the even rows and one end cell of each odd row are colour 1, a
# path winding down the board; the rest of the odd rows is colour 2.
serpente() {
  awk -v N="$1" 'BEGIN {
    printf "%d %d 2\n", N, N
    for (l = 0; l < N; l++) {
      for (c = 0; c < N; c++) {
        ponte = (l % 4 == 1 && c == N - 1) || (l % 4 == 3 && c == 0)
        printf "%s", (l % 2 == 0 || (ponte && l < N - 1)) ? "1 " : "2 "
      }
      printf "\n"
    }
  }'
}

uma_cor 2000 2000 > "$dir/quadrado.txt" &&
  serpente 1500 > "$dir/serpente.txt" &&
  uma_cor 1 1000000 > "$dir/linha.txt" &&
  uma_cor 1000000 1 > "$dir/coluna.txt" || { echo "FALHOU: os tabuleiros não foram escritos"; exit 1; }

falhas=0
printf '%-16s %-12s %8s %10s\n' tabuleiro programa tempo_s memoria_kb
for t in quadrado serpente linha coluna; do
  for p in "${regras[@]}"; do
    status=0
    mede "$dir/medida" "$bin/$p" < "$dir/$t.txt" > "$dir/plano" 2> "$dir/erro" || status=$?
    read -r segundos memoria < "$dir/medida"
    printf '%-16s %-12s %8s %10s\n' "$t" "$p" "$segundos" "$memoria"
    if [ "$status" != 0 ]; then
      falhas=$((falhas + 1))
      sinal=""
      [ "$status" -gt 128 ] && sinal=" (sinal $((status - 128)))"
      echo "FALHOU: $p em $t: status $status$sinal $(head -n 1 "$dir/erro")"
    elif ! "$bin/tintaro_confere" "$dir/$t.txt" < "$dir/plano" > "$dir/veredito" 2>&1; then
      falhas=$((falhas + 1))
      echo "FALHOU: $p em $t: $(head -n 1 "$dir/veredito")"
    fi
  done
done
echo "$falhas falhas"
[ "$falhas" = 0 ]
