#!/usr/bin/env python3
"""Checks the export list of the shared library against the public headers.

Usage: simbolos.py <nm -D --defined-only -C output> <header>...

Every exported symbol must be a function, variable or class (its typeinfo
and vtable) declared at the top level of an installed header, and every
function and variable declared there must be exported. Prints what differs
and exits 1 if anything does.
"""
import re
import sys


def declarados(cabecalhos):
    funcoes, classes = set(), set()
    for caminho in cabecalhos:
        texto = re.sub(r"//[^\n]*", "", open(caminho, encoding="utf-8").read())
        for linha in texto.splitlines():
            if not linha or linha[0] in " #}\t":
                continue
            if m := re.match(r"(?:struct|class) (\w+)", linha):
                classes.add(m.group(1))
            elif re.match(r"(?:enum|constexpr|template|inline|namespace|using)\b", linha):
                continue
            elif m := re.match(r"extern .*?\b(\w+)(?:\[\w*\])*;", linha):
                funcoes.add(m.group(1))
            elif m := re.match(r"[^(=]*?\b(\w+)\(", linha):
                funcoes.add(m.group(1))
    return funcoes, classes


def main():
    funcoes, classes = declarados(sys.argv[2:])
    exportados, erros = set(), []
    for linha in open(sys.argv[1], encoding="utf-8"):
        partes = linha.split(None, 2)
        if len(partes) < 3:
            continue
        nome = partes[2].strip()
        if m := re.match(r"(?:typeinfo name for|typeinfo for|vtable for) (\w+)$", nome):
            if m.group(1) not in classes:
                erros.append("exportado sem estar nos cabeçalhos: " + nome)
            continue
        simples = re.sub(r"\[abi:\w+\]", "", nome.split("(")[0])
        if simples not in funcoes:
            erros.append("exportado sem estar nos cabeçalhos: " + nome)
        exportados.add(simples)
    for f in sorted(funcoes - exportados):
        erros.append("declarado e não exportado: " + f)
    for e in erros:
        print(e)
    if not exportados:
        erros.append("nenhum símbolo")
    sys.exit(1 if erros else 0)


main()
