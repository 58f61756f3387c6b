"""Python threads solving boards at once: the GIL released during a solve.

    PYTHONPATH=<build>/python python3 bench/python_fios.py [<side> [<threads> [<rule>]]]

Draws <threads> boards of <side> x <side> with 6 colours (1000, 4 and h2 by
default), times one solve alone, then all of them on as many threads at once,
and prints the times and their ratio: near 1 when the solves run in
parallel, near <threads> when they take turns.
"""
import sys
import threading
import time

import tintaro


def main():
    lado = int(sys.argv[1]) if len(sys.argv) > 1 else 1000
    n = int(sys.argv[2]) if len(sys.argv) > 2 else 4
    regra = sys.argv[3] if len(sys.argv) > 3 else "h2"
    ts = [tintaro.sorteia(lado, lado, 6, s + 1) for s in range(n)]
    inicio = time.perf_counter()
    tintaro.resolve(ts[0], regra)
    um = time.perf_counter() - inicio
    fios = [threading.Thread(target=tintaro.resolve, args=(t, regra)) for t in ts]
    inicio = time.perf_counter()
    for f in fios:
        f.start()
    for f in fios:
        f.join()
    todos = time.perf_counter() - inicio
    print(f"{regra}, {lado} x {lado}: um tabuleiro {um:.3f} s; {n} em {n} fios {todos:.3f} s; "
          f"razão {todos / um:.2f} (de {n} se um esperasse o outro)")


main()
