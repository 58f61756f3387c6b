#!/usr/bin/env bash
# Fails with the status of the colour of the board's first cell: a reason
# of its own for each colour.
read -r _
read -r cor _
exit "$cor"
