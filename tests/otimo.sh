#!/usr/bin/env bash
# The exact solver through the programs: its plans pass tintaro_confere and
# are no longer than any rule's, -v writes its one line, and tintaro_compara
# --otimo gives the same rows for any number of threads and the counts that
# the programs print for the boards of a file.
#   bash tests/otimo.sh <build directory>
set -euo pipefail
bin=$(cd "$1" && pwd)
# shellcheck source=tests/regras.sh
source "$(dirname "$0")/regras.sh"
le_regras "$bin"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
falha() { echo "FALHOU: $*"; exit 1; }

: > "$dir/arquivo"
for s in 1 2 3 4 5 6; do
  "$bin/tintaro_gera" $((4 + s)) $((9 - s)) $((2 + s % 4)) "$s" > "$dir/b$s"
  cat "$dir/b$s" >> "$dir/arquivo"
  "$bin/tintaro_otimo" -v < "$dir/b$s" > "$dir/plano" 2> "$dir/erro" || falha "otimo status $? no tabuleiro $s"
  "$bin/tintaro_confere" "$dir/b$s" < "$dir/plano" > /dev/null || falha "o plano do tabuleiro $s não inunda"
  grep -Eq '^tintaro_otimo: [0-9]+ passos, limite inicial [0-9]+, [0-9]+ estados expandidos, [0-9.]+ s, pico de memória [0-9]+ kB$' "$dir/erro" ||
    falha "linha de -v: $(cat "$dir/erro")"
  otimo=$(head -n 1 "$dir/plano")
  echo "$otimo" >> "$dir/otimos"
  for j in 1 3; do
    "$bin/tintaro_otimo" -j $j < "$dir/b$s" > "$dir/plano$j" || falha "otimo -j $j status $? no tabuleiro $s"
    [ "$(head -n 1 "$dir/plano$j")" = "$otimo" ] || falha "otimo -j $j difere no tabuleiro $s"
  done
  for p in "${regras[@]}"; do
    n=$("$bin/$p" < "$dir/b$s" | head -n 1)
    [ "$otimo" -le "$n" ] || falha "otimo $otimo acima de $p ($n) no tabuleiro $s"
    echo "$s,$p,$n,$otimo" >> "$dir/esperado"
  done
done

# A board whose search outgrows its start on one thread and goes on on all
# of them: the same length and status as on one.
"$bin/tintaro_gera" 20 20 6 65 > "$dir/grande"
for j in 1 4; do
  st=0
  "$bin/tintaro_otimo" -j $j < "$dir/grande" > "$dir/grande$j" || st=$?
  [ "$st" = 0 ] || falha "otimo -j $j status $st no tabuleiro de 20 x 20"
  "$bin/tintaro_confere" "$dir/grande" < "$dir/grande$j" > /dev/null ||
    falha "o plano de -j $j não inunda o tabuleiro de 20 x 20"
done
[ "$(head -n 1 "$dir/grande1")" = "$(head -n 1 "$dir/grande4")" ] ||
  falha "otimo -j 1 e -j 4 diferem no tabuleiro de 20 x 20"

# A board whose search outgrows its start on one thread, under memory
# budgets that the search on threads fills (12 MB: the proof on one thread
# fits, in 44 000 states; 6 MB: it does not): the status and the bound of
# one thread. Each run takes half a second (12 MB) or about five seconds
# (6 MB, the beam after the search) in the plain build.
"$bin/tintaro_gera" 16 16 8 10 > "$dir/cheio"
cheio() {
  local st=0
  "$bin/tintaro_otimo" -j $2 -t 60 -m $1 "$dir/cheio" > "$dir/cheio$1-$2" 2> "$dir/erro$1-$2" || st=$?
  "$bin/tintaro_confere" "$dir/cheio" < "$dir/cheio$1-$2" > /dev/null ||
    echo "o plano de -j $2 -m $1 não inunda"
  echo "$st $(grep -o 'limite inferior [0-9]*' "$dir/erro$1-$2" || head -n 1 "$dir/cheio$1-$2")"
}
for m in 6 12; do
  for j in 1 4; do cheio $m $j > "$dir/fim$m-$j" & done
  wait
  cmp -s "$dir/fim$m-1" "$dir/fim$m-4" ||
    falha "-m $m: -j 1 dá $(cat "$dir/fim$m-1"), -j 4 $(cat "$dir/fim$m-4")"
done

# A budget of states that the proof passes (it expands about 44 000): the
# same plan and status on 1 and 8 threads.
for j in 1 8; do
  st=0
  "$bin/tintaro_otimo" -j $j --estados 20000 "$dir/cheio" > "$dir/estados$j" 2> /dev/null || st=$?
  [ "$st" = 2 ] || falha "--estados 20000 -j $j: status $st"
done
cmp -s "$dir/estados1" "$dir/estados8" || falha "--estados: -j 1 e -j 8 diferem"

# The file's boards, in order: each rule's count and the optimum.
"$bin/tintaro_compara" --csv --otimo -j 3 --tabuleiros "$dir/arquivo" > "$dir/csv"
head -n 1 "$dir/csv" | grep -qx 'tabuleiro,regra,passos,limite,microssegundos,otimo,provado' ||
  falha "cabeçalho: $(head -n 1 "$dir/csv")"
tail -n +2 "$dir/csv" | awk -F, '{ print $1 "," $2 "," $3 "," $6 }' > "$dir/lido"
diff "$dir/esperado" "$dir/lido" > /dev/null || falha "compara --tabuleiros: $(diff "$dir/esperado" "$dir/lido" | head -4)"

# The same rows, times aside, for 1 and 8 threads; and the table's lines.
for j in 1 8; do
  "$bin/tintaro_compara" --csv --otimo -j $j 14 14 6 40 7 | cut -d, -f1-4,6- > "$dir/csv$j"
  "$bin/tintaro_compara" --otimo -j $j 14 14 6 40 7 | sed -E 's/ +[0-9.]+$//' > "$dir/tabela$j"
done
cmp -s "$dir/csv1" "$dir/csv8" || falha "compara --csv difere entre -j 1 e -j 8"
cmp -s "$dir/tabela1" "$dir/tabela8" || falha "compara difere entre -j 1 e -j 8"
[ "$(wc -l < "$dir/csv1")" = $((40 * ${#regras[@]} + 1)) ] || falha "compara --csv --otimo: linhas"
grep -q '^ótimo médio: [0-9.]* passos, 40 tabuleiros provados$' "$dir/tabela1" ||
  falha "compara --otimo: $(sed -n 3p "$dir/tabela1")"
grep -q '^tintaro_otimo ' "$dir/tabela1" || falha "compara --otimo sem a linha do ótimo"
# A budget of states that leaves some boards unproven: the same table on 1
# and 8 threads and from three parts joined; with --retoma, a run stopped
# in the middle of a row goes on to the same table, and its file is a part.
sem_tempo() { sed -E 's/ +[0-9.]+$//' "$1"; }
estados=(--otimo --estados 20000 20 20 6 40 1)
"$bin/tintaro_compara" -j 1 "${estados[@]}" > "$dir/e1"
"$bin/tintaro_compara" -j 8 "${estados[@]}" > "$dir/e8"
for k in 0 1 2; do "$bin/tintaro_compara" -j 2 --parte $k/3 "${estados[@]}" > "$dir/ep$k"; done
"$bin/tintaro_compara" --junta "$dir/ep0" "$dir/ep1" "$dir/ep2" > "$dir/ej"
grep -q ' não provados ' "$dir/e1" || falha "--estados 20000 prova todos: $(sed -n 3p "$dir/e1")"
for t in e8 ej; do
  [ "$(sem_tempo "$dir/e1")" = "$(sem_tempo "$dir/$t")" ] || falha "--estados: $t difere de -j 1"
done
"$bin/tintaro_compara" -j 4 --retoma "$dir/r" "${estados[@]}" > "$dir/er"
[ "$(sem_tempo "$dir/e1")" = "$(sem_tempo "$dir/er")" ] || falha "--retoma difere"
head -c $(($(wc -c < "$dir/r") / 2)) "$dir/r" > "$dir/r2"
"$bin/tintaro_compara" -j 4 --retoma "$dir/r2" "${estados[@]}" > "$dir/er2"
[ "$(sem_tempo "$dir/e1")" = "$(sem_tempo "$dir/er2")" ] || falha "--retoma depois de parar difere"
"$bin/tintaro_compara" --junta "$dir/r2" | cmp -s - "$dir/er2" || falha "--junta do arquivo de --retoma"
st=0
"$bin/tintaro_compara" --retoma "$dir/r2" --otimo 20 20 6 40 2 > /dev/null 2> "$dir/erro" || st=$?
[ "$st" = 1 ] && grep -q 'não é desta execução' "$dir/erro" || falha "--retoma de outra execução: $st"

# --planos: the exact solver's plan of every board, each once, replayed on
# its board, as long as the run's optimum; also under a time budget that
# leaves boards unproven on one thread, which are then solved again on all
# of them, where either solve's plan may be kept.
confere_planos() {
  local dimensoes=$1 total=$2
  shift 2
  "$bin/tintaro_compara" --csv --otimo --planos "$dir/planos" "$@" > "$dir/pcsv"
  local n=0 semente passos provado plano
  while IFS=, read -r semente passos provado plano; do
    [ "$semente" = semente ] && continue
    n=$((n + 1))
    "$bin/tintaro_gera" $dimensoes "$semente" > "$dir/pt"
    printf '%s\n%s\n' "$passos" "$plano" | "$bin/tintaro_confere" "$dir/pt" > /dev/null ||
      falha "--planos $*: o plano da semente $semente não inunda"
    grep -qx "$semente,tintaro_h1,[0-9]*,[0-9]*,[0-9]*,$passos,$provado" "$dir/pcsv" ||
      falha "--planos $*: a semente $semente não tem $passos passos"
  done < "$dir/planos"
  [ "$n" = "$total" ] || falha "--planos $*: $n planos"
  rm -f "$dir/planos"
}
confere_planos "14 14 6" 12 -j 3 14 14 6 12 3
confere_planos "20 20 7" 8 -j 3 -t 0.2 20 20 7 8 1

# Six of the quickest boards of the thousand 24 x 24 ones whose optima
# bench/otimos_24x24_6.csv holds, of 366 to 399 regions (sets of 6 and 7
# words): proven, on one thread and on four, in the file's moves.
otimos=$(dirname "$0")/../bench/otimos_24x24_6.csv
for s in 671 379 769 904 459 307; do
  passos=$(awk -F, -v s="$s" '$1 == s { print $2 }' "$otimos")
  "$bin/tintaro_gera" 24 24 6 "$s" > "$dir/m$s"
  for j in 1 4; do
    "$bin/tintaro_otimo" -j $j "$dir/m$s" > "$dir/mp$s" || falha "otimo -j $j status $? na semente $s de 24 x 24"
    [ "$(head -n 1 "$dir/mp$s")" = "$passos" ] ||
      falha "otimo -j $j: $(head -n 1 "$dir/mp$s") passos na semente $s de 24 x 24, o arquivo tem $passos"
    "$bin/tintaro_confere" "$dir/m$s" < "$dir/mp$s" > /dev/null || falha "o plano da semente $s de 24 x 24 não inunda"
  done
done

echo "otimo.sh: tudo certo"
