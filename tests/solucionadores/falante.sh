#!/usr/bin/env bash
# Writes a megabyte on standard error, more than a pipe holds, before and
# after h2's plan ($1: its directory), and succeeds.
head -c 1000000 /dev/zero | tr '\0' x >&2
"$1/tintaro_h2"
head -c 1000000 /dev/zero | tr '\0' y >&2
