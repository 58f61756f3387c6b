#!/usr/bin/env bash
# tintaro_compara --programa end to end, with the helper solvers of
# tests/solucionadores: one that prints h2's plan has h2's rows; each broken
# one fails every board with its own reason; the rules' rows stay those of a
# run without them; a command runs as its words, with no shell.
#   bash tests/compara_programas.sh <build directory>
set -euo pipefail
bin=$(cd "$1" && pwd)
sol=$(cd "$(dirname "$0")/solucionadores" && pwd)
source "$(dirname "$0")/apoio.sh"
compara=$bin/tintaro_compara
tabuleiros=(14 14 6 8 1)

"$compara" --csv "${tabuleiros[@]}" > "$dir/base.csv"
"$compara" --csv -j 3 -t 20 \
  --programa "copia=bash $sol/como_h2.sh $bin" \
  --programa "curto=bash $sol/nao_inunda.sh $bin" \
  --programa "tres=bash $sol/status3.sh $bin" \
  --programa "lixo=bash $sol/lixo.sh" \
  --programa "sinal=bash $sol/sinal.sh" \
  --programa "falta=$dir/nao/existe" \
  --programa "rastro=bash $sol/rastro.sh" \
  --programa "falante=bash $sol/falante.sh $bin" \
  "${tabuleiros[@]}" > "$dir/todos.csv"
"$compara" --csv -j 3 -t 1 --programa "dorme=bash $sol/dorme.sh $bin $dir/dormem" \
  "${tabuleiros[@]}" > "$dir/dorme.csv"
# The deadline stops the whole process group: no sleeper is left running
# (a killed one may stay a zombie until it is reaped).
[ "$(wc -l < "$dir/dormem")" = 8 ] || falha "dorme não rodou 8 vezes"
while read -r pid; do
  if vivo "$pid"; then
    falha "o processo $pid de dorme ficou"
    kill "$pid"
  fi
done < "$dir/dormem"

[ "$(head -1 "$dir/todos.csv")" = "semente,regra,passos,limite,microssegundos,falha" ] ||
  falha "cabeçalho: $(head -1 "$dir/todos.csv")"
# The rules' rows, without the reason's empty column, and without times.
sem_tempo() { cut -d, -f1-4; }
grep ',tintaro_h' "$dir/todos.csv" | sed 's/,$//' | sem_tempo > "$dir/regras"
tail -n +2 "$dir/base.csv" | sem_tempo > "$dir/regras_base"
cmp -s "$dir/regras" "$dir/regras_base" || falha "as linhas das regras mudaram com programas de fora"
# copia: h2's moves, no reason.
grep ',tintaro_h2,' "$dir/base.csv" | cut -d, -f1,3,4 > "$dir/h2"
grep ',copia,' "$dir/todos.csv" | awk -F, '$6 == "" { print $1 "," $3 "," $4 }' > "$dir/copia"
cmp -s "$dir/h2" "$dir/copia" || falha "copia não tem as linhas de h2"
# falante: h2's moves, its megabytes of standard error read and dropped.
grep ',falante,' "$dir/todos.csv" | awk -F, '$6 == "" { print $1 "," $3 "," $4 }' > "$dir/falante"
cmp -s "$dir/h2" "$dir/falante" || falha "falante não tem as linhas de h2: $(head -2 "$dir/falante")"

# Each broken solver: every board failed, no moves, its own reason.
motivo() {  # <file> <program> <reason, an extended regular expression>
  awk -F, -v p="$2" '$2 == p' "$1" > "$dir/linhas"
  [ "$(wc -l < "$dir/linhas")" = 8 ] || { falha "$2: não há 8 linhas"; return; }
  [ -n "$(cut -d, -f3 "$dir/linhas" | tr -d "\n")" ] && falha "$2: passos numa falha"
  # The reason is the last field, quoted when it holds a comma or a quote.
  cut -d, -f6- "$dir/linhas" | sed -E '/^"/ { s/^"(.*)"$/\1/; s/""/"/g }' > "$dir/motivos"
  [ "$(grep -Ec "$3" "$dir/motivos")" = 8 ] || falha "$2: motivo errado: $(head -1 "$dir/motivos")"
}
motivo "$dir/todos.csv" curto '^o plano não inunda o tabuleiro: [0-9]+ casas? fica'
motivo "$dir/todos.csv" tres '^saiu com o status 3$'
# The first line of standard error ends the reason.
motivo "$dir/todos.csv" rastro '^saiu com o status 1; erro: Traceback \(most recent call last\):$'
motivo "$dir/todos.csv" lixo '^o plano não pode ser lido: '
motivo "$dir/todos.csv" sinal '^terminou pelo sinal 11 '
motivo "$dir/todos.csv" falta "^não foi possível executar \"$dir/nao/existe\": arquivo ou diretório inexistente"
motivo "$dir/dorme.csv" dorme '^passou do tempo de 1 s$'

# The table: the rules' rows as without programs, copia's as h2's.
sem_segundos() { sed -E 's/ +[0-9]+\.[0-9]{3}( .*)?$//'; }
"$compara" "${tabuleiros[@]}" | sem_segundos > "$dir/tabela_base"
"$compara" -t 20 --programa "copia=bash $sol/como_h2.sh $bin" \
  --programa "tres=bash $sol/status3.sh $bin" "${tabuleiros[@]}" > "$dir/tabela"
sed '/^tres: /,$d' "$dir/tabela" | sem_segundos | grep -v '^copia\|^tres' > "$dir/tabela_regras"
cmp -s "$dir/tabela_base" "$dir/tabela_regras" || falha "a tabela das regras mudou"
[ "$(grep '^copia' "$dir/tabela" | sem_segundos | cut -c13-)" = \
  "$(grep '^tintaro_h2' "$dir/tabela" | sem_segundos | cut -c13-)" ] ||
  falha "a linha de copia não é a de h2: $(grep '^copia' "$dir/tabela")"
grep -Eq '^tres +- +- +- +0 +- +[0-9.]+  8 falhas$' "$dir/tabela" ||
  falha "a linha de tres: $(grep '^tres' "$dir/tabela")"
# Under the table, the failures by reason, the most frequent first, each
# with the first board that gave it.
"$compara" -t 20 --programa "tres=bash $sol/status3.sh $bin" --programa "copia=bash $sol/como_h2.sh $bin" \
  --programa "curto=bash $sol/nao_inunda.sh $bin" --programa "rastro=bash $sol/rastro.sh" \
  "${tabuleiros[@]}" | sed -n '/^tres: /,$p' > "$dir/motivos_tabela"
grep ',curto,' "$dir/todos.csv" | cut -d, -f1,6 | awk -F, '
  { n[$2]++; if (!($2 in primeira)) { primeira[$2] = $1; ordem[++k] = $2 } }
  END { for (i = 1; i <= k; i++) print n[ordem[i]] "\t" primeira[ordem[i]] "\t" ordem[i] }' |
  sort -t "$(printf '\t')" -k1,1nr -k2,2n |
  awk -F '\t' '{ printf "%8d  %s (a primeira na semente %d)\n", $1, $3, $2 }' > "$dir/curto_esperado"
{
  printf 'tres: 8 falhas\n       8  saiu com o status 3 (a primeira na semente 1)\n'
  printf 'curto: 8 falhas\n'
  cat "$dir/curto_esperado"
  printf 'rastro: 8 falhas\n       8  saiu com o status 1; erro: Traceback (most recent call last): (a primeira na semente 1)\n'
} > "$dir/motivos_esperados"
cmp -s "$dir/motivos_tabela" "$dir/motivos_esperados" ||
  falha "os motivos sob a tabela: $(diff "$dir/motivos_esperados" "$dir/motivos_tabela")"

# Beyond ten kinds of reason, the rest are counted together.
"$compara" --programa "cada=bash $sol/status_da_casa.sh" 1 1 200 40 1 > "$dir/cada"
[ "$(grep -c '^ *[0-9]*  saiu com o status [0-9]* (a primeira na semente [0-9]*)$' "$dir/cada")" = 10 ] ||
  falha "cada: não são 10 motivos: $(sed -n '/^cada: /,$p' "$dir/cada")"
[ "$(sed -n '/^cada: /,$p' "$dir/cada" | awk 'NR > 1 { s += $1 } END { print s }')" = 40 ] ||
  falha "cada: os motivos não somam 40: $(sed -n '/^cada: /,$p' "$dir/cada")"
grep -q '^ *[0-9]*  por outros motivos$' "$dir/cada" || falha "cada: sem outros motivos"

# No shell: ; and $(...) are words like any other, and --programa-arg gives
# one word with spaces.
"$compara" --csv -t 20 --programa "p=bash $sol/palavras.sh $dir/args $bin ; touch $dir/ponto \$(touch $dir/sub)" \
  --programa-arg "a b" 3 3 3 1 1 > "$dir/palavras.csv"
printf '%s\n' "$dir/args" "$bin" ";" touch "$dir/ponto" "\$(touch" "$dir/sub)" "a b" > "$dir/args_esperados"
cmp -s "$dir/args" "$dir/args_esperados" || falha "palavras: $(cat "$dir/args" 2>&1)"
[ ! -e "$dir/ponto" ] && [ ! -e "$dir/sub" ] && [ ! -e "$dir/sub)" ] || falha "um shell rodou o comando"
grep -q ',p,[0-9]*,.*,$' "$dir/palavras.csv" || falha "palavras: $(cat "$dir/palavras.csv")"

if [ "$falhas" -gt 0 ]; then
  echo "$falhas falhas"
  exit 1
fi
echo "programas de fora conferidos"
