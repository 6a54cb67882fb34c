// SPDX-License-Identifier: MIT
#include "AddOnTesting.h"

#include <sys/stat.h>


// clang-format off
const char* const kAddOnNames[kAddOnCount] = {
	"ChatAccountsView", "Int32View", "FallbackView", "FlagView", "ImageView",
	"TagsView"
};
// clang-format on


std::string
AddOnFolder()
{
	return TARNIX_ADDON_DIR;
}


std::string
AddOnPath(const char* name)
{
	return AddOnFolder() + "/" + name;
}


bool
AddOnBuilt(const char* name)
{
	// stat() follows links, so a link to a regular file counts as built.
	struct stat info;
	return stat(AddOnPath(name).c_str(), &info) == 0 && S_ISREG(info.st_mode);
}


// #pragma mark - LoadedAddOn


LoadedAddOn::LoadedAddOn(const char* name) :
	fName(name)
{
	fImage = load_add_on(AddOnPath(name).c_str());
	// A negative id is the error code itself; returning here leaves both function pointers null,
	// which Supports() answers with false and Instantiate() with null.
	if (fImage < 0) {
		fStatus = fImage;
		return;
	}

	void* instantiate = nullptr;
	void* supports = nullptr;
	fStatus = get_image_symbol(fImage, "instantiate_view", B_SYMBOL_TYPE_TEXT,
		&instantiate);
	// Looked up only after the first export was found, so fStatus keeps the first error and B_OK
	// means both exist.
	if (fStatus == B_OK) {
		fStatus = get_image_symbol(fImage, "supports", B_SYMBOL_TYPE_TEXT,
			&supports);
	}
	fInstantiate = reinterpret_cast<instantiate_view_func>(instantiate);
	fSupports = reinterpret_cast<supports_func>(supports);
}


LoadedAddOn::~LoadedAddOn()
{
	// Views made by this add-on run code from the image, so they must be deleted before this
	// point.
	if (fImage >= 0)
		unload_add_on(fImage);
}


bool
LoadedAddOn::Supports(uint32 type, const char* name) const
{
	return fSupports != nullptr && fSupports(type, name);
}


AttributeView*
LoadedAddOn::Instantiate(const char* name, const char* label, uint32 type,
	const char* value, uint32 length) const
{
	if (fInstantiate == nullptr)
		return nullptr;
	return fInstantiate(name, label, type, value, length);
}
