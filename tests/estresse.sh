#!/usr/bin/env bash
# Big boards whose flooded region is one long path or the whole board: the
# traversals must not exhaust the call stack. Each solver's plan is checked
# with tintaro_confere; time and peak memory are printed.
#   bash tests/estresse.sh <build directory>
set -euo pipefail
bin=$(cd "${1:-build}" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT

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

uma_cor 2000 2000 > "$dir/quadrado.txt"
serpente 1500 > "$dir/serpente.txt"
uma_cor 1 1000000 > "$dir/linha.txt"
uma_cor 1000000 1 > "$dir/coluna.txt"

medidor=""
[ -x /usr/bin/time ] && medidor="/usr/bin/time -f %e\t%M"
falhas=0
printf '%-16s %-12s %8s %10s\n' tabuleiro programa tempo_s memoria_kb
for t in quadrado serpente linha coluna; do
  for p in tintaro_h1 tintaro_h2 tintaro_h4 tintaro_h6; do
    inicio=$(date +%s.%N)
    if [ -n "$medidor" ]; then
      $medidor -o "$dir/medida" "$bin/$p" < "$dir/$t.txt" > "$dir/plano"
    else
      "$bin/$p" < "$dir/$t.txt" > "$dir/plano"
      echo "$(echo "$(date +%s.%N) - $inicio" | bc 2> /dev/null || echo ?) ?" > "$dir/medida"
    fi
    read -r segundos memoria < "$dir/medida"
    if ! "$bin/tintaro_confere" "$dir/$t.txt" < "$dir/plano" > "$dir/veredito"; then
      falhas=$((falhas + 1))
      echo "FALHOU: $p em $t: $(cat "$dir/veredito")"
    fi
    printf '%-16s %-12s %8s %10s\n' "$t" "$p" "$segundos" "$memoria"
  done
done
[ "$falhas" = 0 ]
