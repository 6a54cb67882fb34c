#!/usr/bin/env bash
# Sets up the machine, builds Tarnix Prefs and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" --target tarnix-prefs
exec ./build/prefs/tarnix-prefs "$@"
