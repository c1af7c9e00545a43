#!/usr/bin/env bash
# Writes the shipped material and hardware catalogues into data/ with the program's
# own catalogue writers: data/ElmTex/ (group files and generated texture pictures),
# data/Potrosni/ (hardware and edge bands) and data/System/DefPotK4.ppc (default
# hardware per board role). Builds the generator (tests/shipped/generator) in the
# build folder first; commit what it writes.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" -j3 --target make_shipped_catalogue
"$BUILD_DIR/tests/make_shipped_catalogue" "$PWD/data"
