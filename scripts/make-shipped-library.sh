#!/usr/bin/env bash
# Writes the shipped costing data (System/CalcTemplateList.dat, KUsluge.dat and the
# three price-margin files), the plug-ins' defaults (Ofertis/data, pkp/), the appliance
# model (Modeli/) and the element library (ELMsav/, System/PreDefElm/) into data/, made by the program's own
# builders and writers on the program started from data/. Run it after the catalogues
# (scripts/make-shipped-catalogue.sh), since the library's elements take their
# materials, bands and hardware from them; commit what it writes.
# A second run into a copy of data/ must give the same bytes: the files carry a fixed
# making date, so regenerating changes only what the builders make differently.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" -j3 --target test_shipped
generate() {
  rm -rf "$1/ELMsav" "$1/System/PreDefElm" "$1/Modeli"
  KASTRO_WRITE_DATA="$1" LIBGL_ALWAYS_SOFTWARE=1 bash scripts/with-display.sh \
    "$BUILD_DIR/tests/test_shipped" --gtest_filter='ShippedGenerator.*'
}
generate "$PWD/data"
again=$(mktemp -d)
trap 'rm -rf "$again"' EXIT
cp -a data/. "$again"
generate "$again"
diff -r data "$again" >/dev/null || { echo "make-shipped-library: a second run wrote other bytes:" >&2; diff -rq data "$again" >&2; exit 1; }
