// SPDX-License-Identifier: MIT
#include <TypeConstants.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "AddOnTesting.h"


namespace {

// Which of the add-ons accept an attribute, in the order of kAddOnNames:
// ChatAccountsView, Int32View, FallbackView, FlagView, ImageView,
// TagsView.
// clang-format off
struct SupportsCase {
	const char*	what;
	uint32		type;
	const char*	name;
	bool		expected[kAddOnCount];
};
// clang-format on

// clang-format off
const SupportsCase kSupportsCases[] = {
	{ "chat connections", B_STRING_TYPE, "IM:connections",
		{ true, false, true, false, false, false } },
	{ "connections, other type", B_MIME_STRING_TYPE, "IM:connections",
		{ false, false, true, false, false, false } },
	{ "connections, trailing blank", B_STRING_TYPE, "IM:connections ",
		{ false, false, true, false, false, false } },
	{ "connections, shorter name", B_STRING_TYPE, "IM:connection",
		{ false, false, true, false, false, false } },
	{ "connections, other case", B_STRING_TYPE, "im:connections",
		{ false, false, true, false, false, false } },
	{ "plain string", B_STRING_TYPE, "META:name",
		{ false, false, true, false, false, false } },
	{ "desktop tags", B_STRING_TYPE, "xdg.tags",
		{ false, false, true, false, false, true } },
	{ "tags, other type", B_MIME_STRING_TYPE, "xdg.tags",
		{ false, false, true, false, false, false } },
	{ "tags, with the attribute prefix", B_STRING_TYPE, "user.xdg.tags",
		{ false, false, true, false, false, false } },
	{ "tags, other case", B_STRING_TYPE, "xdg.Tags",
		{ false, false, true, false, false, false } },
	{ "tags named as int32", B_INT32_TYPE, "xdg.tags",
		{ false, true, true, false, false, false } },
	{ "int32", B_INT32_TYPE, "META:count",
		{ false, true, true, false, false, false } },
	{ "int32 named like connections", B_INT32_TYPE, "IM:connections",
		{ false, true, true, false, false, false } },
	{ "bool", B_BOOL_TYPE, "META:done",
		{ false, false, true, true, false, false } },
	{ "mini icon", B_MINI_ICON_TYPE, "BEOS:M:STD_ICON",
		{ false, false, true, false, true, false } },
	{ "large icon", B_LARGE_ICON_TYPE, "BEOS:L:STD_ICON",
		{ false, false, true, false, true, false } },
	{ "icon type, any name", B_LARGE_ICON_TYPE, "x",
		{ false, false, true, false, true, false } },
	{ "int8", B_INT8_TYPE, "META:small",
		{ false, false, true, false, false, false } },
	{ "int64", B_INT64_TYPE, "META:big",
		{ false, false, true, false, false, false } },
	{ "raw", B_RAW_TYPE, "META:blob",
		{ false, false, true, false, false, false } },
	{ "type zero, empty name", 0, "",
		{ false, false, true, false, false, false } },
	{ "all bits", 0xFFFFFFFF, "IM:connections",
		{ false, false, true, false, false, false } },
};
// clang-format on

} // namespace


namespace {

// The add-ons whose files are missing, for the skip message.
std::string
MissingAddOns()
{
	std::string missing;
	for (const char* name : kAddOnNames) {
		// The separator goes in front of each name but the first, so one missing add-on gives no
		// comma and none gives an empty string, which the tests read as nothing to skip.
		if (!AddOnBuilt(name))
			missing += std::string(missing.empty() ? "" : ", ") + name;
	}
	return missing;
}

} // namespace


TEST(AddOnExportsTest, EachAddOnLoadsByNameWithBothExports)
{
	for (const char* name : kAddOnNames) {
		if (!AddOnBuilt(name))
			continue;
		LoadedAddOn addOn(name);
		EXPECT_EQ(addOn.InitCheck(), B_OK) << name;

		// sizeof counts the terminating zero, so the value passed is five bytes long.
		static const char kText[] = "text";
		AttributeView* view = addOn.Instantiate("META:name", "Name",
			B_STRING_TYPE, kText, sizeof(kText));
		EXPECT_NE(view, nullptr) << name;
		// The view's code lives in the add-on, so the view goes while addOn is still in scope.
		delete view;
	}
	// Skipping comes last so that the add-ons that do exist are checked first. A failure recorded
	// above still counts, since gtest reports a failed test as failed even when it also skips.
	if (!MissingAddOns().empty())
		GTEST_SKIP() << "not built yet in " << AddOnFolder() << ": "
					 << MissingAddOns();
}


TEST(AddOnExportsTest, SupportsAnswersOfEveryAddOn)
{
	std::unique_ptr<LoadedAddOn> addOns[kAddOnCount];
	for (int32 i = 0; i < kAddOnCount; i++) {
		if (!AddOnBuilt(kAddOnNames[i]))
			continue;
		addOns[i].reset(new LoadedAddOn(kAddOnNames[i]));
		ASSERT_EQ(addOns[i]->InitCheck(), B_OK) << kAddOnNames[i];
	}

	for (const SupportsCase& test : kSupportsCases) {
		for (int32 i = 0; i < kAddOnCount; i++) {
			if (addOns[i] == nullptr)
				continue;
			EXPECT_EQ(addOns[i]->Supports(test.type, test.name),
				test.expected[i])
				<< kAddOnNames[i] << ", " << test.what;
		}
	}
	if (!MissingAddOns().empty())
		GTEST_SKIP() << "not built yet in " << AddOnFolder() << ": "
					 << MissingAddOns();
}
