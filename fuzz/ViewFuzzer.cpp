// SPDX-License-Identifier: MIT
// One view add-on, loaded by file name as the viewer loads it, made from
// fuzzed attribute bytes and put through the life the viewer gives a
// view: attached in a window, laid out, drawn, read back, given a new
// value, read and drawn again, taken out and deleted. The first byte picks
// the attribute's type among those the add-on takes and some it does not;
// the rest is the value, and its second half the new value.

#include <Node.h>
#include <TypeConstants.h>
#include <View.h>
#include <Window.h>
#include <image.h>

#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <string>

#include "AttributeView.h"
#include "FuzzSupport.h"


namespace {


// clang-format off
struct Candidate {
	const char*	addOn;
	const char*	attribute;
	uint32		types[4];
};
// clang-format on

// clang-format off
const Candidate kCandidates[] = {
	{ "ChatAccountsView", "IM:connections",
		{ B_STRING_TYPE, B_INT32_TYPE, B_RAW_TYPE, 0 } },
	{ "Int32View", "META:count",
		{ B_INT32_TYPE, B_STRING_TYPE, B_BOOL_TYPE, 0xFFFFFFFF } },
	{ "FallbackView", "META:text",
		{ B_STRING_TYPE, B_MIME_STRING_TYPE, B_INT32_TYPE, B_RAW_TYPE } },
	{ "FlagView", "META:done",
		{ B_BOOL_TYPE, B_STRING_TYPE, B_INT8_TYPE, B_RAW_TYPE } },
	{ "ImageView", "BEOS:M:STD_ICON",
		{ B_MINI_ICON_TYPE, B_LARGE_ICON_TYPE, B_STRING_TYPE, B_RAW_TYPE } },
	{ "TagsView", "xdg.tags",
		{ B_STRING_TYPE, B_MIME_STRING_TYPE, B_INT32_TYPE, B_RAW_TYPE } },
};
// clang-format on


const Candidate* sCandidate = NULL;
instantiate_view_func sInstantiate = NULL;
BWindow* sWindow = NULL;
BView* sParent = NULL;


// Chat protocols for the IM connections view to find: one with a mini
// icon, one without and one whose icon is too short.
void
MakeProtocolFolder(const std::string& home)
{
	std::string folder = home;
	for (const char* part : {"/data", "/add-ons", "/im_kit", "/protocols"}) {
		folder += part;
		mkdir(folder.c_str(), 0700);
	}
	char icon[256];
	memset(icon, 0x3f, sizeof(icon));
	const struct {
		const char* name;
		size_t iconSize;
	} protocols[] = {{"Alpha", sizeof(icon)}, {"Beta", 0}, {"Gamma", 100}};
	for (const auto& protocol : protocols) {
		std::string path = folder + "/" + protocol.name;
		FILE* file = fopen(path.c_str(), "w");
		Require(file != NULL, "a protocol file can be made");
		fputs("x", file);
		fclose(file);
		if (protocol.iconSize > 0) {
			BNode node(path.c_str());
			node.WriteAttr("BEOS:M:STD_ICON", B_MINI_ICON_TYPE, 0, icon,
				protocol.iconSize);
		}
	}
}


// Reads every byte the view hands out, so that a short buffer shows.
void
ReadAll(const char* bytes, uint32 length)
{
	volatile uint32 sum = 0;
	for (uint32 i = 0; i < length; i++)
		sum = sum * 31 + (uint8)bytes[i];
}


} // namespace


extern "C" int
LLVMFuzzerInitialize(int*, char***)
{
	setenv("TARNIX_DISPLAY", "offscreen", 1);
	MakeProtocolFolder(UseTemporaryHome());

	for (const Candidate& candidate : kCandidates) {
		if (strcmp(candidate.addOn, TARNIX_FUZZ_ADDON) == 0)
			sCandidate = &candidate;
	}
	Require(sCandidate != NULL, "the add-on is one we know");

	std::string path = std::string(TARNIX_ADDON_DIR) + "/" + TARNIX_FUZZ_ADDON;
	image_id image = load_add_on(path.c_str());
	Require(image >= 0, "the add-on loads");
	void* instantiate = NULL;
	Require(get_image_symbol(image, "instantiate_view", B_SYMBOL_TYPE_TEXT,
				&instantiate)
			== B_OK,
		"the add-on makes views");
	sInstantiate = reinterpret_cast<instantiate_view_func>(instantiate);

	// A window that is never shown; this thread made it and holds its
	// lock, so views attach and draw on this thread.
	sWindow = new BWindow(BRect(0, 0, 399, 199), "fuzz", B_TITLED_WINDOW, 0);
	sParent = new BView(sWindow->Bounds(), "parent", B_FOLLOW_ALL, B_WILL_DRAW);
	sWindow->AddChild(sParent);
	return 0;
}


extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	if (size == 0)
		return 0;
	uint32 type = sCandidate->types[data[0] % 4];
	const char* value = (const char*)data + 1;
	uint32 length = size - 1;

	AttributeView* view
		= sInstantiate(sCandidate->attribute, "Fuzzed", type, value, length);
	Require(view != NULL, "the add-on makes a view of any value");
	sParent->AddChild(view);

	view->SetDivider((float)(data[0] % 7) * 60 - 50);
	view->SetAlignment(B_ALIGN_RIGHT, B_ALIGN_LEFT);
	float width;
	float height;
	view->GetPreferredSize(&width, &height);
	view->ResizeTo(width, height);
	view->SetEnabled(false);
	view->SetEnabled(true);
	sWindow->UpdateIfNeeded();

	view->HasChanged();
	uint32 shown = view->Length();
	const char* bytes = view->Value();
	Require(shown == 0 || bytes != NULL, "a value of some length has bytes");
	ReadAll(bytes, shown);

	Require(view->SetValue(value + length / 2, length - length / 2) == B_OK,
		"a new value is taken");
	view->Invalidate();
	sWindow->UpdateIfNeeded();
	view->HasChanged();
	shown = view->Length();
	bytes = view->Value();
	Require(shown == 0 || bytes != NULL, "a value of some length has bytes");
	ReadAll(bytes, shown);

	view->RemoveSelf();
	delete view;
	return 0;
}
