// SPDX-License-Identifier: MIT
// A program that uses the non-window kits alone: it reads a file's
// attribute and a settings document, and passes a message through its
// flattened form. KitsStartBench starts it against a system tool doing
// the same kind of job; with --libraries it says how many shared
// libraries it has loaded once its work is done, and which of them only
// a window needs (SDL, cairo, the X client libraries).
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


const char* const kWindowLibraries[]
	= {"libSDL2", "libcairo", "libX11", "libxcb"};


std::set<std::string>
LoadedLibraries()
{
	std::set<std::string> libraries;
	FILE* maps = fopen("/proc/self/maps", "r");
	if (maps == NULL)
		return libraries;
	char line[4096];
	while (fgets(line, sizeof(line), maps) != NULL) {
		line[strcspn(line, "\n")] = '\0';
		const char* path = strchr(line, '/');
		if (path != NULL && strstr(path, ".so") != NULL)
			libraries.insert(path);
	}
	fclose(maps);
	return libraries;
}


// The libraries of the list that are loaded, by their list names, or
// "none".
std::string
LoadedWindowLibraries(const std::set<std::string>& libraries)
{
	std::string loaded;
	for (const char* prefix : kWindowLibraries) {
		for (const std::string& path : libraries) {
			const char* name = strrchr(path.c_str(), '/') + 1;
			if (strncmp(name, prefix, strlen(prefix)) == 0
				&& name[strlen(prefix)] == '.') {
				loaded += loaded.empty() ? prefix : std::string(" ") + prefix;
				break;
			}
		}
	}
	return loaded.empty() ? "none" : loaded;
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
	if (argc > 3 && strcmp(argv[3], "--libraries") == 0) {
		std::set<std::string> libraries = LoadedLibraries();
		printf("%d shared libraries loaded; for windows: %s\n",
			(int)libraries.size(), LoadedWindowLibraries(libraries).c_str());
	}
	return read > 0 ? 0 : 1;
}
