// SPDX-License-Identifier: MIT
#include <Font.h>
#include <Node.h>
#include <TextControl.h>
#include <TypeConstants.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "AttributeView.h"
#include "OffscreenWindow.h"
#include "TestEnvironment.h"

namespace fs = std::filesystem;


namespace {

// In name order, which is the order of the rows and of the texts that Shown() returns.
const char* const kProtocols[] = {"Alpha", "Beta", "Gamma"};

// Palette indices of the test icons.
const uint8 kRed = 42;
const uint8 kBlue = 32;
const uint8 kGreen = 52;
const uint8 kTransparent = 255;


std::string
ProtocolFolder()
{
	return TestEnvironment::DataHome() + "/add-ons/im_kit/protocols";
}


// A 16 x 16 mini icon: two transparent rows on top, then the left half
// in one colour and the right half in another.
std::string
MiniIcon(uint8 left, uint8 right)
{
	// One byte per pixel, row by row: x 8 in row 2 is byte 40, the first of the right half.
	std::string icon(256, (char)kTransparent);
	for (int y = 2; y < 16; y++) {
		for (int x = 0; x < 16; x++)
			icon[y * 16 + x] = (char)(x < 8 ? left : right);
	}
	return icon;
}


// A protocol add-on file; with an icon it carries the mini-icon attribute.
void
InstallProtocol(const char* name, const std::string* icon)
{
	std::string path = ProtocolFolder() + "/" + name;
	// The temporary stream closes at the end of this statement, so the file is there when BNode
	// opens it.
	std::ofstream(path) << "protocol add-on";
	// Null means no attribute at all. An empty string is a different case: it goes on to write an
	// attribute of zero bytes.
	if (icon == nullptr)
		return;
	BNode node(path.c_str());
	ASSERT_EQ(node.InitCheck(), B_OK);
	ASSERT_EQ(node.WriteAttr("BEOS:M:STD_ICON", B_MINI_ICON_TYPE, 0,
				  icon->data(), icon->size()),
		(ssize_t)icon->size());
}


// The unrounded line height of the plain font. The layout tests build their expected rows from it,
// so they hold for whichever font is installed.
float
FontHeight()
{
	font_height height;
	be_plain_font->GetHeight(&height);
	return height.ascent + height.descent + height.leading;
}


// The size is passed along, so a value may contain zero bytes. The view comes back unattached; a
// test that never attaches it deletes it itself.
AttributeView*
MakeView(const std::string& value)
{
	return instantiate_view("IM:connections", "Accounts", B_STRING_TYPE,
		value.data(), (uint32)value.size());
}


// Reading has an effect: the tests expect HasChanged() to be false afterwards. Check HasChanged()
// before calling this.
std::string
ValueOf(AttributeView* view)
{
	const char* value = view->Value();
	return std::string(value, view->Length());
}


// Both ends are included: Entries("u", 1, 2) gives "u:1;u:2;".
std::string
Entries(const char* protocol, int first, int last)
{
	std::string text;
	for (int i = first; i <= last; i++)
		text += std::string(protocol) + ":" + std::to_string(i) + ";";
	return text;
}


// Alpha with a red and blue icon, Beta without an icon, Gamma with a green
// one; a window whose root view stands in for the viewer's rows.
class ChatAccountsViewTest : public ::testing::Test {
protected:
	// Installs the protocols before any view exists. Tests that need other protocols replace the
	// folder's content before they call Attach().
	void SetUp() override
	{
		fs::remove_all(ProtocolFolder());
		fs::create_directories(ProtocolFolder());
		std::string alphaIcon = MiniIcon(kRed, kBlue);
		std::string gammaIcon = MiniIcon(kGreen, kGreen);
		InstallProtocol("Alpha", &alphaIcon);
		InstallProtocol("Beta", nullptr);
		InstallProtocol("Gamma", &gammaIcon);
		fWindow = new OffscreenWindow;
	}

	void TearDown() override
	{
		delete fWindow;
		fs::remove_all(ProtocolFolder());
	}

	// Made and attached as the host does it, then given its preferred
	// height so that the protocol rows show.
	AttributeView* Attach(const std::string& value)
	{
		AttributeView* view = MakeView(value);
		fWindow->Add(view);
		fWindow->Locked([&] { view->ResizeToPreferred(); });
		return view;
	}

	// Finds the field by its view name, which is the protocol's name. Null when there is none. It
	// takes no lock, so call it inside Locked().
	BTextControl* Field(AttributeView* view, const char* protocol)
	{
		return dynamic_cast<BTextControl*>(view->FindView(protocol));
	}

	// The text of each protocol's field, in name order.
	std::vector<std::string> Shown(AttributeView* view)
	{
		std::vector<std::string> texts;
		fWindow->Locked([&] {
			for (const char* protocol : kProtocols) {
				BTextControl* field = Field(view, protocol);
				// The placeholder keeps a missing field apart from an empty one, and the later
				// texts in their positions.
				texts.push_back(field != nullptr ? field->Text() : "(none)");
			}
		});
		return texts;
	}

	// Sets the text directly, without keyboard events; TypingIntoAFieldChangesTheValue covers that
	// path. The protocol must have a field, as the result of Field() is used unchecked.
	void Edit(AttributeView* view, const char* protocol, const char* text)
	{
		fWindow->Locked([&] { Field(view, protocol)->SetText(text); });
	}

	OffscreenWindow* fWindow = nullptr;
};


typedef std::vector<std::string> Texts;

} // namespace


// The name has to match exactly, so a trailing space, a missing letter or another case rules it
// out. The type has to be B_STRING_TYPE as well: even a MIME string with the right name is
// refused.
TEST(ChatAccountsSupportsTest, OnlyStringsNamedConnections)
{
	struct Case {
		uint32 type;
		const char* name;
		bool supported;
	} cases[] = {
		{B_STRING_TYPE, "IM:connections", true},
		{B_STRING_TYPE, "IM:connections ", false},
		{B_STRING_TYPE, "IM:connection", false},
		{B_STRING_TYPE, "im:connections", false},
		{B_STRING_TYPE, "", false},
		{B_STRING_TYPE, nullptr, false},
		{B_MIME_STRING_TYPE, "IM:connections", false},
		{B_INT32_TYPE, "IM:connections", false},
	};
	for (const Case& c : cases) {
		SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
		EXPECT_EQ(supports(c.type, c.name), c.supported);
	}
}


TEST_F(ChatAccountsViewTest, OneFieldPerProtocolInItsRow)
{
	// Stored with Beta first, to show that the rows follow the protocols' names and not the stored
	// order.
	AttributeView* view = Attach("Beta:b1;Alpha:a1;");
	float fontHeight = FontHeight();

	fWindow->Locked([&] {
		EXPECT_EQ(view->CountChildren(), 3);
		float parentRight = fWindow->Root()->Bounds().right;
		// Alpha and Gamma have 16 x 16 icons (extent 15), Beta none.
		float extents[] = {15, fontHeight, 15};
		// Rows start one text line and 4 pixels down, and each takes its extent plus 8. With a
		// font height of 12 the tops are 16, 39 and 59, and the last row ends at 82.
		float top = fontHeight + 4;
		for (int i = 0; i < 3; i++) {
			SCOPED_TRACE(kProtocols[i]);
			BTextControl* field = Field(view, kProtocols[i]);
			ASSERT_NE(field, nullptr);
			EXPECT_STREQ(field->Label(), nullptr);
			BRect frame = field->Frame();
			// 100 is the divider of a new view; the field runs from there to 4 pixels before the
			// parent's right edge.
			EXPECT_FLOAT_EQ(frame.left, 100);
			EXPECT_FLOAT_EQ(frame.top, top);
			EXPECT_FLOAT_EQ(frame.Width(), parentRight - 100 - 4);
			EXPECT_FLOAT_EQ(frame.Height(), extents[i] + 8);
			top += extents[i] + 8;
		}

		float width;
		float height;
		// The height counts 8 pixels once more than there are rows, hence 8 * 4 for three rows.
		// With a font height of 12 that makes 94, which leaves room below the last row's end at
		// 82.
		view->GetPreferredSize(&width, &height);
		EXPECT_FLOAT_EQ(width, fWindow->Root()->Bounds().Width());
		EXPECT_FLOAT_EQ(height,
			fontHeight + (4 + 15 + fontHeight + 15) + 8 * 4 + 4);
		EXPECT_GE(height, top);
	});
	EXPECT_EQ(Shown(view), (Texts{"a1", "b1", ""}));
}


TEST_F(ChatAccountsViewTest, IconOrNameStandsBesideItsField)
{
	AttributeView* view = Attach("");
	float fontHeight = FontHeight();
	float alphaTop = fontHeight + 4;
	float betaTop = alphaTop + 15 + 8;
	float gammaTop = betaTop + fontHeight + 8;
	rgb_color background = ui_color(B_PANEL_BACKGROUND_COLOR);

	BPoint origin;
	// Converted under the lock; the frame is then captured once, and all the pixels below are read
	// from that one capture.
	fWindow->Locked(
		[&] { origin = OffscreenWindow::WindowPoint(view, BPoint(0, 0)); });
	fWindow->Capture();
	auto pixel = [&](float x, float y) {
		return fWindow->CapturedPixel((int32)(origin.x + x),
			(int32)(origin.y + y));
	};

	// Icons end 8 pixels before the divider: x 77 to 92.
	EXPECT_EQ(pixel(77 + 3, alphaTop + 8), Opaque(255, 0, 0));
	// Column 12 of the icon lies in its right half, which starts at column 8.
	EXPECT_EQ(pixel(77 + 12, alphaTop + 8), Opaque(0, 0, 255));
	EXPECT_EQ(pixel(77 + 3, alphaTop + 0), background) << "transparent row";
	// One pixel left of the icon's first column.
	EXPECT_EQ(pixel(76, alphaTop + 8), background);
	EXPECT_EQ(pixel(77 + 3, gammaTop + 8), Opaque(0, 255, 0));

	// Beta has no icon: its name, ending at the divider, is drawn in its
	// row in the parent's high colour.
	float nameWidth = be_plain_font->StringWidth("Beta");
	// Glyph shapes depend on the font, so no single pixel can be named. It is enough that more
	// than five pixels in the name's area are dark in all three channels.
	int dark = 0;
	for (float y = betaTop; y < betaTop + fontHeight + 8; y++) {
		for (float x = 100 - nameWidth; x < 100; x++) {
			rgb_color color = pixel(x, y);
			dark += color.red < 100 && color.green < 100 && color.blue < 100;
		}
	}
	EXPECT_GT(dark, 5);
}


TEST_F(ChatAccountsViewTest, StoredTextIsReadAndRebuiltWithoutLoss)
{
	// `changed` is true just where the rebuilt text differs from the stored text up to its first
	// zero byte. When a protocol occurs more than once, its field shows the last entry read: of
	// Gamma 1 to 11 only ten are read, so the field shows 10 and the eleventh is merely kept. In
	// the same way nine "u" entries and Alpha use up the ten, which leaves Beta's field empty
	// although its entry survives.
	struct Case {
		const char* name;
		std::string stored;
		Texts shown; // Alpha, Beta, Gamma
		std::string rebuilt;
		bool changed;
	} cases[] = {
		{"entries come back in name order", "Beta:b1;Alpha:a1",
			{"a1", "b1", ""}, "Alpha:a1;Beta:b1;", true},
		{"the rebuilt form stays as it is", "Alpha:a1;Beta:b1;",
			{"a1", "b1", ""}, "Alpha:a1;Beta:b1;", false},
		{"runs of separators are one", ";;Alpha:a1;;;Beta:b1;;",
			{"a1", "b1", ""}, "Alpha:a1;Beta:b1;", true},
		{"an account keeps its colons", "Gamma:me:work;", {"", "", "me:work"},
			"Gamma:me:work;", false},
		{"a zero byte ends the text", std::string("Alpha:a1;\0", 10),
			{"a1", "", ""}, "Alpha:a1;", false},
		{"empty", "", {"", "", ""}, "", false},
		{"an empty account is no entry", "Alpha:;Beta:b1;", {"", "b1", ""},
			"Beta:b1;", true},
		{"unknown protocols follow", "Zeta:z1;Alpha:a1;alpha:x;",
			{"a1", "", ""}, "Alpha:a1;Zeta:z1;alpha:x;", true},
		{"an earlier entry for a protocol goes first",
			"Alpha:a0;Beta:b1;Alpha:a1;", {"a1", "b1", ""},
			"Alpha:a0;Alpha:a1;Beta:b1;", true},
		{"reading stops at an entry without a colon", "Alpha:a1;junk;Beta:b1;",
			{"a1", "", ""}, "Alpha:a1;junk;Beta:b1;", false},
		{"entries past the tenth are kept unread",
			Entries("u", 1, 9) + "Alpha:a1;Beta:b1;", {"a1", "", ""},
			"Alpha:a1;" + Entries("u", 1, 9) + "Beta:b1;", true},
		{"only ten entries are read", Entries("Gamma", 1, 11), {"", "", "10"},
			Entries("Gamma", 1, 11), false},
	};

	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		AttributeView* view = Attach(c.stored);
		EXPECT_EQ(Shown(view), c.shown);
		fWindow->Locked([&] {
			// Has to come before ValueOf(), which settles the change.
			EXPECT_EQ(view->HasChanged(), c.changed);
			EXPECT_EQ(ValueOf(view), c.rebuilt);
			EXPECT_EQ(view->Length(), c.rebuilt.size());
			EXPECT_FALSE(view->HasChanged());
		});
		// Neither this view nor a new one reading the rebuilt text shows
		// anything else.
		EXPECT_EQ(Shown(view), c.shown);
		EXPECT_EQ(Shown(Attach(c.rebuilt)), c.shown);
	}
}


TEST_F(ChatAccountsViewTest, EditsAreWrittenBackWithWhatTheFieldsDoNotShow)
{
	// `shownAfter` is taken from the same view, so it also checks that reading the value refreshes
	// the fields: the emptied Alpha field shows a0 once a1 is gone. In the last case ten Alpha
	// entries fill the reading limit, so Beta becomes the eleventh, and a second read must not
	// append it again.
	struct Case {
		const char* name;
		std::string stored;
		std::map<std::string, std::string> edits;
		std::string rebuilt;
		Texts shownAfter;
	} cases[] = {
		{"an emptied field drops its entry", "Alpha:a1;Beta:b1;",
			{{"Alpha", ""}}, "Beta:b1;", {"", "b1", ""}},
		{"unknown entries stay", "Zeta:z1;Alpha:a1;", {{"Alpha", "a2"}},
			"Alpha:a2;Zeta:z1;", {"a2", "", ""}},
		{"a new account takes its place by name", "Gamma:g1;",
			{{"Alpha", "a1"}}, "Alpha:a1;Gamma:g1;", {"a1", "", "g1"}},
		// The earlier account is kept, and so is the one read next time.
		{"an emptied field uncovers an earlier entry", "Alpha:a0;Alpha:a1;",
			{{"Alpha", ""}}, "Alpha:a0;", {"a0", "", ""}},
		{"a field pushed past the tenth entry is written once",
			Entries("Alpha", 1, 10), {{"Beta", "b"}},
			Entries("Alpha", 1, 10) + "Beta:b;", {"10", "b", ""}},
	};

	for (const Case& c : cases) {
		SCOPED_TRACE(c.name);
		AttributeView* view = Attach(c.stored);
		// All the edits are made before the value is first read, so they are written back
		// together.
		for (const auto& [protocol, text] : c.edits)
			Edit(view, protocol.c_str(), text.c_str());
		fWindow->Locked([&] {
			EXPECT_TRUE(view->HasChanged());
			EXPECT_EQ(ValueOf(view), c.rebuilt);
			EXPECT_FALSE(view->HasChanged());
			EXPECT_EQ(ValueOf(view), c.rebuilt) << "a second read";
		});
		EXPECT_EQ(Shown(view), c.shownAfter);
	}
}


TEST_F(ChatAccountsViewTest, TypingIntoAFieldChangesTheValue)
{
	AttributeView* view = Attach("Alpha:a1;");
	BPoint where;
	// Only the position is worked out under the lock. The click and the keys follow after it is
	// released, since the window needs its lock to handle them.
	fWindow->Locked([&] {
		BTextControl* field = Field(view, "Gamma");
		where = OffscreenWindow::WindowPoint(field, BPoint(10, 5));
		EXPECT_FALSE(view->HasChanged());
	});
	fWindow->Click(where);
	fWindow->Type("g1");

	fWindow->Locked([&] {
		EXPECT_TRUE(view->HasChanged());
		EXPECT_EQ(ValueOf(view), "Alpha:a1;Gamma:g1;");
	});
}


TEST_F(ChatAccountsViewTest, BeforeAttachmentTheStoredTextIsTheValue)
{
	// 21 bytes: 16 of text, the zero and "tail". The length is given because the string would
	// otherwise end at the zero.
	std::string stored("Beta:b1;Alpha:a1\0tail", 21);
	AttributeView* view = MakeView(stored);
	// No rebuilding yet: Beta stays first and no closing separator is added, but the text already
	// ends at the zero byte.
	EXPECT_EQ(ValueOf(view), "Beta:b1;Alpha:a1");
	EXPECT_FALSE(view->HasChanged());
	// The fields are made on attachment.
	EXPECT_EQ(view->CountChildren(), 0);
	delete view;
}


TEST_F(ChatAccountsViewTest, DividerAlignmentAndEnablingReachTheFields)
{
	AttributeView* view = Attach("Alpha:a1;");
	fWindow->Locked([&] {
		float parentRight = fWindow->Root()->Bounds().right;
		view->SetDivider(150);
		EXPECT_FLOAT_EQ(view->Divider(), 150);
		for (const char* protocol : kProtocols) {
			BRect frame = Field(view, protocol)->Frame();
			EXPECT_FLOAT_EQ(frame.left, 150) << protocol;
			EXPECT_FLOAT_EQ(frame.Width(), parentRight - 150 - 4) << protocol;
		}

		// 3 is none of the named alignments. The getter must still hand it back unchanged, while
		// the layout falls back to left.
		view->SetAlignment(B_ALIGN_CENTER, (alignment)3);
		alignment label;
		alignment value;
		view->GetAlignment(&label, &value);
		EXPECT_EQ(label, B_ALIGN_CENTER);
		EXPECT_EQ((int)value, 3);
		EXPECT_FLOAT_EQ(Field(view, "Beta")->Frame().left, 150)
			<< "an unknown alignment lays out as left";

		view->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_RIGHT);
		// With right alignment the fields are expected to start at the view's width, not at the
		// divider.
		EXPECT_FLOAT_EQ(Field(view, "Beta")->Frame().left,
			view->Bounds().Width());

		view->SetEnabled(false);
		for (const char* protocol : kProtocols)
			EXPECT_FALSE(Field(view, protocol)->IsEnabled()) << protocol;
		// Only the fields are switched off; the view itself keeps reporting that it is enabled.
		EXPECT_TRUE(view->IsEnabled());
		view->SetEnabled(true);
		for (const char* protocol : kProtocols)
			EXPECT_TRUE(Field(view, protocol)->IsEnabled()) << protocol;
	});
}


TEST_F(ChatAccountsViewTest, AnIconThatMakesNoBitmapGivesANameRow)
{
	fs::remove_all(ProtocolFolder());
	fs::create_directories(ProtocolFolder());
	std::string empty;
	// Passing the address of an empty string writes the icon attribute with no bytes, unlike the
	// null given for Beta.
	InstallProtocol("Delta", &empty);

	AttributeView* view = Attach("Delta:d1;");
	float fontHeight = FontHeight();
	fWindow->Locked([&] {
		BTextControl* field = Field(view, "Delta");
		ASSERT_NE(field, nullptr);
		EXPECT_STREQ(field->Text(), "d1");
		EXPECT_FLOAT_EQ(field->Frame().Height(), fontHeight + 8);
		float height;
		view->GetPreferredSize(nullptr, &height);
		// One row as tall as a text line, and so two gaps of 8: 48 in all with a font height of
		// 12.
		EXPECT_FLOAT_EQ(height, fontHeight + 4 + fontHeight + 8 * 2 + 4);
	});
}


TEST_F(ChatAccountsViewTest, ALinkStandsForTheFileItLeadsTo)
{
	// The link must be the only entry in the folder; the file it leads to lies in a scratch folder
	// outside.
	fs::remove_all(ProtocolFolder());
	fs::create_directories(ProtocolFolder());
	std::string elsewhere = TestEnvironment::MakeScratchDir("protocol");
	std::string target = elsewhere + "/Omega";
	std::ofstream(target) << "protocol add-on";
	std::string icon = MiniIcon(kRed, kRed);
	BNode(target.c_str())
		.WriteAttr("BEOS:M:STD_ICON", B_MINI_ICON_TYPE, 0, icon.data(),
			icon.size());
	fs::create_symlink(target, ProtocolFolder() + "/link");

	AttributeView* view = Attach("Omega:o1;");
	fWindow->Locked([&] {
		// The field goes by the target's name, Omega, and not by the link's. The icon is read from
		// the target too, as the row height shows.
		BTextControl* field = Field(view, "Omega");
		ASSERT_NE(field, nullptr);
		EXPECT_STREQ(field->Text(), "o1");
		EXPECT_FLOAT_EQ(field->Frame().Height(), 15 + 8) << "with its icon";
	});
}


TEST_F(ChatAccountsViewTest, WithoutProtocolsNothingIsLost)
{
	// A missing folder and an empty one read alike.
	for (bool folderExists : {false, true}) {
		SCOPED_TRACE(folderExists ? "empty folder" : "no folder");
		fs::remove_all(ProtocolFolder());
		if (folderExists)
			fs::create_directories(ProtocolFolder());

		// No protocol is known here, yet each entry has to survive. Doubled separators shrink to
		// one and a closing one is added, while everything from "junk" on stays in place, so Beta
		// remains behind Zeta.
		AttributeView* view = Attach("Alpha:a1;;Zeta:z1;junk;Beta:b1");
		fWindow->Locked([&] {
			EXPECT_EQ(view->CountChildren(), 0);
			float height;
			view->GetPreferredSize(nullptr, &height);
			// No rows, but still one gap of 8: 28 with a font height of 12.
			EXPECT_FLOAT_EQ(height, FontHeight() + 4 + 8 + 4);
			EXPECT_EQ(ValueOf(view), "Alpha:a1;Zeta:z1;junk;Beta:b1;");
			EXPECT_FALSE(view->HasChanged());
		});
	}
}


TEST_F(ChatAccountsViewTest, RandomBytesNeverBreakTheView)
{
	// The fixed seed gives the same values on each run, so a failure can be repeated.
	std::mt19937 random(5);
	// Any byte at all, and text made of protocol names and separators,
	// which gives long lists of entries.
	const std::string alphabet = "AlphaBetGm:;;x";
	const size_t lengths[] = {0, 1, 2, 9, 255, 1024, 65536, 1 << 20};
	for (bool anyByte : {true, false}) {
		for (size_t length : lengths) {
			SCOPED_TRACE(
				std::to_string(length) + (anyByte ? " bytes" : " text"));
			std::string value(length, '\0');
			for (char& c : value) {
				c = anyByte ? (char)(random() & 0xff)
							: alphabet[random() % alphabet.size()];
			}

			AttributeView* view = Attach(value);
			// Draws the view with this value before anything is read back.
			fWindow->Capture();
			fWindow->Locked([&] {
				// Either answer is fine for random input; the call only has to return.
				view->HasChanged();
				std::string first = ValueOf(view);
				// The value must hold no zero byte, even when the input had some.
				EXPECT_EQ(first.size(), strlen(first.c_str()));
				EXPECT_FALSE(view->HasChanged());
				// After the first read the text is settled: a second read gives the same bytes.
				EXPECT_EQ(ValueOf(view), first);
				// Detached before it is deleted, both under the lock, so that views with up to a
				// megabyte of text don't pile up in the window.
				view->RemoveSelf();
				delete view;
			});
		}
	}
}
