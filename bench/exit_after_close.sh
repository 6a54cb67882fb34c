#!/usr/bin/env bash
# How long Tarnix Prefs and tarnix-host live on after their last window is
# asked to close, as a window manager's close box asks: from the moment
# wmclose sends the request to the moment the process has ended (reaped by
# this script's `wait`), over RUNS starts of each program (default 20) on
# an Xvfb of its own. Prints the median and the largest figure, in ms.
#
#   cmake --build build --target tarnix-prefs tarnix-host wmclose
#   bash bench/exit_after_close.sh [build folder] [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
runs="${2:-20}"
wmclose="$build/tools/wmclose"
scratch="$(mktemp -d)"
trap 'kill "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT

# Xvfb writes the display it chose to the descriptor it is given, once it
# listens.
mkfifo "$scratch/display"
Xvfb -displayfd 9 -screen 0 1024x768x24 -nolisten tcp -noreset \
	9>"$scratch/display" 2>/dev/null &
xvfb=$!
read -r number <"$scratch/display"
export DISPLAY=":$number"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config"
export TARNIX_DISPLAY=sdl SDL_VIDEODRIVER=x11
unset WAYLAND_DISPLAY
mkdir -p "$HOME"
# TARNIX_BENCH_WM names a window manager to run on the display first
# (openbox, for example, where it is installed), as a desktop has.
# The runs start once it manages the screen (it names its check window on
# the root): a window mapped while a manager is still starting may never
# be mapped, and SDL waits for that.
if [ -n "${TARNIX_BENCH_WM:-}" ]; then
	"$TARNIX_BENCH_WM" >/dev/null 2>&1 &
	wm=$!
	trap 'kill "$wm" "$xvfb" 2>/dev/null; rm -rf "$scratch"' EXIT
	until xprop -root _NET_SUPPORTING_WM_CHECK | grep -q "window id"; do
		sleep 0.05
	done
fi
echo "a file to show" >"$scratch/file"

# One start: waits until the window is there, asks it to close and times
# until the process has ended. Prints microseconds.
measure() {
	local title="$1"
	shift
	"$@" >/dev/null 2>&1 &
	local pid=$!
	xdotool search --sync --name "^$title\$" >/dev/null
	# Let the first frames settle, as a person looks before closing.
	sleep 0.3
	local start=$EPOCHREALTIME
	"$wmclose" "$title"
	wait "$pid"
	local end=$EPOCHREALTIME
	echo $(((${end/./} - ${start/./})))
}

report() {
	local name="$1"
	if [ ! -x "${@: -1}" ] && [ ! -x "${@: -2:1}" ]; then
		echo "$name: not built in $build"
		return
	fi
	shift
	local figures=()
	for _ in $(seq "$runs"); do
		figures+=("$(measure "$@")")
	done
	printf '%s\n' "${figures[@]}" | sort -n | awk -v name="$name" '
		{ value[NR] = $1 }
		END {
			median = NR % 2 ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2
			printf "%-14s close to exit: median %.1f ms, largest %.1f ms (%d runs)\n",
				name, median / 1000, value[NR] / 1000, NR
		}'
}

# TARNIX_BENCH_WRAP runs each program under a command (taskset -c 3, for
# one core).
report tarnix-prefs "Tarnix Preferences" ${TARNIX_BENCH_WRAP:-} \
	"$build/prefs/tarnix-prefs"
report tarnix-host "Attributes of file" ${TARNIX_BENCH_WRAP:-} \
	"$build/host/tarnix-host" "$scratch/file"
