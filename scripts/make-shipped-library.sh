#!/usr/bin/env bash
# Writes the shipped costing data (System/CalcTemplateList.dat, KUsluge.dat and the
# three price-margin files), the plug-ins' defaults (Ofertis/data, pkp/) and the
# element library (ELMsav/, System/PreDefElm/) into data/, made by the program's own
# builders and writers on the program started from data/. Run it after the catalogues
# (scripts/make-shipped-catalogue.sh), since the library's elements take their
# materials, bands and hardware from them; commit what it writes.
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cmake --build "$BUILD_DIR" -j3 --target test_shipped
rm -rf data/ELMsav data/System/PreDefElm
KASTRO_WRITE_DATA="$PWD/data" LIBGL_ALWAYS_SOFTWARE=1 bash scripts/with-display.sh \
  "$BUILD_DIR/tests/test_shipped" --gtest_filter='ShippedGenerator.*'
