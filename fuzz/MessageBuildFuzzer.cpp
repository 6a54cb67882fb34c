// SPDX-License-Identifier: MIT
// Fuzzed bytes as a list of steps that build a message: fields of the
// common types under a few names, nested messages opened and closed, the
// command code set. The message built must survive its flattened form
// unchanged, and as a settings document, one that Save reports written
// must Load again the same: what is written must be what is read.

#include <Message.h>

#include <stdint.h>
#include <string.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "SettingsFile.h"


namespace {


const char* kBase = "kelvaro/Tarnix";
const char* kName = "labels";

// As deep as the steps may nest; deeper than a message may be read back,
// so that both sides of that bound are tried.
const size_t kMostNesting = 96;
// The depth up to which every flattened message must read back.
const size_t kReadableNesting = 32;


class StepReader {
public:
	StepReader(const uint8_t* data, size_t size) :
		fData(data),
		fSize(size)
	{
	}

	bool AtEnd() const { return fOffset >= fSize; }

	uint8_t Byte() { return fOffset < fSize ? fData[fOffset++] : 0; }

	uint32_t Word()
	{
		uint32_t value = 0;
		for (int i = 0; i < 4; i++)
			value = value << 8 | Byte();
		return value;
	}

	std::string Bytes()
	{
		size_t length = Byte();
		length = std::min(length, fSize - std::min(fOffset, fSize));
		std::string bytes((const char*)fData + fOffset, length);
		fOffset += length;
		return bytes;
	}

	std::string Name()
	{
		static const char* const kNames[]
			= {"a", "b", "name", "IM:connections", "", "a\xc3\xa9"};
		uint8_t pick = Byte();
		if (pick < 6 * 40)
			return kNames[pick % 6];
		return Bytes();
	}

private:
	const uint8_t* fData;
	size_t fSize;
	size_t fOffset = 0;
};


// Adds one field to the innermost open message.
void
AddField(StepReader& steps, uint8_t kind, BMessage& message)
{
	std::string name = steps.Name();
	switch (kind) {
		case 0:
			message.AddString(name.c_str(), steps.Bytes().c_str());
			break;
		case 1:
			message.AddInt32(name.c_str(), (int32)steps.Word());
			break;
		case 2:
			message.AddBool(name.c_str(), (steps.Byte() & 1) != 0);
			break;
		case 3:
			message.AddInt64(name.c_str(),
				(int64)((uint64)steps.Word() << 32 | steps.Word()));
			break;
		case 4: {
			std::string bytes = steps.Bytes();
			message.AddData(name.c_str(), B_RAW_TYPE, bytes.data(),
				bytes.size(), false);
			break;
		}
		default: {
			type_code type = steps.Word();
			std::string bytes = steps.Bytes();
			message.AddData(name.c_str(), type, bytes.data(), bytes.size(),
				(steps.Byte() & 1) != 0);
			break;
		}
	}
}


// Closes the innermost open message into its parent's field.
void
CloseNested(std::vector<BMessage>& open, std::vector<std::string>& names)
{
	BMessage nested = open.back();
	open.pop_back();
	open.back().AddMessage(names.back().c_str(), &nested);
	names.pop_back();
}


size_t
Build(StepReader& steps, BMessage& root)
{
	std::vector<BMessage> open(1);
	std::vector<std::string> names;
	size_t deepest = 0;
	while (!steps.AtEnd()) {
		uint8_t step = steps.Byte();
		if (step < 8 && open.size() <= kMostNesting) {
			names.push_back(steps.Name());
			open.emplace_back(steps.Word());
			deepest = std::max(deepest, open.size() - 1);
		} else if (step < 16 && open.size() > 1)
			CloseNested(open, names);
		else if (step < 20)
			open.back().what = steps.Word();
		else if (step < 24)
			open.back().RemoveName(steps.Name().c_str());
		else
			AddField(steps, step % 6, open.back());
	}
	while (open.size() > 1)
		CloseNested(open, names);
	root = open.front();
	return deepest;
}


void
RequireFlattenedRoundTrip(const BMessage& message, size_t nesting)
{
	ssize_t size = message.FlattenedSize();
	Require(size > 0, "a message has a flattened size");
	std::string bytes(size, '\0');
	Require(message.Flatten(bytes.data(), size) == B_OK, "a message flattens");

	BMessage read;
	status_t status = read.Unflatten(bytes.data(), size);
	if (nesting > kReadableNesting && status != B_OK)
		return;
	Require(status == B_OK, "a flattened message reads back");
	Require(read.what == message.what, "its command code reads back");
	Require(read.HasSameData(message, false, true),
		"a flattened message reads back the same");
}


void
RequireSavedDocumentLoads(const BMessage& message)
{
	SettingsFile document(kName, kBase);
	Require(document.InitCheck() == B_OK, "the document has its path");
	*static_cast<BMessage*>(&document) = message;
	if (document.Save() != B_OK)
		return;

	SettingsFile reloaded(kName, kBase);
	Require(reloaded.Load() == B_OK, "a saved document loads");
	Require(reloaded.HasSameData(document, false, true),
		"a saved document loads the same");
}


} // namespace


extern "C" int
LLVMFuzzerInitialize(int*, char***)
{
	UseTemporaryHome();
	return 0;
}


extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	StepReader steps(data, size);
	BMessage message;
	size_t nesting = Build(steps, message);
	RequireFlattenedRoundTrip(message, nesting);
	RequireSavedDocumentLoads(message);
	return 0;
}
