"""Checks the chart of tintaro_compara --csv --svg against its CSV lines.

    python3 confere_caixas.py <tabela.csv> <grafico.svg>

The SVG must parse as XML and hold one box per series, the lower bound,
the four rules in order and, when the CSV has the optimum's columns, the
optimum, each titled with the least, the quartiles, the median, the
greatest and the mean of its moves over the boards, as computed here from
the CSV; the optimum's title ends with the count of boards not proven, when
there are any, which also stands under its name; no text leaves the
picture sideways. Prints the faults found; status 1 if any.
"""
import csv
import re
import sys
import xml.etree.ElementTree as ET

NS = "{http://www.w3.org/2000/svg}"


def quantil(v, p):
    h = (len(v) - 1) * p
    i = int(h)
    return v[i] if i + 1 >= len(v) else v[i] + (h - i) * (v[i + 1] - v[i])


def numero(x):
    return f"{x:.2f}".rstrip("0").rstrip(".")


def main():
    linhas = list(csv.DictReader(open(sys.argv[1])))
    regras = []
    for l in linhas:
        if l["regra"] not in regras:
            regras.append(l["regra"])
    chave = "semente" if "semente" in linhas[0] else "tabuleiro"
    limites, otimos, provados = {}, {}, {}
    series = {r: [] for r in regras}
    for l in linhas:
        limites[l[chave]] = int(l["limite"])
        series[l["regra"]].append(int(l["passos"]))
        if "otimo" in l:
            otimos[l[chave]] = int(l["otimo"])
            provados[l[chave]] = l["provado"] == "1"
    esperado = [("limite inferior", sorted(limites.values()), "")] + \
        [(r, sorted(series[r]), "") for r in regras]
    if otimos:
        n = sum(not p for p in provados.values())
        nota = "" if n == 0 else f"{n} não provado" if n == 1 else f"{n} não provados"
        esperado.append(("tintaro_otimo", sorted(otimos.values()), nota))
    faltas = []
    try:
        raiz = ET.parse(sys.argv[2]).getroot()
    except ET.ParseError as e:
        print(f"FALHOU: {sys.argv[2]} não é XML: {e}")
        return 1
    caixas = raiz.findall(f".//{NS}g[@class='caixa']")
    titulos = [c.find(f"{NS}title").text for c in caixas]
    if len(titulos) != len(esperado):
        faltas.append(f"{len(titulos)} caixas, não {len(esperado)}")
    for t, (nome, v, nota) in zip(titulos, esperado):
        media = sum(v) / len(v)
        e = (f"{nome}: menor {v[0]}, quartis {numero(quantil(v, 0.25))} e "
             f"{numero(quantil(v, 0.75))}, mediana {numero(quantil(v, 0.5))}, maior {v[-1]}, "
             f"média {numero(media)}")
        if nota:
            e += f"; {nota}"
        if t != e:
            faltas.append(f"caixa '{t}', esperada '{e}'")
    # The labels under the boxes: each name, and a note under its name.
    textos = [x.text for x in raiz.iter(f"{NS}text")]
    for nome, _, nota in esperado:
        rotulo = [nome] + ([nota] if nota else [])
        if not any(textos[i:i + len(rotulo)] == rotulo for i in range(len(textos))):
            faltas.append(f"sem o rótulo {rotulo}")
    # No text leaves the picture sideways, at a letter's width of 0.6 of its
    # size (sans-serif's widest are about that), upright or turned a
    # quarter round, as the axis title is.
    largura = float(raiz.get("width"))
    for x in raiz.iter(f"{NS}text"):
        tam, texto = float(x.get("font-size")), x.text or ""
        w = 0.6 * tam * len(texto)
        if "rotate(-90" in (x.get("transform") or ""):
            esquerda, direita = float(x.get("x")) - tam, float(x.get("x"))
        else:
            esquerda = float(x.get("x")) - {"middle": w / 2, "end": w}.get(x.get("text-anchor"), 0)
            direita = esquerda + w
        if esquerda < 0 or direita > largura:
            faltas.append(f'o texto "{texto}" sai da figura ({esquerda:.0f} a {direita:.0f})')
    if not otimos and any(t and "provado" in t for t in textos):
        faltas.append("nota de não provados sem o ótimo")
    for c in caixas:
        if len(c.findall(f"{NS}rect")) != 1 or len(c.findall(f"{NS}line")) != 3:
            faltas.append("uma caixa sem um retângulo, dois bigodes e a mediana")
    for f in faltas:
        print(f"FALHOU: {sys.argv[2]}: {f}")
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
