#!/usr/bin/env bash
# What fails must fail cleanly, end to end: a picture or a chart that cannot
# be written leaves its destination as it was (a device, a symbolic link
# and its target, a file on a full disk), with no temporary file beside it;
# one written through a link replaces the target and keeps the link and the
# target's permissions; the threads of tintaro_otimo and tintaro_compara
# under a memory limit end with "memória insuficiente" and status 1;
# tintaro_compara stopped by a signal leaves no outside solver running and
# no chart half written.
#   bash tests/falhas.sh <build directory> <1 in a sanitizer build>
set -uo pipefail
bin=$(cd "$1" && pwd)
sanitizado=${2:-0}
sol=$(cd "$(dirname "$0")/solucionadores" && pwd)
source "$(dirname "$0")/apoio.sh"
desenha=$bin/tintaro_desenha
compara=$bin/tintaro_compara
"$bin/tintaro_gera" 60 60 6 1 > "$dir/b.txt"

# Nothing but the expected files in directory $1.
so() {  # <directory> <names>...
  local d=$1
  shift
  local achados esperados
  achados=$(cd "$d" && ls -A | sort)
  esperados=$(printf '%s\n' "$@" | sort)
  [ "$achados" = "$esperados" ] || falha "em $d: $(echo $achados), em vez de $(echo $esperados)"
}

# Runs a command that must fail with status 1 and the message $1 (a
# regular expression) on standard error.
falha_com() {  # <message> <command>...
  local esperado=$1
  shift
  "$@" > "$dir/saida" 2> "$dir/erro"
  local status=$?
  [ "$status" = 1 ] || falha "$*: status $status"
  grep -Eq "$esperado" "$dir/erro" || falha "$*: $(cat "$dir/erro")"
}

# A written file larger than 1 kB fails (as on a full disk) without the
# signal that the limit sends.
pequeno() { (ulimit -f 1 && trap '' XFSZ && exec "$@"); }

# --- a copy of /dev/full (root only: mknod)
mkdir "$dir/dev"
if mknod "$dir/dev/cheio" c 1 7 2> /dev/null; then
  falha_com 'tintaro_desenha: .*cheio: não foi possível escrever a figura' \
    "$desenha" --formato png "$dir/b.txt" "$dir/dev/cheio"
  [ -c "$dir/dev/cheio" ] || falha "a cópia de /dev/full não é mais um dispositivo"
  ln -s cheio "$dir/dev/liga.svg"
  falha_com 'não foi possível escrever a figura' "$desenha" "$dir/b.txt" "$dir/dev/liga.svg"
  [ -L "$dir/dev/liga.svg" ] && [ -c "$dir/dev/cheio" ] || falha "a ligação ao dispositivo mudou"
  falha_com 'não foi possível escrever o gráfico' \
    "$compara" --svg "$dir/dev/cheio" 10 10 4 3 1
  [ -c "$dir/dev/cheio" ] || falha "tintaro_compara --svg: a cópia de /dev/full sumiu"
  so "$dir/dev" cheio liga.svg
else
  echo "sem mknod (não é root): o caso da cópia de /dev/full fica de fora"
fi
falha_com 'não foi possível escrever a figura' "$desenha" --formato svg "$dir/b.txt" /dev/full
[ -c /dev/full ] || falha "/dev/full não é mais um dispositivo"

# --- a symbolic link to an old file: a failed write keeps both
mkdir "$dir/liga"
echo "velho" > "$dir/liga/alvo.svg"
chmod 640 "$dir/liga/alvo.svg"
ln -s alvo.svg "$dir/liga/figura.svg"
ln -s "$dir/liga/figura.svg" "$dir/liga/duas.svg"
falha_com 'tintaro_desenha: .*figura.svg: não foi possível escrever a figura' \
  pequeno "$desenha" "$dir/b.txt" "$dir/liga/figura.svg"
falha_com 'não foi possível escrever a figura' pequeno "$desenha" "$dir/b.txt" "$dir/liga/duas.svg"
falha_com 'tintaro_compara: .*figura.svg: não foi possível escrever o gráfico' \
  pequeno "$compara" --svg "$dir/liga/figura.svg" 10 10 4 40 1
[ "$(readlink "$dir/liga/figura.svg")" = alvo.svg ] || falha "a ligação mudou"
[ "$(cat "$dir/liga/alvo.svg")" = velho ] || falha "o alvo da ligação mudou"
so "$dir/liga" alvo.svg figura.svg duas.svg
# A write that succeeds replaces the target, with its permissions, through
# both links; the links stay.
"$desenha" "$dir/b.txt" "$dir/liga/duas.svg" || falha "desenho pela ligação: status $?"
"$desenha" "$dir/b.txt" "$dir/direto.svg"
cmp -s "$dir/liga/alvo.svg" "$dir/direto.svg" || falha "o alvo não tem a figura"
[ "$(stat -c %a "$dir/liga/alvo.svg")" = 640 ] || falha "permissões do alvo: $(stat -c %a "$dir/liga/alvo.svg")"
[ -L "$dir/liga/figura.svg" ] && [ -L "$dir/liga/duas.svg" ] || falha "uma ligação sumiu"
so "$dir/liga" alvo.svg figura.svg duas.svg
# A dangling link: its target is created.
ln -s novo.svg "$dir/liga/solta.svg"
"$desenha" "$dir/b.txt" "$dir/liga/solta.svg" || falha "ligação solta: status $?"
cmp -s "$dir/liga/novo.svg" "$dir/direto.svg" || falha "a ligação solta não levou à figura"
[ -L "$dir/liga/solta.svg" ] || falha "a ligação solta sumiu"
# A directory is refused, and left alone.
falha_com 'tintaro_desenha: .*liga: é um diretório, não um arquivo' \
  "$desenha" --formato svg "$dir/b.txt" "$dir/liga"

# --- a full disk: a small file system of its own (a mount namespace, when
# the system gives one)
cheio() {
  unshare -rm bash -c "mount -t tmpfs -o size=64k tmpfs '$dir/disco' && $1" 2> /dev/null
}
mkdir "$dir/disco"
if cheio 'true'; then
  # The old chart, and a file that takes the rest of the disk.
  st=$(cheio "cd '$dir/disco' && head -c 40000 /dev/zero | tr '\\0' x > grafico.svg &&
    { cat /dev/zero > resto 2> /dev/null; true; } &&
    '$compara' --svg grafico.svg 10 10 4 40 1 > /dev/null 2> '$dir/erro'; s=\$?;
    '$desenha' '$dir/b.txt' grafico.svg 2>> '$dir/erro' || s=\$s\$?;
    head -c 40000 /dev/zero | tr '\\0' x | cmp -s - grafico.svg || s=velho;
    [ \"\$(ls -A | tr '\\n' ' ')\" = 'grafico.svg resto ' ] || s=sobra; echo \$s")
  [ "$st" = 11 ] || falha "disco cheio: $st: $(cat "$dir/erro")"
  grep -q 'tintaro_compara: grafico.svg: não foi possível escrever o gráfico' "$dir/erro" ||
    falha "disco cheio: $(cat "$dir/erro")"
  grep -q 'tintaro_desenha: grafico.svg: não foi possível escrever a figura' "$dir/erro" ||
    falha "disco cheio: $(cat "$dir/erro")"
else
  echo "sem espaço de montagem próprio (unshare -rm): o caso do disco cheio fica de fora"
fi

# --- threads under a memory limit (not under the sanitizers, whose shadow
# memory takes more than the limit)
if [ "$sanitizado" = 1 ]; then
  echo "build com sanitizadores: os casos de memória limitada ficam de fora"
else
  "$bin/tintaro_gera" 300 300 6 1 > "$dir/b300.txt"
  memoria() { (ulimit -v "$1" && shift && exec "$@"); }
  for j in 2 4; do
    falha_com '^tintaro_otimo: memória insuficiente$' \
      memoria 30000 "$bin/tintaro_otimo" -t 1 -j $j "$dir/b300.txt"
    [ ! -s "$dir/saida" ] || falha "tintaro_otimo -j $j sem memória escreveu na saída"
  done
  falha_com '^tintaro_compara: memória insuficiente$' memoria 30000 "$compara" -j 4 200 200 6 8 1
  [ ! -s "$dir/saida" ] || falha "tintaro_compara -j 4 sem memória escreveu na saída"
fi

# --- tintaro_compara stopped: its solvers' process groups end with it, and
# the chart's temporary file goes
# Job control: a job in the background gets SIGINT (it is not ignored).
set -m
mkdir "$dir/sinal"
for sinal in TERM INT; do
  : > "$dir/dormem"
  "$compara" -j 2 -t 100 --svg "$dir/sinal/g.svg" \
    --programa "dorme=bash $sol/dorme.sh $bin $dir/dormem" 10 10 4 4 1 > /dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do
    [ "$(wc -l < "$dir/dormem")" -ge 2 ] && break
    sleep 0.1
  done
  kill -s $sinal $pid
  wait $pid
  st=$?
  [ "$st" = $((128 + $(kill -l $sinal))) ] || falha "SIG$sinal: status $st"
  while read -r p; do
    if vivo "$p"; then
      falha "SIG$sinal: o processo $p de dorme ficou"
      kill "$p"
    fi
  done < "$dir/dormem"
  [ "$(wc -l < "$dir/dormem")" -ge 2 ] || falha "SIG$sinal: dorme não rodou"
  so "$dir/sinal"
done

if [ "$falhas" -gt 0 ]; then
  echo "$falhas falhas"
  exit 1
fi
echo "falhas conferidas"
