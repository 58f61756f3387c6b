"""Checks the programs' manual pages as they install.

    python3 paginas.py <build directory>

Installs the build under a new prefix and checks that every program
installed has its page in share/man/man1, in plain ASCII (other letters as
groff escapes), with the sections NAME, SYNOPSIS, DESCRIPTION, OPTIONS,
EXIT STATUS and EXAMPLES, hyphenation off (.nh), a SEE ALSO that does
not name the page itself, and every document it cites installed under
share/doc/tintaro; that every option a program lists in its --help
(for the programs that answer it with status 0) is on its page; that groff
formats each page without a warning (groff -ww); and that man renders it
without one (in the C locale) with -l and finds it under the prefix's
share/man. Without groff or man (not in CI, which installs them) those
checks are skipped, and said.
Prints the faults found; status 1 if any, else 77 (a skip) if a check was
skipped.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from exemplos import de_roff  # noqa: E402

SECOES = ["NAME", "SYNOPSIS", "DESCRIPTION", "OPTIONS", "EXIT STATUS", "EXAMPLES"]


def main():
    build = sys.argv[1]
    faltas = []
    ferramentas = {f: shutil.which(f) for f in ("groff", "man")}
    # A locale of the environment that is not installed makes man complain.
    ambiente = dict(os.environ, LC_ALL="C", MANWIDTH="80", MANPAGER="cat", PAGER="cat")
    for f, onde in ferramentas.items():
        if onde is None:
            if os.environ.get("CI"):
                faltas.append(f"{f} não está instalado")
            else:
                print(f"{f} não está instalado (Debian: apt-get install "
                      f"{'groff-base' if f == 'groff' else 'man-db'}): essas verificações "
                      "ficam sem conferir")
    with tempfile.TemporaryDirectory() as prefixo:
        subprocess.run(["cmake", "--install", build, "--prefix", prefixo], check=True,
                       capture_output=True)
        programas = sorted(p for p in os.listdir(os.path.join(prefixo, "bin"))
                           if p.startswith("tintaro_"))
        if not programas:
            faltas.append("nenhum programa instalado")
        manuais = os.path.join(prefixo, "share", "man")
        for p in programas:
            pagina = os.path.join(manuais, "man1", p + ".1")
            if not os.path.exists(pagina):
                faltas.append(f"{p}: sem página em share/man/man1")
                continue
            with open(pagina, "rb") as f:
                bruto = f.read()
            if any(b > 127 for b in bruto):
                faltas.append(f"{p}.1: letras fora do ASCII (use os escapes do groff)")
            texto = bruto.decode("utf-8", "replace")
            for s in SECOES:
                if not re.search(rf'^\.SH "?{s}"?\s*$', texto, re.M):
                    faltas.append(f"{p}.1: sem a seção {s}")
            lido = "\n".join(de_roff(l) for l in texto.split("\n") if not l.startswith('.\\"'))
            # groff would hyphenate identifiers (pas-sos): the pages turn it off.
            if not re.search(r"^\.nh\s*$", texto, re.M):
                faltas.append(f"{p}.1: sem .nh, o groff hifeniza os identificadores")
            veja = texto.split(".SH SEE ALSO", 1)[-1] if ".SH SEE ALSO" in texto else ""
            if re.search(rf"^\.BR {p} \(1\)", veja, re.M):
                faltas.append(f"{p}.1: SEE ALSO cita a própria página")
            # Every document a page cites is installed beside it.
            for doc in sorted(set(re.findall(r"[\w/.-]*\b[a-z_]+\.md\b", lido))):
                instalado = os.path.join(prefixo, "share", "doc", "tintaro", os.path.basename(doc))
                if not doc.startswith("share/doc/tintaro/") and "/" in doc or \
                        not os.path.exists(instalado):
                    faltas.append(f"{p}.1: cita {doc}, que não se instala")
            ajuda = subprocess.run([os.path.join(prefixo, "bin", p), "--help"],
                                   stdin=subprocess.DEVNULL, capture_output=True, text=True)
            if ajuda.returncode == 0:
                for opcao in sorted(set(re.findall(r"(?<![\w<-])--?[a-z][\w-]*", ajuda.stdout))):
                    if not re.search(rf"(?<![\w-]){re.escape(opcao)}(?![\w-])", lido):
                        faltas.append(f"{p}.1: não fala da opção {opcao} de --help")
            if ferramentas["groff"]:
                g = subprocess.run(["groff", "-ww", "-man", "-Tutf8", "-z", pagina],
                                   capture_output=True, text=True, env=ambiente)
                if g.returncode != 0 or g.stderr:
                    faltas.append(f"{p}.1: groff -ww: {g.stderr.strip()}")
            if ferramentas["man"]:
                m = subprocess.run(["man", "-l", pagina], capture_output=True, text=True,
                                   env=ambiente)
                if m.returncode != 0 or m.stderr or p not in m.stdout:
                    faltas.append(f"{p}.1: man -l: status {m.returncode} {m.stderr.strip()}")
                w = subprocess.run(["man", "-M", manuais, "-w", p], capture_output=True,
                                   text=True, env=ambiente)
                if w.returncode != 0 or os.path.realpath(w.stdout.strip()) != os.path.realpath(pagina):
                    faltas.append(f"{p}: man -M <prefixo>/share/man não acha a página: "
                                  f"{w.stdout.strip()} {w.stderr.strip()}")
    for f in faltas:
        print(f"FALHOU: {f}")
    print(f"{len(programas)} páginas, {len(faltas)} falhas")
    # 77, CTest's skip, when a tool was missing.
    return 1 if faltas else 77 if None in ferramentas.values() else 0


if __name__ == "__main__":
    sys.exit(main())
