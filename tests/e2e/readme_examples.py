#!/usr/bin/env python3
"""Writes every README example marked `<!-- example: NAME -->` to OUTDIR/NAME, exactly as the
README shows it, and lists the names. usage: readme_examples.py README.md OUTDIR"""
import os
import re
import sys

text = open(sys.argv[1], encoding="utf-8").read()
found = re.findall(r"<!-- example: (\S+) -->\n```[a-z]*\n(.*?)```", text, re.S)
os.makedirs(sys.argv[2], exist_ok=True)
for name, body in found:
    with open(os.path.join(sys.argv[2], name), "w", encoding="utf-8") as out:
        out.write(body)
    print(name)
