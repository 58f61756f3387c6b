#!/usr/bin/env bash
# The installed package, static and shared: installs the suite into
# temporary prefixes and checks what a user of the library meets there. Each
# public header compiles alone; examples/usa_biblioteca builds against the
# prefix with CMake (find_package) and with pkg-config and the compiler
# alone, and prints the plans of the installed solver programs; the shared
# library exports the headers' declarations and nothing else; --version
# prints the package's version; a program that includes every public header
# together with <zlib.h> and <cmath> builds and runs, since all that the
# library adds to the board's own operations is in namespace tintaro.
# Without pkg-config its checks are skipped, and said (status 77).
#
# Usage: instala.sh <source> <build> <shared: 0|1> <c++ compiler> [<python>]
# The build given is installed as it stands; the other kind is built here,
# programs and library only. With the interpreter of a build with the Python
# module, the module is imported from the prefix, by the PYTHONPATH that the
# install prints, and solves a board as the installed program does.
set -euo pipefail
fonte=$1 build=$2 compartilhada=$3 cxx=$4 python=${5:-}
source "$(dirname "$0")/apoio.sh"
source "$(dirname "$0")/regras.sh"
le_regras "$build"
publicos=(mapa.h grafo.h resolvedor.h motor.h otimo.h desenho.h tintaro.hpp versao.h)
tabuleiro=$fonte/examples/tabuleiro_14x14.txt

# The neighbour: zlib's crc32 and adler32, and <cmath>'s names, beside every
# public header; it plays h2 on the board and checks one checksum.
if [ -e /usr/include/zlib.h ]; then
  {
    for h in "${publicos[@]}"; do printf '#include <tintaro/%s>\n' "$h"; done
    cat <<'FIM'
#include <zlib.h>

#include <cmath>
#include <cstdio>

int main() {
  tmapa m{};
  tintaro::le_mapa(&m, stdin);
  tintaro::tmotor* e = tintaro::aloca_motor();
  tplano* p = aloca_plano(&m);
  tintaro::resolve_motor(e, &m, &tintaro::regra_h2, p);
  const unsigned char abc[] = {'a', 'b', 'c'};
  const bool zlib_ok = crc32(0, abc, 3) == 0x352441c2 && adler32(1, abc, 3) == 0x024d0127;
  std::printf("%d %d %g\n", p->passos, zlib_ok ? 1 : 0, std::sqrt(4.0));
  libera_plano(p);
  tintaro::libera_motor(e);
  return 0;
}
FIM
  } > "$dir/vizinho.cpp"
  vizinho_esperado="$("$build/tintaro_h2" < "$tabuleiro" | head -1) 1 2"
elif [ -n "${CI:-}" ]; then
  falha "sem /usr/include/zlib.h (Debian: apt-get install zlib1g-dev)"
else
  echo "sem /usr/include/zlib.h (Debian: apt-get install zlib1g-dev): o programa com <zlib.h> fica sem conferir"
  pulados=$((pulados + 1))
fi

instala() {  # <kind: estatica|compartilhada> <build dir>
  cmake --install "$2" --prefix "$dir/$1" > "$dir/instalacao-$1"
}
if [ "$compartilhada" = 1 ]; then propria=compartilhada outra=estatica outra_opcao=OFF
else propria=estatica outra=compartilhada outra_opcao=ON; fi
instala "$propria" "$build"
cmake -S "$fonte" -B "$dir/build-$outra" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DBUILD_SHARED_LIBS=$outra_opcao -DCMAKE_CXX_COMPILER="$cxx" > /dev/null
cmake --build "$dir/build-$outra" -j 4 > /dev/null
instala "$outra" "$dir/build-$outra"

for tipo in estatica compartilhada; do
  p=$dir/$tipo
  libdir=$(dirname "$(find "$p" -name tintaro.pc)")/..
  libdir=$(cd "$libdir" && pwd)
  for h in "${publicos[@]}"; do
    [ -f "$p/include/tintaro/$h" ] || falha "$tipo: falta include/tintaro/$h"
    printf '#include <tintaro/%s>\n' "$h" |
      "$cxx" -std=c++20 -Wall -Wextra -Werror -fsyntax-only -I"$p/include" -x c++ - ||
      falha "$tipo: <tintaro/$h> não compila sozinho"
  done
  [ ! -e "$p/include/tintaro/programa.h" ] || falha "$tipo: programa.h instalado"
  for f in cmake/tintaro/tintaroConfig.cmake cmake/tintaro/tintaroConfigVersion.cmake \
           cmake/tintaro/tintaroTargets.cmake; do
    [ -f "$libdir/$f" ] || falha "$tipo: falta $f"
  done
  if [ "$tipo" = estatica ]; then
    [ -f "$libdir/libtintaro.a" ] && ! ls "$libdir"/libtintaro.so* > /dev/null 2>&1 ||
      falha "estatica: esperava libtintaro.a e nenhum libtintaro.so"
  else
    [ -f "$libdir/libtintaro.so" ] && [ ! -e "$libdir/libtintaro.a" ] ||
      falha "compartilhada: esperava libtintaro.so e nenhum libtintaro.a"
    nm -D --defined-only -C "$libdir/libtintaro.so" > "$dir/nm.txt"
    python3 "$(dirname "$0")/simbolos.py" "$dir/nm.txt" "$p"/include/tintaro/*.h "$p"/include/tintaro/*.hpp ||
      falha "compartilhada: a lista de símbolos exportados não é a dos cabeçalhos"
  fi

  # What the example must print: each installed solver's plan, then the
  # exact solver's.
  : > "$dir/esperado"
  for r in "${regras[@]}"; do
    { "$p/bin/$r" < "$tabuleiro" | tr '\n' ' '; echo; } |
      awk -v r="$r" '{ printf "%s %s:", r, $1; for (i = 2; i <= NF; i++) printf " %s", $i; print "" }' \
      >> "$dir/esperado"
  done
  { "$p/bin/tintaro_otimo" -t 30 < "$tabuleiro" | tr '\n' ' '; echo; } |
    awk '{ printf "otimo %s:", $1; for (i = 2; i <= NF; i++) printf " %s", $i; print "" }' \
    >> "$dir/esperado"

  cmake -S "$fonte/examples/usa_biblioteca" -B "$dir/ex-$tipo" -DCMAKE_PREFIX_PATH="$p" \
    -DCMAKE_CXX_COMPILER="$cxx" > /dev/null &&
    cmake --build "$dir/ex-$tipo" > /dev/null ||
    falha "$tipo: o exemplo não se constrói com CMake"
  "$dir/ex-$tipo/usa_biblioteca" 30 < "$tabuleiro" > "$dir/saida-cmake" || true
  cmp -s "$dir/esperado" "$dir/saida-cmake" ||
    { falha "$tipo, CMake: a saída do exemplo difere"; diff "$dir/esperado" "$dir/saida-cmake" || true; }

  export PKG_CONFIG_PATH="$libdir/pkgconfig"
  com_pc=0
  tem pkg-config pkg-config "o exemplo com pkg-config e a versão que ele diz" && com_pc=1
  if [ "$com_pc" = 1 ]; then
    # shellcheck disable=SC2046
    # The language level is the program's: tintaro.pc does not force one.
    pkg-config --cflags tintaro | grep -q -- -std= && falha "$tipo: tintaro.pc impõe um -std="
    "$cxx" -std=c++20 $(pkg-config --cflags tintaro) "$fonte/examples/usa_biblioteca/usa_biblioteca.cpp" \
      -o "$dir/ex-pc-$tipo" $(pkg-config --libs tintaro) -Wl,-rpath,"$libdir" ||
      falha "$tipo: o exemplo não se constrói com pkg-config"
    "$dir/ex-pc-$tipo" 30 < "$tabuleiro" > "$dir/saida-pc" || true
    cmp -s "$dir/esperado" "$dir/saida-pc" ||
      { falha "$tipo, pkg-config: a saída do exemplo difere"; diff "$dir/esperado" "$dir/saida-pc" || true; }
  fi
  if [ "$tipo" = compartilhada ]; then
    # grep reads all of ldd's output: under pipefail a grep -q that stops at
    # the first match can fail the pipe with ldd's broken pipe.
    for ex in "$dir/ex-$tipo/usa_biblioteca" "$dir/ex-pc-$tipo"; do
      [ -e "$ex" ] || continue
      ldd "$ex" | grep "=> $libdir/libtintaro.so" > /dev/null || falha "$ex não usa $libdir/libtintaro.so"
    done
    ldd "$p/bin/tintaro_h2" | grep "=> .*/libtintaro.so" > /dev/null ||
      falha "o programa instalado não acha libtintaro.so"
  fi

  if [ "$com_pc" = 1 ] && [ -e "$dir/vizinho.cpp" ]; then
    # shellcheck disable=SC2046
    "$cxx" -std=c++20 -Wall -Wextra -Werror $(pkg-config --cflags tintaro) "$dir/vizinho.cpp" \
      -o "$dir/vizinho-$tipo" $(pkg-config --libs tintaro) -lz -Wl,-rpath,"$libdir" ||
      falha "$tipo: um programa com todos os cabeçalhos e <zlib.h> não se constrói"
    saida=$("$dir/vizinho-$tipo" < "$tabuleiro") || falha "$tipo: o programa com <zlib.h> falhou"
    [ "$saida" = "$vizinho_esperado" ] ||
      falha "$tipo, <zlib.h>: \"$saida\", esperava \"$vizinho_esperado\""
  fi

  caminho_python=$(sed -n 's/^-- Python: PYTHONPATH=//p' "$dir/instalacao-$tipo")
  if [ -n "$python" ] && [ "$tipo" = "$propria" ]; then
    [ -n "$caminho_python" ] || falha "$tipo: a instalação não diz o PYTHONPATH do módulo"
    esperado_python=$("$p/bin/tintaro_h2" < "$tabuleiro" | sed -n 2p | tr -s ' ' | sed 's/ $//')
    # Away from the source and the build, so that only the prefix has it.
    saida=$(cd "$dir" && PYTHONPATH=$caminho_python "$python" -c "
import sys, tintaro
t = tintaro.le_arquivo(sys.argv[1])
print(' '.join(map(str, tintaro.resolve(t, 'h2'))), tintaro.__file__)" "$tabuleiro") ||
      falha "$tipo: python3 -c 'import tintaro' falha com PYTHONPATH=$caminho_python"
    [ "${saida% *}" = "$esperado_python" ] || falha "$tipo: o módulo Python resolve \"${saida% *}\""
    case "${saida##* }" in
      "$p"/*) ;;
      *) falha "$tipo: o módulo importado não é o do prefixo: ${saida##* }" ;;
    esac
  fi

  # One version everywhere: the CMake package, pkg-config, the programs.
  versao=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' "$libdir/cmake/tintaro/tintaroConfigVersion.cmake")
  [ -n "$versao" ] || falha "$tipo: sem versão no pacote CMake"
  [ "$com_pc" = 0 ] || [ "$(pkg-config --modversion tintaro)" = "$versao" ] ||
    falha "$tipo: pkg-config diz outra versão"
  for prog in gera confere compara otimo desenha; do
    saida=$("$p/bin/tintaro_$prog" --version) || falha "tintaro_$prog --version falhou"
    [ "$saida" = "tintaro_$prog $versao" ] ||
      falha "tintaro_$prog --version: \"$saida\", esperava \"tintaro_$prog $versao\""
  done
done

conclui "pacote instalado: estático e compartilhado conferidos"
