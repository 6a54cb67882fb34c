// SPDX-License-Identifier: MIT
// A program that uses the non-window kits alone: it reads a file's
// attribute and a settings document, and passes a message through its
// flattened form. KitsStartBench starts it against a system tool doing
// the same kind of job; with --libraries it says how many shared
// libraries it has loaded once its work is done.
//
//	KitsProgram FILE ATTRIBUTE [--libraries]

#include <Message.h>
#include <Node.h>

#include "SettingsFile.h"

#include <stdio.h>
#include <string.h>

#include <set>
#include <string>


namespace {


int
CountLoadedLibraries()
{
	FILE* maps = fopen("/proc/self/maps", "r");
	if (maps == NULL)
		return -1;
	std::set<std::string> libraries;
	char line[4096];
	while (fgets(line, sizeof(line), maps) != NULL) {
		const char* path = strchr(line, '/');
		if (path != NULL && strstr(path, ".so") != NULL)
			libraries.insert(path);
	}
	fclose(maps);
	return libraries.size();
}


} // namespace


int
main(int argc, char** argv)
{
	if (argc < 3)
		return 2;

	BNode node(argv[1]);
	char value[256] = {};
	ssize_t read
		= node.ReadAttr(argv[2], B_ANY_TYPE, 0, value, sizeof(value) - 1);

	SettingsFile settings("kits-program", "kelvaro/Tarnix");
	settings.Load();

	BMessage message('kits');
	message.AddString(argv[2], value);
	std::string bytes(message.FlattenedSize(), '\0');
	message.Flatten(bytes.data(), bytes.size());
	BMessage copy;
	copy.Unflatten(bytes.data(), bytes.size());

	printf("%s=%s\n", argv[2], read > 0 ? value : "");
	if (argc > 3 && strcmp(argv[3], "--libraries") == 0)
		printf("%d shared libraries loaded\n", CountLoadedLibraries());
	return read > 0 ? 0 : 1;
}
