"""Runs every example of the user's documentation and compares its output.

    python3 exemplos.py <programs directory> [<file>...]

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
doc/man/*.1 of the repository.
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


def exemplos(arquivo):
    """(line number, command, expected lines) of every example of the file."""
    roff = arquivo.endswith(".1")
    dentro, atual, r = False, None, []
    with open(arquivo, encoding="utf-8") as f:
        for n, linha in enumerate(f.read().split("\n"), 1):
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
                atual = (n, linha[2:], [])
                r.append(atual)
            elif atual is not None:
                atual[2].append(linha)
    return r


def confere(esperadas, obtidas):
    if len(esperadas) != len(obtidas):
        return False
    for e, o in zip(esperadas, obtidas):
        padrao = "".join(".*" if p == "…" else re.escape(p)
                         for p in re.split(r"(…)", re.sub(r"[ \t]*…", "…", e)))
        if not re.fullmatch(padrao, o):
            return False
    return True


def main():
    programas = os.path.abspath(sys.argv[1])
    raiz = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    ambiente = dict(os.environ, LC_ALL="C", PATH=programas + os.pathsep + os.environ["PATH"])
    falhas = total = 0
    arquivos = sys.argv[2:] or [os.path.join(raiz, "README.md")] + sorted(
        glob.glob(os.path.join(raiz, "doc", "*.md")) + glob.glob(os.path.join(raiz, "doc", "man", "*.1")))
    for arquivo in arquivos:
        casos = exemplos(arquivo)
        with tempfile.TemporaryDirectory() as dir:
            shutil.copytree(os.path.join(raiz, "examples"), os.path.join(dir, "examples"))
            for n, comando, esperadas in casos:
                total += 1
                r = subprocess.run(["bash", "-c", comando], cwd=dir, env=ambiente,
                                   stdin=subprocess.DEVNULL, capture_output=True, timeout=120)
                saida = (r.stdout + r.stderr).decode("utf-8", "replace")
                obtidas = saida.split("\n")
                if obtidas[-1] == "":
                    obtidas.pop()
                if not confere(esperadas, obtidas):
                    falhas += 1
                    print(f"FALHOU: {os.path.relpath(arquivo, raiz)}:{n}: $ {comando}")
                    sys.stdout.writelines(difflib.unified_diff(
                        [l + "\n" for l in esperadas], [l + "\n" for l in obtidas],
                        "esperado", "obtido", lineterm="\n"))
    print(f"{total - falhas} passed, {falhas} failed")
    return 1 if falhas or total == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
