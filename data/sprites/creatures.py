"""The creature drawings: one function per family that paints one frame of a kind."""
import math

from pixels import *  # the colours, the grid and its shapes are the drawings' whole vocabulary


# ----------------------------------------------------------------------------------------------
# Creature drawings. Each kind draws one frame: (pix, facing, mode, n, count) where mode is
# "loop" or "action" and the pix is 32 wide (loop) or 40 wide (action, creature centred).
# Left is drawn; Right is always Left mirrored.

def hop(n, count):
    """Squash and stretch of a hopping blob: (x scale, y scale, lift)."""
    phase = (n % count) / count
    s = math.sin(phase * 2 * math.pi)
    return 1.0 - 0.09 * s, 1.0 + 0.12 * s, max(0.0, 2.4 * s)


# --- slimes -----------------------------------------------------------------------------------

def draw_slime(pix, facing, mode, n, count, look):
    cx0 = pix.w / 2
    pal = look["pal"]
    sx, sy, lift = hop(n, count)
    punch = 0.0
    mouth_open = False
    if mode == "action":
        # Wind up, burst, hold, settle.
        curve = [0.2, 0.6, 1.0, 0.8, 0.3, 0.15, 0.0][n] if count == 7 else [0.25, 0.7, 1.0, 0.6, 0.1][n]
        punch = curve
        sx, sy, lift = 1.0 + 0.12 * (1 - curve) * (n == 0), 1.0 - 0.1 * (n == 0) + 0.08 * curve, 0
        mouth_open = curve > 0.5
    rx, ry, ry_low = 10.5 * sx, 10.0 * sy * look.get("tall", 1.0), 5.5 * sy
    bottom = 30 - lift
    cx = cx0
    if mode == "action" and look.get("action") == "punch":
        lean = {DOWN: (0, 1), LEFT: (-1, 0), UP: (0, -1)}[facing]
        cx += lean[0] * punch * 1.5
        bottom += lean[1] * punch * 1.0
    cy = bottom - ry_low
    shaded_ellipse(pix, cx, cy, rx, ry, pal, ry_low)
    top = cy - ry
    if look.get("tip"):
        # The hero's drop-shaped tip, bent back a little when hopping.
        bend = {DOWN: 0, LEFT: 1, UP: 0}[facing]
        polygon(pix, [(cx - 3.5, top + 2.5), (cx + 3.5, top + 2.5), (cx + 1 + bend, top - 3), (cx + bend, top - 4)], None, pal)
    if look.get("crystal"):
        polygon(pix, [(cx - 6, top + 3), (cx - 4, top - 3), (cx - 2, top + 2)], None, ramp("#c6f0ff"))
        polygon(pix, [(cx - 1, top + 2), (cx + 1.5, top - 5), (cx + 4, top + 2)], None, ramp("#b5a8ff"))
        polygon(pix, [(cx + 4, top + 3), (cx + 6.5, top - 1), (cx + 7.5, top + 4)], None, ramp("#c6f0ff"))
    if look.get("flare"):
        # Lava bubbles on top of the magma slime.
        polygon(pix, [(cx - 3, top + 2), (cx - 1, top - 3 - (n % 2)), (cx + 1, top + 1), (cx + 3, top - 2 + (n % 2)), (cx + 4, top + 3)], None, ramp("#ffb13b"))
    arms = look.get("arms")
    fist = None
    if arms:
        arm_y = cy + 1
        if facing in (DOWN, UP):
            for side in (-1, 1):
                ax = cx + side * (rx + 0.5)
                rect(pix, ax - 1, arm_y, 3, 3, pal["base"])
        else:
            rect(pix, cx - 2, arm_y + 1, 3, 3, pal["base"])
        if mode == "action" and look.get("action") == "punch" and punch > 0.3:
            reach = punch * 9
            if facing == LEFT:
                fist = (cx - rx - reach, arm_y)
                rect(pix, fist[0] + 2, arm_y + 1, cx - rx - fist[0], 2, pal["base"])
            elif facing == DOWN:
                fist = (cx + 3, cy + 2 + punch * 3)
            else:
                fist = (cx + 5, top - reach * 0.5)
                rect(pix, fist[0], fist[1] + 3, 2, cy - fist[1] - 2, pal["base"])
            fr = 2.6 + (facing == DOWN) * 0.8
            ellipse(pix, fist[0] + 1.5, fist[1] + 1.5, fr + 1, fr + 1, pal["line"])
            ellipse(pix, fist[0] + 1.5, fist[1] + 1.5, fr, fr, pal["light"])
    if look.get("hat"):
        hat = ramp(look["hat"])
        tilt = {DOWN: 0, LEFT: -2, UP: 0}[facing]
        rect(pix, cx - 8, top + 2, 16, 2, hat["dark"])
        polygon(pix, [(cx - 5.5, top + 2.5), (cx + 5.5, top + 2.5), (cx + 4 + tilt, top - 5), (cx + 7 + tilt * 2, top - 8)], None, hat)
        if facing != UP:
            pix.put(cx, top, rgb("#ffe46b"))
    outline(pix)
    # Face and shine over the outline pass.
    if facing != UP:
        ey = cy - 2 if not look.get("hat") else cy - 1
        eye_pair(pix, cx, ey, facing, gap=4, tall=3 if mode != "action" or n not in (1, 2) else 2)
        mx = cx - 1 if facing == DOWN else cx - 6
        my = ey + 4
        if mouth_open:
            rect(pix, mx, my, 3, 2, look.get("mouth", INK))
            pix.put(mx + 1, my + 1, rgb("#e0506a"))
        else:
            pix.put(mx, my, INK)
            pix.put(mx + 1, my + 1, INK)
            pix.put(mx + 2, my, INK)
        if look.get("blush"):
            if facing == DOWN:
                pix.put(cx - 7, ey + 3, BLUSH)
                pix.put(cx + 6, ey + 3, BLUSH)
            else:
                pix.put(cx - 2, ey + 3, BLUSH)
    if look.get("sweat") and mode == "loop" and n in (1, 2) and facing != UP:
        # A snow creature in summer: a bead of sweat runs down beside his head as he hops.
        sx = int(cx + rx * 0.87) + 2
        sy = int(cy - ry * 0.5) + (n - 1)
        for (ox, oy, c) in ((0, -1, "#4a86c0"), (-1, 0, "#4a86c0"), (0, 0, "#f4fcff"), (1, 0, "#4a86c0"),
                            (-1, 1, "#4a86c0"), (0, 1, "#bfe6ff"), (1, 1, "#4a86c0"), (0, 2, "#4a86c0")):
            pix.put(sx + ox, sy + oy, rgb(c))
    shine_x = cx - rx * 0.55 if facing != UP else cx - 2
    pix.put(shine_x, cy - ry * 0.55, pal["hi"])
    pix.put(shine_x + 1, cy - ry * 0.55, pal["hi"])
    pix.put(shine_x, cy - ry * 0.55 + 1, pal["hi"])
    if look.get("spots"):
        for (ox, oy) in ((-5, 3), (4, 4), (6, -3)):
            pix.put(cx + ox, cy + oy, rgb("#ffe05a"))
    if fist and mode == "action":
        # Speed lines behind the punch.
        lc = rgb("#ffffff")
        if facing == LEFT:
            for k in range(2):
                line(pix, fist[0] + 5 + k * 2, fist[1] - 2 + k * 5, fist[0] + 8 + k * 2, fist[1] - 2 + k * 5, lc)
        elif facing == DOWN:
            line(pix, fist[0] - 3, fist[1] + 5, fist[0] - 5, fist[1] + 7, lc)
            line(pix, fist[0] + 5, fist[1] + 5, fist[0] + 7, fist[1] + 7, lc)
    if mode == "action" and look.get("action") == "throw" and 1 <= n <= 3:
        ball = ramp(look["ball"])
        bx = {DOWN: cx, LEFT: cx - rx - 1, UP: cx}[facing]
        by = {DOWN: cy + 4, LEFT: cy - 1, UP: top - 3}[facing]
        r = 1.5 + n
        ellipse(pix, bx, by, r, r, ball["line"])
        ellipse(pix, bx, by, r - 1, r - 1, ball["base"])
        pix.put(bx - 1, by - 1, ball["hi"])
    if mode == "action" and look.get("action") == "cast":
        sparkle_ring(pix, cx, cy - 2, 8 + n * 1.2, n, rgb("#fff3a0"))


def sparkle_ring(pix, cx, cy, r, n, c):
    for k in range(4):
        a = n * 0.7 + k * math.pi / 2
        x, y = cx + math.cos(a) * r, cy + math.sin(a) * r * 0.7
        pix.put(x, y, c)
        pix.put(x - 1, y, lighter(c, 0.5))
        pix.put(x + 1, y, lighter(c, 0.5))
        pix.put(x, y - 1, lighter(c, 0.5))
        pix.put(x, y + 1, lighter(c, 0.5))


# --- floating eyes ----------------------------------------------------------------------------

def draw_eye(pix, facing, mode, n, count, look):
    cx = pix.w / 2
    bob = math.sin(n / count * 2 * math.pi) * 1.5
    cy = 15 + bob
    r = 9.5
    white = look["pal"]
    tail = ramp(look["tail"])
    # The tail trails behind: down-right from the front, right when facing left, down when up.
    sway = math.sin(n / count * 2 * math.pi + 1.0) * 2
    if facing == DOWN:
        pts = [(cx + 3, cy + 5), (cx + 8 + sway, cy + 12), (cx + 5, cy + 14), (cx - 1, cy + 7)]
    elif facing == LEFT:
        pts = [(cx + 4, cy - 2), (cx + 13, cy + 2 + sway), (cx + 12, cy + 5 + sway), (cx + 4, cy + 5)]
    else:
        pts = [(cx - 3, cy + 5), (cx + 1 + sway, cy + 14), (cx + 4 + sway, cy + 13), (cx + 3, cy + 5)]
    polygon(pix, pts, None, tail)
    if look.get("wings"):
        flap = [0, -2, -3, -2, 0, 1, 1, 0][n % 8] if count == 8 else [0, -2, -3, -1, 0, 1][n % 6]
        wing = ramp("#fdfbff")
        sides = (-1, 1) if facing in (DOWN, UP) else (1,)
        for s in sides:
            base_x = cx + s * (r - 1)
            polygon(pix, [(base_x, cy - 1), (base_x + s * 8, cy - 6 + flap), (base_x + s * 9, cy - 1 + flap),
                          (base_x + s * 6, cy + 3), (base_x, cy + 3)], None, wing)
    if look.get("swirl"):
        ring = ramp("#b9c8da")
        for k in range(10):
            a = k / 10 * 2 * math.pi + n * 0.6
            ellipse(pix, cx + math.cos(a) * (r + 2), cy + math.sin(a) * (r + 1) * 0.55 + 2, 1.6, 1.2, ring["base"])
    shaded_ellipse(pix, cx, cy, r, r, white)
    if look.get("cracks"):
        line(pix, cx - 6, cy - 4, cx - 3, cy - 2, white["dark"])
        line(pix, cx + 4, cy + 3, cx + 6, cy + 6, white["dark"])
    if look.get("halo"):
        hy = cy - r - 3
        ellipse(pix, cx, hy, 5, 1.6, rgb("#ffd84a"))
    outline(pix)
    if look.get("halo"):
        ellipse(pix, cx, cy - r - 3, 2.5, 0.5, (0, 0, 0, 0))
        for x in range(int(cx - 3), int(cx + 3)):
            pix.p.pop((x, int(cy - r - 3)), None)
    iris = ramp(look["iris"])
    glare = mode == "action"
    if facing == UP:
        # The back of the ball: a few veins.
        vein = rgb("#e88a9a") if not look.get("cracks") else white["line"]
        line(pix, cx - 2, cy - 5, cx - 4, cy - 1, vein)
        line(pix, cx + 3, cy - 4, cx + 1, cy + 1, vein)
        return
    dart = [0, 0, 1, 1, 0, 0, -1, -1][n % 8] if mode == "loop" else 0
    if facing == DOWN:
        ix, iy, irx = cx + dart * 0.8, cy + 1, 4.2
    else:
        ix, iy, irx = cx - 4.5, cy + 0.5, 2.8
    iry = 4.4
    if glare:
        grow = [0.2, 0.6, 1.0, 0.7, 0.2][n % 5]
        irx += grow
        iry += grow
    if facing == DOWN:
        ellipse(pix, ix, iy, irx, iry, iris["line"])
        ellipse(pix, ix, iy, irx - 1, iry - 1, iris["base"])
        ellipse(pix, ix, iy, max(irx - 2.6, 0.8), max(iry - 2.6, 0.8), INK)
        pix.put(ix - 2, iy - 2, WHITE)
        pix.put(ix - 1, iy - 2, WHITE)
    else:
        # Seen from the side the iris is a solid oval lens turned away from the viewer: a filled
        # disc shaded on its far side with a dark pupil inside and the shine on the pupil, so it
        # reads as an eye and not as a ring round a stroke.
        ellipse(pix, ix, iy, irx - 0.4, iry, iris["base"])
        for y in range(int(iy - iry - 1), int(iy + iry + 2)):
            for x in range(int(ix + 0.5), int(ix + irx + 2)):
                if pix.get(x, y) == iris["base"] and pix.get(x + 1, y) != iris["base"]:
                    pix.put(x, y, iris["dark"])
        ellipse(pix, ix - 0.6, iy + 0.3, max(irx - 1.3, 1.2), max(iry - 1.6, 1.6), INK)
        pix.put(ix - 1, iy - 1, WHITE)
    if glare:
        grow = [0.2, 0.6, 1.0, 0.7, 0.2][n % 5]
        if grow > 0.5:
            for k in range(8):
                a = k * math.pi / 4
                d = r + 3 + grow * 2
                pix.put(cx + math.cos(a) * d, cy + math.sin(a) * d, lighter(iris["base"], 0.5))


# --- walking leaves ---------------------------------------------------------------------------

def leaf_outline(cx, cy, w, h, angle=0.0, maple=False):
    pts = []
    if maple:
        for k in range(10):
            a = -math.pi / 2 + k * math.pi / 5
            rr = 1.0 if k % 2 == 0 else 0.55
            pts.append((math.cos(a) * w * rr, math.sin(a) * h * rr * 1.05))
    else:
        for k in range(16):
            t = k / 16 * 2 * math.pi
            x = math.sin(t) * w * (0.55 + 0.45 * math.cos(t / 2) ** 2)
            y = -math.cos(t) * h
            pts.append((x, y))
    ca, sa = math.cos(angle), math.sin(angle)
    return [(cx + x * ca - y * sa, cy + x * sa + y * ca) for x, y in pts]


def draw_leaf(pix, facing, mode, n, count, look):
    cx = pix.w / 2
    pal = look["pal"]
    step = n % 4
    sway = [0, 1, 0, -1][step] if mode == "loop" else 0
    lift = 1 if step in (1, 3) and mode == "loop" else 0
    angle = sway * 0.08
    if mode == "action":
        angle = [-0.4, -0.9, 0.9, 0.5, 0.1][n] * (1 if facing != LEFT else -1)
    cy = 15 - lift
    wide = 8.5 if facing in (DOWN, UP) else 7
    # Legs first, so the body overlaps their tops.
    leg = look.get("leg", rgb("#4d3a22"))
    for i, side in enumerate((-1, 1)):
        forward = (step == 1 and side < 0) or (step == 3 and side > 0)
        lx = cx + side * 3 + (sway if facing != DOWN else 0)
        foot_y = 29 - (2 if forward else 0)
        line(pix, lx, cy + 10, lx, foot_y, leg)
        fx = lx + (-2 if facing == LEFT else 0) if facing != UP else lx
        rect(pix, fx - (0 if facing == LEFT else 1), foot_y, 3, 1, leg)
    shape = leaf_outline(cx, cy, wide, 12.5, angle, maple=look.get("maple", False))
    polygon(pix, shape, None, pal)
    # Stem on top.
    stem_top = (cx + math.sin(angle) * 14, cy - math.cos(angle) * 14)
    line(pix, cx + math.sin(angle) * 11, cy - math.cos(angle) * 11, stem_top[0] + 1, stem_top[1] - 1, pal["line"])
    if look.get("hat"):
        hat = ramp(look["hat"])
        tx, ty = cx + math.sin(angle) * 8, cy - math.cos(angle) * 9
        rect(pix, tx - 7, ty + 1, 14, 2, hat["dark"])
        lean = -3 if facing == LEFT else 2
        polygon(pix, [(tx - 5, ty + 1.5), (tx + 5, ty + 1.5), (tx + 2 + lean, ty - 7), (tx + lean * 2, ty - 9)], None, hat)
    if look.get("staff") and facing != UP:
        sx = cx - 10 if facing == LEFT else cx + 10
        line(pix, sx, 12, sx, 27, rgb("#7a5230"))
        ellipse(pix, sx, 11, 1.6, 1.6, rgb("#9fe8ff"))
    outline(pix)
    # Vein down the middle.
    for t in range(-9, 10):
        x = cx + math.sin(angle) * -t
        y = cy + math.cos(angle) * t
        if pix.get(int(x), int(y)) is not None and (facing == UP or t > 3 or t < -8):
            pix.put(x, y, pal["dark"])
    if facing != UP:
        eye_pair(pix, cx + math.sin(angle) * 2, cy - 2, facing, gap=3, tall=3)
        mx = cx - 1 if facing == DOWN else cx - 5
        if mode == "action":
            rect(pix, mx, cy + 3, 2, 2, INK)
        else:
            pix.put(mx, cy + 3, INK)
            pix.put(mx + 1, cy + 3, INK)
        if facing == DOWN:
            pix.put(cx - 6, cy + 2, BLUSH)
            pix.put(cx + 5, cy + 2, BLUSH)
    if look.get("glow"):
        sparkle_ring(pix, cx, cy, 11, n + (mode == "action"), rgb("#fff6a8"))
    if mode == "action" and n in (1, 2, 3):
        # A swish arc of the leaf's swing.
        arc_c = lighter(pal["base"], 0.6)
        for k in range(9):
            a = (-0.9 + k * 0.22) * (1 if n != 3 else -1) + (math.pi if facing == UP else 0)
            pix.put(cx + math.sin(a) * 15, cy + 2 - math.cos(a) * 13, arc_c)


# --- flames -----------------------------------------------------------------------------------

def draw_flame(pix, facing, mode, n, count, look):
    cx = pix.w / 2
    pal = look["pal"]
    inner = ramp(look["inner"])
    grow = 0.0
    if mode == "action":
        grow = [0.2, 0.6, 1.0, 1.0, 0.4][n]
    flick = (n % 2) * 2 - 1 if mode == "loop" else (1 if n % 2 else -1)
    base_y = 30 if not look.get("crown") else 31
    h = (25 if not look.get("crown") else 31) + grow * (3 if not look.get("crown") else 0)
    w = (10 if not look.get("crown") else 14.5) + grow * 1.5
    lean = 2 if facing == LEFT else 0
    tip_x = cx + flick * 1.5 + lean
    pts = [(cx, base_y), (cx - w + 2, base_y - 2), (cx - w, base_y - 8), (cx - w + 1, base_y - 13),
           (cx - w + 2 + lean, base_y - 19 - flick), (cx - 4, base_y - 15), (cx - 2 + flick * 0.5, base_y - h + 6),
           (tip_x, base_y - h), (cx + 3, base_y - 16), (cx + w - 3 + lean, base_y - 20 + flick),
           (cx + w - 1, base_y - 12), (cx + w, base_y - 7), (cx + w - 2, base_y - 2)]
    polygon(pix, pts, None, pal)
    if mode == "action" and grow > 0.5:
        for s in (-1, 1):
            polygon(pix, [(cx + s * (w - 1), base_y - 10), (cx + s * (w + 4), base_y - 20 - grow * 2), (cx + s * (w + 1), base_y - 6)], None, pal)
    if look.get("crown"):
        # Two more tongues beside the tip: a crown of flame.
        for s in (-1, 1):
            polygon(pix, [(cx + s * 3, base_y - 16), (cx + s * 7 + lean, base_y - h + 3 - flick * s), (cx + s * 8, base_y - 15)], None, pal)
    if look.get("root"):
        # The flame burns up from a deep blue root.
        root = ramp(look["root"])
        for (x, y), c in list(pix.p.items()):
            if y >= base_y - 7:
                pix.p[(x, y)] = root["base"] if y < base_y - 3 else root["dark"]
            elif y >= base_y - 10 and (x + y) % 2 == 0:
                pix.p[(x, y)] = root["light"]
    outline(pix, look.get("rim"))
    core = [(cx - 6, base_y - 5), (cx - 4, base_y - 11), (cx + flick, base_y - 17), (cx + 4, base_y - 11),
            (cx + 6, base_y - 5), (cx, base_y - 1)]
    polygon(pix, core, inner["base"])
    polygon(pix, [(cx - 3, base_y - 4), (cx, base_y - 10), (cx + 3, base_y - 4), (cx, base_y - 2)], inner["light"])
    if facing != UP:
        ey = base_y - 12
        if look.get("hollow"):
            # Ghost-flame eyes: tall hollow slots with a cold glint.
            spots = [cx - 5, cx + 2] if facing == DOWN else [cx - 7, cx - 3]
            for i, ex in enumerate(spots):
                rect(pix, ex, ey, 3 - (facing != DOWN and i == 1), 4, look.get("eyes", INK))
                pix.put(ex + 1, ey + 1, look.get("glint", rgb("#9ff4ff")))
                if look.get("glint"):
                    pix.put(ex + 1, ey + 2, look["glint"])
            mx = cx - 2 if facing == DOWN else cx - 6
            for k in range(4):
                pix.put(mx + k, base_y - 6 + (k % 2), look.get("eyes", INK))
        else:
            eye_pair(pix, cx, ey, facing, gap=3, tall=3)
            mx = cx - 1 if facing == DOWN else cx - 5
            rect(pix, mx, base_y - 7, 2, 1 + (mode == "action"), INK)
    else:
        polygon(pix, [(cx - 2, base_y - 10), (cx, base_y - 14), (cx + 2, base_y - 10)], inner["light"])


# --- golems -----------------------------------------------------------------------------------

def thrown_ball(pix, look, mode, n, raise_arm, facing, held, flung, r):
    """The ball a golem throws: held over its head while the arms are up, then let go of in
    front of it (flung, by facing) in the fifth action frame."""
    if mode != "action" or not look.get("ball") or not (raise_arm > 0.5 or n == 4):
        return
    ball = ramp(look["ball"])
    bx, by = held if raise_arm > 0.5 else flung[facing]
    ellipse(pix, bx, by, r, r, ball["base"])
    pix.put(bx - 1, by - 1, ball["light"])


def draw_golem(pix, facing, mode, n, count, look):
    cx = pix.w / 2
    pal = look["pal"]
    bob = [0, 1, 1, 1, 0][n % 5] if mode == "loop" else 0
    stride = [0, 2, 0, -2, 0][n % 5] if mode == "loop" else 0
    raise_arm = 0.0
    if mode == "action":
        raise_arm = [0.3, 0.7, 1.0, 0.6, -0.2, -0.1, 0.0][n]
    big = look.get("big", False)
    top = (3 if big else 5) + bob
    body_w = (22 if big else 18) if facing in (DOWN, UP) else (17 if big else 14)
    # Legs.
    for side in (-1, 1):
        lx = cx + side * 4 - 2
        off = stride * side
        lift = max(off, 0)
        rect(pix, lx, 24 + bob, 5, 6 - bob - lift, pal["dark"])
    # Torso and head.
    tx = cx - body_w / 2
    rect(pix, tx, top + 7, body_w, 14, pal["base"])
    rect(pix, tx + 1, top + 6, body_w - 2, 1, pal["base"])
    rect(pix, tx + 1, top + 21, body_w - 2, 1, pal["dark"])
    rect(pix, tx, top + 16, body_w, 5, pal["dark"])
    rect(pix, tx + 2, top + 8, 4, 3, pal["light"])
    head_w = (14 if big else 12) if facing in (DOWN, UP) else (11 if big else 10)
    hx = cx - head_w / 2 - (1 if facing == LEFT else 0)
    rect(pix, hx, top - 1, head_w, 8, pal["base"])
    rect(pix, hx + 1, top - 2, head_w - 2, 1, pal["base"])
    rect(pix, hx + 1, top - 1, 3, 2, pal["light"])
    # Arms: hang at the sides, swing with the stride, rise to throw.
    arm_len = 9
    for side in ((-1, 1) if facing in (DOWN, UP) else (-1,)):
        ax = cx + side * (body_w / 2 + 1) - 1.5 if facing in (DOWN, UP) else cx - 1
        if mode == "action":
            ay = top + 8 - raise_arm * 10
        else:
            ay = top + 8 + stride * side
        rect(pix, ax, ay, 4, arm_len, pal["base"] if facing in (DOWN, UP) else pal["light"])
        rect(pix, ax, ay + arm_len - 2, 4, 2, pal["dark"])
    if look.get("moss"):
        moss = ramp("#6cc83e")
        rect(pix, hx, top - 2, head_w, 2, moss["base"])
        rect(pix, tx, top + 6, 5, 2, moss["base"])
        rect(pix, tx + body_w - 6, top + 6, 6, 2, moss["light"])
        pix.put(hx + head_w - 3, top - 3, rgb("#ff9fd0"))
    if look.get("gold"):
        for (ox, oy) in ((2, 10), (10, 13), (6, 18)):
            pix.put(tx + ox, top + oy, rgb("#fffbe0"))
    thrown_ball(pix, look, mode, n, raise_arm, facing, (cx, top - 1),
                {DOWN: (cx, top + 14), LEFT: (cx - 13, top + 6), UP: (cx, top - 6)}, 3.5)
    outline(pix)
    if facing != UP:
        eye_c = look.get("eye", INK)
        ey = top + 2
        if look.get("cyclops"):
            ex = cx - 1 if facing == DOWN else cx - 5
            glow = mode == "action" and n in (1, 2, 3)
            rect(pix, ex - 1, ey, 4, 3, darker(eye_c, 0.5))
            rect(pix, ex, ey + 1, 2, 1, lighter(eye_c, 0.6) if glow else eye_c)
            if glow:
                for k in range(3):
                    pix.put(ex - 3 - k if facing == LEFT else ex + 4 + k, ey + 1, lighter(eye_c, 0.5))
        else:
            if facing == DOWN:
                spots = [cx - 4, cx + 2]
            else:
                spots = [cx - 6, cx - 2]
            for ex in spots:
                if look.get("glow_eyes"):
                    # Eyes that shine out of the stone: a dark socket round a bright core.
                    rect(pix, ex - 1, ey - 1, 4, 4, darker(pal["dark"], 0.5))
                    rect(pix, ex, ey, 2, 2, eye_c)
                    pix.put(ex, ey, lighter(eye_c, 0.6))
                else:
                    rect(pix, ex, ey, 2, 2, eye_c)
            pix.put(cx - 1 if facing == DOWN else cx - 5, ey + 4, darker(pal["dark"], 0.4))
    else:
        line(pix, cx - 3, top + 10, cx + 2, top + 14, pal["dark"])


def draw_colossus(pix, facing, mode, n, count, look):
    """The two forest bosses: not a bigger minion but a build of their own that fills the frame,
    huge boulder shoulders over a narrow waist, a small head sunk between them, fists hanging
    to the knees, and a core that glows through cracks in the chest."""
    cx = pix.w / 2
    pal = look["pal"]
    side_view = facing in (LEFT, RIGHT)
    bob = [0, 1, 1, 1, 0][n % 5] if mode == "loop" else 0
    stride = [0, 2, 0, -2, 0][n % 5] if mode == "loop" else 0
    raise_arm = [0.3, 0.7, 1.0, 0.6, -0.2, -0.1, 0.0][n] if mode == "action" else 0.0
    top = 2 + bob
    half = 10 if side_view else 14        # half the shoulder span
    waist = 7 if side_view else 8
    lean = -1 if facing == LEFT else 0
    # Stubby legs, planted wide.
    for s in ((-1, 1) if not side_view else (-1, 1)):
        off = stride * s
        lx = cx + s * (5 if not side_view else 3) - 3 + lean
        rect(pix, lx, 24 + bob - max(off, 0) // 2, 6, 7 - bob, pal["dark"])
        rect(pix, lx - 1, 29, 8, 2, darker(pal["dark"], 0.2))
    # The torso: a wedge, broad at the shoulders and narrow at the waist.
    polygon(pix, [(cx - half + 1 + lean, top + 8), (cx + half - 1 + lean, top + 8), (cx + waist + lean, top + 23),
                  (cx - waist + lean, top + 23)], None, pal)
    # Arms behind or beside the body, fists low; raised over the head to throw.
    arm_sides = (-1, 1) if not side_view else (-1,)
    for s in arm_sides:
        ax = cx + s * (half - 1) + lean if not side_view else cx - 2 + lean
        if mode == "action":
            fy = top + 20 - raise_arm * 22
        else:
            fy = top + 21 + (stride * s if not side_view else stride) * 0.5
        rect(pix, ax - 2, min(top + 9, fy), 5, abs(fy - (top + 9)) + 1, pal["dark"] if side_view else pal["base"])
        shaded_ellipse(pix, ax + 0.5, fy + 1, 4, 3.5, pal)
    # Boulder shoulders.
    for s in ((-1, 1) if not side_view else (1,)):
        shaded_ellipse(pix, cx + s * (half - 4) + lean, top + 9, 5.5, 4.5, pal)
    # The small head, sunk between the shoulders.
    hw = 10 if not side_view else 8
    hx = cx - hw / 2 + lean + (-1 if facing == LEFT else 0)
    rect(pix, hx, top, hw, 8, pal["base"])
    rect(pix, hx + 1, top - 1, hw - 2, 1, pal["base"])
    rect(pix, hx + 1, top, 3, 2, pal["light"])
    trim = look.get("trim")
    if trim:
        # Moss over the head and the shoulders, with a flower or two.
        moss = ramp(trim)
        rect(pix, hx - 1, top - 1, hw + 2, 2, moss["base"])
        rect(pix, hx, top - 2, hw, 1, moss["light"])
        for s in ((-1, 1) if not side_view else (1,)):
            sx = cx + s * (half - 4) + lean
            rect(pix, sx - 5, top + 5, 10, 2, moss["base"])
            rect(pix, sx - 3, top + 4, 6, 1, moss["light"])
            pix.put(sx - 3 + s, top + 7, moss["dark"])
        for (fx, fy) in ((hx + hw - 2, top - 3), (cx - half + 2 + lean, top + 4)):
            pix.put(fx, fy, rgb(look.get("flower", "#ff8fd0")))
    outline(pix, look.get("rim"))
    glow = rgb(look["glow"])
    if facing != UP:
        # The glowing core and the cracks it shines through.
        ccx = cx + lean if not side_view else cx - 3 + lean
        core_y = top + 14
        rect(pix, ccx - 2, core_y - 1, 4, 4, darker(pal["dark"], 0.5))
        rect(pix, ccx - 1, core_y, 2, 2, glow)
        pix.put(ccx - 1, core_y, lighter(glow, 0.7))
        for (dx, dy) in ((-3, -2), (-4, -3), (2, 2), (3, 3), (2, -3)):
            if not side_view or dx < 0:
                pix.put(ccx + dx, core_y + dy, mix(glow, pal["dark"], 0.35))
        # Eyes: two slits burning in a deep shadow under a heavy brow. On pale clay or stone a
        # light eye without the shadow vanishes, and the boss reads as a stump.
        ey = top + 3
        socket = darker(pal["dark"], 0.55)
        rect(pix, hx, ey - 1, hw, 1, pal["line"])
        rect(pix, hx + 1, ey, hw - 2, 2, socket)
        spots = [cx - 3 + lean, cx + 1 + lean] if not side_view else [cx - 4 + lean - 1]
        for ex in spots:
            rect(pix, ex, ey, 3, 1, glow)
            pix.put(ex + 1, ey, lighter(glow, 0.7))
    else:
        line(pix, cx - 4, top + 12, cx + 3, top + 18, pal["dark"])
        line(pix, cx + 3, top + 12, cx - 1, top + 16, pal["dark"])
    thrown_ball(pix, look, mode, n, raise_arm, facing, (cx, top - 1),
                {DOWN: (cx, top + 18), LEFT: (cx - 15, top + 10), UP: (cx, top - 4)}, 4)


# --- sages ------------------------------------------------------------------------------------

def draw_sage(pix, facing, mode, n, count, look):
    cx = pix.w / 2
    pal = look["pal"]
    beard = ramp(look["beard"])
    step = n % 6
    bob = [0, 1, 1, 0, 1, 1][step] if mode == "loop" else 0
    shown = facing
    spin = mode == "action" and look.get("action") == "spin"
    if spin:
        order = [DOWN, LEFT, UP, RIGHT]
        start = {DOWN: 0, LEFT: 1, UP: 2, RIGHT: 3}[facing]
        shown = order[(start + n) % 4]
    draw_facing = LEFT if shown == RIGHT else shown
    flip = shown == RIGHT
    sub = Pix(pix.w, 32)
    cy = 15 + bob
    # Feet.
    for side in (-1, 1):
        fwd = (step in (1, 2) and side < 0) or (step in (4, 5) and side > 0)
        rect(sub, cx + side * 4 - 2, 27 - (1 if fwd and mode == "loop" else 0), 4, 3, rgb("#6b4a2a"))
    shaded_ellipse(sub, cx, cy, 10, 10.5, pal)
    if draw_facing != UP:
        # The beard hangs over the front.
        bx = cx if draw_facing == DOWN else cx - 4
        sway = [0, 1, 0, -1, 0, 1][step] if mode == "loop" else 0
        polygon(sub, [(bx - 7, cy - 1), (bx + 7, cy - 1), (bx + 6, cy + 7), (bx + 1 + sway, cy + 13), (bx - 2 + sway, cy + 12), (bx - 6, cy + 7)], None, beard)
    else:
        rect(sub, cx - 6, cy - 2, 12, 2, beard["dark"])
    if look.get("hat"):
        hat = ramp(look["hat"])
        lean = {DOWN: 0, LEFT: -2, UP: 0}[draw_facing]
        rect(sub, cx - 10, cy - 8, 20, 2, hat["dark"])
        polygon(sub, [(cx - 7, cy - 7.5), (cx + 7, cy - 7.5), (cx + 2 + lean, cy - 16), (cx + lean * 2 - 1, cy - 17)], None, hat)
        sub.put(cx + lean * 2 - 1, cy - 17, rgb("#ffe46b"))
    if look.get("halo"):
        ellipse(sub, cx, cy - 13, 5, 1.5, rgb("#ffe46b"))
    if look.get("staff") and draw_facing != UP and not spin:
        sx = cx + 11 if draw_facing == DOWN else cx - 11
        raise_by = [0, 2, 4, 4, 3, 1, 0][n] if mode == "action" else 0
        line(sub, sx, 10 - raise_by, sx, 28 - raise_by, rgb("#8a5a2b"))
        ellipse(sub, sx, 9 - raise_by, 1.8, 1.8, rgb("#7fe0ff"))
    outline(sub)
    if draw_facing != UP:
        ex = cx if draw_facing == DOWN else cx - 4
        brow = beard["light"]
        # Bushy brows over small eyes.
        if draw_facing == DOWN:
            for s in (-1, 1):
                rect(sub, ex + s * 4 - (2 if s < 0 else 0), cy - 5, 3, 1, brow)
                rect(sub, ex + s * 4 - (1 if s < 0 else 0), cy - 4, 2, 2, INK)
        else:
            rect(sub, ex - 5, cy - 5, 6, 1, brow)
            rect(sub, ex - 4, cy - 4, 2, 2, INK)
        if look.get("glasses") and draw_facing == DOWN:
            for s in (-1, 1):
                gx = ex + s * 4 - (1 if s < 0 else 0)
                for (ox, oy) in ((-1, -1), (2, -1), (-1, 2), (2, 2)):
                    sub.put(gx + ox, cy - 4 + oy, rgb("#d8c060"))
        # The nose.
        nx = ex - 1 if draw_facing == DOWN else ex - 7
        rect(sub, nx, cy - 2, 3, 2, look.get("nose", rgb("#f2a27a")))
    if flip:
        sub = sub.mirrored()
    pix.pasted(sub, 0, 0)
    if spin and n in (1, 2, 3, 4, 5):
        swirl = rgb("#e8f6ff")
        for k in range(12):
            a = k / 12 * 2 * math.pi + n
            if k % 3 != 0:
                pix.put(cx + math.cos(a) * 17, cy + 2 + math.sin(a) * 9, swirl)


# --- clocks -----------------------------------------------------------------------------------

def draw_clock(pix, facing, mode, n, count, look):
    cx = pix.w / 2
    pal = look["pal"]
    step = n % 4
    bob = [0, 1, 0, 1][step] if mode == "loop" else 0
    big = look.get("big", False)
    cy = (15 if not big else 16) + bob
    rx = (10 if not big else 14) if facing in (DOWN, UP) else (8 if not big else 11)
    ry = 10 if not big else 12.5
    # Feet.
    for side in (-1, 1):
        fwd = (step == 1 and side < 0) or (step == 3 and side > 0)
        rect(pix, cx + side * 5 - 2, 26 - (1 if fwd and mode == "loop" else 0) + (0 if mode == "loop" else 0), 4, 3, pal["dark"])
    # Bells and hammer on top.
    for side in (-1, 1):
        if facing != LEFT or side < 0:
            if big:
                shaded_ellipse(pix, cx + side * 9, cy - 11, 4.6, 3.8, ramp(look["bell"]))
            else:
                shaded_ellipse(pix, cx + side * 6, cy - 9, 3.2, 2.8, ramp(look["bell"]))
    rect(pix, cx - 1, cy - (12 if not big else 15), 2, 3 if not big else 4, pal["dark"])
    shaded_ellipse(pix, cx, cy, rx, ry, pal)
    if big:
        # A golden rim round the case: the master of the clocks.
        rim = ramp(look["bell"])
        for y in range(32):
            for x in range(pix.w):
                dx, dy = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                d = dx * dx + dy * dy
                if 0.62 < d <= 0.8:
                    pix.put(x, y, rim["light"] if dx + dy < -0.3 else rim["base"] if dx + dy < 0.5 else rim["dark"])
    if facing == UP:
        # The winding key on the back.
        key = ramp("#e0c050")
        rect(pix, cx - 1, cy - 2, 2, 4, key["dark"])
        turn = n % 2
        rect(pix, cx - 4 + turn, cy - 5, 8 - 2 * turn, 3, key["base"])
    outline(pix)
    if facing != UP:
        face = rgb(look["face"])
        fcx = cx if facing == DOWN else cx - 3
        frx = (7 if facing == DOWN else 4.5) * (1.3 if big else 1)
        ellipse(pix, fcx, cy + 0.5, frx, 7 if not big else 9, face)
        # Twelve, three, six and nine.
        for (ox, oy) in ((0, -6), (0, 6), (-frx + 1, 0), (frx - 1, 0)):
            pix.put(fcx + ox, cy + 0.5 + oy, darker(face, 0.4))
        # Hands: they turn a step each frame, and fast while acting.
        turn = (n * (3 if mode == "action" else 1)) % 12
        a = turn / 12 * 2 * math.pi
        line(pix, fcx, cy + 1, fcx + math.sin(a) * (frx - 2), cy + 1 - math.cos(a) * 5, INK)
        line(pix, fcx, cy + 1, fcx + math.sin(a / 12 + 2) * (frx - 3.5), cy + 1 - math.cos(a / 12 + 2) * 3, INK)
        # Eyes above the hands.
        eye_pair(pix, fcx, cy - 4, facing, gap=3, tall=2)
    if mode == "action":
        glow = lighter(pal["base"], 0.7)
        rr = 12 + n * 1.3
        for k in range(16):
            if (k + n) % 2 == 0:
                a = k / 16 * 2 * math.pi
                pix.put(cx + math.cos(a) * rr, cy + math.sin(a) * rr * 0.8, glow)


# --- the wisp ---------------------------------------------------------------------------------

def draw_wisp(pix, facing, mode, n, count, look):
    cx, cy = pix.w / 2, 17 + [0, -1, -1, 0][n % 4]
    pal = look["pal"]
    flick = [0, 1, 0, -1][n % 4]
    r = 6.5
    # The tail trails away from where it faces.
    if facing == DOWN:
        pts = [(cx - 5, cy - 2), (cx - 1 + flick, cy - 13), (cx + 1 + flick, cy - 11), (cx + 5, cy - 2)]
    elif facing == LEFT:
        pts = [(cx, cy - 5), (cx + 12, cy - 6 + flick), (cx + 11, cy - 3 + flick), (cx + 2, cy + 4)]
    else:
        pts = [(cx - 5, cy + 1), (cx - 1 + flick, cy + 12), (cx + 1 + flick, cy + 11), (cx + 5, cy + 1)]
    polygon(pix, pts, None, pal)
    shaded_ellipse(pix, cx, cy, r, r, pal)
    outline(pix, look.get("edge"))
    ellipse(pix, cx - 1, cy, 3, 3, pal["hi"])
    if facing != UP:
        ex = cx if facing == DOWN else cx - 2
        eye_pair(pix, ex, cy - 2, facing, gap=2, tall=2)
