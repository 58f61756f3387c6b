#!/usr/bin/env bash
# A comparison split in parts by bench/distribui.sh (GNU parallel) and
# joined by tintaro_compara --junta prints the whole run's table byte for
# byte, times aside, for 1, 3 and 7 parts, on drawn boards and, with
# --otimo, on a file of 300 boards; so do its chart and its rows. Parts of
# different runs are refused. Without GNU parallel the runs in parts are
# skipped, and said (status 77), and the refusals still checked.
#   bash tests/partes.sh <build directory> <bench/distribui.sh>
set -euo pipefail
bin=$(cd "$1" && pwd)
distribui=$2
source "$(dirname "$0")/apoio.sh"
compara=$bin/tintaro_compara
# The time is the last column of a row (tempo_s) or of a CSV line.
sem_tempo() { sed -E 's/ +[0-9]+\.[0-9]{3}$//'; }
sem_micros() { cut -d, -f1-4,6-; }

for s in $(seq 1 300); do "$bin/tintaro_gera" 14 14 6 "$s"; done > "$dir/t300.txt"
casos=("14 14 6 2000 1" "--otimo --tabuleiros $dir/t300.txt")
tem parallel parallel "as execuções em partes de bench/distribui.sh" || casos=()
for caso in ${casos[@]+"${casos[@]}"}; do
  read -r -a args <<< "$caso"
  "$compara" -j 2 --svg "$dir/inteira.svg" "${args[@]}" | sem_tempo > "$dir/inteira"
  "$compara" -j 2 --csv "${args[@]}" | sem_micros > "$dir/inteira.csv"
  for n in 1 3 7; do
    rm -rf "$dir/partes"
    bash "$distribui" -n "$n" -o "$dir/partes" -b "$compara" --svg "$dir/junta.svg" -- \
      -j 2 "${args[@]}" > "$dir/junta" || falha "$caso em $n partes: status $?"
    sem_tempo < "$dir/junta" | cmp -s - "$dir/inteira" ||
      falha "$caso em $n partes: a tabela difere: $(sem_tempo < "$dir/junta" | diff - "$dir/inteira" | head -5)"
    cmp -s "$dir/junta.svg" "$dir/inteira.svg" || falha "$caso em $n partes: o gráfico difere"
    [ "$(ls "$dir/partes" | wc -l)" = "$n" ] || falha "$caso: não há $n partes"
  done
  "$compara" --junta --csv "$dir"/partes/parte-*.csv | sem_micros | cmp -s - "$dir/inteira.csv" ||
    falha "$caso: as linhas juntadas diferem das da execução inteira"
done
# --csv, given to distribui.sh or among tintaro_compara's arguments, gives
# the joined rows.
if tem parallel parallel "as linhas de bench/distribui.sh --csv"; then
  "$compara" --csv 14 14 6 40 1 | sem_micros > "$dir/inteira40.csv"
  for onde in antes depois; do
    if [ $onde = antes ]; then
      bash "$distribui" -n 3 -b "$compara" --csv -- 14 14 6 40 1 > "$dir/junta40.csv"
    else
      bash "$distribui" -n 3 -b "$compara" -- --csv 14 14 6 40 1 > "$dir/junta40.csv"
    fi
    sem_micros < "$dir/junta40.csv" | cmp -s - "$dir/inteira40.csv" ||
      falha "distribui.sh com --csv $onde de --: $(head -2 "$dir/junta40.csv")"
  done
fi

# Parts whose arguments mean the same, spelled differently, join: "-t 60.0"
# and no -t (60 is the default), 014 and 14, and -t where nothing uses it.
"$compara" --parte 0/2 --otimo -t 60.0 14 14 6 6 1 > "$dir/g0.csv"
"$compara" --parte 1/2 --otimo 014 14 6 6 1 > "$dir/g1.csv"
"$compara" --otimo 14 14 6 6 1 | sem_tempo > "$dir/g_inteira"
"$compara" --junta "$dir/g0.csv" "$dir/g1.csv" | sem_tempo | cmp -s - "$dir/g_inteira" ||
  falha "partes de -t 60.0 e sem -t não se juntam na execução inteira"
"$compara" --parte 0/2 -t 5 14 14 6 6 1 > "$dir/h0.csv"
"$compara" --parte 1/2 14 14 6 6 1 > "$dir/h1.csv"
"$compara" --junta "$dir/h0.csv" "$dir/h1.csv" > /dev/null ||
  falha "partes de -t 5 e sem -t (sem --otimo nem --programa) não se juntam"

# Refusals: one line on standard error, nothing on standard output.
recusa() {  # <expected message, a regular expression> <join arguments>...
  local esperado=$1
  shift
  if "$compara" --junta "$@" > "$dir/saida" 2> "$dir/erro"; then
    falha "juntou $*"
  elif [ -s "$dir/saida" ] || ! grep -Eq "^tintaro_compara: $esperado" "$dir/erro"; then
    falha "recusa de $*: $(cat "$dir/erro")"
  fi
}
for k in 0 1 2; do "$compara" --parte $k/3 14 14 6 30 1 > "$dir/a$k.csv"; done
"$compara" --parte 1/3 14 14 7 30 1 > "$dir/b1.csv"
"$compara" --parte 1/3 --otimo 14 14 6 30 1 > "$dir/c1.csv"
"$compara" --parte 1/4 14 14 6 30 1 > "$dir/d1.csv"
# The same file's name with other boards.
cp "$dir/t300.txt" "$dir/mesmo.txt"
"$compara" --parte 0/3 --tabuleiros "$dir/mesmo.txt" > "$dir/e0.csv"
head -n 300 "$dir/t300.txt" > "$dir/mesmo.txt"
"$compara" --parte 1/3 --tabuleiros "$dir/mesmo.txt" > "$dir/f1.csv"
grep -v '^5,tintaro_h6,' "$dir/a1.csv" > "$dir/a1_falta.csv"
recusa '.*b1.csv é de outra execução que .*a0.csv \("argumento: 7" em vez de "argumento: 6"\)' \
  "$dir/a0.csv" "$dir/b1.csv" "$dir/a2.csv"
recusa '.*c1.csv é de outra execução' "$dir/a0.csv" "$dir/c1.csv" "$dir/a2.csv"
recusa '.*d1.csv é de outra execução .*de 4 partes em vez de 3' "$dir/a0.csv" "$dir/d1.csv" "$dir/a2.csv"
recusa '.*f1.csv é de outra execução .*tabuleiros: ' "$dir/e0.csv" "$dir/f1.csv"
recusa 'falta a parte 2 de 3' "$dir/a0.csv" "$dir/a1.csv"
recusa 'a parte 1 de 3 aparece em ' "$dir/a0.csv" "$dir/a1.csv" "$dir/a1.csv" "$dir/a2.csv"
recusa '.*a1_falta.csv: falta a linha de tintaro_h6 do tabuleiro 5' \
  "$dir/a0.csv" "$dir/a1_falta.csv" "$dir/a2.csv"
recusa '.*t300.txt: não é uma parte' "$dir/t300.txt"
# Tampered parts: every number of a row and of the header within what the
# whole run could have written, each row in the part that owns its board,
# nothing after "parte K de N".
troca() {  # <field> <value> <file>: the first tintaro_h2 row with that field changed
  awk -F, -v OFS=, -v c="$1" -v v="$2" '!f && $2 == "tintaro_h2" { $c = v; f = 1 } 1' "$3"
}
troca 3 4294967295 "$dir/a1.csv" > "$dir/a1_passos32.csv"
troca 3 99999999999 "$dir/a1.csv" > "$dir/a1_passos.csv"
troca 4 2147483648 "$dir/a1.csv" > "$dir/a1_limite.csv"
troca 5 99999999999999999999 "$dir/a1.csv" > "$dir/a1_micros.csv"
troca 7 2 "$dir/c1.csv" > "$dir/c1_provado.csv"
recusa '.*a1_passos32.csv: linha [0-9]+: "4294967295" passa de 2147483647' \
  "$dir/a0.csv" "$dir/a1_passos32.csv" "$dir/a2.csv"
recusa '.*a1_passos.csv: linha [0-9]+: "99999999999" passa de 2147483647' \
  "$dir/a0.csv" "$dir/a1_passos.csv" "$dir/a2.csv"
recusa '.*a1_limite.csv: linha [0-9]+: "2147483648" passa de' \
  "$dir/a0.csv" "$dir/a1_limite.csv" "$dir/a2.csv"
recusa '.*a1_micros.csv: linha [0-9]+: "99999999999999999999" passa de' \
  "$dir/a0.csv" "$dir/a1_micros.csv" "$dir/a2.csv"
for k in 0 2; do "$compara" --parte $k/3 --otimo 14 14 6 30 1 > "$dir/c$k.csv"; done
recusa '.*c1_provado.csv: linha [0-9]+: "2" passa de 1' \
  "$dir/c0.csv" "$dir/c1_provado.csv" "$dir/c2.csv"
# The rows of seed 3, from a2.csv, moved into a1.csv.
grep '^3,' "$dir/a2.csv" > "$dir/linhas3"
cat "$dir/a1.csv" "$dir/linhas3" > "$dir/a1_mais.csv"
grep -v '^3,' "$dir/a2.csv" > "$dir/a2_menos.csv"
recusa '.*a1_mais.csv: linha [0-9]+: o tabuleiro 3 não é desta parte' \
  "$dir/a0.csv" "$dir/a1_mais.csv" "$dir/a2_menos.csv"
sed '1s/$/ x/' "$dir/a1.csv" > "$dir/a1_texto.csv"
recusa '.*a1_texto.csv: não é uma parte' "$dir/a0.csv" "$dir/a1_texto.csv" "$dir/a2.csv"
sed '1s/parte 1 de 3/parte 1 de 99999999999/' "$dir/a1.csv" > "$dir/a1_n.csv"
recusa '.*a1_n.csv: não é uma parte' "$dir/a0.csv" "$dir/a1_n.csv" "$dir/a2.csv"
for k in 0 1; do "$compara" --parte $k/2 --tabuleiros "$dir/t300.txt" > "$dir/g$k.csv"; done
for k in 0 1; do
  sed 's/^# tabuleiros: 300 /# tabuleiros: 99999999999 /' "$dir/g$k.csv" > "$dir/g${k}_n.csv"
done
recusa '.*g0_n.csv: a linha "# tabuleiros: 99999999999 [0-9a-f]+": "99999999999" passa de' \
  "$dir/g0_n.csv" "$dir/g1_n.csv"

if "$compara" --parte 0/2 14 14 6 30 > /dev/null 2> "$dir/erro" ||
   ! grep -q 'pede a semente' "$dir/erro"; then
  falha "--parte sem semente: $(cat "$dir/erro")"
fi

conclui "partes conferidas"
