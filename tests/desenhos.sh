#!/usr/bin/env bash
# tintaro_desenha end to end: SVG pictures parsed as XML and checked against
# the board and a replay of the plan (confere_svg.py), PNG pictures read
# back by a reader of their own (le_png, confere_png.py) and their text
# read glyph by glyph against the SVG's (confere_texto_png.py, with the font
# that `fonte` prints), on boards of few and many colours, with every
# solver's plan, a plan cut short, a plan with moves that change nothing,
# and the size limits.
#   bash tests/desenhos.sh <build directory> <le_png> <fonte>
set -euo pipefail
bin=$(cd "$1" && pwd)
le_png=$2
fonte=$3
aqui=$(cd "$(dirname "$0")" && pwd)
source "$(dirname "$0")/apoio.sh"
source "$(dirname "$0")/regras.sh"
le_regras "$bin"

# The font against its pinned design: the text read back below trusts it.
"$fonte" | cmp -s - <(grep -v '^#' "$aqui/fonte.txt") ||
  falha "a fonte difere de tests/fonte.txt: $("$fonte" | diff - <(grep -v '^#' "$aqui/fonte.txt") | head -4)"

# desenha <board> <plan file or -> <output> <cell size>: draws, with the plan
# of --plano unless -, and checks the picture.
desenha() {
  local b=$1 p=$2 saida=$3 casa=$4 com_plano=()
  [ "$p" = - ] || com_plano=(--plano "$p")
  if ! "$bin/tintaro_desenha" --casa "$casa" "${com_plano[@]}" "$b" "$saida" 2> "$dir/erro"; then
    falha "desenha $b $p $saida: $(cat "$dir/erro")"
    return
  fi
  local plano=()
  [ "$p" = - ] || plano=("$p")
  case "$saida" in
    *.svg) python3 "$aqui/confere_svg.py" "$b" "$saida" "$casa" "${plano[@]}" || falhas=$((falhas + 1)) ;;
    *.png) python3 "$aqui/confere_png.py" "$le_png" "$b" "$saida" "$casa" "${plano[@]}" ||
      falhas=$((falhas + 1)) ;;
  esac
  [ "$p" != - ] && [ "${saida%.png}" != "$saida" ] && texto "$b" "$p" "$saida" "$casa"
  return 0
}

# texto <board> <plan> <picture.png> <cell size> [--inteiro]: the PNG's text
# against the SVG's of the same picture (none beyond the SVG's size limit).
texto() {
  "$bin/tintaro_desenha" --casa "$4" --plano "$2" "$1" "$3.svg" 2> /dev/null || return 0
  python3 "$aqui/confere_texto_png.py" ${5:+"$5"} "$le_png" "$fonte" "$3.svg" "$3" ||
    falhas=$((falhas + 1))
}

cp "$aqui/../examples/tabuleiro_14x14.txt" "$dir/exemplo"
cp "$aqui/../examples/pequeno.txt" "$dir/pequeno"
"$bin/tintaro_gera" 9 23 12 5 > "$dir/doze"
"$bin/tintaro_gera" 7 8 40 3 > "$dir/quarenta"
"$bin/tintaro_gera" 1 30 4 2 > "$dir/linha"
"$bin/tintaro_gera" 30 1 4 2 > "$dir/coluna"
printf '1 1 1\n1 \n' > "$dir/uma"

for b in exemplo pequeno doze quarenta linha coluna uma; do
  desenha "$dir/$b" - "$dir/$b.svg" 3
  desenha "$dir/$b" - "$dir/$b.png" 2
  for p in "${regras[@]}"; do
    "$bin/$p" < "$dir/$b" > "$dir/plano"
    desenha "$dir/$b" "$dir/plano" "$dir/$b.$p.svg" 4
    desenha "$dir/$b" "$dir/plano" "$dir/$b.$p.png" 3
  done
done

# A plan cut short: drawn up to its last move, and said on standard error.
"$bin/tintaro_h4" < "$dir/exemplo" > "$dir/plano"
printf '5\n%s\n' "$(sed -n 2p "$dir/plano" | cut -d' ' -f1-5)" > "$dir/curto"
for ext in svg png; do
  desenha "$dir/exemplo" "$dir/curto" "$dir/curto.$ext" 2
  grep -q "^tintaro_desenha: o plano não inunda o tabuleiro: depois do passo 5 restam [0-9]* casas" \
    "$dir/erro" || falha "plano curto em $ext: $(cat "$dir/erro")"
done
# Pictures wide enough for every letter: the legend of cells not flooded and
# the caption that counts them, and a legend of 11 numbers of two digits, at
# a text size of one and of four pixels a unit.
"$bin/tintaro_h1" < "$dir/exemplo" > "$dir/longo"
for casa in 20 60; do
  for p in curto longo; do
    "$bin/tintaro_desenha" --casa $casa --plano "$dir/$p" "$dir/exemplo" "$dir/$p$casa.png" 2> /dev/null
    texto "$dir/exemplo" "$dir/$p" "$dir/$p$casa.png" $casa --inteiro
  done
done
# Moves that change nothing: the region's own colour, and moves after the
# board is flooded.
printf '1 3 3\n1 2 3\n' > "$dir/tres"
printf '5\n1 2 2 3 1 \n' > "$dir/repetido"
desenha "$dir/tres" "$dir/repetido" "$dir/repetido.svg" 5
desenha "$dir/tres" "$dir/repetido" "$dir/repetido.png" 5

# Streams: the picture on standard output, its format by --formato (which
# also overrides an extension), the plan from standard input ("--plano -"),
# the board on standard input: byte for byte the pictures of files.
"$bin/tintaro_h6" < "$dir/exemplo" > "$dir/plano"
"$bin/tintaro_desenha" --plano "$dir/plano" "$dir/exemplo" "$dir/arquivo.svg"
"$bin/tintaro_desenha" --formato svg --plano - "$dir/exemplo" - < "$dir/plano" > "$dir/saida.svg"
cmp -s "$dir/arquivo.svg" "$dir/saida.svg" || falha "SVG na saída padrão difere do arquivo"
"$bin/tintaro_desenha" --plano - "$dir/exemplo" "$dir/arquivo.png" < "$dir/plano"
"$bin/tintaro_desenha" --formato png --plano "$dir/plano" - - < "$dir/exemplo" > "$dir/saida.png"
cmp -s "$dir/arquivo.png" "$dir/saida.png" || falha "PNG na saída padrão difere do arquivo"
"$bin/tintaro_desenha" --formato png --plano "$dir/plano" "$dir/exemplo" "$dir/forcado.svg" < /dev/null
cmp -s "$dir/arquivo.png" "$dir/forcado.svg" || falha "--formato png não passou à frente da extensão"
"$bin/tintaro_desenha" --casa 3 - "$dir/sem_plano.svg" < "$dir/exemplo"
"$bin/tintaro_desenha" --casa 3 "$dir/exemplo" "$dir/sem_plano_arquivo.svg" < /dev/null
cmp -s "$dir/sem_plano.svg" "$dir/sem_plano_arquivo.svg" || falha "tabuleiro da entrada padrão"
# Without --plano a plan on standard input is left unread: the bare board.
"$bin/tintaro_desenha" --casa 3 "$dir/exemplo" "$dir/sem_plano_pedido.svg" < "$dir/plano"
cmp -s "$dir/sem_plano.svg" "$dir/sem_plano_pedido.svg" || falha "leu um plano sem --plano"

# Rows of more than 32 KiB of pixels cannot copy the row above; a picture
# of over 2^18 cells is a PNG only.
"$bin/tintaro_gera" 3 11000 3 1 > "$dir/largo"
desenha "$dir/largo" - "$dir/largo.png" 1
"$bin/tintaro_gera" 513 512 3 1 > "$dir/grande"
if "$bin/tintaro_desenha" "$dir/grande" "$dir/grande.svg" < /dev/null 2> "$dir/erro"; then
  falha "SVG de 513 x 512 casas aceito"
fi
[ ! -e "$dir/grande.svg" ] || falha "SVG recusado deixou o arquivo"
"$bin/tintaro_h1" < "$dir/grande" > "$dir/plano"
desenha "$dir/grande" "$dir/plano" "$dir/grande.png" 1

# The chart of tintaro_compara against its own CSV lines, of an even and an
# odd number of boards (the median between two boards or on one).
for n in 24 7; do
  "$bin/tintaro_compara" --csv --svg "$dir/caixas.svg" 10 10 5 "$n" 3 > "$dir/caixas.csv"
  python3 "$aqui/confere_caixas.py" "$dir/caixas.csv" "$dir/caixas.svg" || falhas=$((falhas + 1))
done
# With the optimum: every board proven, then boards of a file, then no time
# to prove most of them, which the optimum's box must count as the table does.
"$bin/tintaro_compara" --csv --otimo --svg "$dir/caixas.svg" 8 8 4 6 1 > "$dir/caixas.csv"
python3 "$aqui/confere_caixas.py" "$dir/caixas.csv" "$dir/caixas.svg" || falhas=$((falhas + 1))
cat "$dir/pequeno" "$dir/exemplo" "$dir/tres" > "$dir/arquivo"
"$bin/tintaro_compara" --csv --otimo --svg "$dir/caixas.svg" --tabuleiros "$dir/arquivo" > "$dir/caixas.csv"
python3 "$aqui/confere_caixas.py" "$dir/caixas.csv" "$dir/caixas.svg" || falhas=$((falhas + 1))
"$bin/tintaro_compara" --csv --otimo -t 0 --svg "$dir/caixas.svg" 14 14 6 5 1 > "$dir/caixas.csv"
python3 "$aqui/confere_caixas.py" "$dir/caixas.csv" "$dir/caixas.svg" || falhas=$((falhas + 1))
grep -q ',0$' "$dir/caixas.csv" || falha "compara --otimo -t 0 provou todos os tabuleiros"
"$bin/tintaro_compara" --otimo -t 0 14 14 6 5 1 > "$dir/tabela"
nao=$(sed -n 's/^ótimo médio: .*, \([0-9]*\) não provados* .*/\1/p' "$dir/tabela")
grep -q "<title>tintaro_otimo: .*; $nao não provados*</title>" "$dir/caixas.svg" ||
  falha "o gráfico não conta os $nao não provados da tabela"

"$bin/tintaro_compara" 10 10 5 24 3 > "$dir/sem"
"$bin/tintaro_compara" --svg "$dir/caixas.svg" 10 10 5 24 3 > "$dir/com"
cmp -s <(sed '/^tintaro/s/ [0-9.]*$//' "$dir/sem") <(sed '/^tintaro/s/ [0-9.]*$//' "$dir/com") ||
  falha "compara --svg mudou a tabela"

echo "$falhas falhas"
[ "$falhas" = 0 ]
