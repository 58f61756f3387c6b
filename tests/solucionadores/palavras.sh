#!/usr/bin/env bash
# Writes its arguments, one a line, to the file named by the first, and
# prints h2's plan ($2: its directory).
printf '%s\n' "$@" > "$1"
exec "$2/tintaro_h2"
