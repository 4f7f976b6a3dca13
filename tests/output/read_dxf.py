#!/usr/bin/python3
"""Reads a DXF with ezdxf, a reader of its own, and prints what the test checks: the units,
the layers, and each entity's type, layer, closedness and extents in drawing units."""
import sys

import ezdxf
from ezdxf import bbox

document = ezdxf.readfile(sys.argv[1])
print("units", document.units)
print("layers", " ".join(layer.dxf.name for layer in document.layers))
for entity in document.modelspace():
    size = bbox.extents([entity]).size
    closed = getattr(entity, "closed", False)
    print("entity", entity.dxftype(), entity.dxf.layer, int(bool(closed)),
          f"{size.x:.2f}", f"{size.y:.2f}")
