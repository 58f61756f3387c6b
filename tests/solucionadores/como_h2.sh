#!/usr/bin/env bash
# Prints tintaro_h2's plan of the board on standard input ($1: its directory).
exec "$1/tintaro_h2"
