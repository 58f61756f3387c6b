#!/usr/bin/env bash
# Data races of the threads, under ThreadSanitizer: builds the suite with
# -DTINTARO_TSAN=ON in <build directory> (build-tsan by default), then runs
# the unit tests that solve on threads and tintaro_otimo on 8 and 64
# threads on boards whose search goes on threads, under a memory budget
# that the threads fill and without one. Any report of ThreadSanitizer
# ends the run with a failure. Not part of tests/testa.sh: it took 12
# minutes, its build included, on 4 cores of a machine at a load of 60 (the
# exact search runs 15 to 30 times slower under it).
#   bash tests/corridas.sh [<build directory>]
set -euo pipefail
raiz=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$raiz/build-tsan}
cmake -S "$raiz" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTINTARO_TSAN=ON -DBUILD_TESTING=ON \
  -DTINTARO_REQUIRE_GTEST=ON > /dev/null
cmake --build "$build" -j 4 --target tintaro_otimo tintaro_gera testes_otimo testes_face
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 ${TSAN_OPTIONS:-}"
falha() { echo "FALHOU: $*"; exit 1; }

"$build/tests/testes_otimo" --gtest_filter='Otimo.Qualquer*:Otimo.OrcamentoDeEstados*:Otimo.AFalha*:Otimo.AMemoria*:Otimo.MemoriaJusta*' \
  > "$dir/otimo" 2>&1 || { tail -n 40 "$dir/otimo"; falha "testes_otimo"; }
"$build/tests/testes_face" > "$dir/face" 2>&1 || { tail -n 40 "$dir/face"; falha "testes_face"; }

# roda <board of tintaro_gera> <options of tintaro_otimo>...
roda() {
  local tabuleiro=$1 st=0
  shift
  # shellcheck disable=SC2086
  "$build/tintaro_gera" $tabuleiro > "$dir/b"
  "$build/tintaro_otimo" "$@" "$dir/b" > /dev/null 2> "$dir/erro" || st=$?
  if [ "$st" != 0 ] && [ "$st" != 2 ]; then
    tail -n 40 "$dir/erro"
    falha "tintaro_otimo $* no tabuleiro de tintaro_gera $tabuleiro: status $st"
  fi
}
roda "20 20 6 65" -j 8
roda "20 20 7 2" -j 8
roda "16 16 8 10" -j 8 -m 32
roda "20 20 6 65" -j 64
echo "corridas.sh: nenhuma corrida"
