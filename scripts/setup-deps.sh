#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Kastro needs.
# Idempotent: when everything is present it only checks and returns.
set -euo pipefail

packages=(
  # toolchain; git also lists the tracked sources that the include-layer check reads
  build-essential cmake ninja-build ccache pkg-config git
  # the linker: lld links in about half the CPU time of the GNU linker
  lld
  # windows, OpenGL and the tessellator
  qt6-base-dev qt6-base-dev-tools libqt6opengl6-dev libgl-dev libglu1-mesa-dev
  # pictures decoded in core code
  libpng-dev libturbojpeg0-dev
  # the 3D mouse, through the spacenavd daemon
  libspnav-dev
  # XML files
  libpugixml-dev
  # flat hash tables of the formula engine's name lookups
  libabsl-dev
  # zip containers of XLSX and ODF spreadsheet price lists
  libzip-dev
  # the default-hardware file: JSON that keeps member order
  nlohmann-json3-dev
  # the joint-macro editor's highlighting editor control
  libqscintilla2-qt6-dev
  # polygon offsets and unions of board edge processing (Clipper 6)
  libpolyclipping-dev
  # sheet layouts written as SVG drawings
  qt6-svg-dev
  # zlib data in Base64 text (order service, workspaces)
  zlib1g-dev
  # the font families offered to the user
  libfontconfig-dev
  # fetching elements behind "KASTRO:" links over HTTP(S)
  libcurl4-openssl-dev
  # MD5 digests of the local file cache; the https test server of the order-service tests
  libssl-dev
  # tests and benchmarks
  googletest libgtest-dev libgmock-dev libbenchmark-dev
  # the formula benchmark compares the formula engine with muparser
  libmuparser-dev
  # loopback HTTP servers in the link tests
  libcpp-httplib-dev
  # headless displays for GL and widget tests
  xvfb xauth x11-utils libgl1-mesa-dri
  # a test finds, photographs and closes a program's window on the X display itself
  libx11-dev
  # reading back the text of printed PDF files in the joint-macro editor's tests
  poppler-utils
  # TIFF page pictures of the report engine (Qt writes PNG, JPEG and BMP itself; Qt's
  # extra image-format plugins are left out: their TGA reader would take .tga files
  # from the program's own)
  libtiff-dev
  # the PDF writer of the script PDF object, and an outside checker of the files it writes
  libhpdf-dev qpdf
  # an outside OBJ reader and its sample models, against which the model importers are checked
  assimp-utils assimp-testmodels
  # an outside TGA reader and writer against which the TGA picture class is checked
  python3-pil
  # outside readers of the CNC part pictures (SVG and PNG) in the CNC preview's tests
  libxml2-utils file
  # an outside video reader (ffprobe) against which the recorded AVI files are checked
  ffmpeg
  # an outside DXF reader (ezdxf's tag loader) against which the written drawings are checked
  python3-ezdxf
  # filled spreadsheet part-list templates are written with libxlsxwriter, old .xls
  # templates read with FreeXL; openpyxl reads them back in the tests, and LibreOffice
  # headless converts the spreadsheet reader's test workbooks
  libxlsxwriter-dev libfreexl-dev libreoffice-calc-nogui python3-openpyxl
  # the install tools' tests check the menu entries they write with desktop-file-validate
  desktop-file-utils
  # and the registered file type with xdg-mime, which asks gio under a GNOME desktop
  xdg-utils libglib2.0-bin
  # update-mime-database, which makes the installer's MIME package known
  shared-mime-info
  # an outside reader (identify) of the element editor's saved JPEG and BMP pictures
  imagemagick
  # an outside SVG reader (rsvg-convert) of the element editor's saved wire-view pictures
  librsvg2-bin
  # Qt's own translations of its file, print and colour dialogs
  qt6-translations-l10n
  # a comma-decimal locale for the tests that prove numbers never follow the locale
  locales
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# Outside readers from npm, installed globally (the tests find them under `npm root -g`).
# Node.js and npm come from the system's packages when they are missing.
npm_packages=(
  # reads the G-code programs of the general NC exporter back as moves
  gcode-toolpath@3.0.0
  # reads the XNC programs filled from a G-code template back line by line
  gcode-parser@2.2.0
)
if ! command -v npm >/dev/null 2>&1; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends nodejs npm
fi
npm_root=$(npm root -g)
for p in "${npm_packages[@]}"; do
  name=${p%@*}
  version=${p##*@}
  if ! grep -q "\"version\": \"$version\"" "$npm_root/$name/package.json" 2>/dev/null; then
    SUDO=""
    [ "$(id -u)" -eq 0 ] || SUDO="sudo"
    $SUDO npm install -g --no-audit --no-fund "$p"
  fi
done

# A comma-decimal locale lets the tests prove that numbers in files never follow the locale.
if ! locale -a 2>/dev/null | grep -qi '^hr_HR.utf8$'; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  if [ -f /etc/locale.gen ]; then
    $SUDO sed -i 's/^# *hr_HR.UTF-8 UTF-8/hr_HR.UTF-8 UTF-8/' /etc/locale.gen
    grep -q '^hr_HR.UTF-8 UTF-8' /etc/locale.gen || echo 'hr_HR.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
    $SUDO locale-gen >/dev/null
  fi
fi
