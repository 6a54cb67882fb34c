// SPDX-License-Identifier: MIT
#ifndef MIME_GUESSER_H
#define MIME_GUESSER_H

#include <stddef.h>

#include <string>

#include <SupportDefs.h>

namespace BPrivate {

// A file's type as the desktop guesses it: GIO's content-type guessing,
// which reads the shared MIME database (name globs with their weights and
// case rules, then content magic). GIO is opened on the first guess, not
// linked: a program that never guesses loads none of it (nor the GLib
// libraries it brings). GIO reads the database's folders from the
// environment as it is at that first guess.
// clang-format off
class MimeGuesser {
public:
			// The type of a name (or path: its leaf counts), of content,
			// or of both together; either may be NULL, not both.
			// B_NOT_SUPPORTED, said once on stderr, when GIO cannot be
			// opened.
	static	status_t			Guess(const char* name, const void* data,
									size_t length, std::string& type);

			// The type of the file at a host path, following links: a
			// folder, FIFO, device or socket by its kind, else by its name
			// and, when the name leaves it uncertain, by the first 4 KB of
			// its content, as GIO guesses a file. An empty file's content
			// is empty (application/x-zerosize), where GIO's file query
			// says text/plain. Nothing is written to the file.
	static	status_t			GuessFile(const char* path,
									std::string& type);
};
// clang-format on

} // namespace BPrivate

#endif // MIME_GUESSER_H
