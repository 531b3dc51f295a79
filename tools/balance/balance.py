#!/usr/bin/env python3
"""The balance report of Ridgerunner: plays the game headless with the careful driver
(`--input auto`) over cars x upgrade tiers (stock, half, full) x levels, in parallel, and writes
balance.csv, balance.md and PNG plots. With --check it also tests the balance rules and exits 1
when one fails; --grid reduced plays only the runs the rules need (the test in ./test).

    python3 tools/balance/balance.py --binary build/release/ridgerunner --out /tmp/balance
    python3 tools/balance/balance.py --binary build/debug/ridgerunner --grid reduced --check
"""

import argparse
import concurrent.futures
import csv
import json
import math
import os
import subprocess
import sys
import tempfile

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
TIERS = ("stock", "half", "full")
CATEGORIES = ("engine", "transmission", "suspension", "wheels", "brakes", "fuel")
LADDERS = {"engine": "EngineUpgradesInfo", "transmission": "TransmissionUpgradesInfo",
           "suspension": "SuspensionUpgradesInfo", "wheels": "WheelsUpgradesInfo",
           "brakes": "BreaksUpgradesInfo", "fuel": "FuelUpgradesInfo"}
SEED = 1
RUN_SECONDS = 400.0          # game seconds a run may last
BEAT_MARGIN = 1.10           # a paid car beats a cheaper one by this factor somewhere
# A step may measure this much below the one before: a run is deterministic but chaotic, so a
# small change to a car moves its run on bumpy ground as a change of seed does (the same car over
# seeds 1-3 spreads by 2-6 % on Forest); a real loss shows beyond this.
LADDER_NOISE = 0.02
LADDER_GAIN = 0.01           # the top step gains at least this over stock
# Where each category shows: the engine on the flattest level, the transmission on the steepest,
# the suspension on the bumpiest, the wheels on ice; brakes: metres rolled in all after braking
# from speed (less is better); the fuel tank: seconds until it is empty with no pedal.
SHOWCASE = {"engine": "Beach", "transmission": "Volcano", "suspension": "Forest", "wheels": "Glacier",
            "brakes": "Meadow", "fuel": "Meadow"}
# Game seconds of a ladder run (None: until the run ends): the category's gain shows as distance
# in that time.
LADDER_SECONDS = {"engine": 30.0, "transmission": 60.0, "suspension": 45.0, "wheels": 45.0, "brakes": 25.0,
                  "fuel": None}
BRAKE_INPUT = "gas:0-10,brake:10-25"
# The levels where each paid car beats every cheaper one (the reduced grid plays these, with every
# car up to it in the catalogue, at stock).
CAR_LEVELS = {"Buggy": ["Glacier"], "Truck": ["Moon"], "Tractor": ["Canyon"], "Rally": ["Moon", "Glacier"],
              "DuneHopper": ["Mars"], "Monster": ["Mountain", "Forest"], "Rover": ["Canyon"], "Roadster": ["Canyon", "Mars"],
              "Trophy": ["Mountain", "Mars"]}
# The ladders the reduced grid plays for every car (the Jeep plays all of its): the ones that hang on
# each car's own chassis and the ground of their level, where a change of content shows first.
REDUCED_LADDERS = ("transmission", "suspension")
HOURS_TO_BUY_EVERYTHING = (8.0, 12.0)   # at a careful driver's coins per minute
# The last level's gold belongs to the most expensive cars with most of their upgrades: these many
# cars at the end of the catalogue win it fully upgraded; none at half, no cheaper car even at full.
TOP_CARS = 3
NEAR_TOP_CARS = 3            # the reduced grid also plays the last level with these next cheaper cars


def load(path):
    with open(os.path.join(REPO_ROOT, "assets", path), encoding="utf-8") as f:
        return json.load(f)


class Catalogue:
    def __init__(self):
        self.cars = load("Settings/Cars/CarsSettings.json")["CarsInfos"]
        self.levels = load("Settings/Levels/LevelSettings.json")["LevelsInfo"]
        self.car = {c["Id"]: c for c in self.cars}
        self.level = {lv["Id"]: lv for lv in self.levels}

    def ladder(self, car, category):
        return self.car[car][LADDERS[category]]

    def tier_steps(self, car, tier):
        steps = {}
        for cat in CATEGORIES:
            last = len(self.ladder(car, cat)) - 1
            steps[cat] = 0 if tier == "stock" else last if tier == "full" else (last + 1) // 2
        return steps

    def upgrade_cost(self, car, steps):
        return sum(u["Price"] for cat in CATEGORIES for u in self.ladder(car, cat)[1:steps[cat] + 1])

    def cup_coins(self, level, distance):
        lv = self.level[level]
        return sum(lv[c + "CupReward"] for c in ("Bronze", "Silver", "Gold") if distance >= lv[c + "CupDistance"])


# ------------------------------------------------------------------------------------- running
def run(binary, job):
    """One headless run; job: dict(level, car, upgrades, input, seconds)."""
    with tempfile.TemporaryDirectory(prefix="rr-balance-") as data:
        cmd = [binary, "--headless", "--data-dir", data, "--run-level", job["level"], "--car", job["car"],
               "--input", job.get("input", "auto"), "--seed", str(SEED), "--upgrades", job["upgrades"],
               "--max-seconds", str(job.get("seconds", RUN_SECONDS))]
        env = dict(os.environ, SDL_AUDIODRIVER="dummy")
        out = subprocess.run(cmd, capture_output=True, text=True, env=env, timeout=600)
    for line in out.stdout.splitlines():
        if line.startswith("{"):
            report = json.loads(line)
            report.update({k: v for k, v in job.items() if k not in report})
            return report
    raise RuntimeError("no report from %s:\n%s" % (" ".join(cmd), out.stderr[-2000:]))


def run_all(binary, jobs, workers):
    results = [None] * len(jobs)
    done = 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        futures = {pool.submit(run, binary, job): i for i, job in enumerate(jobs)}
        for future in concurrent.futures.as_completed(futures):
            results[futures[future]] = future.result()
            done += 1
            progress(done, len(jobs))
    sys.stderr.write("\n")
    return results


def progress(done, total):
    width = 40
    filled = int(width * done / total)
    sys.stderr.write("\r[%s%s] %d/%d runs" % ("#" * filled, "." * (width - filled), done, total))
    sys.stderr.flush()


def steps_text(steps):
    return ",".join("%s=%d" % (c, steps[c]) for c in CATEGORIES)


def plan(cat, grid):
    """The runs: the tier grid and the upgrade ladders, each category step by step."""
    cars = [c["Id"] for c in cat.cars]
    levels = [lv["Id"] for lv in cat.levels]
    jobs = []
    if grid == "full":
        for car in cars:
            for tier in TIERS:
                for level in levels:
                    jobs.append({"kind": "grid", "car": car, "tier": tier, "level": level, "upgrades": tier})
        ladder_cars = cars
    else:
        # each paid car against every cheaper one on the level it is best at, all at stock;
        # the first and the last level's rules
        for i, car in enumerate(cars):
            for level in CAR_LEVELS.get(car, []):
                for other in cars[:i + 1]:
                    jobs.append({"kind": "grid", "car": other, "tier": "stock", "level": level, "upgrades": "stock"})
        first, last = levels[0], levels[-1]
        jobs.append({"kind": "grid", "car": cars[0], "tier": "stock", "level": first, "upgrades": "stock"})
        jobs.append({"kind": "grid", "car": cars[0], "tier": "full", "level": first, "upgrades": "full"})
        for car in cars[-(TOP_CARS + NEAR_TOP_CARS):]:
            for tier in ("half", "full"):
                jobs.append({"kind": "grid", "car": car, "tier": tier, "level": last, "upgrades": tier})
        ladder_cars = cars
    seen = set()
    unique = []
    for j in jobs:
        key = (j["car"], j["tier"], j["level"])
        if key not in seen:
            seen.add(key)
            unique.append(j)
    jobs = unique
    for car in ladder_cars:
        for category in CATEGORIES:
            if grid == "reduced" and car != cars[0] and category not in REDUCED_LADDERS:
                continue
            for step in range(len(cat.ladder(car, category))):
                steps = {c: 0 for c in CATEGORIES}
                steps[category] = step
                job = {"kind": "ladder", "car": car, "category": category, "step": step,
                       "level": SHOWCASE[category], "upgrades": steps_text(steps)}
                if LADDER_SECONDS[category] is not None:
                    job["seconds"] = LADDER_SECONDS[category]
                if category == "fuel":
                    job["input"] = "idle"
                elif category == "brakes":
                    job["input"] = BRAKE_INPUT
                jobs.append(job)
    return jobs


def ladder_metric(r):
    """What a category promises, larger is better."""
    if r["category"] == "fuel":
        return r["game_seconds"]
    if r["category"] == "brakes":
        return -r["distance"]
    return r["distance"]


# ------------------------------------------------------------------------------------ the rules
def known_gaps():
    """Rules the shipped content is known to miss, one message start per line (# comments): the
    check reports them but does not fail on them."""
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "known_gaps.txt")
    with open(path, encoding="utf-8") as f:
        return [ln.strip() for ln in f if ln.strip() and not ln.startswith("#")]


def check_rules(cat, grid, ladders):
    problems = []
    cars = [c["Id"] for c in cat.cars]
    levels = [lv["Id"] for lv in cat.levels]
    stock = {(r["car"], r["level"]): r["distance"] for r in grid if r["tier"] == "stock"}
    for i, car in enumerate(cars[1:], start=1):
        for cheaper in cars[:i]:
            wins = [lv for lv in levels if (car, lv) in stock and (cheaper, lv) in stock
                    and stock[(car, lv)] >= BEAT_MARGIN * max(1, stock[(cheaper, lv)])]
            if not wins:
                problems.append("%s beats the cheaper %s by 10%% on no level played at stock" % (car, cheaper))
    for car in sorted({r["car"] for r in ladders}):
        for category in CATEGORIES:
            rs = sorted((r for r in ladders if r["car"] == car and r["category"] == category), key=lambda r: r["step"])
            # no step worse than the one before, and the top step better than stock
            for a, b in zip(rs, rs[1:]):
                if ladder_metric(b) < ladder_metric(a) - LADDER_NOISE * abs(ladder_metric(a)):
                    problems.append("%s %s step %d is worse than step %d (%s vs %s on %s)"
                                    % (car, category, b["step"], a["step"], ladder_metric(b), ladder_metric(a),
                                       b["level"]))
            if len(rs) > 1 and ladder_metric(rs[-1]) < ladder_metric(rs[0]) + LADDER_GAIN * abs(ladder_metric(rs[0])):
                problems.append("%s %s: the top step gains nothing over stock on %s" % (car, category, rs[0]["level"]))
    by = {(r["car"], r["tier"], r["level"]): r for r in grid}
    first, last = levels[0], levels[-1]
    lv0, lvn = cat.level[first], cat.level[last]
    r = by.get((cars[0], "stock", first))
    if r and r["distance"] < lv0["BronzeCupDistance"]:
        problems.append("a stock %s does not win bronze on %s (%d m)" % (cars[0], first, r["distance"]))
    if r and r["distance"] >= lv0["GoldCupDistance"]:
        problems.append("a stock %s already wins gold on %s" % (cars[0], first))
    r = by.get((cars[0], "full", first))
    if r and r["distance"] < lv0["GoldCupDistance"]:
        problems.append("a fully upgraded %s does not win gold on %s (%d m)" % (cars[0], first, r["distance"]))
    top = cars[-TOP_CARS:]
    for car in cars:
        for tier in TIERS:
            r = by.get((car, tier, last))
            if r is None:
                continue
            wins = r["distance"] >= lvn["GoldCupDistance"]
            if tier == "full" and car in top and not wins:
                problems.append("a fully upgraded %s does not win gold on %s (%d m)" % (car, last, r["distance"]))
            elif wins and (tier != "full" or car not in top):
                problems.append("a %s %s wins gold on the last level: only the top %d cars fully upgraded should"
                                % (tier, car, TOP_CARS))
    return problems


# ------------------------------------------------------------------------------- the progression
def coins_per_minute(cat, r):
    """What a careful driver earns per minute replaying this run: the pickups, without the cups
    (paid only the first time a distance is reached)."""
    replay = max(0, r["coins"] - cat.cup_coins(r["level"], r["distance"]))
    return replay / max(r["game_seconds"], 1.0) * 60.0


def progression(cat, grid):
    """Walks a careful player's career: buy the cheapest thing not yet owned (car, level, a car's
    upgrades to half, then to full), earning meanwhile at the best coins per minute the owned cars
    and levels give. The first run to a new distance pays its cups once."""
    by = {(r["car"], r["tier"], r["level"]): r for r in grid}
    items = []
    for i, c in enumerate(cat.cars):
        if c["Price"] > 0:
            items.append((c["Price"], "car", c["Id"], None))
        half = cat.upgrade_cost(c["Id"], cat.tier_steps(c["Id"], "half"))
        full = cat.upgrade_cost(c["Id"], cat.tier_steps(c["Id"], "full"))
        items.append((half, "half", c["Id"], None))
        items.append((full - half, "full", c["Id"], None))
    for lv in cat.levels:
        if lv["Price"] > 0:
            items.append((lv["Price"], "level", lv["Id"], None))
    owned_cars = {c["Id"]: "stock" for c in cat.cars if c["Price"] <= 0}
    owned_levels = {lv["Id"] for lv in cat.levels if lv["Price"] <= 0}
    best_cups = {}
    minutes, wallet, stages = 0.0, 0.0, []

    def rate():
        best = (0.0, None, None)
        for car, tier in owned_cars.items():
            for level in owned_levels:
                r = by.get((car, tier, level))
                if r:
                    best = max(best, (coins_per_minute(cat, r), car, level))
        return best

    def collect_cups():
        gained = 0
        for car, tier in owned_cars.items():
            for level in owned_levels:
                r = by.get((car, tier, level))
                if r:
                    cups = cat.cup_coins(level, r["distance"])
                    if cups > best_cups.get(level, 0):
                        gained += cups - best_cups.get(level, 0)
                        best_cups[level] = cups
        return gained

    wallet += collect_cups()
    pending = sorted(items, key=lambda it: it[0])
    while pending:
        buyable = [it for it in pending if it[1] in ("car", "level") or
                   (it[2] in owned_cars and (it[1] == "half" or owned_cars[it[2]] == "half"))]
        item = min(buyable, key=lambda it: it[0])
        pending.remove(item)
        per_minute, car, level = rate()
        need = max(0.0, item[0] - wallet)
        if per_minute <= 0:
            return stages, float("inf")
        minutes += need / per_minute
        wallet += need - item[0]
        kind, name = item[1], item[2]
        if kind == "car":
            owned_cars[name] = "stock"
        elif kind == "level":
            owned_levels.add(name)
        else:
            owned_cars[name] = kind
        wallet += collect_cups()
        stages.append({"bought": "%s %s" % (name, kind if kind != "car" and kind != "level" else ""),
                       "price": item[0], "minutes": minutes, "coins_per_minute": per_minute,
                       "earning_with": "%s on %s" % (car, level)})
    return stages, minutes / 60.0


# ------------------------------------------------------------------------------------ the output
def write_csv(path, results):
    keys = ["kind", "car", "tier", "category", "step", "level", "result", "distance", "coins", "game_seconds",
            "fuel_pickups", "coin_pickups", "max_speed_kmh", "airtime_seconds", "flips", "wall_seconds"]
    with open(path, "w", newline="", encoding="utf-8") as f:
        w = csv.DictWriter(f, fieldnames=keys, extrasaction="ignore")
        w.writeheader()
        for r in results:
            w.writerow(r)


def markdown(cat, grid, ladders, stages, hours, problems):
    cars = [c["Id"] for c in cat.cars]
    levels = [lv["Id"] for lv in cat.levels]
    by = {(r["car"], r["tier"], r["level"]): r for r in grid}
    out = ["# Balance report", "", "Careful driver (`--input auto --seed %d`), one run per cell." % SEED, ""]
    for tier in TIERS:
        if not any(r["tier"] == tier for r in grid):
            continue
        out.append("## Distance (m) at %s upgrades" % tier)
        out.append("")
        out.append("| car | price | " + " | ".join("%s (gold %d)" % (lv, cat.level[lv]["GoldCupDistance"])
                                                  for lv in levels) + " |")
        out.append("|---|---:|" + "---:|" * len(levels))
        for car in cars:
            cells = []
            for lv in levels:
                r = by.get((car, tier, lv))
                cells.append("" if r is None else ("**%d**" % r["distance"] if r["result"] == "LevelComplete"
                                                   else str(r["distance"])))
            out.append("| %s | %d | %s |" % (car, cat.car[car]["Price"], " | ".join(cells)))
        out.append("")
    out.append("## Upgrade gain by category (step by step, everything else stock)")
    out.append("")
    out.append("| car | category | level | measure | steps |")
    out.append("|---|---|---|---|---|")
    for car in sorted({r["car"] for r in ladders}, key=cars.index):
        for category in CATEGORIES:
            rs = sorted((r for r in ladders if r["car"] == car and r["category"] == category), key=lambda r: r["step"])
            if not rs:
                continue
            measure = ("s until empty (idle)" if category == "fuel" else
                       "m rolled (less is better)" if category == "brakes" else "m in %d s" % LADDER_SECONDS[category])
            vals = [("%.1f" % r["game_seconds"]) if category == "fuel" else str(r["distance"]) for r in rs]
            out.append("| %s | %s | %s | %s | %s |" % (car, category, rs[0]["level"], measure, " → ".join(vals)))
    out.append("")
    if stages:
        out.append("## Coins per minute along the progression")
        out.append("")
        out.append("| after | bought | price | coins/min while saving | earning with |")
        out.append("|---:|---|---:|---:|---|")
        for s in stages:
            out.append("| %.0f min | %s | %d | %.0f | %s |" % (s["minutes"], s["bought"].strip(), s["price"],
                                                             s["coins_per_minute"], s["earning_with"]))
        out.append("")
        out.append("Hours to buy everything: **%.1f**" % hours)
        out.append("")
    out.append("## Rules")
    out.append("")
    out.extend(["- FAIL: " + p for p in problems] or ["- all hold"])
    return "\n".join(out) + "\n"


def plots(out_dir, cat, grid, ladders, stages):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    import numpy as np

    cars = [c["Id"] for c in cat.cars]
    levels = [lv["Id"] for lv in cat.levels]
    by = {(r["car"], r["tier"], r["level"]): r for r in grid}
    for tier in TIERS:
        if not any(r["tier"] == tier for r in grid):
            continue
        fig, ax = plt.subplots(figsize=(14, 6))
        width = 0.8 / len(cars)
        x = np.arange(len(levels))
        for i, car in enumerate(cars):
            ax.bar(x + i * width, [by[(car, tier, lv)]["distance"] if (car, tier, lv) in by else 0 for lv in levels],
                   width, label=car)
        ax.plot(x + 0.4 - width / 2, [cat.level[lv]["GoldCupDistance"] for lv in levels], "k_", markersize=30,
                label="gold")
        ax.set_xticks(x + 0.4 - width / 2, levels)
        ax.set_ylabel("distance (m)")
        ax.set_title("Distance by car and level, %s upgrades" % tier)
        ax.legend(ncol=4, fontsize=8)
        fig.tight_layout()
        fig.savefig(os.path.join(out_dir, "distance_%s.png" % tier))
        plt.close(fig)
    if stages:
        fig, ax = plt.subplots(figsize=(10, 5))
        ax.step([s["minutes"] / 60.0 for s in stages], [s["coins_per_minute"] for s in stages], where="post")
        ax.set_xlabel("hours played")
        ax.set_ylabel("coins per minute")
        ax.set_title("Coins per minute along the progression")
        fig.tight_layout()
        fig.savefig(os.path.join(out_dir, "coins_per_minute.png"))
        plt.close(fig)
    if ladders:
        fig, axes = plt.subplots(2, 3, figsize=(14, 7))
        for ax, category in zip(axes.flat, CATEGORIES):
            for car in cars:
                rs = sorted((r for r in ladders if r["car"] == car and r["category"] == category),
                            key=lambda r: r["step"])
                if rs:
                    base = ladder_metric(rs[0])
                    ax.plot([r["step"] for r in rs], [100.0 * (ladder_metric(r) - base) / max(1e-6, abs(base))
                                                      for r in rs], marker="o", label=car)
            ax.set_title("%s (%s)" % (category, SHOWCASE[category]))
            ax.set_xlabel("step")
            ax.set_ylabel("gain over stock (%)")
        axes.flat[0].legend(fontsize=7)
        fig.tight_layout()
        fig.savefig(os.path.join(out_dir, "upgrade_gain.png"))
        plt.close(fig)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--binary", default=os.path.join(REPO_ROOT, "build", "release", "ridgerunner"))
    ap.add_argument("--out", default=os.path.join(REPO_ROOT, "build", "balance"), help="folder for the report")
    ap.add_argument("--grid", choices=("full", "reduced"), default="full")
    ap.add_argument("--jobs", type=int, default=min(6, os.cpu_count() or 1), help="game processes at once")
    ap.add_argument("--check", action="store_true", help="exit 1 when a balance rule fails")
    ap.add_argument("--no-plots", action="store_true")
    args = ap.parse_args()

    cat = Catalogue()
    jobs = plan(cat, args.grid)
    results = run_all(os.path.abspath(args.binary), jobs, args.jobs)
    grid = [r for r in results if r["kind"] == "grid"]
    ladders = [r for r in results if r["kind"] == "ladder"]
    problems = check_rules(cat, grid, ladders)
    stages, hours = progression(cat, grid) if args.grid == "full" else ([], 0.0)
    low, high = HOURS_TO_BUY_EVERYTHING
    if stages and not low <= hours <= high:
        problems.append("buying everything takes %.1f hours, not %g-%g" % (hours, low, high))
    os.makedirs(args.out, exist_ok=True)
    write_csv(os.path.join(args.out, "balance.csv"), results)
    with open(os.path.join(args.out, "balance.md"), "w", encoding="utf-8") as f:
        f.write(markdown(cat, grid, ladders, stages, hours, problems))
    if not args.no_plots:
        plots(args.out, cat, grid, ladders, stages)
    print("balance report in %s (%d runs%s)" % (args.out, len(results),
                                                 ", %.1f hours to buy everything" % hours if stages else ""))
    gaps = known_gaps()
    unexpected = [p for p in problems if not any(p.startswith(g) for g in gaps)]
    for p in problems:
        print(("rule broken: " if p in unexpected else "known gap: ") + p)
    return 1 if args.check and unexpected else 0


if __name__ == "__main__":
    sys.exit(main())
