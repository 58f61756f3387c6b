"""Checks a picture of tintaro_desenha against its board and plan.

    python3 confere_svg.py <tabuleiro> <figura.svg> <casa> [<plano>]

The SVG must parse as XML. The board panel must hold one rectangle per run
of one colour in each row, covering the board exactly, each of the class of
its colour, and the classes' fills must follow xterm's palette for 1 to 15.
With a plan, replayed here by a plain flood fill per move, the moves panel
must show each cell's move in the same way, the legend must list the
expected entries, and the chart must have one point per move and the
starting region. Prints the faults found; status 1 if any.
"""
import re
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"
XTERM = ["#000000", "#cd0000", "#00cd00", "#cdcd00", "#0000ee", "#cd00cd", "#00cdcd", "#e5e5e5",
         "#7f7f7f", "#ff0000", "#00ff00", "#ffff00", "#5c5cff", "#ff00ff", "#00ffff", "#ffffff"]
# The colour display shows 1 to 7 as SGR 31 to 37 and 8 to 15 as 30 to 37
# bright: the value is the index in xterm's palette.

faltas = []


def falta(s):
    faltas.append(s)


def le_numeros(arquivo):
    with open(arquivo) as f:
        return [int(x) for x in f.read().split()]


def runs(grade):
    r = []
    for l, linha in enumerate(grade):
        c = 0
        while c < len(linha):
            f = c
            while f < len(linha) and linha[f] == linha[c]:
                f += 1
            r.append((l, c, f - c, linha[c]))
            c = f
    return r


def entradas(grade, plano):
    """The move at which each cell joined, by replaying the plan on a copy."""
    nl, nc = len(grade), len(grade[0])
    g = [linha[:] for linha in grade]

    def regiao():
        cor, vistos, pilha = g[0][0], {(0, 0)}, [(0, 0)]
        while pilha:
            l, c = pilha.pop()
            for dl, dc in ((1, 0), (0, 1), (-1, 0), (0, -1)):
                v = (l + dl, c + dc)
                if 0 <= v[0] < nl and 0 <= v[1] < nc and v not in vistos and g[v[0]][v[1]] == cor:
                    vistos.add(v)
                    pilha.append(v)
        return vistos

    passo = [[-1] * nc for _ in range(nl)]
    contagens = []
    for k in range(len(plano) + 1):
        if k > 0:
            for l, c in regiao():
                g[l][c] = plano[k - 1]
        r = regiao()
        for l, c in r:
            if passo[l][c] < 0:
                passo[l][c] = k
        contagens.append(len(r))
    return passo, contagens


def painel(raiz, classe, casa, x0, nl, nc, valor_de):
    grupo = raiz.find(f".//{NS}g[@class='{classe}']")
    if grupo is None:
        falta(f"falta o grupo {classe}")
        return None, []
    grade = [[None] * nc for _ in range(nl)]
    rects = grupo.findall(f"{NS}rect")
    for r in rects:
        x, y = int(r.get("x")) - x0, int(r.get("y"))
        w, h = int(r.get("width")), int(r.get("height"))
        if x % casa or y % casa or w % casa or h != casa:
            falta(f"{classe}: retângulo fora da grade de casas: {r.attrib}")
            continue
        l, c = y // casa, x // casa
        for k in range(c, c + w // casa):
            if not (0 <= l < nl and 0 <= k < nc) or grade[l][k] is not None:
                falta(f"{classe}: casa ({l},{k}) fora do tabuleiro ou coberta duas vezes")
                continue
            grade[l][k] = valor_de(r.get("class"))
    return grade, rects


def main():
    tabuleiro, figura, casa = sys.argv[1], sys.argv[2], int(sys.argv[3])
    n = le_numeros(tabuleiro)
    nl, nc = n[0], n[1]
    grade = [n[3 + l * nc:3 + (l + 1) * nc] for l in range(nl)]
    try:
        raiz = ET.parse(figura).getroot()
    except ET.ParseError as e:
        print(f"FALHOU: {figura} não é XML: {e}")
        return 1
    estilo = "".join(s.text or "" for s in raiz.iter(f"{NS}style"))
    fills = dict(re.findall(r"\.([a-z0-9]+)\{fill:(#[0-9a-f]{6})\}", estilo))

    def cor(classe):
        m = re.fullmatch(r"c(\d+)", classe or "")
        return int(m.group(1)) if m else None

    desenho, rects = painel(raiz, "tabuleiro", casa, 0, nl, nc, cor)
    if desenho is not None:
        if desenho != grade:
            falta("o painel do tabuleiro não reproduz o tabuleiro")
        if len(rects) != len(runs(grade)):
            falta(f"painel do tabuleiro: {len(rects)} retângulos, {len(runs(grade))} corridas")
    for v in {v for linha in grade for v in linha if v <= 15}:
        if fills.get(f"c{v}") != XTERM[v]:
            falta(f"a cor {v} é {fills.get(f'c{v}')}, não {XTERM[v]}")

    if len(sys.argv) > 4:
        plano = le_numeros(sys.argv[4])[1:]
        esperado, contagens = entradas(grade, plano)
        x0 = nc * casa + 16

        def passo(classe):
            if classe == "fora":
                return -1
            m = re.fullmatch(r"p(\d+)", classe or "")
            return int(m.group(1)) if m else None

        visto, rects = painel(raiz, "entradas", casa, x0, nl, nc, passo)
        if visto is not None:
            if visto != esperado:
                falta("o painel dos passos não reproduz a reprodução do plano")
            if len(rects) != len(runs(esperado)):
                falta(f"painel dos passos: {len(rects)} retângulos, {len(runs(esperado))} corridas")
        legenda = raiz.find(f".//{NS}g[@class='legenda']")
        itens = [] if legenda is None else legenda.findall(f"{NS}g[@class='entrada']")
        p = len(plano)
        rotulos = [str(k) for k in range(p + 1)] if p <= 10 else \
            [str((i * p + 5) // 10) for i in range(11)]
        if contagens[-1] < nl * nc:
            rotulos.append("não inundadas")
        achados = [i.find(f"{NS}text").text for i in itens]
        if achados != rotulos:
            falta(f"legenda {achados}, esperada {rotulos}")
        curva = raiz.find(f".//{NS}polyline[@class='inundadas']")
        pontos = [] if curva is None else curva.get("points").split()
        if len(pontos) != p + 1:
            falta(f"o gráfico tem {len(pontos)} pontos, não {p + 1}")
        else:
            # The curve rises where the count grows and stays where it stays.
            ys = [int(q.split(",")[1]) for q in pontos]
            for k in range(1, p + 1):
                if ys[k] > ys[k - 1] or (contagens[k] == contagens[k - 1] and ys[k] != ys[k - 1]):
                    falta(f"o gráfico não acompanha as casas inundadas no passo {k}")
    for f in faltas:
        print(f"FALHOU: {figura}: {f}")
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
