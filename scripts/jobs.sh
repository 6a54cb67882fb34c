# How many jobs the build and the tests run at once, for run.sh and
# test.sh, which source this file: TARNIX_JOBS when it is set, so a
# person on a shared machine can leave cores to others, and every core
# otherwise. A value that is not a whole number of at least 1 stops the
# script before anything is built.
tarnix_jobs() {
	local jobs="${TARNIX_JOBS:-}"
	if [ -z "$jobs" ]; then
		nproc
		return
	fi
	if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
		echo "TARNIX_JOBS must be a whole number of at least 1, not \"$jobs\"." >&2
		return 1
	fi
	echo "$jobs"
}
