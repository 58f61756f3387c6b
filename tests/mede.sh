# Sourced by the stress and benchmark scripts: runs a command and measures
# it the same way in both.
#   mede <file> <command> [args...]
# runs the command with the caller's standard input and output, writes
# "<seconds> <peak memory in kB>" to the file and returns the command's
# status. Without /usr/bin/time (or another GNU time named by MEDIDOR) the
# memory is "?" and the time is the wall time taken by the shell.
mede() {
  local medida=$1 medidor=${MEDIDOR:-/usr/bin/time}
  shift
  if [ -x "$medidor" ]; then
    local status=0
    "$medidor" -f '%e %M' -o "$medida.tempo" "$@" || status=$?
    # A command ended by a signal makes time write a line before the figures.
    tail -n 1 "$medida.tempo" > "$medida"
    rm -f "$medida.tempo"
    return $status
  fi
  local inicio fim status=0
  inicio=$(date +%s%N)
  "$@" || status=$?
  fim=$(date +%s%N)
  awk -v d=$((fim - inicio)) 'BEGIN { printf "%.2f ?\n", d / 1e9 }' > "$medida"
  return $status
}
