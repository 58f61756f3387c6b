# Sourced by the end-to-end scripts: a work directory removed at exit (kept
# when GUARDA is set, to look at after a failure); falha, which reports a
# failed check and counts it in falhas; tem, which tells whether a tool that
# some checks need is at hand; and conclui, which ends the script.
dir=$(mktemp -d)
trap '[ -n "${GUARDA:-}" ] || rm -rf "$dir"' EXIT
falhas=0
falha() {
  echo "FALHOU: $*"
  falhas=$((falhas + 1))
}

# tem <command> <Debian package> <the checks that need it>: true when the
# command is at hand. Else says that those checks do not run and marks the
# script as skipped (conclui's status 77, CTest's skip); under CI, which
# installs every tool (.ci/run), a missing one is a failure.
pulados=0
tem() {
  command -v "$1" > /dev/null && return 0
  if [ -n "${CI:-}" ]; then
    falha "$1 não está instalado (Debian: apt-get install $2)"
  else
    echo "$1 não está instalado (Debian: apt-get install $2): $3 ficam sem conferir"
    pulados=$((pulados + 1))
  fi
  return 1
}

# Ends the script: status 1 after a failure, else 77 when a check was
# skipped, else 0, each with its line.
conclui() {
  local o_que=$1
  if [ "$falhas" -gt 0 ]; then
    echo "$falhas falhas"
    exit 1
  fi
  if [ "$pulados" -gt 0 ]; then
    if [ "$pulados" = 1 ]; then echo "$o_que: 1 verificação pulada"
    else echo "$o_que: $pulados verificações puladas"; fi
    exit 77
  fi
  echo "$o_que"
  exit 0
}
# True when process $1 still runs (not a zombie) 5 s on: one that was killed
# may take a moment to go, on a loaded machine.
vivo() {
  local _
  for _ in $(seq 50); do
    { [ -e "/proc/$1" ] && ! grep -q '^[0-9]* ([^)]*) Z' "/proc/$1/stat" 2> /dev/null; } || return 1
    sleep 0.1
  done
  return 0
}
