#!/usr/bin/env python3
"""Checks the export list of the shared library against the public headers.

Usage: simbolos.py <nm -D --defined-only -C output> <header>...

Every exported symbol must be a function, variable or class (its typeinfo
and vtable) declared at the top level of an installed header, and every
function and variable declared there must be exported. The board library's
own records and operations (GLOBAIS) keep their global names; everything
else is in namespace tintaro, so that nothing the library adds can clash
with a user's names or another library's (zlib's crc32, say). Prints what
differs and exits 1 if anything does.
"""
import re
import sys

# The board library's own operations and pools: the only global names.
GLOBAIS = set("""
aloca_mapa libera_mapa copia_mapa inunda_mapa gera_mapa carrega_mapa mostra_mapa
mostra_mapa_cor cor_ansi pinta_mapa pinta pinta_ref aloca_fronteira libera_fronteira
mostra_fronteira compara_pos insere_fronteira insere_fronteira_cores fronteira_mapa
fronteira_mapa_cores fronteira_area_mapa limpa_mapa fronteira fronteira_cores fronteira_area
area distancia distancia_mapa distancia_mapa2 soma_mapa aloca_plano libera_plano
insere_plano remove_plano copia_plano mostra_plano simula_plano aloca_pilhas empilha_mapa
desempilha_mapa empilha_fronteira desempilha_fronteira empilha_plano desempilha_plano
MAPAS FRONTEIRAS PLANOS topo_mapa topo_fronteira topo_plano
""".split())
NAMESPACE = "tintaro::"


def sem_namespace(nome, erros, completo):
    """The name without tintaro::, after checking that it is where it belongs."""
    if nome.startswith(NAMESPACE):
        nome = nome[len(NAMESPACE):]
        if nome in GLOBAIS:
            erros.append("em tintaro, devia ser global: " + completo)
    elif nome not in GLOBAIS:
        erros.append("global, fora de tintaro: " + completo)
    return nome


def declarados(cabecalhos):
    """The functions and variables, the classes, and the inline variables
    (each library that uses one may export its copy, or none) declared."""
    funcoes, classes, em_linha = set(), set(), set()
    for caminho in cabecalhos:
        texto = re.sub(r"//[^\n]*", "", open(caminho, encoding="utf-8").read())
        for linha in texto.splitlines():
            if not linha or linha[0] in " #}\t":
                continue
            if m := re.match(r"(?:struct|class) (\w+)", linha):
                classes.add(m.group(1))
            elif m := re.match(r"inline constexpr .*?\b(\w+)(?:\[\w*\])* =", linha):
                em_linha.add(m.group(1))
            elif re.match(r"(?:enum|constexpr|template|inline|namespace|using)\b", linha):
                continue
            elif m := re.match(r"extern .*?\b(\w+)(?:\[\w*\])*;", linha):
                funcoes.add(m.group(1))
            elif m := re.match(r"[^(=]*?\b(\w+)\(", linha):
                funcoes.add(m.group(1))
    return funcoes, classes, em_linha


def main():
    funcoes, classes, em_linha = declarados(sys.argv[2:])
    exportados, erros = set(), []
    for linha in open(sys.argv[1], encoding="utf-8"):
        partes = linha.split(None, 2)
        if len(partes) < 3:
            continue
        nome = partes[2].strip()
        if m := re.match(r"(?:typeinfo name for|typeinfo for|vtable for) ((?:\w+::)?\w+)$", nome):
            if sem_namespace(m.group(1), erros, nome) not in classes:
                erros.append("exportado sem estar nos cabeçalhos: " + nome)
            continue
        simples = re.sub(r"\[abi:\w+\]", "", nome.split("(")[0])
        simples = sem_namespace(simples, erros, nome)
        if "::" in simples and simples.split("::")[0] in classes:
            continue  # a member of a class of the headers
        if simples not in funcoes and simples not in em_linha:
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
