#!/usr/bin/env bash
# Fails as a Python program does: a traceback on standard error, status 1.
cat > /dev/null
printf 'Traceback (most recent call last):\n  File "resolve.py", line 3, in <module>\nValueError: x\n' >&2
exit 1
