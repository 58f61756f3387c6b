"""Runs the Python module's tests with pytest; skips (status 77, CTest's
skip) with a message when pytest or numpy is missing.

Usage: roda.py <directory of the tests>
"""
import sys

try:
    import numpy  # noqa: F401
    import pytest
except ImportError as e:
    print(f"sem {e.name} para {sys.executable} (Debian: apt-get install python3-pytest "
          "python3-numpy): os testes do módulo Python não rodam")
    sys.exit(77)

sys.exit(pytest.main(["-q", "-p", "no:cacheprovider", sys.argv[1]]))
