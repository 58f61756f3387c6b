#!/usr/bin/env bash
# A comparison split in parts by bench/distribui.sh (GNU parallel) and
# joined by tintaro_compara --junta prints the whole run's table byte for
# byte, times aside, for 1, 3 and 7 parts, on drawn boards and, with
# --otimo, on a file of 300 boards; so do its chart and its rows. Parts of
# different runs are refused.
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
for caso in "${casos[@]}"; do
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
if "$compara" --parte 0/2 14 14 6 30 > /dev/null 2> "$dir/erro" ||
   ! grep -q 'pede a semente' "$dir/erro"; then
  falha "--parte sem semente: $(cat "$dir/erro")"
fi

if [ "$falhas" -gt 0 ]; then
  echo "$falhas falhas"
  exit 1
fi
echo "partes conferidas"
