// SPDX-License-Identifier: MIT
// A program of the message, storage and settings kits loads no drawing
// library: cairo, and the X client libraries it brings, come with the
// first drawing. Measuring text needs FreeType alone, so a window's views
// are built without them. This program links nothing that would load
// them at start, so a fresh process of it shows what the kits load.
#include <gtest/gtest.h>

#include <Bitmap.h>
#include <Font.h>
#include <Message.h>
#include <Node.h>
#include <View.h>

#include "SettingsFile.h"
#include "TestEnvironment.h"

#include <link.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

namespace {

const char* const kDrawingLibraries[]
	= {"libcairo.so", "libX11.so", "libxcb.so"};


int
FindLibrary(struct dl_phdr_info* info, size_t, void* data)
{
	const char* name = info->dlpi_name;
	const char* wanted = (const char*)data;
	const char* slash = name != nullptr ? strrchr(name, '/') : nullptr;
	return slash != nullptr && strncmp(slash + 1, wanted, strlen(wanted)) == 0;
}


bool
Loaded(const char* library)
{
	return dl_iterate_phdr(FindLibrary, (void*)library) != 0;
}


// The first of the drawing libraries that is loaded, or null.
const char*
LoadedDrawingLibrary()
{
	for (const char* library : kDrawingLibraries) {
		if (Loaded(library))
			return library;
	}
	return nullptr;
}


// What a program of the non-window kits does: a message through its
// flattened form, an attribute written and read, a settings document
// saved and loaded. False, with the reason on stderr, when any fails.
bool
UseTheKits()
{
	BMessage message('kits');
	message.AddString("name", "value");
	std::string bytes(message.FlattenedSize(), '\0');
	BMessage copy;
	if (message.Flatten(bytes.data(), bytes.size()) != B_OK
		|| copy.Unflatten(bytes.data()) != B_OK
		|| strcmp(copy.GetString("name", ""), "value") != 0) {
		fprintf(stderr, "the message did not come through\n");
		return false;
	}

	std::string path = TestEnvironment::Home() + "/file";
	TestEnvironment::WriteFile(path, "");
	BNode node(path.c_str());
	const char type[] = "text/plain";
	char read[sizeof(type)] = {};
	if (node.WriteAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, type, sizeof(type))
			!= (ssize_t)sizeof(type)
		|| node.ReadAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, read, sizeof(read))
			!= (ssize_t)sizeof(type)
		|| strcmp(read, type) != 0) {
		fprintf(stderr, "the attribute did not come through\n");
		return false;
	}

	SettingsFile settings("drawing-libraries", "Tarnix");
	settings.AddInt32("count", 3);
	SettingsFile loaded("drawing-libraries", "Tarnix");
	if (settings.Save() != B_OK || loaded.Load() != B_OK
		|| loaded.GetInt32("count", 0) != 3) {
		fprintf(stderr, "the settings did not come through\n");
		return false;
	}
	return true;
}


// Text drawn black on white into a bitmap; the number of its pixels that
// the text darkened.
int32
DrawText(const char* text)
{
	BBitmap bitmap(BRect(0, 0, 39, 19), B_RGB32, true);
	BView* view = new BView(bitmap.Bounds(), "text", B_FOLLOW_NONE, 0);
	bitmap.AddChild(view);
	bitmap.Lock();
	view->SetHighColor(255, 255, 255);
	view->FillRect(view->Bounds());
	view->SetHighColor(0, 0, 0);
	view->DrawString(text, BPoint(4, 15));
	view->Sync();
	bitmap.Unlock();

	int32 dark = 0;
	for (int32 y = 0; y < 20; y++) {
		const uint8* row
			= (const uint8*)bitmap.Bits() + y * bitmap.BytesPerRow();
		for (int32 x = 0; x < 40; x++)
			dark += row[x * 4] < 128 ? 1 : 0;
	}
	return dark;
}


TEST(DrawingLibraries, ComeWithTheFirstDrawingNotWithTheKitsOrMeasuring)
{
	EXPECT_EXIT(
		{
			if (!UseTheKits())
				exit(1);
			if (const char* library = LoadedDrawingLibrary()) {
				fprintf(stderr, "the kits loaded %s\n", library);
				exit(1);
			}

			float width = be_plain_font->StringWidth("x");
			const char* library = LoadedDrawingLibrary();
			if (library != nullptr || !(width > 0)) {
				fprintf(stderr, "after measuring: %s loaded, width %g\n",
					library != nullptr ? library : "nothing", width);
				exit(1);
			}

			int32 dark = DrawText("xg");
			if (!Loaded("libcairo.so") || dark == 0) {
				fprintf(stderr, "after drawing: cairo %s, %d dark pixels\n",
					Loaded("libcairo.so") ? "loaded" : "not loaded", (int)dark);
				exit(1);
			}
			exit(0);
		},
		::testing::ExitedWithCode(0), "");
}

} // namespace
