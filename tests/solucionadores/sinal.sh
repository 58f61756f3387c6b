#!/usr/bin/env bash
# Ends by a signal, as a crash does.
cat > /dev/null
kill -SEGV $$
