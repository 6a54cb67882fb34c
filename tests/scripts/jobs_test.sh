#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The job count of both README commands: run.sh and test.sh run against
# stand-ins for cmake, ctest, the package check, nproc and the formatter
# that only note how they were called, so the test builds nothing.
set -euo pipefail
repository="$1"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
stubs="$scratch/bin"
calls="$scratch/calls"
mkdir -p "$stubs" "$scratch/home/.local/bin"
export HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/config" \
	XDG_DATA_HOME="$scratch/data" XDG_STATE_HOME="$scratch/state" \
	XDG_CACHE_HOME="$scratch/cache" TMPDIR="$scratch"

for tool in cmake ctest clang-format-14; do
	printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$tool" "$calls" >"$stubs/$tool"
done
printf '#!/bin/sh\necho "install ok installed"\n' >"$stubs/dpkg-query"
printf '#!/bin/sh\necho 7\n' >"$stubs/nproc"
# run.sh starts the installed program when a display is there.
printf '#!/bin/sh\necho "program $*" >>"%s"\n' "$calls" \
	>"$HOME/.local/bin/tarnix-prefs"
chmod +x "$stubs"/* "$HOME/.local/bin/tarnix-prefs"
export PATH="$stubs:$PATH" DISPLAY=":fake"

failures=0
fail() {
	echo "FAILED: $*"
	failures=$((failures + 1))
}

# Every build and test run of the script uses "-j<jobs>", and there is
# at least one.
expect_jobs() {
	local what="$1" jobs="$2"
	local runs
	runs="$(grep -E '^(cmake --build|ctest)' "$calls" || true)"
	[ -n "$runs" ] || fail "$what: no build or test run"
	if grep -E '^(cmake --build|ctest)' "$calls" | grep -vq -- "-j$jobs\b"; then
		fail "$what: not all runs use -j$jobs:"$'\n'"$runs"
	fi
}

for script in run.sh test.sh; do
	for case in "3:3" ":7" "12:12"; do
		value="${case%%:*}" jobs="${case##*:}"
		: >"$calls"
		if ! TARNIX_JOBS="$value" TARNIX_PHASES="1 2" \
			bash "$repository/scripts/$script" >"$scratch/out" 2>&1; then
			fail "$script with TARNIX_JOBS=\"$value\" failed: $(cat "$scratch/out")"
			continue
		fi
		expect_jobs "$script with TARNIX_JOBS=\"$value\"" "$jobs"
	done

	for value in 0 -2 abc "4 cores" 2.5; do
		: >"$calls"
		if TARNIX_JOBS="$value" TARNIX_PHASES="1" \
			bash "$repository/scripts/$script" >"$scratch/out" 2>&1; then
			fail "$script accepted TARNIX_JOBS=\"$value\""
		fi
		grep -q "TARNIX_JOBS must be a whole number" "$scratch/out" \
			|| fail "$script with TARNIX_JOBS=\"$value\" said: $(cat "$scratch/out")"
		[ ! -s "$calls" ] || fail "$script with TARNIX_JOBS=\"$value\" ran: $(cat "$calls")"
	done
done

[ "$failures" -eq 0 ] && echo "all job counts as asked"
exit "$failures"
