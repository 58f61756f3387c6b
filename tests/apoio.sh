# Sourced by the end-to-end scripts: a work directory removed at exit, and
# falha, which reports a failed check and counts it in falhas.
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
falhas=0
falha() {
  echo "FALHOU: $*"
  falhas=$((falhas + 1))
}
