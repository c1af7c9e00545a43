#!/usr/bin/env bash
# Runs a command on a private Xvfb display: a test that reads its windows off the screen
# sees only its own, whatever other tests show at the same time.
set -euo pipefail
numbers=$(mktemp -u)
mkfifo "$numbers"
# The server picks a free display number and writes it to the pipe once it is ready.
Xvfb -displayfd 3 -screen 0 1600x1200x24 +extension GLX +render -noreset -nolisten tcp 3>"$numbers" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$numbers"' EXIT
read -r number <"$numbers"
export DISPLAY=":$number"
"$@"
