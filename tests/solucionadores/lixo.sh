#!/usr/bin/env bash
# Reads the board and prints what is no plan.
cat > /dev/null
echo "ola, mundo"
