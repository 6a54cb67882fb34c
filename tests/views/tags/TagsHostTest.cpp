// SPDX-License-Identifier: MIT
#include <TextControl.h>
#include <TypeConstants.h>
#include <View.h>

#include <gtest/gtest.h>

#include <math.h>
#include <sys/xattr.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AttributeRow.h"
#include "AttributeView.h"
#include "HostFixture.h"
#include "HostWindow.h"


// The tags view in the reference host, with the add-ons in the order of a
// fresh install (no "plugins" document).


namespace {

// clang-format off
class TagsHostTest : public HostWindowTest {
protected:
	AttributeMap ExtraAttributes() const override
	{
		return {{"xdg.tags", {B_STRING_TYPE, "work,urgent"}}};
	}

	// The rows from top to bottom: none reaches into the next.
	void ExpectRowsApart()
	{
		std::vector<BRect> frames;
		for (int32 i = 0; i < fHost->CountRows(); i++)
			frames.push_back(fHost->RowAt(i)->Frame());
		std::sort(frames.begin(), frames.end(),
			[](const BRect& a, const BRect& b) { return a.top < b.top; });
		for (size_t i = 1; i < frames.size(); i++)
			EXPECT_GT(frames[i].top, frames[i - 1].bottom) << i;
	}
};
// clang-format on

} // namespace


TEST_F(TagsHostTest, TheTagsGetTheirViewAndSaveInTheDesktopsForm)
{
	const SheetEntry* tags = nullptr;
	for (int32 i = 0; i < fSheet->CountEntries(); i++) {
		if (fSheet->EntryAt(i)->name == "xdg.tags")
			tags = fSheet->EntryAt(i);
	}
	ASSERT_NE(tags, nullptr);
	EXPECT_STREQ(tags->addOn->name.String(), "TagsView");

	BView* field = nullptr;
	ASSERT_TRUE(fWindow->Lock());
	AttributeRow* row = Row("xdg.tags");
	ASSERT_NE(row, nullptr);
	float oneLine = row->Bounds().Height();
	field = row->View()->FindView("new tag");
	fWindow->Unlock();
	ASSERT_NE(field, nullptr);

	// Enough tags for more lines: the row grows and the rows below move.
	fWindow->ClickView(field);
	fWindow->Type("alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota");
	fWindow->Press(kEnterKey);
	ASSERT_TRUE(fWindow->Lock());
	EXPECT_GT(row->Bounds().Height(), oneLine);
	float preferred;
	row->View()->GetPreferredSize(nullptr, &preferred);
	EXPECT_FLOAT_EQ(row->Bounds().Height(),
		ceilf(preferred + 2 * AttributeRow::kPadding));
	ExpectRowsApart();
	fWindow->Unlock();
	EXPECT_TRUE(SaveEnabled());

	ClickSave();
	EXPECT_EQ(Status(), "Saved 1 changed attribute.");
	AttributeMap expected = SampleAttributes();
	expected["xdg.tags"] = {B_STRING_TYPE,
		"work,urgent,alpha,beta,gamma,delta,epsilon,zeta,eta,theta,iota"};
	EXPECT_EQ(ReadAttributes(fPath), expected);
	EXPECT_FALSE(SaveEnabled());

	// On disk the tags are the plain text the desktop's programs read.
	char raw[256];
	ssize_t length = getxattr(fPath.c_str(), "user.xdg.tags", raw, sizeof(raw));
	ASSERT_GT(length, 0);
	EXPECT_EQ(std::string(raw, length), expected["xdg.tags"].bytes);
}
