#!/usr/bin/env python3
"""Runs cutopt over the cutting benchmark set and, as the peer, the npm package
guillotine-packer, and prints per class: sheets, the two lower bounds of the set (area
alone, and area with large parts), peer sheets, times.

    run.py [--cutopt PATH] [--budget CELLS] [--jobs N] [--peer-dir DIR] [--no-peer] [--no-check] [--csv FILE]

The peer is installed by this script into a scratch folder (default: a folder under the
system's temporary folder), never into the repository; CI does not run this script.
Every layout of cutopt goes through its --check (the tests' layout checker); faults are
counted in the table and listed below it. --no-check leaves that out (for builds of
cutopt that lack it).
"""

import argparse
import concurrent.futures
import json
import os
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
PEER_PACKAGE = "guillotine-packer@1.0.2"

PEER_SCRIPT = r"""
const { packer } = require('guillotine-packer');
const job = JSON.parse(require('fs').readFileSync(0, 'utf8'));
const start = process.hrtime.bigint();
const result = packer({ binWidth: job.W, binHeight: job.H, items: job.items },
                      { kerfSize: job.gap, allowRotation: job.rotate });
const ms = Number(process.hrtime.bigint() - start) / 1e6;
const bins = Array.isArray(result) ? result.length : 0;
const placed = Array.isArray(result) ? result.reduce((n, b) => n + b.length, 0) : 0;
console.log(JSON.stringify({ bins, placed, ms }));
"""


def read_instance(path):
    bound, header, parts = {}, None, []
    with open(path) as f:
        for line in f:
            if line.startswith("# area bound"):
                bound["area"] = int(line.split()[3])
            elif line.startswith("# bound"):
                bound["bound"] = int(line.split()[2])
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            values = [float(v) for v in line.split()]
            if header is None:
                header = values
            else:
                parts.append(values)
    return bound, header, parts


def ensure_peer(folder):
    if not os.path.isdir(os.path.join(folder, "node_modules", "guillotine-packer")):
        os.makedirs(folder, exist_ok=True)
        subprocess.run(["npm", "init", "-y"], cwd=folder, check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["npm", "install", "--no-audit", "--no-fund", PEER_PACKAGE], cwd=folder, check=True,
                       stdout=subprocess.DEVNULL)
    script = os.path.join(folder, "peer.js")
    with open(script, "w") as f:
        f.write(PEER_SCRIPT)
    return script


def run_peer(script, header, parts):
    W, H, gap, left, right, bottom, top, rotate = header
    items = [{"name": f"{i}", "width": w, "height": h} for i, (w, h, q) in enumerate(parts) for _ in range(int(q))]
    job = {"W": W - left - right, "H": H - bottom - top, "gap": gap, "rotate": bool(rotate), "items": items}
    out = subprocess.run(["node", script], input=json.dumps(job), capture_output=True, text=True, check=True)
    answer = json.loads(out.stdout)
    if answer["placed"] != len(items):
        answer["bins"] = None  # the peer lost parts: no figure
    return answer


def run_cutopt(cutopt, path, budget, check):
    args = [cutopt] + (["--check"] if check else []) + (["--budget", str(budget)] if budget else []) + [path]
    start = time.monotonic()
    out = subprocess.run(args, capture_output=True, text=True, check=True).stdout
    wall = (time.monotonic() - start) * 1000
    result = {"faults": [], "unplaced": 0, "wall": wall}
    for line in out.splitlines():
        if line.startswith("# sheets="):
            fields = dict(kv.split("=") for kv in line[2:].split())
            result["sheets"], result["ms"] = int(fields["sheets"]), int(fields["ms"])
        elif line.startswith("# fault "):
            result["faults"].append(line[8:])
        elif line.startswith("# unplaced"):
            result["unplaced"] += int(line.split()[-1])
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--cutopt", default=os.path.join(ROOT, "build", "bench", "cutopt"))
    parser.add_argument("--budget", type=int, default=0, help="cells per sheet (deterministic mode)")
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--peer-dir", default=os.path.join(tempfile.gettempdir(), "kastro-cutting-peer"))
    parser.add_argument("--no-peer", action="store_true")
    parser.add_argument("--no-check", action="store_true")
    parser.add_argument("--csv", help="also write one line per instance to this file")
    args = parser.parse_args()

    folder = os.path.join(HERE, "instances")
    names = sorted(n for n in os.listdir(folder) if n.endswith(".txt"))
    peer = None if args.no_peer else ensure_peer(args.peer_dir)

    def one(name):
        path = os.path.join(folder, name)
        bound, header, parts = read_instance(path)
        ours = run_cutopt(args.cutopt, path, args.budget, not args.no_check)
        theirs = run_peer(peer, header, parts) if peer else {"bins": None, "ms": 0}
        return name, bound, ours, theirs

    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        rows = list(pool.map(one, names))

    classes = {}
    for name, bound, ours, theirs in rows:
        c = classes.setdefault(name.split("_")[0], {"n": 0, "sheets": 0, "area": 0, "bound": 0, "peer": 0, "ms": 0,
                                                    "max_ms": 0, "peer_ms": 0.0, "faults": 0, "unplaced": 0})
        c["n"] += 1
        c["sheets"] += ours["sheets"]
        c["area"] += bound["area"]
        c["bound"] += bound["bound"]
        c["peer"] += theirs["bins"] or 0
        c["ms"] += ours["ms"]
        c["max_ms"] = max(c["max_ms"], ours["ms"])
        c["peer_ms"] += theirs["ms"]
        c["faults"] += len(ours["faults"])
        c["unplaced"] += ours["unplaced"]

    order = ["I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "K"]
    print(f"{'class':6}{'inst':>5}{'sheets':>8}{'area':>6}{'bound':>7}{'peer':>6}{'vs peer':>9}{'/area':>7}"
          f"{'/bound':>8}{'ms':>8}{'max ms':>8}{'peer ms':>9}{'faults':>7}")
    total = {k: 0 for k in ("n", "sheets", "area", "bound", "peer", "ms", "max_ms", "peer_ms", "faults", "unplaced")}
    for name in order + sorted(set(classes) - set(order)):
        if name not in classes:
            continue
        c = classes[name]
        for k in total:
            total[k] = max(total[k], c[k]) if k == "max_ms" else total[k] + c[k]
        print_row(name, c)
    print_row("total", total)
    if total["unplaced"]:
        print(f"unplaced parts: {total['unplaced']}")
    for name, _, ours, _ in rows:
        for fault in ours["faults"]:
            print(f"{name}: {fault}")
    if args.csv:
        with open(args.csv, "w") as f:
            f.write("instance,area,bound,sheets,peer,ms\n")
            for name, bound, ours, theirs in rows:
                f.write(f"{name},{bound['area']},{bound['bound']},{ours['sheets']},{theirs['bins'] or ''},{ours['ms']}\n")
    return 1 if total["faults"] else 0


def print_row(name, c):
    vs = f"{100.0 * (c['sheets'] - c['peer']) / c['peer']:+.1f}%" if c["peer"] else "-"
    print(f"{name:6}{c['n']:>5}{c['sheets']:>8}{c['area']:>6}{c['bound']:>7}{c['peer']:>6}{vs:>9}"
          f"{c['sheets'] / c['area']:>7.3f}{c['sheets'] / c['bound']:>8.3f}"
          f"{c['ms']:>8}{c['max_ms']:>8}{c['peer_ms']:>9.0f}{c['faults']:>7}")


if __name__ == "__main__":
    sys.exit(main())
