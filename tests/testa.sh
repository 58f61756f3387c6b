#!/usr/bin/env bash
# Builds the suite and runs every test: the normal build, then the same
# suite under AddressSanitizer and UndefinedBehaviorSanitizer, then the
# stress script on big boards.
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
cd "$raiz"
nucleos=$(nproc 2>/dev/null || echo 2)
# A test that hangs fails after ten minutes instead of CTest's 25: the
# slowest test takes about 20 s under the sanitizers.
espera=600

# Options for both configurations (.ci/run gives -DTINTARO_WERROR=ON); the
# whole suite needs GoogleTest.
opcoes=(-DBUILD_TESTING=ON -DTINTARO_REQUIRE_GTEST=ON "$@")

# The normal build adds the Python module, for Debian's interpreter when it
# is there (the one whose pybind11 and numpy .ci/run installs).
python=()
[ -x /usr/bin/python3 ] && python=(-DPython3_EXECUTABLE=/usr/bin/python3)
# The benchmarks are built too where Google Benchmark is installed, so that
# a change of the library that breaks them is seen here (they are not run).
bancada=()
if [ -e /usr/include/benchmark/benchmark.h ]; then
  bancada=(-DTINTARO_BENCH=ON)
else
  echo "testa.sh: Google Benchmark não está instalado (Debian: apt-get install libbenchmark-dev): os benchmarks ficam sem compilar"
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DTINTARO_PYTHON=ON "${python[@]}" "${bancada[@]}" \
  "${opcoes[@]}" > /dev/null
cmake --build build -j "$nucleos"
ctest --test-dir build --output-on-failure --timeout "$espera" -j "$nucleos"

cmake -S . -B build-san -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTARO_SANITIZE=ON "${opcoes[@]}" > /dev/null
cmake --build build-san -j "$nucleos"
ctest --test-dir build-san --output-on-failure --timeout "$espera" -j "$nucleos"

bash tests/estresse.sh build
