#!/usr/bin/env bash
# Formats the project's own C and C++ sources with clang-format and the
# repository's .clang-format; with --check it changes nothing and fails
# on the first file that is not formatted (the test command runs that).
# Copied sample files (tests/fixtures, fuzz/corpus) are not sources of
# ours and stay byte for byte as they are.
set -euo pipefail
cd "$(dirname "$0")/.."

formatter="clang-format-14"
# Files git tracks and new ones it does not ignore.
mapfile -t sources < <(git ls-files --cached --others --exclude-standard \
	-- '*.c' '*.cpp' '*.h' ':!:tests/fixtures/**' ':!:fuzz/corpus/**')

if [ "${1:-}" = "--check" ]; then
	"$formatter" --dry-run -Werror "${sources[@]}"
	echo "format check: ${#sources[@]} files formatted"
else
	"$formatter" -i "${sources[@]}"
fi
