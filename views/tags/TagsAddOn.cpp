// SPDX-License-Identifier: MIT
#include "TagsView.h"

#include <TypeConstants.h>

#include <string.h>


namespace {

// The desktop's common name for a file's tags.
const char* const kTagsAttribute = "xdg.tags";

} // namespace


extern "C" AttributeView*
instantiate_view(const char* name, const char* label, uint32 type,
	const char* value, uint32 length)
{
	return new TagsView(name, label, type, value, length);
}


extern "C" bool
supports(uint32 type, const char* name)
{
	return type == B_STRING_TYPE && name != NULL
		&& strcmp(name, kTagsAttribute) == 0;
}
