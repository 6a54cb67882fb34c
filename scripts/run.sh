#!/usr/bin/env bash
# Sets up the machine, builds Tarnix Prefs, the view add-ons and the
# reference host, installs them for this user (~/.local: the program, its
# desktop entry and icons, the add-ons in the user add-ons folder) and
# starts Tarnix Prefs.
#
# Without a display (no DISPLAY or WAYLAND_DISPLAY), it says so and shows
# the program on a virtual display instead, saving a screenshot.
# TARNIX_JOBS sets how many jobs the build uses (every core by default).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/jobs.sh
jobs="$(tarnix_jobs)"
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	-DCMAKE_INSTALL_PREFIX="$HOME/.local" >/dev/null
cmake --build build -j"$jobs" --target programs
cmake --install build >/dev/null

program="$HOME/.local/bin/tarnix-prefs"

if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
	exec "$program" "$@"
fi

screenshot="$PWD/build/tarnix-prefs-screenshot.png"
echo "No display found (DISPLAY and WAYLAND_DISPLAY are not set)."
echo "Starting Tarnix Prefs on a virtual display (Xvfb) to show that it works;"
echo "a screenshot of its window goes to $screenshot."

export TARNIX_PROGRAM="$program" TARNIX_SCREENSHOT="$screenshot"
export TARNIX_WMCLOSE="$PWD/build/tools/wmclose"
xvfb-run -a -s "-screen 0 640x480x24" bash -c '
	"$TARNIX_PROGRAM" &
	pid=$!
	for _ in $(seq 50); do
		xdotool search --name "^Tarnix Preferences$" >/dev/null 2>&1 && break
		sleep 0.2
	done
	sleep 0.5
	import -window root -crop 436x346+25+25 "$TARNIX_SCREENSHOT"
	"$TARNIX_WMCLOSE" "Tarnix Preferences"
	wait "$pid"
'
echo "Tarnix Prefs ran and closed cleanly; see $screenshot"
