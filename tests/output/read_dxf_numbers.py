#!/usr/bin/python3
"""Reads a DXF's group codes and values as text, and prints as JSON what is wrong with its
reals: each must be of at most 17 significant digits, and the very text of Python's own
shortest round trip for the double it reads as, set out in fixed notation with a point and a
decimal at least (no exponent, no zeros beyond what it needs); then reads the
file with ezdxf and states its code page. Also the count of reals, of their characters, and of
the characters they would take as sixteen decimals less the zeros at the end but one."""
import json
import sys
from decimal import Decimal

import ezdxf


def is_real(code):
    return 10 <= code <= 59 or 110 <= code <= 149 or 210 <= code <= 239 or 1010 <= code <= 1059


with open(sys.argv[1], encoding="cp1252", newline="\n") as f:
    lines = f.read().split("\n")
failures = []
reals = characters = sixteen_decimals = most_digits = 0
for code, value in zip(lines[0::2], lines[1::2]):
    if not is_real(int(code)):
        continue
    reals += 1
    characters += len(value)
    sixteen = f"{float(value):.16f}".rstrip("0")
    sixteen_decimals += len(sixteen + "0" if sixteen.endswith(".") else sixteen)
    digits = len(Decimal(value).normalize().as_tuple().digits)
    most_digits = max(most_digits, digits)
    shortest = format(Decimal(repr(float(value))), "f")
    if "." not in shortest:
        shortest += ".0"
    if digits > 17 or value != shortest:
        if len(failures) < 20:
            failures.append(f"{code.strip()}: {value} (shortest {shortest})")
document = ezdxf.readfile(sys.argv[1])
print(json.dumps({"failures": failures, "reals": reals, "characters": characters,
                  "sixteen_decimals": sixteen_decimals,
                  "most_digits": most_digits,
                  "codepage": document.header.get("$DWGCODEPAGE", ""),
                  "encoding": document.encoding}))
