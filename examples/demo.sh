#!/usr/bin/env bash
# Builds the suite, runs the four solvers on the bundled example board, checks
# each plan, and compares the four rules on 1000 random boards.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build build -j "$(nproc 2> /dev/null || echo 2)" --target tintaro_h1 tintaro_h2 tintaro_h4 \
  tintaro_h6 tintaro_confere tintaro_compara > /dev/null
tabuleiro=examples/tabuleiro_14x14.txt
plano=$(mktemp)
trap 'rm -f "$plano"' EXIT
echo "== $tabuleiro"
cat "$tabuleiro"
for p in tintaro_h1 tintaro_h2 tintaro_h4 tintaro_h6; do
  echo "== $p"
  build/$p < "$tabuleiro" | tee "$plano"
  build/tintaro_confere "$tabuleiro" < "$plano"
done
echo "== tintaro_compara 14 14 6 1000 1"
build/tintaro_compara 14 14 6 1000 1
