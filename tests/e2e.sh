#!/usr/bin/env bash
# Runs the table of end-to-end cases: each program's standard output,
# standard error and exit status compared byte for byte.
#
# Table format, one case after another:
#   === name            starts a case
#   $ program args...   the command (a program of the suite, run by its name)
#   @ word1 word2 ...   run the case once for each word (a program, or an
#                       argument): PROG in the command and in the expected
#                       standard output and error stands for it; the word
#                       REGRAS stands for the program of every greedy rule,
#                       in the rule table's order (regras.txt of the build)
#   < text              a line of standard input
#   << path             standard input from path instead (say ., the case's
#                       working directory, for an input that cannot be read)
#   f file text         a line of a file in the case's working directory
#   w path              standard output goes to path (say /dev/full) instead
#                       of being compared; the case expects no > lines
#   > text              a line of expected standard output (\e and \033 are ESC)
#   ! text              a line of expected standard error (none: it is empty)
#   ? status            expected exit status (default 0)
# Lines starting with # and blank lines between cases are ignored.
# With PREFIXO set (say "valgrind --error-exitcode=99 -q") each program runs
# under it; argv[0] is then the program's path, which the usage lines show,
# so the build directory is taken out of the outputs before they are compared.
set -u
bin=$(cd "$1" && pwd)
tabela=$2
# shellcheck source=tests/regras.sh
source "$(dirname "$0")/regras.sh"
le_regras "$bin"
falhas=0
casos=0
trabalho=$(mktemp -d)
trap 'rm -rf "$trabalho"' EXIT

roda() {
  [ -n "$nome" ] || return 0
  if [ -z "$programas" ]; then
    roda_um "$comando" "$erro" "$saida"
  else
    for p in $programas; do roda_um "${comando//PROG/$p}" "${erro//PROG/$p}" "${saida//PROG/$p}"; done
  fi
}

roda_um() {
  local comando=$1 erro=$2 saida=$3
  casos=$((casos + 1))
  local dir="$trabalho/caso$casos"
  mkdir -p "$dir"
  (cd "$dir" && for f in "${!arquivos[@]}"; do printf '%s' "${arquivos[$f]}" > "$f"; done)
  local prog=${comando%% *} args="" destino="$dir/.saida"
  [ "$prog" != "$comando" ] && args=${comando#* }
  [ -n "$para" ] && destino=$para
  corre() {
    # shellcheck disable=SC2086
    if [ -n "${PREFIXO:-}" ]; then
      exec ${PREFIXO} "$bin/$prog" $args
    else
      exec -a "$prog" "$bin/$prog" $args
    fi
  }
  (cd "$dir" && if [ -n "$de" ]; then corre < "$de"; else printf '%s' "$entrada" | corre; fi \
    > "$destino" 2> "$dir/.erro")
  local status=$?
  [ -n "$para" ] && : > "$dir/.saida"
  if [ -n "${PREFIXO:-}" ]; then
    sed -i "s|$bin/||g" "$dir/.saida" "$dir/.erro"
  fi
  printf '%b' "$saida" > "$dir/.saida_esperada"
  printf '%s' "$erro" > "$dir/.erro_esperado"
  local ok=1
  cmp -s "$dir/.saida" "$dir/.saida_esperada" || ok=0
  cmp -s "$dir/.erro" "$dir/.erro_esperado" || ok=0
  [ "$status" = "$esperado" ] || ok=0
  if [ $ok = 0 ]; then
    falhas=$((falhas + 1))
    echo "FALHOU: $nome: $comando (status $status, esperado $esperado)"
    diff <(od -c "$dir/.saida_esperada") <(od -c "$dir/.saida") | head -20
    diff "$dir/.erro_esperado" "$dir/.erro" | head -5
  fi
}

nome=""
while IFS= read -r linha || [ -n "$linha" ]; do
  case "$linha" in
    "=== "*)
      roda
      nome=${linha#=== }
      comando="" entrada="" de="" saida="" erro="" esperado=0 programas="" para=""
      declare -A arquivos=()
      ;;
    "\$ "*) comando=${linha#\$ } ;;
    "@ "*)
      programas=""
      for w in ${linha#@ }; do
        if [ "$w" = REGRAS ]; then programas+=" ${regras[*]}"; else programas+=" $w"; fi
      done
      ;;
    "<< "*) de=${linha#<< } ;;
    "<") entrada+=$'\n' ;;
    "< "*) entrada+="${linha#< }"$'\n' ;;
    ">") saida+='\n' ;;
    "> "*) saida+="${linha#> }"'\n' ;;
    "! "*) erro+="${linha#! }"$'\n' ;;
    "? "*) esperado=${linha#? } ;;
    "w "*) para=${linha#w } ;;
    "f "*)
      resto=${linha#f }
      arquivo=${resto%% *}
      arquivos[$arquivo]+="${resto#* }"$'\n'
      ;;
    "" | "#"*) ;;
    *) echo "linha desconhecida na tabela: $linha"; exit 2 ;;
  esac
done < "$tabela"
roda
echo "$casos casos, $falhas falhas"
[ "$falhas" = 0 ]
