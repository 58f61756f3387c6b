"""The Python module tintaro against the suite's programs: their plans,
draws, optimum and pictures, on boards drawn here; and its refusals.

TINTARO_PROGRAMAS names the directory of the programs.
"""
import os
import random
import re
import subprocess
import threading
import xml.etree.ElementTree as ET

import numpy as np
import pytest

import tintaro

PROGRAMAS = os.environ["TINTARO_PROGRAMAS"]
# The greedy rules, by the names of their programs without "tintaro_", in
# the rule table's order, from the list the build writes beside them.
with open(os.path.join(PROGRAMAS, "regras.txt"), encoding="utf-8") as _lista:
    REGRAS = [p.removeprefix("tintaro_") for p in _lista.read().split()]
NS = "{http://www.w3.org/2000/svg}"


def roda(programa, *args, entrada=None):
    r = subprocess.run([os.path.join(PROGRAMAS, programa), *args], input=entrada,
                       capture_output=True, text=True, check=False)
    return r.returncode, r.stdout


def plano_de(saida):
    linhas = saida.split("\n")
    n = int(linhas[0])
    cores = [int(x) for x in linhas[1].split()]
    assert len(cores) == n
    return cores


def aleatorio(rng, max_lado=8, max_cores=6):
    nl, nc, k = rng.randint(1, max_lado), rng.randint(1, max_lado), rng.randint(1, max_cores)
    return tintaro.Tabuleiro(np.array([[rng.randint(1, k) for _ in range(nc)]
                                       for _ in range(nl)]), k)


def sombreado(svg, nl, nc, casa):
    """The move of each cell as tintaro_desenha's moves panel shades it."""
    raiz = ET.parse(svg).getroot()
    grupo = raiz.find(f".//{NS}g[@class='entradas']")
    x0 = nc * casa + 16
    passo = np.full((nl, nc), -2, dtype=np.int32)
    for r in grupo.findall(f"{NS}rect"):
        classe = r.get("class")
        v = -1 if classe == "fora" else int(re.fullmatch(r"p(\d+)", classe).group(1))
        l, c = int(r.get("y")) // casa, (int(r.get("x")) - x0) // casa
        passo[l, c:c + int(r.get("width")) // casa] = v
    return passo


def test_tabuleiro_de_toda_fonte(tmp_path):
    texto = "2 3 4\n1 2 3 \n4 4 1 \n"
    t = tintaro.le(texto)
    assert str(t) == texto
    assert (t.linhas, t.colunas, t.cores) == (2, 3, 4)
    assert t.casas.dtype == np.int32 and t.casas.shape == (2, 3)
    assert t.casas.tolist() == [[1, 2, 3], [4, 4, 1]]
    arquivo = tmp_path / "t.txt"
    arquivo.write_text(texto)
    assert tintaro.le_arquivo(str(arquivo)) == t
    assert tintaro.Tabuleiro(np.array([[1, 2, 3], [4, 4, 1]], dtype=np.uint8), 4) == t
    assert tintaro.Tabuleiro([[1, 2, 3], [4, 4, 1]], 4) == t
    # casas is a copy: changing it leaves the board as it was.
    c = t.casas
    c[0, 0] = 9
    assert t.casas[0, 0] == 1


@pytest.mark.parametrize("faz, mensagem", [
    (lambda: tintaro.Tabuleiro(np.array([[1, 2], [7, 3]]), 3),
     "a casa da linha 1, coluna 0 vale 7, fora de 1 a 3"),
    (lambda: tintaro.Tabuleiro(np.array([[1, 0]]), 3), "vale 0, fora de 1 a 3"),
    (lambda: tintaro.Tabuleiro(np.array([[1, 2**40]]), 3), "vale 1099511627776, fora de 1 a 3"),
    (lambda: tintaro.Tabuleiro(np.array([[1.0, 2.0]]), 3), "devem ser inteiros"),
    (lambda: tintaro.Tabuleiro(np.array([True, False]).reshape(1, 2), 3), "devem ser inteiros"),
    (lambda: tintaro.Tabuleiro(np.array([1, 2]), 3), "2 dimensões"),
    (lambda: tintaro.Tabuleiro(np.zeros((0, 3), dtype=int), 3), "o número de linhas é 0"),
    (lambda: tintaro.Tabuleiro(np.array([[1]]), 0), "o número de cores é 0"),
    (lambda: tintaro.le("2 2 2\n1 2 1"), "acaba depois de 3 de suas 4 casas"),
    (lambda: tintaro.le("x"), "não é um número"),
    (lambda: tintaro.le_arquivo("/nao/existe"), "/nao/existe: No such file"),
    (lambda: tintaro.sorteia(0, 3, 2, 1), "o número de linhas é 0"),
    (lambda: tintaro.resolve(tintaro.le("1 1 1 1"), "h5"), "não é h1, h2, h4 nem h6"),
    (lambda: tintaro.confere(tintaro.le("1 2 2 1 2"), [3]), "o passo 1 tem a cor 3, fora de 1 a 2"),
    (lambda: tintaro.confere(tintaro.le("1 2 2 1 2"), [2**40]), "o passo 1 tem a cor 1099511627776"),
    (lambda: tintaro.confere(tintaro.le("1 2 2 1 2"), ["2"]), "o passo 1 não é um inteiro"),
    (lambda: tintaro.confere(tintaro.le("1 2 2 1 2"), [True]), "o passo 1 não é um inteiro"),
    (lambda: tintaro.confere(tintaro.le("1 3 3 1 2 3"), [2]), "restam 1 casa fora da região"),
    (lambda: tintaro.entradas(tintaro.le("1 2 2 1 2"), [0]), "o passo 1 tem a cor 0"),
    (lambda: tintaro.otimo(tintaro.le("1 1 1 1"), tempo=-1), "o tempo deve ser 0 ou mais"),
    (lambda: tintaro.otimo(tintaro.le("1 1 1 1"), memoria=-1), "a memória deve ser"),
    (lambda: tintaro.otimo(tintaro.le("1 1 1 1"), fios=0), "devem ser de 1 a 1024"),
    (lambda: tintaro.Jogo(tintaro.le("1 2 2 1 2")).joga(3), "a cor 3 está fora de 1 a 2"),
    (lambda: tintaro.Jogo(tintaro.le("1 2 2 1 2")).joga(1.5), "a cor não é um inteiro"),
    (lambda: tintaro.Tabuleiro([[1]], 2**40), "o número de cores é 1099511627776, além de 32 bits"),
    (lambda: tintaro.sorteia(3, 3, 2, 2**31), "a semente é 2147483648, além de 32 bits"),
    (lambda: tintaro.sorteia(3, "3", 2, 1), "o número de colunas não é um inteiro"),
    (lambda: tintaro.otimo(tintaro.le("1 1 1 1"), fios=True), "linhas de execução não é um inteiro"),
    (lambda: tintaro.otimo(tintaro.le("1 1 1 1"), estados=-2), "os estados devem ser de 0 a 10^15"),
    (lambda: tintaro.otimo(tintaro.le("1 1 1 1"), estados=2**70), "estados é 1180591620717411303424, além de 64 bits"),
    (lambda: tintaro.otimo(tintaro.le("1 1 1 1"), estados=1.5), "o número de estados não é um inteiro"),
    (lambda: tintaro.otimo(tintaro.le("1 1 1 1"), fator=0.5), "o fator deve ser de 1 a 10^6"),
])
def test_recusas(faz, mensagem):
    with pytest.raises(ValueError, match=re.escape(mensagem)):
        faz()


def test_sorteia_como_tintaro_gera():
    for args in [(1, 1, 1, 0), (14, 14, 6, 1), (3, 20, 9, 42), (30, 7, 15, 123456)]:
        status, saida = roda("tintaro_gera", *map(str, args))
        assert status == 0
        assert str(tintaro.sorteia(*args)) == saida


def test_duzentos_tabuleiros_como_os_programas(tmp_path):
    # Each rule's plan as its program prints it, the optimum's length as
    # tintaro_otimo's, the replay as tintaro_desenha shades it.
    rng = random.Random(26)
    casa = 4
    for i in range(200):
        t = aleatorio(rng)
        texto = str(t)
        for regra in REGRAS:
            status, saida = roda("tintaro_" + regra, entrada=texto)
            assert status == 0
            assert tintaro.resolve(t, regra) == plano_de(saida), (regra, texto)
        o = tintaro.otimo(t, tempo=30)
        status, saida = roda("tintaro_otimo", "-t", "30", entrada=texto)
        assert status == 0 and o.provado
        assert len(o.plano) == len(plano_de(saida)) == o.limite, texto
        assert tintaro.confere(t, o.plano) == len(o.plano)
        # Half the optimum, so that some cells stay out.
        plano = o.plano[:(len(o.plano) + i % 2) // 2]
        (tmp_path / "t.txt").write_text(texto)
        (tmp_path / "p.txt").write_text(f"{len(plano)}\n" + "".join(f"{c} " for c in plano) + "\n")
        status, _ = roda("tintaro_desenha", "--casa", str(casa), "--plano", str(tmp_path / "p.txt"),
                         str(tmp_path / "t.txt"), str(tmp_path / "f.svg"))
        assert status == 0
        e = tintaro.entradas(t, plano)
        assert e.shape == (t.linhas, t.colunas) and e.dtype == np.int32
        assert (e == sombreado(tmp_path / "f.svg", t.linhas, t.colunas, casa)).all(), texto


def test_resolve_nao_muda_o_tabuleiro():
    t = tintaro.sorteia(20, 20, 5, 7)
    antes = t.casas
    for regra in [*REGRAS, "tintaro_h2"]:
        plano = tintaro.resolve(t, regra)
        assert tintaro.confere(t, plano) == len(plano)
        assert (t.casas == antes).all()


def test_otimo_com_orcamento():
    t = tintaro.sorteia(30, 30, 6, 3)
    o = tintaro.otimo(t, tempo=0.01, memoria=64, fios=2)
    assert tintaro.confere(t, o.plano) == len(o.plano)
    assert o.limite <= len(o.plano) <= len(tintaro.resolve(t, "h2"))
    assert o.provado == (o.limite == len(o.plano))


def test_otimo_com_estados_e_fator():
    # A budget of states: the same answer on every run and thread count, as tintaro_otimo's.
    t = tintaro.sorteia(20, 20, 7, 2)
    respostas = {(len(o.plano), o.provado, o.limite)
                 for o in (tintaro.otimo(t, estados=20000, fios=f) for f in (1, 1, 4))}
    assert len(respostas) == 1
    passos, provado, _ = respostas.pop()
    status, saida = roda("tintaro_otimo", "--estados", "20000", entrada=str(t))
    assert (passos, provado) == (len(plano_de(saida)), status == 0) == (31, False)
    o = tintaro.otimo(t, fator=1.2)
    assert tintaro.confere(t, o.plano) == len(o.plano) <= 1.2 * o.limite


def test_jogo():
    rng = random.Random(5)
    for _ in range(50):
        t = aleatorio(rng, 10, 5)
        j = tintaro.Jogo(t)
        e = tintaro.entradas(t, tintaro.resolve(t, "h4"))
        assert j.inundadas == int((e == 0).sum()) and j.passos == 0
        for k, cor in enumerate(tintaro.resolve(t, "h4"), start=1):
            assert cor in j.cores_validas()
            copia = j.copia()
            novas = j.joga(cor)
            assert novas == int((e == k).sum()) and j.passos == k
            assert copia.passos == k - 1 and copia.inundadas == j.inundadas - novas
            assert j.tabuleiro.casas[0, 0] == cor == j.cor
        assert j.acabou and j.cores_validas() == [] and j.inundadas == t.linhas * t.colunas
        assert j.joga(1) == 0  # every colour is a move, even at the end


def test_fios_resolvem_juntos():
    # Four threads, four boards: the same plans as one after another (the
    # GIL is released during the solve).
    ts = [tintaro.sorteia(150, 150, 6, s) for s in range(4)]
    sozinho = [tintaro.resolve(t, "h2") for t in ts]
    juntos = [None] * 4

    def resolve(i):
        juntos[i] = tintaro.resolve(ts[i], "h2")

    fios = [threading.Thread(target=resolve, args=(i,)) for i in range(4)]
    for f in fios:
        f.start()
    for f in fios:
        f.join()
    assert juntos == sozinho


@pytest.mark.parametrize("pagina", ["README.md", "doc/python.md"])
def test_sessoes_da_documentacao(pagina, tmp_path, monkeypatch, capsys):
    # Each ```python block run from the repository's directory, every print
    # against the comment after it.
    fonte = os.environ["TINTARO_FONTE"]
    texto = open(os.path.join(fonte, pagina), encoding="utf-8").read()
    blocos = re.findall(r"```python\n(.*?)```", texto, re.S)
    assert blocos, pagina
    monkeypatch.chdir(fonte)
    for bloco in blocos:
        esperado = [m.group(1) for m in re.finditer(r"^print\(.*\)\s+# (.*)$", bloco, re.M)]
        # matplotlib's picture, when it is there, goes to the test's directory.
        exec(compile(bloco.replace('"entradas.png"', repr(str(tmp_path / "e.png"))), pagina, "exec"),
             {})
        assert capsys.readouterr().out.splitlines() == esperado, pagina
