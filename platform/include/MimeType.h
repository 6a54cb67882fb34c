// SPDX-License-Identifier: MIT
#ifndef _MIME_TYPE_H
#define _MIME_TYPE_H

#include <StorageDefs.h>

class BMessage;
struct entry_ref;

// Where a file's effective type came from (BMimeType::GetEffectiveType).
// clang-format off
enum mime_type_source {
	B_MIME_TYPE_STORED = 0,			// the file's own "BEOS:TYPE"
	B_MIME_TYPE_FROM_ATTRIBUTE,		// the desktop's "mime_type" attribute
	B_MIME_TYPE_GUESSED				// guessed from its name and content
};
// clang-format on

// A MIME type string ("text/plain", or a supertype alone, "text") and what
// the installed MIME database knows of it. Types compare without regard to
// case; the lists of installed types keep the database's own spelling.
// clang-format off
class BMimeType {
public:
							BMimeType();
							BMimeType(const char* mimeType);
	virtual					~BMimeType();

			status_t		SetTo(const char* mimeType);
			void			Unset();
			status_t		InitCheck() const;

			// NULL unless initialised; the string as it was given.
			const char*		Type() const;

			bool			IsValid() const;
	static	bool			IsValid(const char* mimeType);
			bool			IsSupertypeOnly() const;
			status_t		GetSupertype(BMimeType* supertype) const;

			bool			IsInstalled() const;
			// The description in the user's language when the database
			// has one, else the untranslated one; at most
			// B_MIME_TYPE_LENGTH bytes with the NUL. The buffer is left
			// alone when the type has none.
			status_t		GetShortDescription(char* description) const;

	// Sorted, case-insensitively; the answer replaces the field
	// ("super_types" or "types") in the message and keeps its other fields.
	static	status_t		GetInstalledSupertypes(BMessage* supertypes);
	static	status_t		GetInstalledTypes(BMessage* types);
	static	status_t		GetInstalledTypes(const char* supertype,
								BMessage* types);

	// The type the desktop's shared MIME database gives: of a file, by
	// its kind (a folder is "inode/directory"), its name and, when the
	// name leaves it open, its content; of content alone; of a name
	// alone (only its leaf counts). Nothing is written to the file.
	// B_NOT_SUPPORTED when the guessing library cannot be loaded.
	static	status_t		GuessMimeType(const entry_ref* file,
								BMimeType* type);
	static	status_t		GuessMimeType(const void* buffer, int32 length,
								BMimeType* type);
	static	status_t		GuessMimeType(const char* filename,
								BMimeType* type);

	// A file's type as a person should see it: its stored "BEOS:TYPE"
	// when it has a valid one, else a valid type in the desktop's
	// "mime_type" attribute, else the guess. The guess is only an answer:
	// it is never stored. source may be NULL.
	static	status_t		GetEffectiveType(const entry_ref* file,
								BMimeType* type,
								mime_type_source* source = NULL);

			bool			operator==(const BMimeType& type) const;
			bool			operator==(const char* type) const;
			bool			operator!=(const BMimeType& type) const;
			bool			operator!=(const char* type) const;

private:
			char			fType[B_MIME_TYPE_LENGTH] = {};
			status_t		fCStatus = B_NO_INIT;
};
// clang-format on

#endif // _MIME_TYPE_H
