// SPDX-License-Identifier: MIT
// Fuzzed bytes as the file of a settings document, read by the real
// SettingsFile from the settings folder. A document that loads must save
// and load again the same; one that does not load is empty.

#include <Message.h>

#include <stdint.h>
#include <stdio.h>
#include <sys/stat.h>

#include <string>

#include "FuzzSupport.h"
#include "SettingsFile.h"


namespace {


const char* kBase = "kelvaro/Tarnix";
const char* kName = "labels";
std::string sPath;


} // namespace


extern "C" int
LLVMFuzzerInitialize(int*, char***)
{
	std::string folder = UseTemporaryHome();
	for (const char* part : {"/config", "/kelvaro", "/Tarnix"}) {
		folder += part;
		mkdir(folder.c_str(), 0700);
	}
	sPath = folder + "/" + kName;
	return 0;
}


extern "C" int
LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	FILE* file = fopen(sPath.c_str(), "wb");
	Require(file != NULL, "the document's file can be written");
	Require(fwrite(data, 1, size, file) == size, "the bytes are written");
	fclose(file);

	SettingsFile document(kName, kBase);
	Require(document.InitCheck() == B_OK, "the document has its path");
	if (document.Load() != B_OK) {
		Require(document.IsEmpty(), "a document that fails to load is empty");
		return 0;
	}

	Require(document.Save() == B_OK, "a loaded document saves");
	SettingsFile reloaded(kName, kBase);
	Require(reloaded.Load() == B_OK, "a saved document loads");
	Require(reloaded.HasSameData(document, false, true),
		"a saved document loads the same");
	return 0;
}
