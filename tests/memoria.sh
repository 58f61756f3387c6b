#!/usr/bin/env bash
# tintaro_compara's memory does not grow with the count of boards: runs of
# 1 000 000 boards (the table, the rows of --csv and a part of --parte) go
# through under a limit of 64 MB of address space (ulimit -v), which one
# record of results per board, or a batch of every board at once, would
# pass many times over. Where the limit cannot be set the test is skipped
# (status 77), and says so; the sanitizers reserve terabytes of address
# space, so their build does not run it.
#   bash tests/memoria.sh <build directory>
set -euo pipefail
bin=$(cd "$1" && pwd)
source "$(dirname "$0")/apoio.sh"
source "$(dirname "$0")/regras.sh"
le_regras "$bin"
ultima=${regras[-1]}  # the table's last rule, the last row of a board
compara=$bin/tintaro_compara
limite=65536  # kB
if ! (ulimit -v "$limite") 2> /dev/null; then
  echo "ulimit -v não funciona aqui: o teste de memória não corre"
  exit 77
fi
# Boards of one cell cost little time each: the count is what is measured.
n=1000000
sob_limite() { (ulimit -v "$limite" && exec "$compara" -j 1 "$@"); }

sob_limite 1 1 1 "$n" 1 > "$dir/tabela" 2> "$dir/erro" || falha "a tabela: $(cat "$dir/erro")"
grep -q "^$ultima       0.00       0       0   $n " "$dir/tabela" ||
  falha "a tabela de $n tabuleiros: $(cat "$dir/tabela")"
sob_limite --csv 1 1 1 "$n" 1 2> "$dir/erro" | wc -l > "$dir/linhas" ||
  falha "--csv: $(cat "$dir/erro")"
[ "$(cat "$dir/linhas")" = $((${#regras[@]} * n + 1)) ] || falha "--csv: $(cat "$dir/linhas") linhas"
sob_limite --parte 1/2 1 1 1 "$n" 1 2> "$dir/erro" | tail -n 1 > "$dir/ultima" ||
  falha "--parte: $(cat "$dir/erro")"
[ "$(cut -d, -f1,2 "$dir/ultima")" = "$n,$ultima" ] || falha "--parte: $(cat "$dir/ultima")"

if [ "$falhas" -gt 0 ]; then
  echo "$falhas falhas"
  exit 1
fi
echo "memória conferida: $n tabuleiros em $limite kB"
