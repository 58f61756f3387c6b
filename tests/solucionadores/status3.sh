#!/usr/bin/env bash
# Prints h2's plan, then fails.
"$1/tintaro_h2"
exit 3
