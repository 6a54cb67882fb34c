// SPDX-License-Identifier: MIT
#include "render/CairoLibrary.h"

#include <dlfcn.h>
#include <stdio.h>
#include <stdlib.h>


namespace BPrivate {

namespace {

// Loads the cairo library and fills the table of function pointers through which the platform
// calls it. The first call of Default() runs the constructor, which opens the library and resolves
// each listed name; a failure ends the process, so callers need not check the pointers.
const char* const kCairoLibraryName = "libcairo.so.2";


[[noreturn]] void
Fail(const char* what)
{
	fprintf(stderr, "tarnix: cannot draw without %s: %s\n", what, dlerror());
	abort();
}


void*
Resolve(void* library, const char* name)
{
	// Clears any older error, so that the message Fail() prints belongs to this lookup.
	dlerror();
	void* address = dlsym(library, name);
	if (address == NULL)
		Fail(name);
	return address;
}

} // namespace


CairoLibrary::CairoLibrary()
{
	void* library = dlopen(kCairoLibraryName, RTLD_NOW | RTLD_LOCAL);
	if (library == NULL)
		Fail(kCairoLibraryName);

#define TARNIX_CAIRO_RESOLVE(name)                                             \
	name = (decltype(name))Resolve(library, "cairo_" #name);
	TARNIX_CAIRO_FUNCTIONS(TARNIX_CAIRO_RESOLVE)
#undef TARNIX_CAIRO_RESOLVE
}


const CairoLibrary&
CairoLibrary::Default()
{
	// A local static is made once, and other threads wait for it.
	static const CairoLibrary sLibrary;
	return sLibrary;
}


} // namespace BPrivate
