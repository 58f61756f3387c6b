#!/usr/bin/env bash
# Prints tintaro_h2's plan ($1: its directory), then takes longer than any
# deadline of the tests in a process of its own, whose id it appends to the
# file $2.
"$1/tintaro_h2"
sleep 30 &
echo $! >> "$2"
wait
