#!/usr/bin/env python3
"""Draws the character sheets and portraits of every creature as SVG sources.

Run by hand after changing a drawing: `python3 make_sources.py` rewrites svg/*.svg and the
*.layout files beside this script. The build itself only reads those SVGs and layouts (through
yk_compose), so an SVG touched up in Inkscape stays as it is until this script runs again.

Walking and action frames are pixel art: every frame is drawn on a 32-pixel grid (40 for action
frames) and written as whole-pixel rectangles, so rasterising gives hard pixels without blur.
Portraits are soft vector paintings (the game smooths and scales them).
"""
import os

from pixels import SVG_DIR
from sheets import SHEETS, write_sheet
from portraits import write_face_sheets


def main():
    os.makedirs(SVG_DIR, exist_ok=True)
    for name in os.listdir(SVG_DIR):
        if name.endswith(".svg"):
            os.remove(os.path.join(SVG_DIR, name))
    for sheet in SHEETS:
        write_sheet(sheet)
    write_face_sheets()


if __name__ == "__main__":
    main()
