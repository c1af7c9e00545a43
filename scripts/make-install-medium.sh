#!/usr/bin/env bash
# Makes the install medium from a built program folder:
#
#   scripts/make-install-medium.sh [program-folder] [medium-folder]
#
# (defaults: build/bin and build/medium). The medium is what Startula, Postavko and
# Brisovac expect:
#
#   startula                   the launcher; its "KASTRO" starts Kastro/postavko
#   Kastro/postavko            the installer, and beside it
#   Kastro/brisovac            the uninstaller it copies into the application folder
#   Kastro/install.cfg         install/medium/install.cfg with today's date as "created"
#   Kastro/lng/<language>/     the terms of use (eula.itf), from install/medium/lng
#   Kastro/pct/                the seven page pictures, drawn here
#   Kastro/Must/Program/Kastro the program folder (less the three install tools): the
#                              installer puts it at the destination as "Kastro"
#
# A medium made before is replaced.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
program=$(realpath "${1:-$root/build/bin}")
medium=${2:-$root/build/medium}

for tool in startula postavko brisovac kastro; do
  if [[ ! -x "$program/$tool" ]]; then
    echo "make-install-medium: $program/$tool is missing; build the programs first" >&2
    exit 1
  fi
done
command -v ffmpeg >/dev/null || { echo "make-install-medium: ffmpeg is missing (scripts/setup-deps.sh)" >&2; exit 1; }

rm -rf "$medium"
source="$medium/Kastro"
mkdir -p "$source/pct" "$source/Must/Program/Kastro"

cp -p "$program/startula" "$medium/"
cp -p "$program/postavko" "$program/brisovac" "$source/"
sed "s/^created=.*\$/created=$(date +%-d.%-m.%Y)\r/" "$root/install/medium/install.cfg" > "$source/install.cfg"
cp -R "$root/install/medium/lng" "$source/lng"

# The program tree; the install tools stay on the medium.
(cd "$program" && find . -mindepth 1 -maxdepth 1 ! -name startula ! -name postavko ! -name brisovac \
  -exec cp -R -p {} "$medium/Kastro/Must/Program/Kastro/" \;)

# The page pictures: the welcome and finish pages in the launcher's blue, the others
# in a calmer grey-blue, each fading to black towards the bottom.
picture() {
  ffmpeg -loglevel error -y -f lavfi \
    -i "gradients=s=190x393:c0=$2:c1=0x000000:x0=0:y0=0:x1=0:y1=393:nb_colors=2:seed=1" \
    -frames:v 1 "$source/pct/$1.jpg"
}
for page in welcome finish; do picture "$page" 0x1e3c64; done
for page in eula destination extra tune start; do picture "$page" 0x3c4a5a; done

echo "install medium: $medium (start $medium/startula)"
