#!/usr/bin/env bash
# Writes the shipped material and hardware catalogues into data/ with the program's
# own catalogue writers: data/ElmTex/ (group files and generated texture pictures),
# data/Potrosni/ (hardware and edge bands), data/System/DefPotK4.ppc (default
# hardware per board role), the hardware pictures (data/Katalog/) and the render
# materials (data/System/Media/Lux/Lbm2/). Builds the generator (tests/shipped/generator)
# in the build folder first; commit what it writes. A second run into a copy of data/
# must give the same bytes.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" -j3 --target make_shipped_catalogue
"$BUILD_DIR/tests/make_shipped_catalogue" "$PWD/data"
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
cp -a data/. "$again"
"$BUILD_DIR/tests/make_shipped_catalogue" "$again"
diff -r data "$again" >/dev/null || { echo "make-shipped-catalogue: a second run wrote other bytes:" >&2; diff -rq data "$again" >&2; exit 1; }
