#!/usr/bin/env bash
# Runs one comparison of tintaro_compara as N parts with GNU parallel, on
# this machine or across hosts, then joins the parts into the table the
# whole run prints:
#
#   bench/distribui.sh [-n <partes>] [-o <diretorio>] [-b <tintaro_compara>]
#                      [--sshlogin <hosts>]... [--svg <arquivo>] [--csv] -- <argumentos>
#
# <argumentos> are tintaro_compara's (drawn boards with their seed, or
# --tabuleiros <arquivo>); part K runs `tintaro_compara --parte K/N
# <argumentos>`. -n: the number of parts (4); -o: where the parts' rows are
# kept, as parte-K.csv (a temporary directory, removed at the end, by
# default); -b: the program (tintaro_compara on the PATH, which the hosts of
# --sshlogin need too, with the boards' file at the same path); --sshlogin:
# passed to parallel (say 4/node1,4/node2,:), repeatable; --svg: the chart
# of the joined run; --csv (here or among <argumentos>): the joined run's
# rows instead of its table. Give -j in <argumentos> to set each part's
# threads. At a terminal, parallel's bar shows the parts done.
# GNU parallel spreads the parts; where it is missing the script says so
# and stops (it installs nothing).
set -euo pipefail
partes=4
destino=
programa=tintaro_compara
opcoes_parallel=()
opcoes_junta=()
while [ $# -gt 0 ]; do
  case $1 in
    -n) partes=$2; shift 2 ;;
    -o) destino=$2; shift 2 ;;
    -b) programa=$2; shift 2 ;;
    --sshlogin) opcoes_parallel+=(--sshlogin "$2"); shift 2 ;;
    --svg) opcoes_junta+=(--svg "$2"); shift 2 ;;
    --csv) opcoes_junta+=(--csv); shift ;;
    --) shift; break ;;
    *) echo "uso: distribui.sh [-n <partes>] [-o <diretorio>] [-b <tintaro_compara>] [--sshlogin <hosts>]... [--svg <arquivo>] [--csv] -- <argumentos>" >&2
       exit 1 ;;
  esac
done
[ $# -gt 0 ] || { echo "distribui.sh: faltam os argumentos de tintaro_compara depois de --" >&2; exit 1; }
[[ $partes =~ ^[1-9][0-9]*$ ]] || { echo "distribui.sh: -n $partes: deve ser 1 ou mais" >&2; exit 1; }
# A --csv among tintaro_compara's arguments is the join's (a part writes
# rows anyway); the words after the options that take a value are skipped.
argumentos=()
while [ $# -gt 0 ]; do
  case $1 in
    --csv) opcoes_junta+=(--csv) ;;
    --svg | -t | -j | --tabuleiros | --programa | --programa-arg | --parte)
      argumentos+=("$1")
      [ $# -gt 1 ] && { shift; argumentos+=("$1"); } ;;
    *) argumentos+=("$1") ;;
  esac
  shift
done
# At a terminal, parallel's bar counts the parts done.
[ -t 2 ] && opcoes_parallel+=(--bar)

command -v parallel > /dev/null ||
  { echo "distribui.sh: GNU parallel não está instalado (Debian: apt-get install parallel)" >&2; exit 1; }

if [ -z "$destino" ]; then
  destino=$(mktemp -d)
  trap 'rm -rf "$destino"' EXIT
else
  mkdir -p "$destino"
fi
# Each part's output comes back whole (parallel groups it); the first line
# of each, "# tintaro_compara <versão>: parte K de N", says where it goes.
# A failed part stops the others.
parallel --halt now,fail=1 -q "${opcoes_parallel[@]}" \
  "$programa" --parte "{}/$partes" "${argumentos[@]}" ::: $(seq 0 $((partes - 1))) |
  awk -v d="$destino" '/^# tintaro_compara .*: parte [0-9]+ de [0-9]+$/ {
      if (f) close(f); f = d "/parte-" $(NF - 2) ".csv" }
    { print > f }'
arquivos=()
for k in $(seq 0 $((partes - 1))); do arquivos+=("$destino/parte-$k.csv"); done
"$programa" --junta "${opcoes_junta[@]}" "${arquivos[@]}"
