"""Reads the text of a PNG of tintaro_desenha back, glyph by glyph, and
checks it against the text of the SVG of the same board, plan and cell size.

    python3 confere_texto_png.py [--inteiro] <le_png> <fonte> <figura.svg> <figura.png>

Each <text> of the SVG (x, baseline y, font-size, text-anchor) gives where
its characters stand in the raster: units of max(1, font-size / 10) pixels,
a character every 6 units, each 5 x 9 units with the baseline under its
seventh row. The pixels of every unit are read with le_png (a reader of
its own), ink being the text colour, and each character's 5 x 9 pattern
is looked up in the font that `fonte` prints; a blank pattern is a space.
A character that leaves the picture, or that another text overlaps (narrow
pictures), cannot be read and is skipped; with --inteiro that is a fault.
A text narrower than the picture that touches its left or right edge is a
fault too. The
chart of flooded cells is a line in both: at each point of the SVG's
polyline the PNG holds the line's colour (within a pixel up or down), and
where the line stands 4 pixels or more above the chart's bottom, the
bottom row there is the chart's background, not a filled area.
Prints the faults found; status 1 if any.
"""
import subprocess
import sys
import xml.etree.ElementTree as ET

TINTA = "#333333"
CURVA, FUNDO = "#31688e", "#f2f2f2"
NS = "{http://www.w3.org/2000/svg}"


def main():
    args = sys.argv[1:]
    inteiro = args[0] == "--inteiro"
    if inteiro:
        args = args[1:]
    le_png, fonte, svg, png = args
    glifos = {}
    for linha in subprocess.run([fonte], capture_output=True, text=True, check=True).stdout.splitlines():
        ponto, *linhas = linha.split()
        padrao = "".join(linhas)
        if len(linhas) != 9 or any(len(l) != 5 for l in linhas) or set(padrao) - set("#."):
            return falha(png, f"glifo mal formado: {linha}")
        if padrao in glifos or "#" not in padrao:
            return falha(png, f"glifo repetido ou vazio: {linha}")
        glifos[padrao] = chr(int(ponto, 16))
    glifos["." * 45] = " "

    raiz = ET.parse(svg).getroot()
    largura, altura = int(raiz.get("width")), int(raiz.get("height"))
    textos = []
    for t in raiz.iter(NS + "text"):
        tam = int(t.get("font-size"))
        u = max(1, tam // 10)
        s = t.text or ""
        w = len(s) * 6 * u - u
        x, y = int(t.get("x")), int(t.get("y"))
        x -= {"end": w, "middle": w // 2}.get(t.get("text-anchor"), 0)
        textos.append((s, x, y, u))
    if not textos:
        return falha(png, "o SVG não tem texto")

    def caixa(x, y, u, i):
        return (x + i * 6 * u, y - 7 * u, x + i * 6 * u + 5 * u, y + 2 * u)

    def cruza(a, b):
        return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]

    caixas = [(j, caixa(x, y, u, 0)[:2] + caixa(x, y, u, len(s) - 1)[2:])
              for j, (s, x, y, u) in enumerate(textos) if s]
    pontos, lidos = [], []
    for j, (s, x, y, u) in enumerate(textos):
        for i, ch in enumerate(s):
            c = caixa(x, y, u, i)
            dentro = c[0] >= 0 and c[1] >= 0 and c[2] <= largura and c[3] <= altura
            if not dentro or any(k != j and cruza(c, b) for k, b in caixas):
                lidos.append((j, i, None))
                continue
            lidos.append((j, i, len(pontos)))
            pontos += [(c[0] + col * u + u // 2, c[1] + lin * u + u // 2)
                       for lin in range(9) for col in range(5)]
    r = subprocess.run([le_png, png] + [str(v) for p in pontos for v in p],
                       capture_output=True, text=True)
    if r.returncode != 0:
        return falha(png, r.stderr.strip())
    saida = r.stdout.split()
    if (int(saida[0]), int(saida[1])) != (largura, altura):
        return falha(png, f"{saida[0]} x {saida[1]} pixels, o SVG {largura} x {altura}")
    cores = saida[2:]
    lido = {j: list(s) for j, (s, _, _, _) in enumerate(textos)}
    escondidos = 0
    for j, i, p in lidos:
        if p is None:
            lido[j][i] = "?"
            escondidos += 1
            continue
        padrao = "".join("#" if c == TINTA else "." for c in cores[p:p + 45])
        lido[j][i] = glifos.get(padrao, "\ufffd")
    faltas = []
    for s, x, y, u in textos:
        w = len(s) * 6 * u - u
        if s and w < largura and (x <= 0 or x + w >= largura):
            faltas.append(f'o texto "{s}" encosta na borda da figura')
    faltas += confere_curva(raiz, le_png, png)
    for j, (s, _, _, _) in enumerate(textos):
        leitura = "".join(lido[j])
        if any(a != b and a != "?" for a, b in zip(leitura, s)):
            faltas.append(f'o SVG diz "{s}", o PNG "{leitura}"')
    if inteiro and escondidos:
        faltas.append(f"{escondidos} letras fora da figura ou cobertas por outro texto")
    for f in faltas[:10]:
        print(f"FALHOU: {png}: {f}")
    return 1 if faltas else 0


def confere_curva(raiz, le_png, png):
    """The faults of the PNG's chart against the SVG's polyline."""
    grafico = raiz.find(f".//{NS}g[@class='grafico']")
    curva = None if grafico is None else grafico.find(f"{NS}polyline")
    # One point (a plan of no move) draws no line.
    if curva is None or len(curva.get("points").split()) < 2:
        return []
    fundo = grafico.find(f"{NS}rect")
    baixo = int(fundo.get("y")) + int(fundo.get("height")) - 1
    pontos = [tuple(int(v) for v in p.split(",")) for p in curva.get("points").split()]
    consulta = []
    for x, y in pontos:
        consulta += [(x, y - 1), (x, min(y, baixo)), (x, min(y + 1, baixo)), (x, baixo)]
    r = subprocess.run([le_png, png] + [str(v) for p in consulta for v in p],
                       capture_output=True, text=True)
    if r.returncode != 0:
        return [r.stderr.strip()]
    cores = r.stdout.split()[2:]
    faltas = []
    for i, (x, y) in enumerate(pontos):
        perto, fundo_visto = cores[4 * i:4 * i + 3], cores[4 * i + 3]
        if CURVA not in perto:
            faltas.append(f"o gráfico não passa por ({x}, {y}): {perto}")
        if y <= baixo - 4 and fundo_visto != FUNDO:
            faltas.append(f"o gráfico é uma área, não uma linha, em x = {x}: {fundo_visto}")
    return faltas[:3]


def falha(png, s):
    print(f"FALHOU: {png}: {s}")
    return 1


if __name__ == "__main__":
    sys.exit(main())
