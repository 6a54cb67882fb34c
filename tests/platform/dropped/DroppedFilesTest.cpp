// SPDX-License-Identifier: MIT
#include <AppDefs.h>
#include <Entry.h>
#include <Message.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEnvironment.h"
#include "display/DisplayEvent.h"
#include "display/SdlTranslation.h"
#include "interface/DisplayEventSource.h"

using BPrivate::DisplayEvent;


namespace {

SDL_DropEvent
DropEvent(uint32 type, const char* file = nullptr)
{
	SDL_DropEvent event = {};
	event.type = type;
	event.file = const_cast<char*>(file);
	event.windowID = 1;
	return event;
}

} // namespace


// SDL reports one drop as a begin, a file or a text each, and a complete:
// the files of one drop become one event, text is no file, and a drop of
// text alone gives none.
TEST(DroppedFilesTest, TheFilesOfOneDropBecomeOneEvent)
{
	DisplayEvent drop;
	EXPECT_FALSE(BPrivate::TranslateSdlDrop(DropEvent(SDL_DROPBEGIN), drop));
	EXPECT_FALSE(
		BPrivate::TranslateSdlDrop(DropEvent(SDL_DROPFILE, "/a/one"), drop));
	EXPECT_FALSE(
		BPrivate::TranslateSdlDrop(DropEvent(SDL_DROPTEXT, "some text"), drop));
	EXPECT_FALSE(
		BPrivate::TranslateSdlDrop(DropEvent(SDL_DROPFILE, "/a/two"), drop));
	ASSERT_TRUE(BPrivate::TranslateSdlDrop(DropEvent(SDL_DROPCOMPLETE), drop));
	EXPECT_EQ(drop.kind, BPrivate::kDisplayFilesDropped);
	EXPECT_EQ(drop.paths, (std::vector<std::string>{"/a/one", "/a/two"}));

	// The next drop starts afresh.
	EXPECT_FALSE(BPrivate::TranslateSdlDrop(DropEvent(SDL_DROPBEGIN), drop));
	EXPECT_FALSE(
		BPrivate::TranslateSdlDrop(DropEvent(SDL_DROPTEXT, "text"), drop));
	EXPECT_FALSE(BPrivate::TranslateSdlDrop(DropEvent(SDL_DROPCOMPLETE), drop));
	EXPECT_TRUE(drop.paths.empty());
}


// The application receives B_REFS_RECEIVED with a "refs" entry per file
// that can be named; a drop of nothing nameable gives no message.
TEST(DroppedFilesTest, DroppedFilesArriveAsRefs)
{
	std::string folder = TestEnvironment::MakeScratchDir("dropped");
	std::string file = folder + "/a file";
	ASSERT_TRUE(TestEnvironment::WriteFile(file, "x"));

	DisplayEvent drop;
	drop.kind = BPrivate::kDisplayFilesDropped;
	drop.paths = {file, "/no/such/folder/file"};
	BMessage* message = BPrivate::DisplayEventSource::MessageFor(drop);
	ASSERT_NE(message, nullptr);
	EXPECT_EQ(message->what, (uint32)B_REFS_RECEIVED);
	entry_ref ref;
	ASSERT_EQ(message->FindRef("refs", 0, &ref), B_OK);
	EXPECT_STREQ(BPath(&ref).Path(), file.c_str());
	EXPECT_NE(message->FindRef("refs", 1, &ref), B_OK);
	delete message;

	drop.paths = {"/no/such/folder/file"};
	EXPECT_EQ(BPrivate::DisplayEventSource::MessageFor(drop), nullptr);
}
