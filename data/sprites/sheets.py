"""The kinds (drawing and trimmings of each) and the sheets they are laid out on."""
import os

from pixels import DOWN, LEFT, RIGHT, UP, HERE, Pix, rgb, ramp, write_strip
from creatures import (draw_slime, draw_eye, draw_leaf, draw_flame, draw_golem, draw_colossus, draw_sage, draw_clock,
                       draw_wisp)


# ----------------------------------------------------------------------------------------------
# The kinds. Each: file id, drawing, look, loop frames, action frames.

KINDS = {
    # Slime family and the hero.
    "slime":    (draw_slime, {"pal": ramp("#62c95a"), "action": "throw", "ball": "#8ee27f"}),
    "magma":    (draw_slime, {"pal": ramp("#f2612e"), "action": "throw", "ball": "#ffc23a", "flare": True, "spots": True}),
    "dovov":    (draw_slime, {"pal": ramp("#b8e6ff"), "action": "punch", "arms": True, "tip": True, "blush": True,
                          "sweat": True}),
    "jelly":    (draw_slime, {"pal": ramp("#b07ce8"), "action": "cast", "hat": "#3d3a8c", "tall": 1.05}),
    "crystal":  (draw_slime, {"pal": ramp("#7fd8e8"), "action": "cast", "crystal": True}),
    # Floating eyes.
    "eye":      (draw_eye, {"pal": ramp("#f4f2f6"), "iris": "#3fae6a", "tail": "#e889a6"}),
    "angeleye": (draw_eye, {"pal": ramp("#fbfbff"), "iris": "#4a8ee8", "tail": "#f3d8f0", "wings": True, "halo": True}),
    "stoneeye": (draw_eye, {"pal": ramp("#9a968f"), "iris": "#e2433a", "tail": "#77736c", "cracks": True}),
    "stormeye": (draw_eye, {"pal": ramp("#dfe8f2"), "iris": "#6a7fa8", "tail": "#a8b8cc", "swirl": True}),
    # Walking leaves.
    "leaf":     (draw_leaf, {"pal": ramp("#6cc24a")}),
    "maple":    (draw_leaf, {"pal": ramp("#e5523a"), "maple": True}),
    "wizard":   (draw_leaf, {"pal": ramp("#3f9a5a"), "hat": "#5a3c9c", "staff": True}),
    "treeleaf": (draw_leaf, {"pal": ramp("#b8e05a"), "glow": True}),
    # Flames.
    "flame":    (draw_flame, {"pal": ramp("#f27a2a"), "inner": "#ffd24a"}),
    # The last boss is drawn unlike the wisps it summons: taller, crowned, rooted in deep blue,
    # with a dark rim and golden eyes.
    "ghost":    (draw_flame, {"pal": ramp("#bfe4ff"), "inner": "#f4fbff", "hollow": True, "eyes": rgb("#1a2450"),
                              "crown": True, "root": "#3f6fd8", "glint": rgb("#ffe04a"), "rim": rgb("#141a44")}),
    "mist":     (draw_flame, {"pal": ramp("#b9b2cc"), "inner": "#e4e0ee"}),
    "hole":     (draw_flame, {"pal": ramp("#4a2a6a"), "inner": "#1a0f2a", "hollow": True, "eyes": rgb("#d8a8ff")}),
    # Golems.
    # The two forest bosses stand on dark green among green and orange minions: light clay and
    # pale moss-grown stone with dark rims, a build of their own that fills the frame (boulder
    # shoulders, fists to the knees) and a glowing core tell them apart at a glance.
    "mud":      (draw_colossus, {"pal": ramp("#d9a860"), "ball": "#7a5030", "glow": "#ffb03a", "rim": rgb("#2a1408")}),
    "moss":     (draw_colossus, {"pal": ramp("#e6e0c8"), "ball": "#5fae3c", "glow": "#9cff4a", "trim": "#7ed040",
                                 "rim": rgb("#1e2a14")}),
    "statue":   (draw_golem, {"pal": ramp("#8a8fa0"), "cyclops": True, "eye": rgb("#ff4a3a")}),
    "shine":    (draw_golem, {"pal": ramp("#e8c040"), "gold": True, "ball": "#fff2a0"}),
    # Sages.
    "beard":    (draw_sage, {"pal": ramp("#c98f5a"), "beard": "#f4efe6", "action": "spin"}),
    "wise":     (draw_sage, {"pal": ramp("#8fb0d8"), "beard": "#ffffff", "hat": "#3a5cb0", "glasses": True, "staff": True}),
    "heavenly": (draw_sage, {"pal": ramp("#f4e6b8"), "beard": "#ffffff", "halo": True, "staff": True}),
    # Clocks.
    # The clock boss fills its frame: a wide red case in a golden rim under big bells.
    "stop":     (draw_clock, {"pal": ramp("#e0483a"), "bell": "#f0c040", "face": "#fff6e0", "big": True}),
    "time":     (draw_clock, {"pal": ramp("#4a7ae0"), "bell": "#d8d8e8", "face": "#f0f6ff"}),
    "parallel": (draw_clock, {"pal": ramp("#4ab07a"), "bell": "#e0e0a0", "face": "#f4fff0"}),
    "age":      (draw_clock, {"pal": ramp("#a8743a"), "bell": "#c89a50", "face": "#f0e2c0"}),
    # The summoned wisp.
    "wisp":     (draw_wisp, {"pal": ramp("#cdb2ff"), "edge": rgb("#5a3a9a")}),
}


def frames(kind, mode, count):
    draw, look = KINDS[kind]
    width = 32 if mode == "loop" else 40
    rows = []
    for facing in (DOWN, LEFT, RIGHT, UP):
        row = []
        for n in range(count):
            if facing == RIGHT:
                pix = Pix(width, 32)
                draw(pix, LEFT, mode, n, count, look)
                pix = pix.mirrored()
            else:
                pix = Pix(width, 32)
                draw(pix, facing, mode, n, count, look)
            row.append(pix)
        rows.append(row)
    return rows


# ----------------------------------------------------------------------------------------------
# Sheets: every kind's loop and action origins, and the flash region with the kind whose
# walking frames it whitens (the one of the sheet that flashes in play). They are read from
# sheets.txt, which the sheet tests read too.

def read_sheets(path):
    """[(file, width, height, [(name, drawing, loop, loop frames, action, action frames)],
    [(flash origin, name of the kind that flashes)])] in the order of the file."""
    sheets = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            words = line.split()
            if not words or words[0].startswith("#"):
                continue
            if words[0] == "sheet":
                sheets.append((words[1], int(words[2]), int(words[3]), [], []))
                continue
            name, kid = words[1], words[2]
            lx, ly, nloop, ax, ay, naction, fx, fy = (int(w) for w in words[3:11])
            sheets[-1][3].append((name, kid, (lx, ly), nloop, (ax, ay) if naction else None, naction))
            if words[14:] == ["flashes"]:
                sheets[-1][4].append(((fx, fy), name))
    return sheets


SHEETS = read_sheets(os.path.join(HERE, "sheets.txt"))


def write_sheet(sheet):
    out, w, h, kinds, flashes = sheet
    stem = out[:-4]
    lines = ["# %s: walking frames (32x32) and action frames (40x32) of every kind on this sheet;" % out,
             "# rows are the facings down, left, right, up. Written by make_sources.py.",
             "canvas %d %d" % (w, h), "grid 32 32"]
    by_name = {}
    for name, kid, loop, nloop, action, naction in kinds:
        by_name[name] = (kid, loop, nloop)
        write_strip("%s_loop.svg" % kid, frames(kid, "loop", nloop), 32)
        lines.append("svg svg/%s_loop.svg %d %d" % (kid, loop[0], loop[1]))
        lines.append("label %d %d %d 128 %s" % (loop[0], loop[1], nloop * 32, name))
        if naction:
            write_strip("%s_action.svg" % kid, frames(kid, "action", naction), 40)
            lines.append("svg svg/%s_action.svg %d %d" % (kid, action[0], action[1]))
            lines.append("label %d %d %d 128 %s (action)" % (action[0], action[1], naction * 40, name))
    for origin, name in flashes:
        kid, loop, nloop = by_name[name]
        lines.append("# Flash frames: the white outline of %s, frame by frame." % name)
        lines.append("copy %d %d %d 128 %d %d" % (loop[0], loop[1], nloop * 32, origin[0], origin[1]))
        lines.append("silhouette %d %d %d 128 #ffffff" % (origin[0], origin[1], nloop * 32))
        lines.append("label %d %d %d 128 flash" % (origin[0], origin[1], nloop * 32))
    with open(os.path.join(HERE, stem + ".layout"), "w") as f:
        f.write("\n".join(lines) + "\n")
