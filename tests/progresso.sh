#!/usr/bin/env bash
# Progress on standard error, under a pseudo-terminal (script(1)): the line
# is rewritten in place and cleared before standard output is written, so
# that what a terminal holds once the line is taken out is what a file gets;
# tintaro_compara --otimo counts boards as each is solved, before its batch
# ends; the solvers and tintaro_otimo show progress on a board that takes
# over a second; away from a terminal not a byte of it. The runs are long
# enough (a budget of seconds, or a big board) to last past the line's
# first second.
#   bash tests/progresso.sh <build directory>
set -euo pipefail
bin=$(cd "$1" && pwd)
source "$(dirname "$0")/apoio.sh"
tem script bsdutils "o progresso no terminal e o que ele deixa" || conclui "progresso"

# terminal <file> <command>: runs the command with standard output and error
# on one pseudo-terminal, into file, line breaks as a file has them; its
# status is not looked at (tintaro_otimo's is 2 when its budget runs out).
terminal() {
  local saida=$1
  shift
  timeout 600 script -qec "$*" /dev/null | sed 's/\r$//' > "$saida" || true
}
# What stays of a terminal's text once the progress line is taken out: each
# "\r<line>ESC[K" and the clearing "\rESC[K".
sem_progresso() { sed $'s/\r[^\r]*\033\\[K//g' "$1"; }
# The times of a table, which differ from run to run.
sem_tempos() { sed -E '/^tintaro_/s/ +[0-9.]+$//'; }

# The table, at a terminal and in a file: one board at a time for long
# enough to show the line.
args=(-j 1 100 100 6 250 1)
terminal "$dir/terminal" "$bin/tintaro_compara" "${args[@]}"
"$bin/tintaro_compara" "${args[@]}" > "$dir/arquivo" 2> "$dir/erro"
grep -q $'\rtintaro_compara: [0-9]* de 250 tabuleiros, [0-9]* s\033\\[K' "$dir/terminal" ||
  falha "compara: sem linha de progresso no terminal"
cmp -s <(sem_progresso "$dir/terminal" | sem_tempos) <(sem_tempos < "$dir/arquivo") ||
  falha "compara: a tabela no terminal difere da do arquivo: $(diff <(sem_progresso "$dir/terminal") "$dir/arquivo" | head -5)"
[ ! -s "$dir/erro" ] || falha "compara: progresso sem terminal: $(od -c "$dir/erro" | head -3)"
# The rows of --csv too, the line cleared before each batch's rows.
terminal "$dir/terminal_csv" "$bin/tintaro_compara" --csv "${args[@]}"
"$bin/tintaro_compara" --csv "${args[@]}" > "$dir/arquivo_csv"
cmp -s <(sem_progresso "$dir/terminal_csv" | cut -d, -f1-4) <(cut -d, -f1-4 "$dir/arquivo_csv") ||
  falha "compara --csv: as linhas no terminal diferem das do arquivo"

# --otimo on one board that its budget cannot prove: the run lasts the
# budget, and the line shows before that board, the whole batch, is solved.
"$bin/tintaro_gera" 30 30 6 1 > "$dir/dificil"
terminal "$dir/otimo" "$bin/tintaro_compara" --otimo -t 2 -j 1 --tabuleiros "$dir/dificil"
grep -q $'\rtintaro_compara: 0 de 1 tabuleiro, 1 s\033\\[K' "$dir/otimo" ||
  falha "compara --otimo: sem progresso antes do fim do lote: $(od -c "$dir/otimo" | head -3)"
"$bin/tintaro_compara" --otimo -t 0.5 -j 1 --tabuleiros "$dir/dificil" > /dev/null 2> "$dir/erro"
[ ! -s "$dir/erro" ] || falha "compara --otimo: progresso sem terminal"

# tintaro_otimo: states and the bound, then the plan alone on its line.
terminal "$dir/exato" "$bin/tintaro_otimo" -t 2 "$dir/dificil"
grep -q $'\rtintaro_otimo: [0-9]* estados, limite inferior [0-9]*, 1 s\033\\[K' "$dir/exato" ||
  falha "otimo: sem progresso no terminal: $(od -c "$dir/exato" | head -3)"
"$bin/tintaro_otimo" -t 0.5 "$dir/dificil" > /dev/null 2> "$dir/erro" || true
grep -q $'\r' "$dir/erro" && falha "otimo: progresso sem terminal"

# tintaro_otimo on a big board, where the four rules and the graph take
# seconds before the search's first news: the step, shown as time goes by.
"$bin/tintaro_gera" 1000 1000 6 1 > "$dir/grande"
terminal "$dir/exato_grande" "$bin/tintaro_otimo" -t 0 -j 2 "$dir/grande" "> /dev/null"
grep -q $'\rtintaro_otimo: as quatro regras e o grafo de regiões, 1 s\033\\[K' "$dir/exato_grande" ||
  falha "otimo: sem progresso enquanto as regras jogam: $(od -c "$dir/exato_grande" | head -3)"

# A solver on a board that takes it over a second: moves played, and the
# same plan as in a file.
terminal "$dir/resolvedor" "$bin/tintaro_h6" "< $dir/grande" "> $dir/plano_terminal"
grep -q $'\rtintaro_h6: [0-9]* passos, 1 s\033\\[K' "$dir/resolvedor" ||
  falha "h6: sem progresso no terminal: $(od -c "$dir/resolvedor" | head -3)"
[ -z "$(sem_progresso "$dir/resolvedor")" ] || falha "h6: o terminal guarda mais que o progresso"
"$bin/tintaro_h6" < "$dir/grande" > "$dir/plano_arquivo" 2> "$dir/erro"
cmp -s "$dir/plano_terminal" "$dir/plano_arquivo" || falha "h6: o plano muda no terminal"
[ ! -s "$dir/erro" ] || falha "h6: progresso sem terminal"

conclui "progresso conferido"
