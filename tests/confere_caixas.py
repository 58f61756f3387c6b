"""Checks the chart of tintaro_compara --csv --svg against its CSV lines.

    python3 confere_caixas.py <tabela.csv> <grafico.svg>

The SVG must parse as XML and hold one box per series, the lower bound and
then the four rules in order, each titled with the least, the quartiles,
the median, the greatest and the mean of its moves over the boards, as
computed here from the CSV. Prints the faults found; status 1 if any.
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
    limites = {}
    series = {r: [] for r in regras}
    for l in linhas:
        limites[l["semente"]] = int(l["limite"])
        series[l["regra"]].append(int(l["passos"]))
    esperado = [("limite inferior", sorted(limites.values()))] + \
        [(r, sorted(series[r])) for r in regras]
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
    for t, (nome, v) in zip(titulos, esperado):
        media = sum(v) / len(v)
        e = (f"{nome}: menor {v[0]}, quartis {numero(quantil(v, 0.25))} e "
             f"{numero(quantil(v, 0.75))}, mediana {numero(quantil(v, 0.5))}, maior {v[-1]}, "
             f"média {numero(media)}")
        if t != e:
            faltas.append(f"caixa '{t}', esperada '{e}'")
    for c in caixas:
        if len(c.findall(f"{NS}rect")) != 1 or len(c.findall(f"{NS}line")) != 3:
            faltas.append("uma caixa sem um retângulo, dois bigodes e a mediana")
    for f in faltas:
        print(f"FALHOU: {sys.argv[2]}: {f}")
    return 1 if faltas else 0


if __name__ == "__main__":
    sys.exit(main())
