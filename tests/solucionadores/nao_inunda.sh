#!/usr/bin/env bash
# A plan in the plan format that stops one move short of h2's.
"$1/tintaro_h2" | awk 'NR == 1 { print $1 - 1 } NR == 2 { $NF = ""; print }'
