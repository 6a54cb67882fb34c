// SPDX-License-Identifier: MIT
#include "ImageView.h"

#include <TypeConstants.h>


// Claims the mini and large icon types, whatever the attribute's name, and builds an ImageView for
// them.
extern "C" AttributeView*
instantiate_view(const char* name, const char* label, uint32 type,
	const char* value, uint32 length)
{
	return new ImageView(name, label, type, value, length);
}


extern "C" bool
supports(uint32 type, const char* /*name*/)
{
	return type == B_MINI_ICON_TYPE || type == B_LARGE_ICON_TYPE;
}
