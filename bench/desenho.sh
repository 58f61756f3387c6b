#!/usr/bin/env bash
# Times tintaro_desenha on random boards of n x n cells with 6 colours,
# drawn by tintaro_gera from seed 1, with the plan of tintaro_h1: the PNG at
# one pixel per cell, and the SVG where the board allows it. Prints moves,
# wall time, peak memory, memory per cell and the file's size.
#   bash bench/desenho.sh [build directory] [sizes...]     (default 500 1000 2000)
# With PLANOS=<directory>, the plans are kept there as plano_<n>.txt and
# reused (tintaro_h1 on 2000 x 2000 may take a while).
set -euo pipefail
bin=$(cd "${1:-build}" && pwd)
shift || true
tamanhos=${*:-500 1000 2000}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
planos=${PLANOS:-$dir}
mkdir -p "$planos"
printf '%-11s %-7s %7s %9s %11s %10s %10s\n' tabuleiro formato passos tempo_s memoria_kb \
  bytes_casa arquivo_kb
for n in $tamanhos; do
  "$bin/tintaro_gera" "$n" "$n" 6 1 > "$dir/b"
  plano="$planos/plano_$n.txt"
  [ -s "$plano" ] || "$bin/tintaro_h1" < "$dir/b" > "$plano"
  formatos=png
  [ $((n * n)) -le 262144 ] && formatos="png svg"
  for f in $formatos; do
    /usr/bin/time -f '%e %M' -o "$dir/medida" \
      "$bin/tintaro_desenha" --casa 1 --plano "$plano" "$dir/b" "$dir/figura.$f"
    read -r segundos memoria < "$dir/medida"
    printf '%-11s %-7s %7s %9s %11s %10.1f %10d\n' "${n}x$n" "$f" "$(head -n 1 "$plano")" \
      "$segundos" "$memoria" "$(echo "$memoria * 1024 / ($n * $n)" | bc -l)" \
      $(($(stat -c %s "$dir/figura.$f") / 1024))
  done
done
