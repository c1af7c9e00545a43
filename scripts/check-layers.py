#!/usr/bin/env python3
"""Checks that no folder includes a folder above it.

The layers are the libraries' link order, read from the CMakeLists files: a folder
may include a header of a library it links (directly or through others), or of a
library that stands lower than itself (a header-only use, such as a plug-in's entry
point types). Nothing outside shell/ includes a header of shell/: the shell is the top,
and what lower folders need of it is declared below it and registered at start-up.
Programs' entry points (app/, plug-ins' library/ folders), tests and benchmarks are
left out. Prints each offending include and exits 1 when there is one.
"""
import collections
import fnmatch
import os
import re
import subprocess
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SKIPPED = ('tests/', 'bench/', 'app/')
INCLUDE = re.compile(r'\s*#\s*include\s+"([^"]+/[^"]+)"')


def tracked(*patterns):
    """The tracked files matching the patterns; without git or a clone (an unpacked
    source tree), the files of the tree itself, build folders and hidden ones left out."""
    try:
        out = subprocess.check_output(['git', 'ls-files', *patterns], cwd=ROOT, text=True,
                                      stderr=subprocess.DEVNULL)
        return out.split()
    except (OSError, subprocess.CalledProcessError):
        return walked(*patterns)


def walked(*patterns):
    found = []
    for folder, subfolders, files in os.walk(ROOT):
        subfolders[:] = sorted(d for d in subfolders
                               if not d.startswith('.') and not d.startswith('build')
                               and not os.path.exists(os.path.join(folder, d, 'CMakeCache.txt')))
        for name in sorted(files):
            if any(fnmatch.fnmatch(name, p) for p in patterns):
                found.append(os.path.relpath(os.path.join(folder, name), ROOT))
    return found


def target_name(folder):
    return 'kastro_' + folder.replace('/', '_')


def read_link_graph(sources):
    """Library -> the libraries it links, from kastro_library() and target_link_libraries()."""
    folders_with_sources = {os.path.dirname(f) for f in sources}
    deps = collections.defaultdict(set)
    libraries = set()
    for cmake in tracked('*CMakeLists.txt'):
        if cmake.startswith(SKIPPED):
            continue
        text = open(os.path.join(ROOT, cmake)).read()
        for args in re.findall(r'kastro_library\(([^)]*)\)', text):
            words = args.split()
            name = target_name(words[0])
            headless, ui, current = set(), set(), None
            for word in words[1:]:
                if word in ('DEPS', 'UI_DEPS'):
                    current = headless if word == 'DEPS' else ui
                elif current is not None:
                    current.add(word)
            if words[0] in folders_with_sources:
                libraries.add(name)
                deps[name] |= headless
                ui |= {name}
            else:
                ui |= headless
            libraries.add(name + '_ui')
            deps[name + '_ui'] |= ui
        for target, rest in re.findall(r'target_link_libraries\((kastro_\w+)\s+([^)]*)\)', text):
            deps[target] |= {w for w in rest.split() if w not in ('PUBLIC', 'PRIVATE', 'INTERFACE')}
    return libraries, deps


def closure(deps, start):
    seen, todo = set(), [start]
    while todo:
        for dep in deps.get(todo.pop(), ()):
            if dep not in seen:
                seen.add(dep)
                todo.append(dep)
    return seen


def heights(libraries, deps):
    memo = {}

    def height(lib):
        if lib not in memo:
            memo[lib] = 0
            memo[lib] = 1 + max((height(d) for d in deps.get(lib, ()) if d in libraries), default=-1)
        return memo[lib]

    return {lib: height(lib) for lib in libraries}


def unit_of(path, libraries):
    """The library whose folder holds the file or header path."""
    folder = os.path.dirname(path)
    ui = folder == 'ui' or folder.endswith('/ui')
    if ui:
        folder = os.path.dirname(folder)
    while folder:
        name = target_name(folder) + ('_ui' if ui else '')
        if name in libraries:
            return name
        folder = os.path.dirname(folder)
    return None


def main():
    sources = tracked('*.cpp', '*.h')
    libraries, deps = read_link_graph(sources)
    height = heights(libraries, deps)
    faults = []
    for path in sources:
        if path.startswith(SKIPPED) or '/library/' in path:
            continue
        unit = unit_of(path, libraries)
        linked = closure(deps, unit) if unit else set()
        for number, line in enumerate(open(os.path.join(ROOT, path), errors='replace'), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(1)
            if header.startswith('shell/') and not path.startswith('shell/'):
                faults.append(f'{path}:{number}: includes the shell\'s "{header}"')
                continue
            target = unit_of(header, libraries)
            if not unit or not target or target == unit or target in linked:
                continue
            if height[target] >= height[unit]:
                faults.append(f'{path}:{number}: "{header}" belongs to {target}, which {unit} does not stand on')
    for fault in faults:
        print(fault)
    if faults:
        print(f'{len(faults)} include(s) reach up the layers', file=sys.stderr)
    return 1 if faults else 0


if __name__ == '__main__':
    sys.exit(main())
