#!/usr/bin/env bash
# The companion programs against the others: tintaro_gera draws what
# tintaro_exemplo shows, tintaro_confere accepts every solver's plan and
# rejects broken ones, and tintaro_compara counts the moves that the solver
# programs print one by one.
#   bash tests/companheiros.sh <build directory>
set -euo pipefail
bin=$(cd "$1" && pwd)
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
falhas=0
falha() {
  echo "FALHOU: $*"
  falhas=$((falhas + 1))
}

for s in 0 1 7 2147483647; do
  for k in 9 10 11 16; do
    "$bin/tintaro_gera" 6 7 "$k" "$s" > "$dir/gerado"
    "$bin/tintaro_exemplo" 6 7 "$k" "$s" < /dev/null | sed 's/\x1b\[[0-9;]*m//g' > "$dir/mostrado"
    cmp -s "$dir/gerado" "$dir/mostrado" || falha "gera e exemplo diferem: 6 7 $k $s"
  done
done

# No seed, or a negative one, seeds with the time: the board of the seed
# that is the current second (tried again if the second turns meanwhile).
for args in "" "-1"; do
  for tentativa in 1 2 3; do
    antes=$(date +%s)
    # shellcheck disable=SC2086
    "$bin/tintaro_gera" 5 5 4 $args > "$dir/pelo_tempo"
    depois=$(date +%s)
    [ "$antes" = "$depois" ] && break
  done
  "$bin/tintaro_gera" 5 5 4 "$antes" > "$dir/pela_semente"
  cmp -s "$dir/pelo_tempo" "$dir/pela_semente" || falha "gera 5 5 4 $args não usou o tempo"
done
for tentativa in 1 2 3; do
  antes=$(date +%s)
  "$bin/tintaro_compara" 3 3 3 2 > "$dir/tabela"
  depois=$(date +%s)
  [ "$antes" = "$depois" ] && break
done
grep -q "sementes $antes a $((antes + 1))\$" "$dir/tabela" || falha "compara sem semente: $(head -1 "$dir/tabela")"

# status of tintaro_confere on the board b and the plan in file $1
confere() { "$bin/tintaro_confere" "$dir/b" < "$1" > /dev/null 2>&1 && echo 0 || echo $?; }

for forma in "14 14 6" "1 30 4" "30 1 4" "9 23 10" "20 20 3"; do
  for s in 1 2 3; do
    # shellcheck disable=SC2086
    "$bin/tintaro_gera" $forma "$s" > "$dir/b"
    for p in tintaro_h1 tintaro_h2 tintaro_h4 tintaro_h6; do
      "$bin/$p" < "$dir/b" > "$dir/plano"
      [ "$(confere "$dir/plano")" = 0 ] || falha "$p em $forma $s recusado"
      read -r n < "$dir/plano"
      cores=$(sed -n 2p "$dir/plano")
      # the last move removed, from both lines
      printf '%d\n%s\n' $((n - 1)) "$(echo "$cores" | awk '{NF--; print}')" > "$dir/curto"
      [ "$(confere "$dir/curto")" = 1 ] || falha "$p em $forma $s: plano sem o último passo aceito"
      printf '%d\n%s\n' $((n + 1)) "$cores" > "$dir/contagem"
      [ "$(confere "$dir/contagem")" = 1 ] || falha "$p em $forma $s: contagem errada aceita"
      printf '%d\n0 %s\n' $((n + 1)) "$cores" > "$dir/zero"
      [ "$(confere "$dir/zero")" = 1 ] || falha "$p em $forma $s: cor 0 aceita"
    done
  done
done
echo "3 3 2 1 1" > "$dir/b"
[ "$(confere "$dir/plano")" = 2 ] || falha "tabuleiro ilegível não deu 2"

"$bin/tintaro_compara" --csv 14 14 6 12 40 > "$dir/csv"
tail -n +2 "$dir/csv" | while IFS=, read -r semente regra passos _limite _us; do
  n=$("$bin/tintaro_gera" 14 14 6 "$semente" | "$bin/$regra" | head -n 1)
  [ "$n" = "$passos" ] || { echo "FALHOU: compara $regra semente $semente: $passos, programa $n"; exit 1; }
done || falhas=$((falhas + 1))
[ "$(wc -l < "$dir/csv")" = 49 ] || falha "compara --csv não deu 48 linhas"

echo "$falhas falhas"
[ "$falhas" = 0 ]
