#!/usr/bin/env bash
# The proven optima of a results file of tintaro_compara --otimo --planos
# (bench/): each seed once, every plan proven, and each replayed by
# tintaro_confere on its board, as tintaro_gera draws it, flooding it in the
# moves the file gives.
#   bash tests/confere_otimos.sh <build directory> <file> <rows> <columns> <colours>
set -euo pipefail
bin=$(cd "$1" && pwd)
arquivo=$2
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
falha() { echo "FALHOU: $*"; exit 1; }

[ "$(head -n 1 "$arquivo")" = "semente,passos,provado,plano" ] || falha "cabeçalho de $arquivo"
n=$(($(wc -l < "$arquivo") - 1))
[ "$(tail -n +2 "$arquivo" | cut -d, -f1 | sort -n | uniq | wc -l)" = "$n" ] ||
  falha "uma semente de $arquivo se repete"
tail -n +2 "$arquivo" | while IFS=, read -r semente passos provado plano; do
  [ "$provado" = 1 ] || falha "semente $semente: não provado"
  "$bin/tintaro_gera" "$3" "$4" "$5" "$semente" > "$dir/tabuleiro"
  printf '%s\n%s\n' "$passos" "$plano" > "$dir/plano"
  saida=$("$bin/tintaro_confere" "$dir/tabuleiro" < "$dir/plano") || falha "semente $semente: $saida"
  [ "$saida" = "o plano inunda o tabuleiro em $passos passos" ] || falha "semente $semente: $saida"
done
echo "confere_otimos.sh: $n planos ótimos conferidos"
