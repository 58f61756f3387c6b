#!/usr/bin/env bash
# Mean moves of the four solvers on a public benchmark set: one square board
# per line, its cells as single digits, no header. Every plan is checked with
# tintaro_confere.
#   bash bench/conjuntos.sh <build directory> <file> <colours>
set -euo pipefail
bin=$(cd "$1" && pwd)
# shellcheck source=tests/regras.sh
source "$(dirname "$0")/../tests/regras.sh"
le_regras "$bin"
arquivo=$2
cores=$3
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
declare -A soma=()
n=0
numero=0
while IFS= read -r linha; do
  numero=$((numero + 1))
  linha=${linha%$'\r'}  # the public sets end their lines with CR LF
  [ -n "$linha" ] || continue
  lado=$(awk -v t=${#linha} 'BEGIN { print int(sqrt(t) + 0.5) }')
  if [ $((lado * lado)) != ${#linha} ]; then
    echo "conjuntos.sh: $arquivo, linha $numero: ${#linha} casas não formam um tabuleiro quadrado" >&2
    exit 1
  fi
  { echo "$lado $lado $cores"; echo "$linha" | sed 's/./& /g'; } > "$dir/b"
  for p in "${regras[@]}"; do
    "$bin/$p" < "$dir/b" > "$dir/plano"
    "$bin/tintaro_confere" "$dir/b" < "$dir/plano" > /dev/null
    soma[$p]=$((${soma[$p]:-0} + $(head -n 1 "$dir/plano")))
  done
  n=$((n + 1))
done < "$arquivo"
if [ "$n" = 0 ]; then
  echo "conjuntos.sh: $arquivo não traz nenhum tabuleiro" >&2
  exit 1
fi
printf '%s: %d tabuleiros\n' "$(basename "$arquivo")" "$n"
for p in "${regras[@]}"; do
  awk -v p="$p" -v s="${soma[$p]}" -v n="$n" 'BEGIN { printf "  %-12s %8.2f passos em média\n", p, s / n }'
done
