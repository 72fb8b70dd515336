#!/usr/bin/env python3
"""Merges the Markdown tables of several runs of a benchmark, row by row: each
number becomes the median of the runs and their spread (lowest-highest).
   median_tables.py RUN.md..."""
import re
import statistics
import sys

number = re.compile(r"\d+")


def figure(values):
    values = sorted(values)
    med = statistics.median(values)
    med = int(med) if med == int(med) else med
    return f"{med}" if values[0] == values[-1] else f"{med} ({values[0]}-{values[-1]})"


runs = [[l.rstrip("\n") for l in open(f) if l.startswith("|")] for f in sys.argv[1:]]
print(f"Median of {len(runs)} runs (lowest-highest):")
for lines in zip(*runs):
    if set(lines[0]) <= set("|- "):  # the line under the header
        print(lines[0])
        continue
    cells = [l.strip().strip("|").split(" | ") for l in lines]
    out = []
    for column in zip(*cells):
        texts = [c.strip() for c in column]
        parts = [number.split(t) for t in texts]
        values = [[int(n) for n in number.findall(t)] for t in texts]
        if texts[0].startswith("---") or not values[0] or any(p != parts[0] for p in parts):
            out.append(texts[0])
            continue
        text = parts[0][0]
        for k in range(len(values[0])):
            text += figure([v[k] for v in values]) + parts[0][k + 1]
        out.append(text)
    print("| " + " | ".join(out) + " |")
