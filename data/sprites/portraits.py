"""Portraits: 200x160 soft vector busts, one function per family, and the two face sheets."""
import math
import os

from pixels import HERE, SVG_DIR, rgb, darker, lighter


# ----------------------------------------------------------------------------------------------
# Portraits: 200x160 soft busts, lit from the upper left, the lowest rows left for the name plate.

def grad(gid, hexcode, kind="radial"):
    base = rgb(hexcode)
    light, dark = lighter(base, 0.45), darker(base, 0.3)
    c = lambda t: "#%02x%02x%02x" % t
    return ('<radialGradient id="%s" cx="0.38" cy="0.32" r="0.75">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/>'
            '<stop offset="1" stop-color="%s"/></radialGradient>' % (gid, c(light), c(base), c(dark)))


def hexc(t):
    return "#%02x%02x%02x" % t


def mood_eyes(x, y, mood, colour, s, skin, iris):
    """Eyes and brows of the everyday moods: each character's first expression is its temper.
    Returns None for a mood this does not draw (the plain expressions below take it)."""
    dx = 26 * s
    out = []
    arc = lambda ex, ey: ('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                          % (ex - 9 * s, ey + 3 * s, 9 * s, -12 * s, 18 * s, colour, 4.5 * s))
    def eye(ex, ry=11.0, look=0.0, glint=True):
        e = ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (ex, y, 8 * s, ry * s, colour)]
        if iris:
            e.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (ex + look * s, y + 2 * s, 5.6 * s, min(ry, 8) * s, iris))
            e.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (ex + look * s, y + 2 * s, 2.6 * s, colour))
        if glint:
            e.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff"/>' % (ex - 3 * s + look * s, y - 4 * s, 3.0 * s))
        return e
    def lid(ex, cover, droop=0.0, side=1):
        # An upper lid of the body's colour over the top of the eye, with its dark edge; droop
        # lowers its outer end (weary) or, negative, its inner end (scornful). Both are clipped
        # to the eye (the edge to a little more), so the lid never shows as a bar of its own.
        top = y - 13 * s
        edge = y - 11 * s + cover * 22 * s
        outer, inner = edge + droop * 5 * s, edge - droop * 5 * s
        xo, xi = ex + side * 11 * s, ex - side * 11 * s
        clip = "lid%d" % len(MOOD_SKIN.setdefault("clips", []))
        MOOD_SKIN["clips"].append(clip)
        return ['<clipPath id="%s"><ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f"/></clipPath>' % (clip, ex, y, 8 * s, 12 * s),
                '<clipPath id="%sw"><ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f"/></clipPath>' % (clip, ex, y, 10.5 * s, 14 * s),
                '<path d="M%.1f %.1f L%.1f %.1f L%.1f %.1f L%.1f %.1f Z" fill="%s" clip-path="url(#%s)"/>' % (xi, top, xo, top, xo, outer, xi, inner, skin, clip),
                '<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round" clip-path="url(#%sw)"/>' % (xi, inner, xo, outer, colour, 3.5 * s, clip)]
    def brow(ex, side, inner_dy, outer_dy, width=5.0):
        if MOOD_SKIN.get("nobrow"):
            return []   # the sages wear their own white brows
        return ['<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                % (ex - side * 9 * s, y + inner_dy * s, ex + side * 10 * s, y + outer_dy * s, colour, width * s)]
    for side in (-1, 1):
        ex = x + side * dx
        if mood == "bright":          # wide awake and curious: round shining eyes, brows up
            out += eye(ex, 12.5, look=1.5)
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="0.85"/>' % (ex + 3.5 * s, y + 5 * s, 1.8 * s))
            out += ['<path d="M%.1f %.1f q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                    % (ex - side * 9 * s, y - 20 * s, side * 9 * s, -7 * s, side * 19 * s, 1 * s, colour, 4 * s)]
        elif mood == "cheeky":        # up to something: eyes slid aside, one brow cocked
            out += eye(ex, 10, look=3.5) + lid(ex, 0.2, 0.0, side) + brow(ex, side, -18, -25 if side > 0 else -16, 4.5)
        elif mood == "proud":         # an old master, pleased with you: calm lids, brows raised
            out += eye(ex, 10, look=0.5) + lid(ex, 0.34, -0.1, side) + brow(ex, side, -22, -25, 4)
        elif mood == "grumpy":        # put out: small eyes under a heavy frown
            out += eye(ex, 8, glint=False) + lid(ex, 0.3, -0.5, side) + brow(ex, side, -10, -20, 7)
        elif mood == "gruff":         # unmoved: flat lids, a level heavy brow
            out += eye(ex, 9) + lid(ex, 0.38, 0.0, side) + brow(ex, side, -15, -17, 7)
        elif mood == "stern":         # a teacher who means it: level stare, brows drawn down
            out += eye(ex, 9) + lid(ex, 0.22, -0.15, side) + brow(ex, side, -13, -20, 6)
        elif mood == "sly":           # one eye narrowed, the other brow cocked
            if side < 0:
                out += eye(ex, 9, look=2) + lid(ex, 0.5, -0.2, side) + brow(ex, side, -15, -16, 4.5)
            else:
                out += eye(ex, 11, look=2) + ['<path d="M%.1f %.1f q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                                              % (ex - 9 * s, y - 18 * s, 10 * s, -10 * s, 20 * s, 2 * s, colour, 4.5 * s)]
        elif mood == "haughty":       # looks down on you: heavy lids, glowing eyes, brows in a V
            out += eye(ex, 11, glint=False) + lid(ex, 0.5, -0.35, side) + brow(ex, side, -11, -22, 5.5)
        elif mood == "shy":           # glances aside under worried brows
            out += eye(ex, 10, look=-3) + brow(ex, side, -22, -17, 3.5)
        elif mood == "cocky":         # sure of itself: one brow up
            out += eye(ex, 10) + brow(ex, side, -19, -24 if side > 0 else -17, 5)
        elif mood == "sleepy":        # slow and placid: eyes all but shut
            out.append('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                       % (ex - 9 * s, y, 9 * s, 5 * s, 18 * s, colour, 4.5 * s))
            out += brow(ex, side, -12, -12, 3.5)
        elif mood in ("content", "jolly"):
            out.append(arc(ex, y))
            if mood == "jolly":
                out += brow(ex, side, -16, -19, 4)
        elif mood == "kind":          # smiling eyes: a lower lid rises under the eye
            out += eye(ex, 11)
            out.append('<path d="M%.1f %.1f q%.1f %.1f %.1f 0 L%.1f %.1f L%.1f %.1f Z" fill="%s"/>'
                       % (ex - 10 * s, y + 7 * s, 10 * s, -9 * s, 20 * s, ex + 10 * s, y + 14 * s, ex - 10 * s, y + 14 * s, skin))
            out.append('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                       % (ex - 9 * s, y + 6 * s, 9 * s, -8 * s, 18 * s, colour, 3 * s))
        elif mood == "wink":
            if side < 0:
                out.append(arc(ex, y))
            else:
                out += eye(ex, 11)
        elif mood == "smug":          # knowing half-lids and a raised brow
            out += eye(ex, 10, look=1.5) + lid(ex, 0.42, 0.0, side)
            if side > 0:
                out += brow(ex, side, -19, -23, 4)
        else:
            return None
    return out


def mood_mouth(x, y, mood, colour, s):
    """The mouth of an everyday mood, or None for the plain expressions."""
    path = lambda d, fill="none", w=3.5: '<path d="%s" fill="%s" stroke="%s" stroke-width="%.1f" stroke-linecap="round" stroke-linejoin="round"/>' % (d, fill, colour, w * s)
    if mood == "bright":     # about to say something: an open smile
        return ['<path d="M%.1f %.1f q%.1f %.1f %.1f 0 q%.1f %.1f %.1f 0 z" fill="#c8405a" stroke="%s" stroke-width="%.1f" stroke-linejoin="round"/>'
                % (x - 11 * s, y - 1 * s, 11 * s, -2 * s, 22 * s, -11 * s, 17 * s, -22 * s, colour, 3 * s),
                '<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#f58aa0"/>' % (x, y + 8 * s, 5 * s, 2.6 * s)]
    if mood == "cheeky":     # a lopsided grin with the tongue out
        return [path("M%.1f %.1f q%.1f %.1f %.1f %.1f" % (x - 14 * s, y, 14 * s, 9 * s, 28 * s, -5 * s), w=4),
                '<path d="M%.1f %.1f q%.1f %.1f %.1f 0 z" fill="#f07890" stroke="%s" stroke-width="%.1f"/>' % (x + 1 * s, y + 4.5 * s, 5 * s, 11 * s, 10 * s, colour, 2.5 * s)]
    if mood == "proud":      # a small, satisfied smile
        return [path("M%.1f %.1f q%.1f %.1f %.1f %.1f" % (x - 12 * s, y, 12 * s, 7 * s, 24 * s, -1 * s))]
    if mood == "grumpy":     # the corners pulled right down
        return [path("M%.1f %.1f q%.1f %.1f %.1f 0" % (x - 13 * s, y + 6 * s, 13 * s, -10 * s, 26 * s), w=4.5)]
    if mood == "gruff":
        return [path("M%.1f %.1f q%.1f %.1f %.1f %.1f" % (x - 12 * s, y + 2 * s, 12 * s, -2 * s, 24 * s, 1 * s), w=4.5)]
    if mood == "stern":      # pressed flat, the corners down
        return [path("M%.1f %.1f q%.1f %.1f %.1f 0" % (x - 11 * s, y + 4 * s, 11 * s, -5 * s, 22 * s), w=4)]
    if mood in ("sly", "smug"):
        k = 1.0 if mood == "sly" else 0.7
        return [path("M%.1f %.1f q%.1f %.1f %.1f %.1f" % (x - 12 * k * s, y + 1 * s, 12 * k * s, 6 * k * s, 24 * k * s, -7 * k * s))]
    if mood == "haughty":    # a thin smile gone crooked, one fang showing
        return [path("M%.1f %.1f q%.1f %.1f %.1f %.1f" % (x - 16 * s, y - 2 * s, 14 * s, 9 * s, 32 * s, -6 * s), w=4),
                '<path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f z" fill="#ffffff" stroke="%s" stroke-width="%.1f" stroke-linejoin="round"/>'
                % (x + 6 * s, y + 2.5 * s, 3 * s, 7 * s, 3 * s, -8 * s, colour, 2 * s)]
    if mood == "shy":
        return [path("M%.1f %.1f q%.1f %.1f %.1f 0" % (x - 5 * s, y + 1 * s, 5 * s, 4 * s, 10 * s), w=3)]
    if mood == "cocky":      # a wide grin with its teeth
        return [path("M%.1f %.1f q%.1f %.1f %.1f %.1f q%.1f %.1f %.1f %.1f z" % (x - 16 * s, y - 2 * s, 16 * s, 4 * s, 32 * s, -4 * s, -16 * s, 18 * s, -32 * s, 4 * s), fill="#ffffff")]
    if mood == "sleepy":
        return [path("M%.1f %.1f h%.1f" % (x - 6 * s, y + 2 * s, 12 * s), w=3.5)]
    if mood in ("jolly", "wink"):
        return ['<path d="M%.1f %.1f q%.1f %.1f %.1f 0 z" fill="#c8405a" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (x - 14 * s, y, 14 * s, 17 * s, 28 * s, colour)]
    if mood in ("content", "kind"):
        return [path("M%.1f %.1f q%.1f %.1f %.1f 0" % (x - 9 * s, y, 9 * s, 8 * s, 18 * s))]
    return None


MOOD_SKIN = {}   # the body colour a portrait's lids are painted in, set per portrait


def face_eyes(x, y, expr, colour="#2a1f3d", size=1.0, iris=None):
    """The two eyes and brows of a portrait, centred on (x, y), by expression."""
    s = size
    mood = mood_eyes(x, y, expr, colour, s, MOOD_SKIN.get("skin", "#ffffff"), iris)
    if mood is not None:
        return mood
    out = []
    dx = 26 * s
    for side in (-1, 1):
        ex = x + side * dx
        if expr in ("happy", "comic") and not (expr == "comic" and side > 0):
            out.append('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                       % (ex - 9 * s, y + 3 * s, 9 * s, -12 * s, 18 * s, colour, 4.5 * s))
            continue
        if expr == "comic":
            # One eye wide open, a spiral of confusion.
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" stroke="%s" stroke-width="3"/>' % (ex, y, 11 * s, colour))
            out.append('<path d="M%.1f %.1f a3 3 0 1 1 3 3 a6 6 0 1 1 -6 -6" fill="none" stroke="%s" stroke-width="2.4"/>' % (ex, y, colour))
            continue
        ry = {"normal": 11, "fierce": 8, "fired": 10, "menace": 5, "surprised": 12, "angry": 8}.get(expr, 11) * s
        rx = 8 * s if expr != "surprised" else 9 * s
        out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (ex, y, rx, ry, colour))
        if iris:
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="%s"/>' % (ex, y + 2 * s, rx * 0.7, ry * 0.7, iris))
        if expr == "surprised":
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff"/>' % (ex, y, rx * 0.45, ry * 0.45))
        elif expr == "menace":
            out.append('<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#8ff4ff"/>' % (ex, y, rx * 0.6, ry * 0.5))
        else:
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff"/>' % (ex - 3 * s, y - 4 * s, 3.2 * s))
            out.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="#ffffff" opacity="0.8"/>' % (ex + 3 * s, y + 4 * s, 1.5 * s))
        if expr in ("fierce", "fired", "angry", "menace"):
            tilt = 1 if expr != "fired" else 0.7
            # Inner ends low: a frown, not a worry.
            out.append('<path d="M%.1f %.1f L%.1f %.1f" stroke="%s" stroke-width="%.1f" stroke-linecap="round"/>'
                       % (ex - side * 10 * s, y - (18 - 10 * tilt) * s, ex + side * 10 * s, y - 19 * s, colour, 5 * s))
        if expr == "surprised":
            out.append('<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>'
                       % (ex - 8 * s, y - 19 * s, 8 * s, -6 * s, 16 * s, colour))
    return out


def face_mouth(x, y, expr, colour="#2a1f3d", size=1.0):
    s = size
    mood = mood_mouth(x, y, expr, colour, s)
    if mood is not None:
        return mood
    if expr == "happy":
        return ['<path d="M%.1f %.1f q%.1f %.1f %.1f 0 z" fill="#c8405a" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (x - 12 * s, y, 12 * s, 14 * s, 24 * s, colour)]
    if expr in ("fierce", "angry"):
        return ['<path d="M%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f l%.1f %.1f z" fill="#ffffff" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (x - 13 * s, y + 4 * s, 7 * s, -6 * s, 6 * s, 4 * s, 6 * s, -4 * s, 7 * s, 6 * s, colour)]
    if expr == "fired":
        return ['<path d="M%.1f %.1f q%.1f %.1f %.1f 0 z" fill="#c8405a" stroke="%s" stroke-width="3" stroke-linejoin="round"/>'
                % (x - 10 * s, y, 10 * s, 11 * s, 20 * s, colour),
                '<path d="M%.1f %.1f h%.1f" stroke="#ffffff" stroke-width="3"/>' % (x - 7 * s, y + 1.5 * s, 14 * s)]
    if expr == "surprised":
        return ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#c8405a" stroke="%s" stroke-width="3"/>' % (x, y + 4 * s, 5 * s, 7 * s, colour)]
    if expr == "menace":
        return ['<path d="M%.1f %.1f q%.1f %.1f %.1f 0 q%.1f %.1f %.1f 0 q%.1f %.1f %.1f 0 q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
                % (x - 20 * s, y, 5 * s, -6 * s, 10 * s, 5 * s, 6 * s, 10 * s, 5 * s, -6 * s, 10 * s, 5 * s, 6 * s, 10 * s, colour)]
    if expr == "comic":
        return ['<path d="M%.1f %.1f q%.1f %.1f %.1f %.1f" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
                % (x - 14 * s, y + 2 * s, 10 * s, 10 * s, 26 * s, -6 * s, colour),
                '<path d="M%.1f %.1f q4 8 0 12 q-4 -4 0 -12 z" fill="#9fd8ff" stroke="#4a8ac0" stroke-width="1.5"/>' % (x + 45 * s, y - 45 * s)]
    return ['<path d="M%.1f %.1f q%.1f %.1f %.1f 0" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
            % (x - 9 * s, y, 9 * s, 9 * s, 18 * s, colour)]


def blush(x, y, s=1.0):
    return ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ff8fa8" opacity="0.55"/>' % (x + side * 44 * s, y, 9 * s, 5 * s)
            for side in (-1, 1)]


def shine(x, y, rx, ry):
    return ['<ellipse cx="%.1f" cy="%.1f" rx="%.1f" ry="%.1f" fill="#ffffff" opacity="0.55" transform="rotate(-30 %.1f %.1f)"/>' % (x, y, rx, ry, x, y)]


def portrait_slime(kind, expr):
    colours = {"slime": "#62c95a", "magma": "#f2612e", "dovov": "#b8e6ff", "jelly": "#b07ce8", "crystal": "#7fd8e8"}
    g = [grad("body", colours[kind])]
    body = []
    edge = hexc(darker(rgb(colours[kind]), 0.55))
    MOOD_SKIN.clear()
    MOOD_SKIN["skin"] = hexc(lighter(rgb(colours[kind]), 0.22))
    if kind == "dovov":
        body.append('<path d="M100 14 C108 30 120 34 140 48 C170 66 178 100 178 130 L178 170 L22 170 L22 130 C22 100 30 66 60 48 C80 34 92 30 100 14 Z" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
        if expr == "fired":
            body.append('<g fill="url(#body)" stroke="%s" stroke-width="4"><circle cx="40" cy="128" r="17"/><circle cx="160" cy="128" r="17"/></g>' % edge)
            body.append('<path d="M16 60 l14 10 M12 84 l16 4 M184 60 l-14 10 M188 84 l-16 4" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>')
        else:
            body.append('<g fill="url(#body)" stroke="%s" stroke-width="4"><ellipse cx="30" cy="134" rx="10" ry="13"/><ellipse cx="170" cy="134" rx="10" ry="13"/></g>' % edge)
    else:
        body.append('<path d="M100 30 C150 30 180 70 182 118 L182 170 L18 170 L18 118 C20 70 50 30 100 30 Z" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
    if kind == "magma":
        for (x, y, r) in ((60, 120, 6), (140, 110, 5), (150, 140, 7), (48, 78, 4)):
            body.append('<circle cx="%d" cy="%d" r="%d" fill="#ffe05a" opacity="0.85"/>' % (x, y, r))
        body.append('<path d="M86 34 q6 -22 14 -8 q6 -16 12 8 z" fill="#ffb13b" stroke="%s" stroke-width="3"/>' % edge)
    if kind == "jelly":
        body.append('<path d="M40 54 L160 54 L150 46 L128 42 L114 12 L94 4 L100 18 L74 42 L50 46 Z" fill="#3d3a8c" stroke="#1f1d4a" stroke-width="4" stroke-linejoin="round"/>')
        body.append('<path d="M100 27 l3 7 l7 0 l-6 4 l2 7 l-6 -4 l-6 4 l2 -7 l-6 -4 l7 0 z" fill="#ffe46b"/>')
    if kind == "crystal":
        for pts, col in (("62,40 72,8 84,38", "#c6f0ff"), ("90,34 102,-2 114,34", "#b5a8ff"), ("120,38 134,12 140,44", "#c6f0ff")):
            body.append('<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (pts, col, edge))
    body += shine(62, 66, 16, 8)
    eyes_y = 88 if kind != "dovov" else 92
    body += face_eyes(100, eyes_y, expr)
    body += face_mouth(100, eyes_y + 24, expr)
    if kind in ("dovov", "slime", "jelly"):
        body += blush(100, eyes_y + 16)
    if kind == "dovov" and expr == "bright":
        # A bright little glint on the drop's tip: he is keen to see what lies ahead.
        body.append('<path d="M132 24 l2.5 7 l7 2.5 l-7 2.5 l-2.5 7 l-2.5 -7 l-7 -2.5 l7 -2.5 z" fill="#ffffff" stroke="#7ac0f0" stroke-width="1.5"/>')
    if kind == "dovov" and expr == "fired":
        body.append('<path d="M150 30 l6 -10 l2 12 l10 -6 l-6 12" fill="none" stroke="#ff7a3a" stroke-width="4" stroke-linejoin="round"/>')
    return g, body


def portrait_eye(kind, expr):
    white = {"eye": "#f4f2f6", "angeleye": "#fbfbff", "stoneeye": "#9a968f", "stormeye": "#dfe8f2"}[kind]
    iris = {"eye": "#3fae6a", "angeleye": "#4a8ee8", "stoneeye": "#e2433a", "stormeye": "#6a7fa8"}[kind]
    g = [grad("body", white), grad("iris", iris)]
    edge = hexc(darker(rgb(white), 0.6))
    body = []
    MOOD_SKIN.clear()
    if kind == "angeleye":
        # Small wings held close, so that beside the others in a group talk she stays a round
        # eye with a halo and never reaches over the party's magic plates.
        for side in (-1, 1):
            root = 100 + side * 50
            body.append('<path d="M%d 96 q%d -44 %d -34 q%d 8 %d 30 q%d 14 %d 22 z" fill="#ffffff" stroke="#b8b0d8" stroke-width="3"/>'
                        % (root, side * 28, side * 28, side * 4, side * 0, side * -7, side * -28))
        body.append('<ellipse cx="100" cy="16" rx="30" ry="8" fill="none" stroke="#ffd84a" stroke-width="6"/>')
    body.append('<path d="M130 130 q30 10 40 36 l-30 0 q-6 -18 -26 -24 z" fill="#e889a6" stroke="%s" stroke-width="3"/>' % edge)
    body.append('<circle cx="100" cy="86" r="62" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
    if kind == "stoneeye":
        body.append('<path d="M50 60 l16 10 l-4 12 M146 100 l-12 8 l4 14" fill="none" stroke="%s" stroke-width="3"/>' % edge)
    look_y = {"happy": 84, "surprised": 86, "curious": 76, "timid": 98}.get(expr, 90)
    look_x = {"curious": 88, "timid": 90}.get(expr, 100)
    r = 28 if expr != "surprised" else 24
    body.append('<circle cx="%d" cy="%d" r="%d" fill="url(#iris)" stroke="%s" stroke-width="3"/>' % (look_x, look_y, r, hexc(darker(rgb(iris), 0.5))))
    body.append('<circle cx="%d" cy="%d" r="%d" fill="#1a1428"/>' % (look_x, look_y, r * (0.45 if expr != "curious" else 0.52)))
    body.append('<circle cx="%d" cy="%d" r="7" fill="#ffffff"/>' % (look_x - 10, look_y - 10))
    if expr == "curious":
        # Wide open and peering up: a little sparkle of interest.
        body.append('<path d="M150 34 l3 9 l9 3 l-9 3 l-3 9 l-3 -9 l-9 -3 l9 -3 z" fill="#fff3a0" stroke="#c8a020" stroke-width="1.5"/>')
    if expr == "timid":
        # Looking down and away under a worried lid, a drop of nerves at the side.
        body.append('<clipPath id="ball"><circle cx="100" cy="86" r="60"/></clipPath>')
        body.append('<path d="M30 66 q70 -44 140 0 L170 10 L30 10 Z" fill="%s" clip-path="url(#ball)"/>' % white)
        body.append('<path d="M46 66 q54 -34 108 -6" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % edge)
        body.append('<path d="M58 44 q14 -12 30 -10" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % edge)
        body.append('<path d="M156 70 q6 10 0 16 q-6 -6 0 -16 z" fill="#dff4ff" stroke="#4a8ac0" stroke-width="2"/>')
    if expr == "kind":
        # The lower lid rises over the foot of the iris, and the cheeks colour: a gentle look.
        body.append('<path d="M68 113 q32 -13 64 0 L134 124 q-34 8 -68 0 Z" fill="#f6f5fb"/>')
        body.append('<path d="M69 113 q31 -13 62 0" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>' % edge)
        for bx in (60, 140):
            body.append('<ellipse cx="%d" cy="116" rx="10" ry="5.5" fill="#ff8fa8" opacity="0.5"/>' % bx)
    if expr == "happy":
        body.append('<path d="M40 70 q60 -44 120 0 q-60 -30 -120 0 z" fill="%s"/>' % white)
    body += shine(66, 48, 14, 7)
    return g, body


def portrait_leaf(kind, expr):
    col = {"leaf": "#6cc24a", "maple": "#e5523a", "wizard": "#3f9a5a", "treeleaf": "#b8e05a"}[kind]
    g = [grad("body", col)]
    edge = hexc(darker(rgb(col), 0.6))
    body = []
    MOOD_SKIN.clear()
    MOOD_SKIN["skin"] = hexc(lighter(rgb(col), 0.2))
    if kind == "maple":
        pts = []
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = 80 if k % 2 == 0 else 46
            pts.append("%.1f,%.1f" % (100 + math.cos(a) * rr, 96 + math.sin(a) * rr * 0.95))
        body.append('<polygon points="%s" fill="url(#body)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (" ".join(pts), edge))
    else:
        body.append('<path d="M100 6 C150 30 170 80 160 120 C150 150 120 168 100 172 C80 168 50 150 40 120 C30 80 50 30 100 6 Z" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
    body.append('<path d="M100 20 L100 170 M100 60 L74 40 M100 60 L126 40 M100 120 L66 100 M100 120 L134 100" stroke="%s" stroke-width="3" opacity="0.45" fill="none"/>' % edge)
    body += face_eyes(100, 86, expr, size=0.85)
    body += face_mouth(100, 108, expr, size=0.85)
    body += blush(100, 102, 0.9)
    body += shine(70, 52, 12, 6)
    return g, body


def portrait_flame(kind, expr):
    col, inner = {"flame": ("#f27a2a", "#ffd24a"), "ghost": ("#bfe4ff", "#f4fbff")}[kind]
    g = [grad("body", col), grad("core", inner)]
    edge = hexc(darker(rgb(col), 0.55))
    MOOD_SKIN.clear()
    MOOD_SKIN["skin"] = inner
    body = ['<path d="M100 4 C112 30 130 20 128 46 C150 40 150 64 146 74 C176 90 182 130 170 170 L30 170 C18 130 24 90 54 74 C48 56 60 44 72 50 C70 30 90 28 100 4 Z" fill="url(#body)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % edge,
            '<path d="M100 60 C114 80 140 100 136 130 C132 156 68 156 64 130 C60 100 86 80 100 60 Z" fill="url(#core)" opacity="0.9"/>']
    ink = "#243a6a" if kind == "ghost" else "#2a1f3d"
    if kind == "ghost":
        # Drawn as in play: a crown of tongues and a deep blue root, so it is the same ghost.
        g.append('<linearGradient id="root" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#3f6fd8" stop-opacity="0"/>'
                 '<stop offset="1" stop-color="#2a4aa8" stop-opacity="0.9"/></linearGradient>')
        body.insert(1, '<path d="M30 170 C18 130 24 100 54 84 L146 84 C176 100 182 130 170 170 Z" fill="url(#root)"/>')
        for pts in ("58,78 44,20 80,60", "142,78 156,20 120,60"):
            body.insert(0, '<polygon points="%s" fill="url(#body)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (pts, edge))
    iris = "#ffd84a" if kind == "ghost" and expr == "haughty" else None
    body += face_eyes(100, 104, expr, colour=ink, iris=iris)
    body += face_mouth(100, 130, expr, colour=ink)
    if kind == "ghost" and expr == "menace":
        body.append('<path d="M20 40 q20 10 10 30 M180 40 q-20 10 -10 30" stroke="#7ab8ff" stroke-width="4" fill="none" opacity="0.7"/>')
    return g, body


def portrait_golem(kind, expr):
    col = {"mud": "#c9a468", "moss": "#cfc8ae"}[kind]
    g = [grad("body", col)]
    edge = hexc(darker(rgb(col), 0.6))
    MOOD_SKIN.clear()
    MOOD_SKIN["skin"] = hexc(lighter(rgb(col), 0.15))
    body = ['<rect x="30" y="112" width="140" height="70" rx="14" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge,
            '<rect x="46" y="20" width="108" height="100" rx="18" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge]
    if kind == "moss":
        body.append('<path d="M44 40 q10 -26 40 -22 q20 -8 40 0 q30 -4 32 24 q-30 -10 -56 -6 q-30 -6 -56 4 z" fill="#5fae3c" stroke="#2f6a1c" stroke-width="3"/>')
        body.append('<circle cx="134" cy="18" r="6" fill="#ff9fd0" stroke="#b04a80" stroke-width="2"/>')
        body.append('<path d="M30 124 q20 -12 40 0 q-20 6 -40 0 z M130 124 q20 -12 40 0 q-20 6 -40 0 z" fill="#5fae3c"/>')
    else:
        body.append('<path d="M60 118 q4 16 0 24 M140 118 q-2 12 2 20" stroke="%s" stroke-width="5" stroke-linecap="round" fill="none"/>' % hexc(darker(rgb(col), 0.25)))
    body += face_eyes(100, 66, expr, size=0.8)
    body += face_mouth(100, 92, expr, size=0.8)
    body += shine(70, 40, 12, 6)
    return g, body


def portrait_sage(kind, expr):
    """The two old sages are two people: ワイズ a lean, stern teacher under a tall hat with a
    long pointed beard and spectacles; ビアード a round, bald, ruddy old fellow hidden in a
    bushy cloud of beard."""
    col, beard = {"beard": ("#c98f5a", "#f4efe6"), "wise": ("#8fb0d8", "#ffffff")}[kind]
    g = [grad("body", col), grad("beard", beard)]
    edge = hexc(darker(rgb(col), 0.6))
    bedge = "#a89a88"
    MOOD_SKIN.clear()
    MOOD_SKIN["skin"] = hexc(lighter(rgb(col), 0.2))
    MOOD_SKIN["nobrow"] = True
    body = []
    if kind == "wise":
        body.append('<ellipse cx="100" cy="96" rx="62" ry="76" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
        body.append('<path d="M22 56 L178 56 L158 42 L128 38 L112 2 L96 6 L74 38 L42 42 Z" fill="#3a5cb0" stroke="#1d2e60" stroke-width="4" stroke-linejoin="round"/>')
        body.append('<path d="M74 38 L128 38 L130 46 L72 46 Z" fill="#ffd84a" stroke="#8a6a10" stroke-width="2"/>')
    else:
        body.append('<circle cx="100" cy="92" r="76" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
        body.append('<ellipse cx="74" cy="36" rx="20" ry="9" fill="#ffffff" opacity="0.45" transform="rotate(-20 74 36)"/>')
        # tufts of white hair over the ears
        for side in (-1, 1):
            body.append('<path d="M%d 84 q%d -14 %d -30 q%d 8 %d 34 z" fill="url(#beard)" stroke="%s" stroke-width="3"/>'
                        % (100 + side * 66, side * 14, side * 4, side * 10, side * -8, bedge))
    body += face_eyes(100, 74, expr, size=0.8)
    # White brows of their own: the teacher's drawn down in a hard line, the old fellow's in
    # big bushy arches.
    for side in (-1, 1):
        if kind == "wise" and expr not in ("comic",):
            body.append('<path d="M%d 62 L%d 50 L%d 56 L%d 66 Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>'
                        % (100 + side * 8, 100 + side * 38, 100 + side * 40, 100 + side * 10, beard, bedge))
        else:
            body.append('<path d="M%d 56 q%d -20 %d -4 q%d -4 %d 4 z" fill="%s" stroke="%s" stroke-width="2"/>'
                        % (100 + side * 6, side * 20, side * 40, side * -16, side * -40, beard, bedge))
    if kind == "wise" and expr != "comic":
        for side in (-1, 1):
            body.append('<circle cx="%d" cy="74" r="15" fill="none" stroke="#d8b040" stroke-width="3"/>' % (100 + side * 21))
        body.append('<path d="M94 74 h12" stroke="#d8b040" stroke-width="3"/>')
    if kind == "wise":
        body.append('<path d="M62 104 C60 136 84 160 100 190 C116 160 140 136 138 104 C124 116 76 116 62 104 Z" fill="url(#beard)" stroke="%s" stroke-width="3"/>' % bedge)
        body.append('<path d="M100 100 q-22 2 -34 20 M100 100 q22 2 34 20" fill="none" stroke="%s" stroke-width="7" stroke-linecap="round"/>' % beard)
        body.append('<ellipse cx="100" cy="96" rx="9" ry="11" fill="#e8a07a" stroke="%s" stroke-width="3"/>' % edge)
        body += face_mouth(100, 122, expr, size=0.6)
    else:
        cloud = ""
        for (bx, by, br) in ((50, 118, 22), (72, 140, 26), (100, 150, 28), (128, 140, 26), (150, 118, 22), (100, 120, 30)):
            cloud += '<circle cx="%d" cy="%d" r="%d"/>' % (bx, by, br)
        body.append('<g fill="url(#beard)" stroke="%s" stroke-width="3">%s</g>' % (bedge, cloud))
        # the same puffs again without their strokes, so only the outline of the cloud shows
        inner = "".join('<circle cx="%d" cy="%d" r="%.1f"/>' % (bx, by, br - 2.5)
                        for (bx, by, br) in ((50, 118, 22), (72, 140, 26), (100, 150, 28), (128, 140, 26), (150, 118, 22), (100, 120, 30)))
        body.append('<g fill="#f8f4ec">%s</g>' % inner)
        body += face_mouth(100, 118, expr, size=0.75)
        # The moustache sweeps out over the mouth; the ruddy nose sits on it.
        body.append('<path d="M100 104 q-30 -4 -46 14 q24 -2 46 -4 q22 2 46 4 q-16 -18 -46 -14 z" fill="#ffffff" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % bedge)
        body.append('<ellipse cx="100" cy="98" rx="15" ry="12" fill="#f08a6a" stroke="%s" stroke-width="3"/>' % edge)
        body.append('<ellipse cx="95" cy="94" rx="5" ry="3" fill="#ffffff" opacity="0.5"/>')
        body += blush(100, 94, 0.9)
    return g, body


def portrait_clock(kind, expr):
    col = {"stop": "#e0483a", "time": "#4a7ae0", "age": "#a8743a"}[kind]
    g = [grad("body", col)]
    edge = hexc(darker(rgb(col), 0.6))
    MOOD_SKIN.clear()
    MOOD_SKIN["skin"] = "#fff6e0"
    body = []
    for side in (-1, 1):
        body.append('<circle cx="%d" cy="26" r="22" fill="#f0c040" stroke="#8a6a10" stroke-width="4"/>' % (100 + side * 54))
    body.append('<circle cx="100" cy="98" r="72" fill="url(#body)" stroke="%s" stroke-width="4"/>' % edge)
    body.append('<circle cx="100" cy="98" r="56" fill="#fff6e0" stroke="%s" stroke-width="3"/>' % edge)
    for k in range(12):
        a = k / 12 * 2 * math.pi
        body.append('<circle cx="%.1f" cy="%.1f" r="%.1f" fill="%s"/>' % (100 + math.sin(a) * 48, 98 - math.cos(a) * 48, 3 if k % 3 else 4.5, edge))
    body.append('<path d="M100 112 L100 132 M100 112 L124 120" stroke="%s" stroke-width="4" stroke-linecap="round"/>' % edge)
    body += face_eyes(100, 80, expr, size=0.7)
    body += face_mouth(100, 100, expr, size=0.6)
    body += shine(58, 54, 12, 6)
    return g, body


PORTRAITS = {
    "slime": portrait_slime, "magma": portrait_slime, "dovov": portrait_slime, "jelly": portrait_slime,
    "crystal": portrait_slime, "eye": portrait_eye, "angeleye": portrait_eye, "leaf": portrait_leaf,
    "maple": portrait_leaf, "flame": portrait_flame, "ghost": portrait_flame, "mud": portrait_golem,
    "moss": portrait_golem, "beard": portrait_sage, "wise": portrait_sage, "stop": portrait_clock,
    "time": portrait_clock, "age": portrait_clock,
}

# Cells of the expression-0 sheet and of the sheet of the other expressions.
FACE_CELLS = [(0, "slime"), (1, "leaf"), (2, "magma"), (3, "eye"), (4, "mud"), (5, "beard"), (6, "flame"),
              (7, "time"), (8, "crystal"), (9, "angeleye"), (10, "moss"), (11, "maple"), (12, "dovov"),
              (13, "ghost"), (14, "wise"), (15, "age"), (16, "stop"), (17, "jelly")]
MOTION_CELLS = [(0, "slime", "surprised"), (2, "magma", "fierce"), (4, "dovov", "fired"), (6, "flame", "angry"),
                (7, "ghost", "menace"), (8, "beard", "comic")]


# Each character's everyday portrait carries its temper (the first expression, shown whenever
# it speaks, so it must suit most of its lines): the hero bright and curious (the summer's heat
# is in his words and his walk, not on every line), the teacher stern, the time boss sly, the
# last boss haughty, the old mage proud but kind, the golems grumpy diggers, the prankster
# cheeky, the lost girl timid, the villagers each their own. Kinds without an entry keep the
# plain face.
MOODS = {
    "dovov": "bright", "wise": "stern", "stop": "sly", "ghost": "haughty",
    "slime": "cheeky", "leaf": "shy", "magma": "cocky", "eye": "timid", "mud": "grumpy",
    "moss": "gruff", "angeleye": "kind", "maple": "wink", "jelly": "proud", "beard": "jolly",
}


# Where each figure stands in its cell: (scale, shift right, shift down), about the middle of the
# cell's foot. Faces stand 50 pixels apart in group talks and the speaker is drawn in front at
# full size, so every figure keeps to the middle of its cell: the hero a little taller than his
# companions, the companions and guests who stand beside someone smaller and nudged away from
# the middle of the group, the bosses big. A face at the left-hand secondary place (エンゼルアイ,
# 弾力マグマ) keeps the upper left of its cell clear, which lies over the party's magic plates of
# the status display there; tests/sprites checks it.
PLACES = {
    "dovov": (0.84, 0, 0), "angeleye": (0.72, 0, 4), "jelly": (0.76, 20, 0), "magma": (0.76, 8, 0),
    "mud": (0.88, -6, 0), "moss": (0.8, 10, 0), "ghost": (0.92, 0, 0), "slime": (0.74, 10, 0),
    "eye": (0.68, 14, 0), "beard": (0.86, 0, 0), "stop": (0.86, 0, 0),
}
PLACE_OTHERS = (0.86, 0, 0)


def placed(kind, body):
    s, dx, dy = PLACES.get(kind, PLACE_OTHERS)
    return ['<g transform="translate(%.1f %.1f) scale(%.2f)">' % (100 + dx - 100 * s, 160 + dy - 160 * s, s)] + body + ['</g>']


def write_portrait(kind, expr):
    shown = MOODS.get(kind, expr) if expr == "normal" else expr
    defs, body = PORTRAITS[kind](kind, shown)
    body = placed(kind, body)
    name = "face_%s_%s.svg" % (kind, expr)
    svg = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" width="200" height="160" viewBox="0 0 200 160">',
           '<defs>' + "".join(defs) + '<clipPath id="cell"><rect width="200" height="160"/></clipPath></defs>',
           '<g clip-path="url(#cell)">'] + body + ['</g>', '</svg>']
    with open(os.path.join(SVG_DIR, name), "w") as f:
        f.write("\n".join(svg) + "\n")
    return name


def write_face_sheets():
    lines = ["# mstn_face.png: the everyday portrait of each kind, 200x160 cells, five to a row.",
             "# Written by make_sources.py.", "canvas 1000 640", "grid 200 160"]
    for cell, kind in FACE_CELLS:
        name = write_portrait(kind, "normal")
        x, y = cell % 5 * 200, cell // 5 * 160
        lines += ["svg svg/%s %d %d" % (name, x, y), "label %d %d 200 160 %d %s" % (x, y, cell, kind)]
    with open(os.path.join(HERE, "mstn_face.layout"), "w") as f:
        f.write("\n".join(lines) + "\n")
    lines = ["# mstn_face_motion.png: the other expressions, in the same cells.",
             "# Written by make_sources.py.", "canvas 1000 320", "grid 200 160"]
    for cell, kind, expr in MOTION_CELLS:
        name = write_portrait(kind, expr)
        x, y = cell % 5 * 200, cell // 5 * 160
        lines += ["svg svg/%s %d %d" % (name, x, y), "label %d %d 200 160 %d %s %s" % (x, y, cell, kind, expr)]
    with open(os.path.join(HERE, "mstn_face_motion.layout"), "w") as f:
        f.write("\n".join(lines) + "\n")
