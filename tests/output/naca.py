"""The NACA four-digit section from its published equations, for the tests' readers: thickness
of the standard polynomial with the closed trailing edge, laid perpendicular to the camber
line."""
import math


def surfaces(code, chord, stations=2000):
    """The upper and lower surfaces at `chord`, each from the leading edge to the trailing
    edge, closer at the leading edge."""
    m, p, t = int(code[0]) / 100, int(code[1]) / 10, int(code[2:]) / 100
    upper, lower = [], []
    for i in range(stations + 1):
        x = (1 - math.cos(math.pi * i / stations)) / 2
        yt = 5 * t * (0.2969 * math.sqrt(x) - 0.1260 * x - 0.3516 * x ** 2 + 0.2843 * x ** 3
                      - 0.1036 * x ** 4)
        if m == 0:
            yc, slope = 0, 0
        elif x < p:
            yc, slope = m / p ** 2 * (2 * p * x - x * x), 2 * m / p ** 2 * (p - x)
        else:
            yc = m / (1 - p) ** 2 * ((1 - 2 * p) + 2 * p * x - x * x)
            slope = 2 * m / (1 - p) ** 2 * (p - x)
        a = math.atan(slope)
        upper.append(((x - yt * math.sin(a)) * chord, (yc + yt * math.cos(a)) * chord))
        lower.append(((x + yt * math.sin(a)) * chord, (yc - yt * math.cos(a)) * chord))
    return upper, lower
