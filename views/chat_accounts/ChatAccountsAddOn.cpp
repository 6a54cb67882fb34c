// SPDX-License-Identifier: MIT
#include "ChatAccountsView.h"

#include <TypeConstants.h>

#include <string.h>


namespace {

// Exports the add-on's two C entry points: supports() accepts only string attributes with exactly
// this name, case included, and instantiate_view() creates the view that edits them.
const char* const kConnectionsAttribute = "IM:connections";

} // namespace


extern "C" AttributeView*
instantiate_view(const char* name, const char* label, uint32 type,
	const char* value, uint32 length)
{
	return new ChatAccountsView(name, label, type, value, length);
}


extern "C" bool
supports(uint32 type, const char* name)
{
	return type == B_STRING_TYPE && name != NULL
		&& strcmp(name, kConnectionsAttribute) == 0;
}
