#!/usr/bin/env python3
"""Generates the level geometry of Ridgerunner: terrain chunks, coins and fuel canisters.

Writes assets/Levels/<SceneName>.json for every level below. Python 3 standard library only and
fully deterministic: every level has its own seeded random generator, so running the script again
gives byte-identical files. Use --check to verify that the committed files are up to date.

World units throughout (y up); 0.72 world units make one metre (the distance the player sees).
"""

import argparse
import json
import math
import os
import random
import sys

UNITS_PER_METRE = 0.72
CHUNK_WIDTH = 50.0
POINT_STEP = 0.5          # spacing of terrain points along x
START_X = 5.0             # where the car is placed; distances are measured from here
START_FLAT = 15.0         # the start area stays flat up to this x
EDGE_HEIGHT = 0.45
COIN_MIN_ABOVE = 0.8      # coins float between these heights above the ground
COIN_MAX_ABOVE = 2.5
FUEL_ABOVE = 1.0

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


# --------------------------------------------------------------------------------------------
# Level table: cup distances in metres (the catalogue uses exactly these), look and feel.
# --------------------------------------------------------------------------------------------
LEVELS = [
    {
        "Id": "Meadow", "SceneName": "Level_Meadow", "Seed": 1101,
        "Cups": (150, 400, 800),
        "Gravity": -9.81,
        "SkyColor": "#8fd3ff", "GroundColor": "#6b4a2b", "EdgeColor": "#7cc242",
        "DustColor": "#c8a877",
        "FuelEvery": (800, 900), "MaxSlopeDeg": 35.0,
    },
    {
        "Id": "Desert", "SceneName": "Level_Desert", "Seed": 2202,
        "Cups": (200, 500, 1000),
        "Gravity": -9.81,
        "SkyColor": "#ffd9a0", "GroundColor": "#c98a4b", "EdgeColor": "#f2c77e",
        "DustColor": "#e8c690",
        "FuelEvery": (650, 750), "MaxSlopeDeg": 35.0,
    },
    {
        "Id": "Mountain", "SceneName": "Level_Mountain", "Seed": 3303,
        "Cups": (250, 550, 1100), "DifficultyMetres": 900,
        "Gravity": -9.81,
        "SkyColor": "#a9c8e8", "GroundColor": "#6e6a6a", "EdgeColor": "#f4f8fc",
        "DustColor": "#d9dde3",
        "FuelEvery": (550, 650), "MaxSlopeDeg": 45.0, "BaseSlopeDeg": 32.0,
    },
    {
        "Id": "Forest", "SceneName": "Level_Forest", "Seed": 4404,
        "Cups": (250, 600, 1200),
        "Gravity": -9.81,
        "SkyColor": "#3b3566", "GroundColor": "#4a3322", "EdgeColor": "#4f8a3a",
        "DustColor": "#7a6048",
        "FuelEvery": (600, 700), "MaxSlopeDeg": 35.0,
    },
    {
        "Id": "Moon", "SceneName": "Level_Moon", "Seed": 5505,
        "Cups": (300, 700, 1400),
        "Gravity": -4.0,
        "SkyColor": "#07080f", "GroundColor": "#5d5f66", "EdgeColor": "#b9bcc4",
        "DustColor": "#a4a7ae",
        "FuelEvery": (700, 800), "MaxSlopeDeg": 35.0,
    },
    {
        "Id": "Beach", "SceneName": "Level_Beach", "Seed": 6606,
        "Cups": (300, 800, 1600),
        "Gravity": -9.81, "GroundFriction": 0.28,
        "SkyColor": "#8fdcff", "GroundColor": "#d9b26a", "EdgeColor": "#f5e3a8",
        "DustColor": "#f0dca0",
        "FuelEvery": (1150, 1250), "MaxSlopeDeg": 30.0,
    },
    {
        "Id": "Glacier", "SceneName": "Level_Glacier", "Seed": 7707,
        "Cups": (350, 900, 1800),
        "Gravity": -9.81, "GroundFriction": 0.12,
        "SkyColor": "#cfe8ff", "GroundColor": "#7fa8c8", "EdgeColor": "#f2faff",
        "DustColor": "#e8f4ff",
        "FuelEvery": (900, 1000), "MaxSlopeDeg": 28.0,
    },
    {
        "Id": "Canyon", "SceneName": "Level_Canyon", "Seed": 8808,
        "Cups": (400, 1000, 2000),
        "Gravity": -9.81, "GroundFriction": 0.75,
        "SkyColor": "#ffb070", "GroundColor": "#a0502a", "EdgeColor": "#d88a50",
        "DustColor": "#d8906a",
        "FuelEvery": (850, 950), "MaxSlopeDeg": 45.0, "BaseSlopeDeg": 30.0,
    },
    {
        "Id": "Mars", "SceneName": "Level_Mars", "Seed": 9909,
        "Cups": (450, 1100, 2200),
        "Gravity": -6.0, "GroundFriction": 0.45,
        "SkyColor": "#d88860", "GroundColor": "#8a3a1e", "EdgeColor": "#c86a40",
        "DustColor": "#d07850",
        "FuelEvery": (950, 1050), "MaxSlopeDeg": 36.0,
    },
    {
        "Id": "Volcano", "SceneName": "Level_Volcano", "Seed": 10010,
        "Cups": (500, 1250, 2500),
        "Gravity": -9.81, "GroundFriction": 0.55,
        "SkyColor": "#3a1a24", "GroundColor": "#6a4a40", "EdgeColor": "#ff6a20",
        "DustColor": "#6a5a5a",
        # one canister, halfway up the climb after 640 m (665 m): the final 1835 m up to the crater are one tank
        "FuelFrom": 640, "FuelUntil": 700, "FuelEvery": (500, 600), "FuelOnClimbs": True,
        "MaxSlopeDeg": 45.0, "BaseSlopeDeg": 33.0,
    },
]


# --------------------------------------------------------------------------------------------
# Small helpers
# --------------------------------------------------------------------------------------------
def clamp(v, lo, hi):
    return lo if v < lo else hi if v > hi else v


def smoothstep(e0, e1, x):
    t = clamp((x - e0) / (e1 - e0), 0.0, 1.0)
    return t * t * (3.0 - 2.0 * t)


def r3(v):
    """Rounds to 3 decimals and never writes -0.0."""
    v = round(v, 3)
    return 0.0 if v == 0.0 else v


class Noise1D:
    """Smooth 1-D value noise: random lattice values joined by quintic easing, range -1..1."""

    def __init__(self, rng, count=4096):
        self.values = [rng.random() * 2.0 - 1.0 for _ in range(count)]

    def __call__(self, x):
        i = math.floor(x)
        t = x - i
        t = t * t * t * (t * (t * 6.0 - 15.0) + 10.0)
        n = len(self.values)
        a = self.values[i % n]
        b = self.values[(i + 1) % n]
        return a + (b - a) * t


def uniform(rng, lo, hi):
    return lo + (hi - lo) * rng.random()


def chance(rng, p):
    return rng.random() < p


def pick_int(rng, lo, hi):
    """An integer in [lo, hi], drawn only from rng.random() so it is stable across Pythons."""
    return lo + min(hi - lo, int(rng.random() * (hi - lo + 1)))


# --------------------------------------------------------------------------------------------
# Terrain features. Each level builds a height function from a smooth base and a list of
# localised features (jumps, steep steps, craters, logs) that also reserve their coin layout.
# --------------------------------------------------------------------------------------------
class Feature:
    def __init__(self, x0, x1, kind):
        self.x0, self.x1, self.kind = x0, x1, kind
        self.data = {}

    def height(self, x):
        return 0.0


class Jump(Feature):
    """A kicker: a concave ramp rising by `rise` to a sharp lip at `lip`, then at once a steep
    downhill landing (steepest right after the lip, easing out) that ends `drop` below the base,
    and a gentle climb back. The kink at the lip throws a fast car into the air; a slow one just
    rolls over and down."""

    LAND_SLOPE_DEG = 32.0

    def __init__(self, lip, rise, drop, lip_slope):
        ramp = 2.0 * rise / lip_slope          # quadratic ramp ending at the lip slope
        land = 2.0 * (rise + drop) / math.tan(math.radians(self.LAND_SLOPE_DEG))
        recover = max(10.0, drop * 1.5 / math.tan(math.radians(12.0)))
        super().__init__(lip - ramp, lip + land + recover, "jump")
        self.lip, self.rise, self.drop = lip, rise, drop
        self.ramp, self.land, self.recover = ramp, land, recover
        self.lip_slope = lip_slope

    def height(self, x):
        if x <= self.x0 or x >= self.x1:
            return 0.0
        if x <= self.lip:
            t = (x - self.x0) / self.ramp
            return self.rise * t * t
        s = x - self.lip
        if s <= self.land:
            t = s / self.land
            return self.rise - (self.rise + self.drop) * (1.0 - (1.0 - t) ** 2)
        s -= self.land
        return -self.drop * (1.0 - smoothstep(0.0, self.recover, s))


class Step(Feature):
    """A short steep climb: the ground rises `rise` over `length` with a steep middle part."""

    def __init__(self, x0, rise, length):
        super().__init__(x0, x0 + length, "step")
        self.rise = rise

    def height(self, x):
        # smoothstep's steepest slope is 1.5 * rise / length
        return self.rise * smoothstep(self.x0, self.x1, x)


class Crater(Feature):
    """A round dip of `depth` with a raised rim, `radius` units from the centre to the rim."""

    def __init__(self, centre, radius, depth):
        rim_w = 0.45 * radius
        super().__init__(centre - radius - 2.5 * rim_w, centre + radius + 2.5 * rim_w, "crater")
        self.centre, self.radius, self.depth, self.rim_w = centre, radius, depth, rim_w
        self.rim = 0.22 * depth

    def height(self, x):
        r = abs(x - self.centre)
        dip = -self.depth * (1.0 - smoothstep(0.0, self.radius, r))
        rim = self.rim * math.exp(-((r - self.radius) / self.rim_w) ** 2)
        # fade the rim out completely at the feature's ends
        rim *= 1.0 - smoothstep(self.radius + 1.5 * self.rim_w, self.radius + 2.5 * self.rim_w, r)
        return dip + rim


class Bump(Feature):
    """A log or a rock across the track: a round bump of `height` and `width`."""

    def __init__(self, centre, height, width):
        super().__init__(centre - width, centre + width, "bump")
        self.centre, self.h, self.w = centre, height, width

    def height(self, x):
        t = abs(x - self.centre) / self.w
        if t >= 1.0:
            return 0.0
        return self.h * (math.cos(math.pi * t) * 0.5 + 0.5)


# --------------------------------------------------------------------------------------------
# Level terrain shapes
# --------------------------------------------------------------------------------------------
def build_meadow(rng, length, gold_x):
    hills = Noise1D(rng)
    small = Noise1D(rng)
    feats = []

    def base(x):
        d = clamp(x / gold_x, 0.0, 1.2)
        return (2.0 + 4.0 * d) * hills(x / 34.0 + 3.0) + (0.25 + 0.45 * d) * small(x / 9.0)

    return base, feats


def build_desert(rng, length, gold_x):
    dunes = Noise1D(rng)
    ripples = Noise1D(rng)
    feats = []
    x = 55.0
    while x < length - 60.0:
        d = clamp(x / gold_x, 0.0, 1.2)
        rise = uniform(rng, 1.6, 2.2) + 1.6 * d
        drop = uniform(rng, 0.6, 1.2) + 1.0 * d
        lip_slope = math.tan(math.radians(uniform(rng, 24.0, 28.0) + 4.0 * d))
        jump = Jump(x, rise, drop, lip_slope)
        feats.append(jump)
        x = jump.x1 + uniform(rng, 30.0, 60.0) - 25.0 * d + jump.ramp

    def base(x):
        d = clamp(x / gold_x, 0.0, 1.2)
        return (1.6 + 2.4 * d) * dunes(x / 45.0 + 7.0) + 0.15 * ripples(x / 5.0)

    return base, feats


def build_mountain(rng, length, gold_x):
    ridge = Noise1D(rng)
    hills = Noise1D(rng)
    rocks = Noise1D(rng)
    feats = []
    x = 70.0
    while x < length - 40.0:
        d = clamp(x / gold_x, 0.0, 1.2)
        # steep short climbs: steepest part reaches 38..45 degrees
        angle = uniform(rng, 38.0, 40.0) + 5.0 * d
        rise = uniform(rng, 1.8, 2.5) + 1.5 * d
        step_len = 1.5 * rise / math.tan(math.radians(angle))
        feats.append(Step(x, rise, step_len))
        x += step_len + uniform(rng, 45.0, 75.0) - 20.0 * d

    def base(x):
        d = clamp(x / gold_x, 0.0, 1.2)
        climb = 0.035 * x  # the road climbs the mountain overall
        return (climb + (7.0 + 10.0 * d) * ridge(x / 60.0 + 11.0)
                + (1.6 + 2.2 * d) * hills(x / 14.0) + (0.12 + 0.2 * d) * rocks(x / 2.2))

    return base, feats


def build_forest(rng, length, gold_x):
    hills = Noise1D(rng)
    roots = Noise1D(rng)
    feats = []
    x = 30.0
    while x < length - 10.0:
        d = clamp(x / gold_x, 0.0, 1.2)
        feats.append(Bump(x, uniform(rng, 0.22, 0.35) + 0.25 * d, uniform(rng, 1.1, 1.6)))
        x += uniform(rng, 9.0, 22.0) - 6.0 * d

    def base(x):
        d = clamp(x / gold_x, 0.0, 1.2)
        bumps = (0.07 + 0.16 * d) * (math.sin(x * 1.9) * 0.6 + math.sin(x * 3.1 + 1.3) * 0.4)
        return ((1.8 + 2.6 * d) * hills(x / 30.0 + 5.0) + (0.18 + 0.2 * d) * roots(x / 1.6)
                + bumps)

    return base, feats


def build_moon(rng, length, gold_x):
    plain = Noise1D(rng)
    dust = Noise1D(rng)
    feats = []
    x = 40.0
    while x < length - 20.0:
        d = clamp(x / gold_x, 0.0, 1.2)
        depth = uniform(rng, 1.0, 1.6) + 1.4 * d
        radius = max(depth * 2.6, uniform(rng, 3.0, 5.5) + 1.5 * d)
        c = Crater(x + radius * 1.6, radius, depth)
        feats.append(c)
        x = c.x1 + uniform(rng, 12.0, 34.0) - 10.0 * d

    def base(x):
        d = clamp(x / gold_x, 0.0, 1.2)
        return (1.0 + 1.6 * d) * plain(x / 55.0 + 2.0) + 0.1 * dust(x / 3.0)

    return base, feats


def build_beach(rng, length, gold_x):
    """Long low swells of loose sand with small kickers: slippery, fast, a fuel race."""
    swell = Noise1D(rng)
    ripples = Noise1D(rng)
    feats = []
    x = 90.0
    while x < length - 60.0:
        d = clamp(x / gold_x, 0.0, 1.2)
        jump = Jump(x, uniform(rng, 0.8, 1.2) + 0.8 * d, uniform(rng, 0.3, 0.6) + 0.5 * d,
                    math.tan(math.radians(uniform(rng, 16.0, 20.0) + 3.0 * d)))
        feats.append(jump)
        x = jump.x1 + uniform(rng, 70.0, 120.0) - 30.0 * d

    def base(x):
        d = clamp(x / gold_x, 0.0, 1.2)
        return (1.4 + 2.2 * d) * swell(x / 60.0 + 4.0) + (0.1 + 0.15 * d) * ripples(x / 4.0)

    return base, feats


def build_glacier(rng, length, gold_x):
    """Ice: smooth rolling slopes that grow long and high, hard to climb without grip."""
    slopes = Noise1D(rng)
    ice = Noise1D(rng)
    feats = []

    def base(x):
        d = clamp(x / gold_x, 0.0, 1.2)
        return (4.0 + 9.0 * d) * slopes(x / 40.0 + 9.0) + 0.05 * ice(x / 6.0)

    return base, feats


def build_canyon(rng, length, gold_x):
    """Rock: grippy, with steep steps up and drops down between mesas and stony bumps."""
    mesas = Noise1D(rng)
    stones = Noise1D(rng)
    feats = []
    x = 60.0
    up = True
    while x < length - 40.0:
        d = clamp(x / gold_x, 0.0, 1.2)
        angle = uniform(rng, 36.0, 40.0) + 5.0 * d
        rise = (uniform(rng, 1.6, 2.4) + 1.8 * d) * (1.0 if up else -1.0)
        step_len = 1.5 * abs(rise) / math.tan(math.radians(angle))
        feats.append(Step(x, rise, step_len))
        up = not up if chance(rng, 0.6) else up
        x += step_len + uniform(rng, 35.0, 60.0) - 15.0 * d

    def base(x):
        d = clamp(x / gold_x, 0.0, 1.2)
        return ((4.0 + 7.0 * d) * mesas(x / 50.0 + 13.0) + (0.15 + 0.3 * d) * stones(x / 1.8))

    return base, feats


def build_mars(rng, length, gold_x):
    """Red dunes and deep craters under weaker gravity: long flights, far between canisters."""
    dunes = Noise1D(rng)
    dust = Noise1D(rng)
    feats = []
    x = 50.0
    while x < length - 30.0:
        d = clamp(x / gold_x, 0.0, 1.2)
        depth = uniform(rng, 1.2, 2.0) + 1.8 * d
        radius = max(depth * 2.4, uniform(rng, 4.0, 6.5) + 2.0 * d)
        c = Crater(x + radius * 1.6, radius, depth)
        feats.append(c)
        x = c.x1 + uniform(rng, 20.0, 45.0) - 12.0 * d

    def base(x):
        d = clamp(x / gold_x, 0.0, 1.2)
        return (2.0 + 3.0 * d) * dunes(x / 48.0 + 6.0) + 0.12 * dust(x / 3.0)

    return base, feats


def build_volcano(rng, length, gold_x):
    """The last climb: the road rises up the cone over ridges, steep steps and lava-rock kickers."""
    ridge = Noise1D(rng)
    rocks = Noise1D(rng)
    feats = []
    x = 70.0
    while x < length - 60.0:
        d = clamp(x / gold_x, 0.0, 1.2)
        if chance(rng, 0.5):
            angle = uniform(rng, 36.0, 40.0) + 5.0 * d
            rise = uniform(rng, 1.8, 2.6) + 1.6 * d
            step_len = 1.5 * rise / math.tan(math.radians(angle))
            feats.append(Step(x, rise, step_len))
            x += step_len
        else:
            # tall lava-rock kickers: a heavy, slow car loses on them what the fast ones fly over
            jump = Jump(x, uniform(rng, 1.82, 2.6) + 1.82 * d, uniform(rng, 0.6, 1.0) + 1.0 * d,
                        math.tan(math.radians(uniform(rng, 22.0, 26.0) + 4.0 * d)))
            feats.append(jump)
            x = jump.x1
        x += uniform(rng, 40.0, 70.0) - 18.0 * d

    def base(x):
        d = clamp(x / gold_x, 0.0, 1.2)
        climb = 0.03 * x
        return (climb + (6.0 + 9.0 * d) * ridge(x / 55.0 + 17.0) + (0.15 + 0.25 * d) * rocks(x / 2.0))

    return base, feats


BUILDERS = {
    "Meadow": build_meadow, "Desert": build_desert, "Mountain": build_mountain,
    "Forest": build_forest, "Moon": build_moon, "Beach": build_beach, "Glacier": build_glacier,
    "Canyon": build_canyon, "Mars": build_mars, "Volcano": build_volcano,
}


# --------------------------------------------------------------------------------------------
# Pickups
# --------------------------------------------------------------------------------------------
FLIGHT_AFTER_LIP = 45.0   # how far past a kicker's lip a fast stock car may still be in the air, units


def on_the_ground(feats, x):
    """x, or the first place after it where no car is still flying off a kicker or a step: a canister
    in the air over a landing would be out of reach of every fast car."""
    moved = True
    while moved:
        moved = False
        for f in feats:
            lip = f.x1 if isinstance(f, Step) else getattr(f, "lip", None)  # a step's top throws too
            if lip is not None and lip - 3.0 <= x < lip + FLIGHT_AFTER_LIP:
                x = lip + FLIGHT_AFTER_LIP
                moved = True
    return x


def on_a_climb(feats, x):
    """The middle of the first step's climb at or after x (x when none follows): every car drives up
    a step with its wheels on it, however fast it came."""
    climbs = [f for f in feats if isinstance(f, Step) and f.rise > 0.0 and f.x1 > x]
    if not climbs:
        return x
    step = min(climbs, key=lambda f: f.x0)
    return max(x, 0.5 * (step.x0 + step.x1))


def place_fuel(rng, level, ground, feats, length):
    """First canister at about 120 m (FuelFrom when given), then every FuelEvery metres, each where
    cars touch the ground (on a step's climb where the level asks for it), none past FuelUntil."""
    out = []
    lo, hi = level["FuelEvery"]
    until = START_X + level.get("FuelUntil", math.inf) * UNITS_PER_METRE
    x = START_X + level.get("FuelFrom", 120.0) * UNITS_PER_METRE
    while x < min(length - 5.0, until):
        at = on_a_climb(feats, x) if level.get("FuelOnClimbs") else on_the_ground(feats, x)
        if at >= length - 5.0:
            break
        out.append({"X": r3(at), "Y": r3(ground(at) + FUEL_ABOVE)})
        x += uniform(rng, lo, hi) * UNITS_PER_METRE
    return out


def coin(x, y, value):
    return {"X": r3(x), "Y": r3(y), "Value": value}


def clamp_above(ground, x, y):
    g = ground(x)
    return clamp(y, g + COIN_MIN_ABOVE, g + COIN_MAX_ABOVE)


def coins_line(ground, x0, n, above, value, spacing=1.0):
    return [coin(x0 + i * spacing, ground(x0 + i * spacing) + above, value) for i in range(n)]


def coins_arc(ground, x0, n, value, mid_value, spacing=1.0):
    out = []
    for i in range(n):
        x = x0 + i * spacing
        t = i / (n - 1)
        above = 1.0 + 1.2 * math.sin(math.pi * t)
        v = mid_value if i == n // 2 else value
        out.append(coin(x, clamp_above(ground, x, ground(x) + above), v))
    return out


def coins_jump(ground, jump, d, rng):
    """Coins along the flight of a car leaving the lip at a moderate speed."""
    speed = 9.5 + 3.0 * d
    a = math.atan(jump.lip_slope)
    vx, vy = speed * math.cos(a), speed * math.sin(a)
    g = 9.81
    y0 = ground(jump.lip) + 1.0
    out = []
    flight = 2.0 * vy / g + 0.2
    n = 9
    for i in range(n):
        t = 0.08 + flight * i / (n - 1)
        x = jump.lip + vx * t
        y = clamp_above(ground, x, y0 + vy * t - 0.5 * g * t * t)
        out.append([x, y])
    top = max(range(n), key=lambda i: out[i][1])
    big = 50 if (d > 0.55 and chance(rng, 0.45)) else 25
    res = []
    for i, (x, y) in enumerate(out):
        v = big if i == top else (10 if abs(i - top) == 1 else 5)
        res.append(coin(x, y, v))
    return res


def place_coins(rng, level, ground, feats, length, gold_x, fuel):
    coins = []
    busy = [(f["X"] - 3.0, f["X"] + 3.0) for f in fuel]

    def free(a, b):
        return all(b < lo or a > hi for lo, hi in busy)

    # feature groups first: jumps, steep steps and craters get their own layouts
    for f in feats:
        d = clamp(f.x0 / gold_x, 0.0, 1.2)
        if isinstance(f, Jump):
            group = coins_jump(ground, f, d, rng)
        elif isinstance(f, Step):
            # a line up the steep climb, the prize at the top
            n = 6
            x0 = f.x0 - 3.0
            span = f.x1 - x0 + 2.0
            group = []
            for i in range(n):
                x = x0 + span * i / (n - 1)
                v = 5 if i < n - 1 else (50 if d > 0.6 and chance(rng, 0.35) else 25)
                group.append(coin(x, ground(x) + 1.1, v))
        elif isinstance(f, Crater):
            if not chance(rng, 0.55):
                continue
            n = 7
            span = 2.0 * f.radius
            x0 = f.centre - f.radius
            rim_y = max(ground(f.centre - f.radius), ground(f.centre + f.radius))
            group = []
            for i in range(n):
                x = x0 + span * i / (n - 1)
                t = i / (n - 1)
                y = rim_y + 0.9 + 1.0 * math.sin(math.pi * t)
                v = (25 if d > 0.5 and chance(rng, 0.3) else 10) if i == n // 2 else 5
                group.append(coin(x, clamp_above(ground, x, y), v))
        else:
            continue
        a, b = group[0]["X"], group[-1]["X"]
        if free(a, b):
            coins.extend(group)
            busy.append((a - 2.0, b + 2.0))

    # regular groups along the whole track, about one every 30..60 units
    x = 22.0
    while x < length - 12.0:
        d = clamp(x / gold_x, 0.0, 1.2)
        n = pick_int(rng, 5, 8)
        span = (n - 1) * 1.0
        if free(x, x + span):
            value = 10 if chance(rng, 0.18 + 0.2 * d) else 5
            if chance(rng, 0.45):
                mid = 25 if chance(rng, 0.08 + 0.1 * d) else (10 if value == 5 else value)
                group = coins_arc(ground, x, n, value, mid)
            else:
                group = coins_line(ground, x, n, uniform(rng, 0.9, 1.4), value)
            coins.extend(group)
            busy.append((x - 2.0, x + span + 2.0))
            x += span + uniform(rng, 30.0, 55.0)
        else:
            x += 4.0
    coins.sort(key=lambda c: c["X"])
    return coins


FINE_STEP = 0.05          # resolution of the slope integration


def soft_clamp(s, limit, p=4.0):
    """Leaves gentle slopes alone and bends steep ones smoothly towards +-limit."""
    return s / (1.0 + abs(s / limit) ** p) ** (1.0 / p)


def integrate_ground(level, base, feats, length):
    """Builds the ground height from the slopes of the base shape and the features, each bent
    below the level's slope limits, so no noise peak can make an undrivable wall. The start area
    stays flat: the shape fades in after START_FLAT. Returns a function of x (linear between
    samples FINE_STEP apart)."""
    limit = math.tan(math.radians(level.get("BaseSlopeDeg", level["MaxSlopeDeg"] - 1.5)))
    total = math.tan(math.radians(level["MaxSlopeDeg"] - 1.0))
    offset = base(START_FLAT)

    def shaped(x, with_feats):
        blend = smoothstep(START_FLAT, START_FLAT + 22.0, x)
        h = base(x) - offset
        if with_feats:
            h = sum(f.height(x) for f in feats if f.x0 < x < f.x1)
        return blend * h

    n = int(round(length / FINE_STEP))
    heights = [0.0] * (n + 1)
    for i in range(n):
        x = i * FINE_STEP
        xb = x + FINE_STEP
        sb = (shaped(xb, False) - shaped(x, False)) / FINE_STEP
        sf = (shaped(xb, True) - shaped(x, True)) / FINE_STEP
        s = soft_clamp(soft_clamp(sb, limit) + sf, total)
        heights[i + 1] = heights[i] + s * FINE_STEP

    def ground(x):
        t = clamp(x / FINE_STEP, 0.0, float(n))
        i = min(int(t), n - 1)
        f = t - i
        return heights[i] + (heights[i + 1] - heights[i]) * f

    return ground



# --------------------------------------------------------------------------------------------
# Building and checking one level
# --------------------------------------------------------------------------------------------
def build_level(level):
    rng = random.Random(level["Seed"])
    bronze, silver, gold = level["Cups"]
    gold_x = START_X + gold * UNITS_PER_METRE
    chunk_count = math.ceil((gold * UNITS_PER_METRE + 72.0) / CHUNK_WIDTH) + 1
    length = chunk_count * CHUNK_WIDTH

    # The ground grows harder towards DifficultyMetres (the gold distance when absent).
    difficulty_x = START_X + level.get("DifficultyMetres", gold) * UNITS_PER_METRE
    base, feats = BUILDERS[level["Id"]](rng, length, difficulty_x)
    ground = integrate_ground(level, base, feats, length)

    steps = int(round(CHUNK_WIDTH / POINT_STEP))
    chunks = []
    for i in range(chunk_count):
        x0 = i * CHUNK_WIDTH
        pts = []
        for k in range(steps + 1):
            x = x0 + k * POINT_STEP
            pts.append([r3(x), r3(ground(x))])
        chunks.append({"X": r3(x0), "Points": pts})

    fuel = place_fuel(rng, level, ground, feats, length)
    coins = place_coins(rng, level, ground, feats, length, gold_x, fuel)

    min_y = min(p[1] for c in chunks for p in c["Points"])
    bottom = min(-20.0, math.floor(min_y - 12.0))

    out = {
        "Id": level["Id"],
        "SceneName": level["SceneName"],
        "ChunkWidth": CHUNK_WIDTH,
        "Gravity": level["Gravity"],
        **({"GroundFriction": level["GroundFriction"]} if "GroundFriction" in level else {}),
        "SkyColor": level["SkyColor"],
        "GroundColor": level["GroundColor"],
        "EdgeColor": level["EdgeColor"],
        "DustColor": level["DustColor"],
        "Background": "Sprites/Backgrounds/" + level["Id"].lower(),
        "BackgroundSide": "Sprites/Backgrounds/" + level["Id"].lower() + "_side",
        "GroundFill": "Sprites/Ground/" + level["Id"].lower() + "_fill",
        "GroundEdge": "Sprites/Ground/" + level["Id"].lower() + "_edge",
        "EdgeHeight": EDGE_HEIGHT,
        "BottomY": float(bottom),
        "Start": [START_X, r3(ground(START_X) + 1.5)],
        "Finish": [r3(gold_x), r3(ground(gold_x))],
        "Chunks": chunks,
        "Coins": coins,
        "Fuel": fuel,
    }
    return out, ground


def check_level(level, data, ground):
    """Asserts the rules the game relies on; returns a few statistics for the summary line."""
    problems = []
    chunks = data["Chunks"]
    gold = level["Cups"][2]
    need = math.ceil((gold * UNITS_PER_METRE + 72.0) / CHUNK_WIDTH) + 1
    if len(chunks) != need:
        problems.append("chunk count %d, expected %d" % (len(chunks), need))
    all_pts = []
    for i, c in enumerate(chunks):
        pts = c["Points"]
        if c["X"] != i * CHUNK_WIDTH or pts[0][0] != c["X"] or pts[-1][0] != c["X"] + CHUNK_WIDTH:
            problems.append("chunk %d does not span its 50 units exactly" % i)
        for a, b in zip(pts, pts[1:]):
            if b[0] - a[0] < 0.1:
                problems.append("chunk %d: points closer than 0.1 at x=%g" % (i, a[0]))
        if i > 0 and chunks[i - 1]["Points"][-1] != pts[0]:
            problems.append("chunks %d and %d do not share their boundary point" % (i - 1, i))
        all_pts.extend(pts if i == 0 else pts[1:])
    # slopes
    limit = level["MaxSlopeDeg"]
    max_deg, steep = 0.0, 0.0
    for a, b in zip(all_pts, all_pts[1:]):
        deg = math.degrees(math.atan2(abs(b[1] - a[1]), b[0] - a[0]))
        max_deg = max(max_deg, deg)
        if deg > 35.0:
            steep += b[0] - a[0]
    if max_deg > limit + 0.5:
        problems.append("slope %.1f deg over the limit of %.0f" % (max_deg, limit))
    # start area flat
    for p in all_pts:
        if p[0] <= START_FLAT and abs(p[1]) > 0.05:
            problems.append("start area not flat at x=%g" % p[0])
            break
    # pickups
    for c in data["Coins"]:
        above = c["Y"] - ground(c["X"])
        if not (COIN_MIN_ABOVE - 0.01 <= above <= COIN_MAX_ABOVE + 0.01):
            problems.append("coin at x=%g floats %.2f above the ground" % (c["X"], above))
        if c["Value"] not in (5, 10, 25, 50):
            problems.append("coin value %r" % c["Value"])
    fuel_x = [f["X"] for f in data["Fuel"]]
    first_m = (fuel_x[0] - START_X) / UNITS_PER_METRE
    # A canister moved off a flight zone may move past several kickers or steps in a row.
    moved_at_most = 3.0 * (FLIGHT_AFTER_LIP + 3.0) / UNITS_PER_METRE
    first_from = level.get("FuelFrom", 120.0)
    if not first_from - 10.0 <= first_m <= first_from + 10.0 + moved_at_most:
        problems.append("first fuel at %.0f m" % first_m)
    for a, b in zip(fuel_x, fuel_x[1:]):
        gap = (b - a) / UNITS_PER_METRE
        lo, hi = level["FuelEvery"]
        slack = 1.0 + moved_at_most
        if not lo - slack <= gap <= hi + slack:
            problems.append("fuel gap %.0f m" % gap)
    if data["Finish"][0] > len(chunks) * CHUNK_WIDTH - 72.0:
        problems.append("ground ends less than 100 m past the gold distance")
    return problems, {"max_slope": max_deg, "steep_units": steep}


def to_json(data):
    """Readable but compact: one chunk per line."""
    lines = ["{"]
    keys = list(data.keys())
    for k in keys:
        v = data[k]
        comma = "," if k != keys[-1] else ""
        if k == "Chunks":
            lines.append('  "Chunks": [')
            for i, c in enumerate(v):
                sep = "," if i + 1 < len(v) else ""
                lines.append("    " + json.dumps(c, separators=(",", ":")) + sep)
            lines.append("  ]" + comma)
        elif k in ("Coins", "Fuel"):
            lines.append('  "%s": [' % k)
            for i, c in enumerate(v):
                sep = "," if i + 1 < len(v) else ""
                lines.append("    " + json.dumps(c, separators=(", ", ": ")) + sep)
            lines.append("  ]" + comma)
        else:
            lines.append("  %s: %s%s" % (json.dumps(k), json.dumps(v), comma))
    lines.append("}")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(REPO_ROOT, "assets", "Levels"),
                    help="output folder (default: assets/Levels of this repository)")
    ap.add_argument("--check", action="store_true",
                    help="do not write; fail if the files in --out differ from a fresh run")
    args = ap.parse_args()

    failed = False
    os.makedirs(args.out, exist_ok=True)
    for level in LEVELS:
        data, ground = build_level(level)
        problems, stats = check_level(level, data, ground)
        text = to_json(data)
        path = os.path.join(args.out, level["SceneName"] + ".json")
        values = {}
        for c in data["Coins"]:
            values[c["Value"]] = values.get(c["Value"], 0) + 1
        print("%-16s chunks %2d  coins %3d %s  fuel %d  max slope %4.1f deg (%.1f units > 35)"
              % (level["SceneName"], len(data["Chunks"]), len(data["Coins"]),
                 dict(sorted(values.items())), len(data["Fuel"]), stats["max_slope"],
                 stats["steep_units"]))
        for p in problems:
            print("  problem: " + p)
            failed = True
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        print("  out of date: " + path)
                        failed = True
            except FileNotFoundError:
                print("  missing: " + path)
                failed = True
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
