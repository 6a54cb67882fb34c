#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and run,
# when it is missing. Safe to run again: it does nothing when all are there.
set -euo pipefail

PACKAGES=(
	build-essential cmake pkg-config
	libgtest-dev googletest libbenchmark-dev nlohmann-json3-dev
	# benchmarks only: the JSON peers the settings documents are measured against
	rapidjson-dev
	libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core
	libsdl2-dev libx11-dev libwayland-dev libexpat1-dev shared-mime-info
	# file types are guessed through GIO (opened at the first guess); the
	# tests compare with its command-line tool, gio
	libglib2.0-dev libglib2.0-bin
	# message field names are hashed with XXH3 (header only)
	libxxhash-dev
	xvfb xdotool x11-apps imagemagick
	# xrdb, which the scaled end-to-end test sets the X server's Xft.dpi with;
	# libxcb's header, which the scale is read from the X server with
	x11-xserver-utils libxcb1-dev
	# window decorations for SDL on a Wayland desktop that draws none itself
	libdecor-0-plugin-1-cairo
	# a Wayland compositor, for the display tests
	weston
	attr
	# the check of the host's desktop entry
	desktop-file-utils
	# the fuzz targets: clang, its fuzzer runtime, the symbolizer
	clang libclang-rt-dev llvm
	# the format check (scripts/format.sh): one version, so every machine agrees
	clang-format-14
)

missing=()
for package in "${PACKAGES[@]}"; do
	if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
		missing+=("$package")
	fi
done

if [ ${#missing[@]} -eq 0 ]; then
	exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
	SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
