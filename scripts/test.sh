#!/usr/bin/env bash
# Sets up the machine, checks that every source file is formatted
# (scripts/format.sh --check), builds everything and runs every test, in
# four phases that each fail the run:
#   1. the normal build (build/) and all its tests;
#   2. all tests built with AddressSanitizer and UndefinedBehaviorSanitizer
#      (build-sanitize/);
#   3. the thread-heavy tests built with ThreadSanitizer (build-tsan/);
#   4. the fuzz targets, built with clang (build-fuzz/), each run for
#      TARNIX_FUZZ_SECONDS (default 30) from its seeds in fuzz/corpus/.
# Each phase says how long it took. TARNIX_PHASES (for example "1 3")
# runs only some of them; TARNIX_JOBS sets how many jobs the builds, the
# tests and the fuzz runs use at once (every core by default).
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/jobs.sh
jobs="$(tarnix_jobs)"
bash scripts/setup.sh
bash scripts/format.sh --check
phases="${TARNIX_PHASES:-1 2 3 4}"
fuzz_seconds="${TARNIX_FUZZ_SECONDS:-30}"
suppressions="$PWD/tests/sanitizer"

wants() {
	[[ " $phases " == *" $1 "* ]]
}

timed() {
	local name="$1"
	shift
	local start=$SECONDS
	"$@"
	echo "== $name took $((SECONDS - start)) s"
}

normal_phase() {
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j"$jobs"
	ctest --test-dir build --output-on-failure -j"$jobs"
}

sanitize_phase() {
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DTARNIX_SANITIZE=ON \
		-DTARNIX_BENCHMARKS=OFF >/dev/null
	cmake --build build-sanitize -j"$jobs"
	ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir build-sanitize --output-on-failure -j"$jobs"
}

# The loopers, messages (copies share their fields), fonts (their width
# tables are read without a lock), windows, lists and panels, the node
# monitor and the host windows it tells: the code where threads meet.
tsan_phase() {
	local folders=(platform/looper platform/message platform/render
		platform/window platform/columns platform/kernel platform/mime
		platform/storage host
		prefs/editable_list prefs/panels
		prefs/app prefs/chooser)
	local targets=() names=()
	for folder in "${folders[@]}"; do
		if [ -d "tests/$folder" ]; then
			targets+=("${folder//\//_}_tests")
			names+=("${folder//\//_}")
		fi
	done
	local pattern
	pattern="^($(IFS='|'; echo "${names[*]}"))\\."

	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNIX_TSAN=ON \
		-DTARNIX_BENCHMARKS=OFF >/dev/null
	cmake --build build-tsan -j"$jobs" --target "${targets[@]}"
	ctest --test-dir build-tsan --output-on-failure -j"$jobs" -R "$pattern"
}

# Runs one fuzz target for the set time; new inputs it finds go to a
# scratch corpus, findings to build-fuzz/findings/.
run_fuzzer() {
	local target="$1"
	local scratch="build-fuzz/corpus/$target"
	mkdir -p "$scratch" build-fuzz/findings build-fuzz/tmp
	if TMPDIR="$PWD/build-fuzz/tmp" \
		ASAN_OPTIONS=detect_leaks=1 \
		LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0" \
		UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		"build-fuzz/fuzz/$target" -max_total_time="$fuzz_seconds" \
			-timeout=20 -rss_limit_mb=2560 -print_final_stats=1 \
			-artifact_prefix="build-fuzz/findings/$target-" \
			"$scratch" "fuzz/corpus/$target" >"build-fuzz/$target.log" 2>&1
	then
		echo "$target: $(grep -m1 'stat::number_of_executed_units' \
			"build-fuzz/$target.log" | awk '{print $2}') inputs, no finding"
	else
		echo "$target FAILED; its report:"
		tail -n 60 "build-fuzz/$target.log"
		return 1
	fi
}

fuzz_phase() {
	cmake -S . -B build-fuzz -DCMAKE_C_COMPILER=clang \
		-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DTARNIX_SANITIZE=ON -DTARNIX_FUZZ=ON -DTARNIX_BENCHMARKS=OFF >/dev/null
	cmake --build build-fuzz -j"$jobs" --target fuzz_targets
	rm -rf build-fuzz/tmp

	# As many at once as there are jobs; every one runs to its end.
	local targets=() pids=() failed=0
	for corpus in fuzz/corpus/*/; do
		targets+=("$(basename "$corpus")")
	done
	local i=0
	for target in "${targets[@]}"; do
		run_fuzzer "$target" &
		pids+=($!)
		i=$((i + 1))
		if [ $((i % jobs)) -eq 0 ]; then
			for pid in "${pids[@]}"; do
				wait "$pid" || failed=1
			done
			pids=()
		fi
	done
	for pid in "${pids[@]}"; do
		wait "$pid" || failed=1
	done
	return "$failed"
}

if wants 1; then timed "normal build and tests" normal_phase; fi
if wants 2; then timed "sanitizer build and tests" sanitize_phase; fi
if wants 3; then timed "ThreadSanitizer build and tests" tsan_phase; fi
if wants 4; then timed "fuzz build and runs" fuzz_phase; fi
echo "All phases passed: $phases"
