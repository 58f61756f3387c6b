# Sourced by the end-to-end scripts: a work directory removed at exit (kept
# when GUARDA is set, to look at after a failure), and falha, which reports
# a failed check and counts it in falhas.
dir=$(mktemp -d)
trap '[ -n "${GUARDA:-}" ] || rm -rf "$dir"' EXIT
falhas=0
falha() {
  echo "FALHOU: $*"
  falhas=$((falhas + 1))
}
