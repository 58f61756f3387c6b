#!/usr/bin/env bash
# The companion programs against the others: tintaro_gera draws what
# tintaro_exemplo shows, tintaro_confere accepts every solver's plan and
# rejects broken ones, and tintaro_compara counts the moves that the solver
# programs print one by one.
#   bash tests/companheiros.sh <build directory>
set -euo pipefail
bin=$(cd "$1" && pwd)
source "$(dirname "$0")/apoio.sh"
source "$(dirname "$0")/regras.sh"
le_regras "$bin"

for s in 0 1 7 2147483647; do
  for k in 9 10 11 16; do
    "$bin/tintaro_gera" 6 7 "$k" "$s" > "$dir/gerado"
    "$bin/tintaro_exemplo" 6 7 "$k" "$s" < /dev/null | sed 's/\x1b\[[0-9;]*m//g' > "$dir/mostrado"
    cmp -s "$dir/gerado" "$dir/mostrado" || falha "gera e exemplo diferem: 6 7 $k $s"
  done
done

# No seed, or a negative one, seeds with the time: the board of one of the
# seconds the run lasted (a loaded machine may let the second turn).
for args in "" "-1"; do
  antes=$(date +%s)
  # shellcheck disable=SC2086
  "$bin/tintaro_gera" 5 5 4 $args > "$dir/pelo_tempo"
  depois=$(date +%s)
  usou=0
  for ((t = antes; t <= depois; t++)); do
    "$bin/tintaro_gera" 5 5 4 "$t" > "$dir/pela_semente"
    cmp -s "$dir/pelo_tempo" "$dir/pela_semente" && usou=1 && break
  done
  [ "$usou" = 1 ] || falha "gera 5 5 4 $args não usou o tempo"
done
antes=$(date +%s)
"$bin/tintaro_compara" 3 3 3 2 > "$dir/tabela"
depois=$(date +%s)
usou=0
for ((t = antes; t <= depois; t++)); do
  grep -q "sementes $t a $((t + 1))\$" "$dir/tabela" && usou=1 && break
done
[ "$usou" = 1 ] || falha "compara sem semente: $(head -1 "$dir/tabela")"

# status of tintaro_confere on the board b and the plan in file $1
confere() { "$bin/tintaro_confere" "$dir/b" < "$1" > /dev/null 2>&1 && echo 0 || echo $?; }

for forma in "14 14 6" "1 30 4" "30 1 4" "9 23 10" "20 20 3"; do
  for s in 1 2 3; do
    # shellcheck disable=SC2086
    "$bin/tintaro_gera" $forma "$s" > "$dir/b"
    for p in "${regras[@]}"; do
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
[ "$(wc -l < "$dir/csv")" = $((12 * ${#regras[@]} + 1)) ] ||
  falha "compara --csv não deu $((12 * ${#regras[@]})) linhas"

# The summary table recomputed from the --csv rows of the same arguments:
# mean, least and greatest moves, the boards on which each rule used the
# fewest moves of all (ties count for each), and the mean above the mean
# bound; the times are left out.
confere_tabela() {
  local linhas=$1 colunas=$2 cores=$3 ntab=$4 semente=$5
  "$bin/tintaro_compara" --csv "$@" > "$dir/csv_tabela"
  "$bin/tintaro_compara" "$@" > "$dir/tabela"
  LC_ALL=C awk -F, -v L="$linhas" -v C="$colunas" -v K="$cores" '
    NR == 1 { next }
    {
      s = $1; r = $2; p = $3 + 0
      if (!(r in soma)) { ordem[++nr] = r; menor[r] = p; maior[r] = p }
      if (!(s in limite)) { limite[s] = $4 + 0; soma_lim += $4; sem[++ns] = s }
      soma[r] += p
      if (p < menor[r]) menor[r] = p
      if (p > maior[r]) maior[r] = p
      passos[s, r] = p
    }
    END {
      for (i = 1; i <= ns; i++) {
        m = -1
        for (j = 1; j <= nr; j++) if (m < 0 || passos[sem[i], ordem[j]] < m) m = passos[sem[i], ordem[j]]
        for (j = 1; j <= nr; j++) if (passos[sem[i], ordem[j]] == m) melhores[ordem[j]]++
      }
      printf "%d %s de %d x %d com %d %s, %s\n", ns, ns == 1 ? "tabuleiro" : "tabuleiros", L, C, K,
        K == 1 ? "cor" : "cores", ns == 1 ? "semente " sem[1] : "sementes " sem[1] " a " sem[ns]
      lm = soma_lim / ns
      printf "limite inferior médio do ótimo: %.2f passos\n", lm
      for (j = 1; j <= nr; j++) {
        r = ordem[j]; media = soma[r] / ns
        printf "%s %.2f %d %d %d %.2f\n", r, media, menor[r], maior[r], melhores[r] + 0, media - lm
      }
    }' "$dir/csv_tabela" > "$dir/tabela_esperada"
  awk 'NR <= 2 { print; next } NR > 3 { NF--; $1 = $1; print }' "$dir/tabela" > "$dir/tabela_lida"
  cmp -s "$dir/tabela_esperada" "$dir/tabela_lida" ||
    falha "compara $*: a tabela difere das linhas --csv: $(diff "$dir/tabela_esperada" "$dir/tabela_lida" | head -4)"
  [ "$(wc -l < "$dir/csv_tabela")" = $((${#regras[@]} * ntab + 1)) ] || falha "compara --csv $*: linhas"
  [ "$(sed -n 3p "$dir/tabela")" = "regra           média   menor   maior  melhores   acima_lim     soma_s" ] ||
    falha "compara $*: cabeçalho da tabela"
}
confere_tabela 10 10 4 60 5
confere_tabela 7 9 6 25 300
confere_tabela 3 3 1 1 9
confere_tabela 1 2 2 1 1

# Streams: a board file written while the plan is made (tee) is read
# after the whole plan; boards from standard input, as from a file.
for s in 1 2 3 4 5; do
  "$bin/tintaro_gera" 300 300 6 "$s" | tee "$dir/tee.txt" | "$bin/tintaro_h6" |
    "$bin/tintaro_confere" "$dir/tee.txt" > "$dir/veredito" || falha "tee $s: $(cat "$dir/veredito")"
done
"$bin/tintaro_gera" 5 5 3 1 > "$dir/t1"
"$bin/tintaro_gera" 4 6 5 2 > "$dir/t2"
cat "$dir/t1" "$dir/t2" > "$dir/dois"
"$bin/tintaro_compara" --csv --tabuleiros "$dir/dois" | cut -d, -f1-4 > "$dir/do_arquivo"
"$bin/tintaro_compara" --csv --tabuleiros - < "$dir/dois" | cut -d, -f1-4 > "$dir/da_entrada"
cmp -s "$dir/do_arquivo" "$dir/da_entrada" || falha "compara --tabuleiros -"
[ "$("$bin/tintaro_compara" --tabuleiros - < "$dir/dois" | head -n 1)" = \
  "2 tabuleiros da entrada padrão" ] || falha "compara --tabuleiros -: descrição"

# At a terminal a solver says once, on standard error, that it waits for a
# board; its plan is the same.
if tem script bsdutils "o aviso dos resolvedores no terminal"; then
  for p in "${regras[@]}"; do
    printf '1 2 2 1 2\n' | timeout 20 script -qec "$bin/$p 2>&1 > $dir/plano_terminal" /dev/null |
      tr -d '\r' > "$dir/terminal"
    [ "$(grep -c "^$p: à espera de um tabuleiro na entrada padrão\$" "$dir/terminal")" = 1 ] ||
      falha "$p no terminal: $(cat "$dir/terminal")"
    [ "$(cat "$dir/plano_terminal")" = "$(printf '1\n2 ')" ] || falha "$p no terminal: plano"
  done
fi

conclui "companheiros conferidos"
