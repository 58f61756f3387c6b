"""Checks a PNG of tintaro_desenha against its board and plan, reading it
back with le_png (a reader of its own, not the suite's writer).

    python3 confere_png.py <le_png> <tabuleiro> <figura.png> <casa> [<plano>]

Without a plan the picture is the board alone, casa pixels per cell, and
each cell's centre has the xterm colour of its value (1 to 15). With a plan
the board stands at the left as well; in the moves panel beside it (16
pixels on) the starting region is the scale's first colour, the last
move's cells its last, cells never flooded grey, and two cells have one
colour exactly when they joined at one move (for plans of up to 9 moves). On boards of over 4000 cells the moves panel
is not checked (the replay here is slow).
Prints the faults found; status 1 if any.
"""
import subprocess
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from confere_svg import XTERM, entradas, le_numeros  # noqa: E402

faltas = []


def main():
    le_png, tabuleiro, figura, casa = sys.argv[1], sys.argv[2], sys.argv[3], int(sys.argv[4])
    n = le_numeros(tabuleiro)
    nl, nc = n[0], n[1]
    grade = [n[3 + l * nc:3 + (l + 1) * nc] for l in range(nl)]
    plano = le_numeros(sys.argv[5])[1:] if len(sys.argv) > 5 else None
    casas = [(l, c) for l in range(nl) for c in range(nc)]
    casas = casas[::max(1, len(casas) // 1500)]
    x0 = nc * casa + 16
    pontos = [(c * casa + casa // 2, l * casa + casa // 2) for l, c in casas]
    if plano is not None:
        pontos += [(x0 + c * casa + casa // 2, l * casa + casa // 2) for l, c in casas]
    args = [str(v) for p in pontos for v in p]
    r = subprocess.run([le_png, figura] + args, capture_output=True, text=True)
    if r.returncode != 0:
        print(f"FALHOU: {figura}: {r.stderr.strip()}")
        return 1
    linhas = r.stdout.split()
    w, h, cores = int(linhas[0]), int(linhas[1]), linhas[2:]
    if plano is None and (w, h) != (nc * casa, nl * casa):
        faltas.append(f"{w} x {h} pixels, não {nc * casa} x {nl * casa}")
    if plano is not None and (w <= 2 * nc * casa + 32 or h <= nl * casa + 16):
        faltas.append(f"{w} x {h} pixels: não cabem os dois painéis e o gráfico")
    for i, (l, c) in enumerate(casas):
        v = grade[l][c]
        if v <= 15 and cores[i] != XTERM[v]:
            faltas.append(f"casa ({l},{c}) de cor {v} pintada {cores[i]}, não {XTERM[v]}")
    if plano is not None:
        passo, _ = entradas(grade, plano) if nl * nc <= 4000 else (None, None)
        vistas = cores[len(casas):]
        por_passo = {}
        for i, (l, c) in enumerate(casas if passo else []):
            k = passo[l][c]
            if k == 0 and vistas[i] != "#440154":
                faltas.append(f"casa ({l},{c}) da região inicial pintada {vistas[i]}")
            if k == len(plano) and k > 0 and vistas[i] != "#fde725":
                faltas.append(f"casa ({l},{c}) do último passo pintada {vistas[i]}")
            if k < 0 and vistas[i] != "#c8c8c8":
                faltas.append(f"casa ({l},{c}) não inundada pintada {vistas[i]}")
            por_passo.setdefault(k, set()).add(vistas[i])
        if len(plano) <= 9:
            if any(len(s) != 1 for s in por_passo.values()):
                faltas.append("um passo com mais de uma cor")
            if len({next(iter(s)) for s in por_passo.values()}) != len(por_passo):
                faltas.append("dois passos com uma cor")
    for f in faltas[:10]:
        print(f"FALHOU: {figura}: {f}")
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
