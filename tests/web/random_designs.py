#!/usr/bin/env python3
"""Writes random designs, one a line, in the form tests/web/same_results.cpp reads: both
decimal marks, every input mode, type and moment class (and none), every aspect ratio (and
none), and texts of every kind the fields meet: plain and long decimals, both marks, blanks,
exponents, huge and tiny values, negatives, zero, letters, empty."""
import random
import sys


def number_text(r: random.Random, mark: str) -> str:
    kind = r.randrange(12)
    if kind == 0:
        return r.choice(["", " ", "abc", "12abc", "-", "1e", "--3", "1,2,3", "1.2.3", "0"])
    if kind == 1:
        return f"{r.uniform(-50, 50):.{r.randrange(0, 6)}f}".replace(".", mark)
    if kind == 2:
        return f"{r.uniform(0, 1e6):.{r.randrange(0, 17)}g}".replace(".", mark)
    if kind == 3:
        return f"{r.uniform(1, 9.99):.3f}E{r.randrange(-330, 330)}".replace(".", mark)
    if kind == 4:
        return " " + str(r.randrange(0, 100000)) + " "
    if kind == 5:
        whole = r.randrange(1000, 10**7)
        group = "." if mark == "," else ","
        return f"{whole:,}".replace(",", group) + mark + str(r.randrange(100))
    if kind == 6:
        return repr(r.uniform(0.3, 600)).replace(".", r.choice([mark, "."]))
    if kind == 7:
        return repr(r.random() * 10 ** r.randrange(-8, 130))
    return f"{r.uniform(0.3, 300):.{r.randrange(0, 4)}f}".replace(".", mark)


def main() -> None:
    count = int(sys.argv[1])
    r = random.Random(int(sys.argv[2]) if len(sys.argv) > 2 else 50)
    for _ in range(count):
        mark = r.choice([".", ","])
        mode = r.choice(["OpcionArea", "OpcionMotor", "OpcionArea", "OpcionMotor", "-"])
        kind = r.choice(["OpcionAcrobatico", "OpcionNormal", "OpcionVelero"] * 3 + ["-"])
        moment = r.choice(["MomentoCorto", "MomentoNormal", "MomentoLargo"] * 3 + ["-"])
        index = r.randrange(-1, 13)
        print("\t".join([mark, mode, kind, moment, str(index), number_text(r, mark),
                         number_text(r, mark)]))


if __name__ == "__main__":
    main()
