#!/usr/bin/env bash
# Checks that every outside program and Python module the tests call is there, and
# names the Debian package that gives each missing one (scripts/setup-deps.sh
# installs them all). Exits non-zero when anything is missing.
set -euo pipefail

# program  package
programs=(
  "Xvfb xvfb" "xauth xauth" "xdpyinfo x11-utils"
  "pdftotext poppler-utils" "pdfinfo poppler-utils" "qpdf qpdf"
  "assimp assimp-utils" "python3 python3" "file file" "xmllint libxml2-utils"
  "rsvg-convert librsvg2-bin" "ffprobe ffmpeg" "identify imagemagick"
  "soffice libreoffice-calc-nogui"
  "desktop-file-validate desktop-file-utils" "update-desktop-database desktop-file-utils"
  "xdg-mime xdg-utils" "gio libglib2.0-bin" "update-mime-database shared-mime-info"
  "node nodejs" "npm npm"
)
# module  package
modules=("PIL python3-pil" "ezdxf python3-ezdxf" "openpyxl python3-openpyxl")

missing=0
for entry in "${programs[@]}"; do
  read -r program package <<<"$entry"
  if ! command -v "$program" >/dev/null 2>&1; then
    echo "missing program for the tests: $program (Debian package $package)" >&2
    missing=1
  fi
done
# The tests run Debian's own Python, whatever python3 the PATH finds first.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
if command -v "$python" >/dev/null 2>&1; then
  for entry in "${modules[@]}"; do
    read -r module package <<<"$entry"
    if ! "$python" -c "import $module" >/dev/null 2>&1; then
      echo "missing Python module for the tests: $module (Debian package $package)" >&2
      missing=1
    fi
  done
fi
exit "$missing"
