#!/usr/bin/env python3
"""Writes seed corpora for the fuzz targets from the shipped content: the car templates, level files
and catalogue files as they are, and stored inventories and settings files as the game writes them
for a player who owns every car and level of the shipped catalogue.

    fuzz/make_seeds.py OUT_FOLDER
makes OUT_FOLDER/<target>/ for car_template, level_file, catalogue, inventory_text and settings_file."""
import json
import pathlib
import shutil
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"
LADDERS = ["Engine", "Transmission", "Suspension", "Wheels", "Breaks", "Fuel"]


def compact(value):
    return json.dumps(value, ensure_ascii=False, separators=(",", ":"))


def inventories():
    cars = json.loads((ASSETS / "Settings/Cars/CarsSettings.json").read_text(encoding="utf-8"))["CarsInfos"]
    levels = json.loads((ASSETS / "Settings/Levels/LevelSettings.json").read_text(encoding="utf-8"))
    levels = next(value for value in levels.values() if isinstance(value, list))
    played = {
        "CurrencyBalances": [{"Id": "Coin", "Balance": 50000}],
        "CarConfigs": [
            {"Id": car["Id"], "State": 1,
             **{kind + "Configs": [{"Id": step["Id"], "State": 1 if i == 0 else 0}
                                   for i, step in enumerate(car.get(kind + "UpgradesInfo", []))] for kind in LADDERS}}
            for car in cars],
        "LevelConfigs": [{"Id": level["Id"], "State": 1, "ReachedDistance": 120 * i} for i, level in enumerate(levels)],
    }
    fresh = {"CurrencyBalances": [], "CarConfigs": [], "LevelConfigs": []}
    return [compact(fresh), compact(played)]


def settings(inventory):
    entries = {
        "Inventory": {"type": "string", "value": inventory},
        "MusicVolume": {"type": "float", "value": 0.75},
        "SfxVolume": {"type": "float", "value": "NaN"},
        "AppStatSessionsCount": {"type": "int", "value": 12},
        "lang": {"type": "string", "value": "ru"},
    }
    return json.dumps(dict(sorted(entries.items())), ensure_ascii=False, indent=2) + "\n"


def main():
    out = pathlib.Path(sys.argv[1])
    shipped = {
        "car_template": sorted((ASSETS / "Objects/Cars").glob("*.json")),
        "level_file": sorted((ASSETS / "Levels").glob("*.json")),
        "catalogue": sorted((ASSETS / "Settings").rglob("*.json")),
    }
    for target, files in shipped.items():
        folder = out / target
        folder.mkdir(parents=True, exist_ok=True)
        for file in files:
            shutil.copyfile(file, folder / file.name)
    for target, texts in {"inventory_text": inventories(),
                          "settings_file": [settings(text) for text in inventories()]}.items():
        folder = out / target
        folder.mkdir(parents=True, exist_ok=True)
        for index, text in enumerate(texts):
            (folder / f"seed-{index}").write_text(text, encoding="utf-8")


if __name__ == "__main__":
    main()
