"""Reads sway's tree (swaymsg -t get_tree) on standard input and prints each
client window as "name|app_id|focused|floating|x y width height", one a line."""

import json
import sys


def walk(node, floating):
    if node.get("pid"):
        r = node["rect"]
        fields = [node.get("name"), node.get("app_id"), node.get("focused"), floating,
                  f"{r['x']} {r['y']} {r['width']} {r['height']}"]
        print("|".join(str(f) for f in fields))
    for child in node.get("nodes", []):
        walk(child, floating)
    for child in node.get("floating_nodes", []):
        walk(child, True)


walk(json.load(sys.stdin), False)
