#!/usr/bin/env python3
"""Times the game's own lines on espeak-ng, the voice speech-dispatcher's
espeak-ng module gives players, at its default rate (170 words a minute).

Prints one line per text, "idioma<TAB>segundos<TAB>texto", for build/medir_fala
to set beside the game's guess:

    python3 tools/fala/medir_voz.py > /tmp/voz.tsv
    build/medir_fala voz /tmp/voz.tsv

The texts are every spoken line of the recordings' transcripts (the catalogue
as the game rendered it, numbers included) and every catalogue text with its
arguments filled in.
"""
import glob
import os
import re
import subprocess
import sys
import tempfile
import wave

RAIZ = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
VOZES = {"pt-BR": "pt-br", "en": "en-us"}
TAXA = "170"


def textos_do_catalogo(arquivo):
    fonte = open(arquivo, encoding="utf-8").read()
    for m in re.finditer(r'\{"([a-z0-9_.]+)",\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}', fonte):
        texto = "".join(re.findall(r'"((?:[^"\\]|\\.)*)"', m.group(2)))
        texto = texto.replace('\\"', '"')
        # A plural picks its last form; a number is 7, a name a plain word.
        texto = re.sub(r"\{\^?[a-z_]+\|[^}]*\|([^|}]*)\}", r"\1", texto)
        texto = re.sub(r"\{\^?(n|x|y|quantos|vida|municao|pente|reserva|[a-z_]*numero[a-z_]*)\}", "7", texto)
        texto = re.sub(r"\{\^?[a-z_]+\}", "Vigia", texto)
        if len(texto) >= 8 and "\\" not in texto and "%" not in texto:
            yield texto


def linhas_das_gravacoes(idioma):
    for arquivo in sorted(glob.glob(os.path.join(RAIZ, "tests", "gravacoes", "*.txt"))):
        ingles = "ingles" in os.path.basename(arquivo)
        if ingles != (idioma == "en") or arquivo.endswith("_sons.txt"):
            continue
        for linha in open(arquivo, encoding="utf-8"):
            linha = linha.rstrip("\n")
            if linha and not linha.startswith("["):
                yield linha


def segundos(voz, texto, pasta):
    saida = os.path.join(pasta, "t.wav")
    subprocess.run(["espeak-ng", "-v", voz, "-s", TAXA, "-w", saida, "--stdin"], input=texto.encode("utf-8"), check=True)
    with wave.open(saida) as w:
        return w.getnframes() / w.getframerate()


def main():
    catalogos = {"pt-BR": "textos_pt.cpp", "en": "textos_en.cpp"}
    with tempfile.TemporaryDirectory() as pasta:
        for idioma, voz in VOZES.items():
            vistos = set()
            todos = list(linhas_das_gravacoes(idioma))
            todos += list(textos_do_catalogo(os.path.join(RAIZ, "includes", catalogos[idioma])))
            for texto in todos:
                if texto in vistos:
                    continue
                vistos.add(texto)
                print(f"{idioma}\t{segundos(voz, texto, pasta):.3f}\t{texto}")
                sys.stdout.flush()


if __name__ == "__main__":
    main()
