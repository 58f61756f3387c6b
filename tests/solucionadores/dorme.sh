#!/usr/bin/env bash
# Prints h2's plan, then takes longer than any deadline of the tests.
"$1/tintaro_h2"
sleep 30
