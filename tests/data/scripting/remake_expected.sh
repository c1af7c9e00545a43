#!/usr/bin/env bash
# Remakes the expected outputs of the conformance programs with Free Pascal, the
# language's reference compiler. Run by hand after changing a program; the
# checked-in .out files are what the tests compare. Needs Debian's fp-compiler,
# which nothing else in the build or the tests uses.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v fpc >/dev/null; then
  sudo apt-get install -y fp-compiler
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for src in "$here"/conformance/*.pas; do
  name=$(basename "$src" .pas)
  cp "$src" "$work/"
  (cd "$work" && fpc -Mdelphi -FaSysUtils,Math,DateUtils -o"$work/$name" "$name.pas" >/dev/null) || {
    echo "fpc failed on $name" >&2; exit 1; }
  LC_ALL=C "$work/$name" > "$here/conformance/$name.out"
  echo "remade $name.out"
done
