"""Runs every example of the user's documentation and compares its output.

    python3 exemplos.py [--atualiza] <programs directory> [<file>...]

An example is a command line that starts with "$ " and the lines after it,
up to the next "$ " line or the end of its block: the output expected,
standard output and then standard error. Blocks are ```console fences in
Markdown and .EX/.EE blocks in a manual page (whose escapes are read as
groff reads them). In an expected line "…" (in a page "\\&...") stands for
any text, and the blanks before it for any blanks: a time, say. The commands of one file run
in order, with the suite's programs first in PATH, in one new directory
holding a copy of examples/, under bash with LC_ALL=C; the exit status is
not compared. A difference is printed as a diff, with the file and line
of the command; status 1 if any. Without files: README.md, doc/*.md and
doc/man/*.1 of the repository. --atualiza also writes each changed output
into its file (lines that still match are kept as they stand): look at the
diff before committing it.
"""
import difflib
import glob
import unicodedata
import os
import re
import shutil
import subprocess
import sys
import tempfile

# The groff escapes the pages use, and what they stand for.
ESCAPES = {
    "-": "-", "e": "\\", "&": "", "(aq": "'", "(dq": '"', "(ga": "`", "(ti": "~",
    "(ha": "^", "(mu": "×",
}
ACENTOS = {"'": "\u0301", "`": "\u0300", "^": "\u0302", "~": "\u0303", ",": "\u0327"}


def de_roff(linha):
    def troca(m):
        e = m.group(1)
        if e in ESCAPES:
            return ESCAPES[e]
        if len(e) == 3 and e[0] == "(" and e[1] in ACENTOS:
            return unicodedata.normalize("NFC", e[2] + ACENTOS[e[1]])
        raise ValueError(f"escape do groff não lido: \\{e} em {linha}")

    # "\&..." is the pages' "…": any text, written so that it renders in ASCII.
    linha = linha.replace("\\&...", "…")
    return re.sub(r"\\(\(..|\[[^]]*\]|.)", troca, linha)


def para_roff(linha):
    """A line of output as a page writes it (the inverse of de_roff)."""
    marcas = {v: k for k, v in ACENTOS.items()}
    r = "\\&" if linha[:1] in (".", "'") else ""
    for ch in linha:
        if ch == "\\":
            r += "\\e"
        elif ch == "-":
            r += "\\-"
        elif ch == "×":
            r += "\\(mu"
        elif ord(ch) < 128:
            r += ch
        else:
            d = unicodedata.normalize("NFD", ch)
            if len(d) != 2 or d[1] not in marcas:
                raise ValueError(f"letra sem escape do groff: {ch}")
            r += "\\(" + marcas[d[1]] + d[0]
    return r


def exemplos(arquivo):
    """The examples of the file: the line of each command, the command, the
    lines expected (as read) and where they stand in the file."""
    roff = arquivo.endswith(".1")
    dentro, atual, r = False, None, []
    with open(arquivo, encoding="utf-8") as f:
        linhas = f.read().split("\n")
    for i, linha in enumerate(linhas):
        if roff:
            abre, fecha = linha.startswith(".EX"), linha.startswith(".EE")
        else:
            abre = not dentro and linha.strip() == "```console"
            fecha = dentro and linha.strip() == "```"
        if abre:
            dentro = True
            continue
        if fecha:
            dentro, atual = False, None
            continue
        if not dentro:
            continue
        if roff:
            linha = de_roff(linha)
        if linha.startswith("$ "):
            atual = {"linha": i + 1, "comando": linha[2:], "esperadas": [], "inicio": i + 1}
            r.append(atual)
        elif atual is not None:
            atual["esperadas"].append(linha)
    return r, linhas


def bate(e, o):
    padrao = "".join(".*" if p == "…" else re.escape(p)
                     for p in re.split(r"(…)", re.sub(r"[ \t]*…", "…", e)))
    return re.fullmatch(padrao, o) is not None


def confere(esperadas, obtidas):
    return len(esperadas) == len(obtidas) and all(map(bate, esperadas, obtidas))


def main():
    args = sys.argv[1:]
    atualiza = args[:1] == ["--atualiza"]
    if atualiza:
        args = args[1:]
    programas = os.path.abspath(args[0])
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ambiente = dict(os.environ, LC_ALL="C", PATH=programas + os.pathsep + os.environ["PATH"])
    falhas = total = 0
    arquivos = args[1:] or [os.path.join(raiz, "README.md")] + sorted(
        glob.glob(os.path.join(raiz, "doc", "*.md")) + glob.glob(os.path.join(raiz, "doc", "man", "*.1")))
    for arquivo in arquivos:
        casos, linhas = exemplos(arquivo)
        roff = arquivo.endswith(".1")
        trocas = []
        with tempfile.TemporaryDirectory() as dir:
            shutil.copytree(os.path.join(raiz, "examples"), os.path.join(dir, "examples"))
            for caso in casos:
                total += 1
                comando, esperadas = caso["comando"], caso["esperadas"]
                r = subprocess.run(["bash", "-c", comando], cwd=dir, env=ambiente,
                                   stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
                saida = (r.stdout + r.stderr).decode("utf-8", "replace")
                obtidas = saida.split("\n")
                if obtidas[-1] == "":
                    obtidas.pop()
                if confere(esperadas, obtidas):
                    continue
                falhas += 1
                print(f"FALHOU: {os.path.relpath(arquivo, raiz)}:{caso['linha']}: $ {comando}")
                sys.stdout.writelines(difflib.unified_diff(
                    [l + "\n" for l in esperadas], [l + "\n" for l in obtidas],
                    "esperado", "obtido", lineterm="\n"))
                # The new output, keeping the lines that still match (their "…").
                i = caso["inicio"]
                novas = [linhas[i + k] if k < len(esperadas) and bate(esperadas[k], o)
                         else (para_roff(o) if roff else o) for k, o in enumerate(obtidas)]
                trocas.append((i, i + len(esperadas), novas))
        if atualiza and trocas:
            for inicio, fim, novas in reversed(trocas):
                linhas[inicio:fim] = novas
            with open(arquivo, "w", encoding="utf-8") as f:
                f.write("\n".join(linhas))
            print(f"atualizado: {os.path.relpath(arquivo, raiz)}")
    print(f"{total - falhas} passed, {falhas} failed")
    return 1 if falhas or total == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
