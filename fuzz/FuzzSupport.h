// SPDX-License-Identifier: MIT
#ifndef FUZZ_SUPPORT_H
#define FUZZ_SUPPORT_H

#include <stdio.h>
#include <stdlib.h>

#include <string>


// A broken promise of the code under test: the fuzzer keeps the input
// that led here.
inline void
Require(bool condition, const char* promise)
{
	if (!condition) {
		fprintf(stderr, "broken: %s\n", promise);
		abort();
	}
}


// Points HOME and the XDG folders at a new temporary folder, so that the
// fuzz targets never touch the real home; returns that folder.
inline std::string
UseTemporaryHome()
{
	const char* tmp = getenv("TMPDIR");
	std::string home
		= std::string(tmp != NULL ? tmp : "/tmp") + "/tarnix-fuzz-XXXXXX";
	if (mkdtemp(home.data()) == NULL) {
		perror("mkdtemp");
		abort();
	}
	setenv("HOME", home.c_str(), 1);
	setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
	setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
	setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
	setenv("XDG_DATA_DIRS", (home + "/system").c_str(), 1);
	return home;
}


#endif // FUZZ_SUPPORT_H
