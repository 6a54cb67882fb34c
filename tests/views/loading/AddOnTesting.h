// SPDX-License-Identifier: MIT
#ifndef ADD_ON_TESTING_H
#define ADD_ON_TESTING_H

#include <String.h>
#include <SupportDefs.h>
#include <image.h>

#include <string>
#include <vector>

#include "AttributeView.h"
#include "OffscreenWindow.h"


// The view add-ons as the build puts them into its add-on folder.
const int32 kAddOnCount = 6;
extern const char* const kAddOnNames[kAddOnCount];

std::string AddOnFolder();
std::string AddOnPath(const char* name);
bool AddOnBuilt(const char* name);

// Skips the current test, saying which add-on file is missing.
#define SKIP_UNLESS_BUILT(name)                                                \
	if (!AddOnBuilt(name))                                                     \
	GTEST_SKIP() << "add-on " << (name) << " is not built yet ("               \
				 << AddOnPath(name) << ")"


// One add-on loaded through load_add_on() from the build's add-on folder,
// with its two exports found by name; unloaded when it goes.
// clang-format off
class LoadedAddOn {
public:
	explicit				LoadedAddOn(const char* name);
							~LoadedAddOn();

							LoadedAddOn(const LoadedAddOn&) = delete;
			LoadedAddOn&	operator=(const LoadedAddOn&) = delete;

	// B_OK once loaded with both exports.
			status_t		InitCheck() const { return fStatus; }
			const char*		Name() const { return fName.String(); }

			bool			Supports(uint32 type, const char* name) const;
			AttributeView*	Instantiate(const char* name, const char* label,
								uint32 type, const char* value,
								uint32 length) const;

private:
			BString			fName;
			status_t		fStatus = B_NO_INIT;
			image_id		fImage = -1;
			instantiate_view_func fInstantiate = nullptr;
			supports_func	fSupports = nullptr;
};
// clang-format on


#endif // ADD_ON_TESTING_H
