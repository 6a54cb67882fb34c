// SPDX-License-Identifier: MIT
#ifndef _IMAGE_H
#define _IMAGE_H

#include <OS.h>
#include <SupportDefs.h>

typedef int32 image_id;

typedef enum {
	B_APP_IMAGE = 1,
	B_LIBRARY_IMAGE,
	B_ADD_ON_IMAGE,
	B_SYSTEM_IMAGE
} image_type;

// What get_image_symbol() looks for: functions (text), variables (data),
// or either.
#define B_SYMBOL_TYPE_DATA 0x1
#define B_SYMBOL_TYPE_TEXT 0x2
#define B_SYMBOL_TYPE_ANY 0x5

#ifdef __cplusplus
extern "C" {
#endif

// Loads a shared library as an add-on and returns its id (> 0), or an
// error: B_BAD_VALUE for a NULL or empty path, B_ENTRY_NOT_FOUND when the
// file does not exist, B_NOT_AN_EXECUTABLE when it is not a loadable
// library, B_MISSING_LIBRARY when a library it needs cannot be loaded.
// Platform folder paths (/boot/home/config/add-ons/...) are found where the
// storage kit keeps them; any other path is taken as it is, a relative one
// from the current folder. Loading the same file again gives a new id;
// each id must be unloaded on its own, and the library stays loaded until
// the last of them is.
image_id load_add_on(const char* path);

// B_BAD_IMAGE_ID for an id that load_add_on() did not give or that was
// unloaded already.
status_t unload_add_on(image_id image);

// Finds a symbol defined by the add-on itself (not by a library it links
// to) and of the kind asked for. B_BAD_IMAGE_ID for an unknown id,
// B_BAD_VALUE for a NULL name or location, B_MISSING_SYMBOL when the add-on
// defines no such symbol of that kind.
status_t get_image_symbol(image_id image, const char* name, int32 symbolType,
	void** location);

#ifdef __cplusplus
}
#endif

#endif // _IMAGE_H
