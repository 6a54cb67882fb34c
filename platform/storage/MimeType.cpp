// SPDX-License-Identifier: MIT
#include <MimeType.h>

#include <string.h>
#include <strings.h>

#include <string>

#include <Entry.h>
#include <Errors.h>
#include <Message.h>
#include <Node.h>

#include "storage/DirectoryRegistry.h"
#include "storage/MimeDatabase.h"
#include "storage/MimeGuesser.h"
#include "storage/PathString.h"

using namespace BPrivate;


namespace {

// The characters RFC 2045 keeps out of a type's parts; '/' is allowed
// once, between them.
const char* const kSpecials = "()<>@,;:\\\"/[]?=";


// One flag for each possible byte value, so that checking a character is a single lookup. Whatever
// the constructor doesn't set stays false.
struct TypeCharacters {
	bool allowed[256] = {};

	TypeCharacters()
	{
		// Starts after the space and stops before 0x7f, so control characters, DEL and bytes from
		// 0x80 up remain forbidden.
		for (int c = ' ' + 1; c < 0x7f; c++)
			allowed[c] = strchr(kSpecials, c) == NULL;
	}
};

const TypeCharacters kTypeCharacters;


bool
IsTypeCharacter(char c)
{
	// Where char is signed, a byte such as 0xc3 would be a negative index without the cast.
	return kTypeCharacters.allowed[(unsigned char)c];
}


// Replaces the field name of message with the strings.
status_t
SetStrings(BMessage* message, const char* name, const char* const* strings,
	size_t count)
{
	// Goes first so that strings from an earlier call don't mix with the new ones. With a count of
	// 0 the field is simply gone, and a failing AddString leaves the strings added so far.
	message->RemoveName(name);
	for (size_t i = 0; i < count; i++) {
		status_t status = message->AddString(name, strings[i]);
		if (status != B_OK)
			return status;
	}
	return B_OK;
}


status_t
SetStrings(BMessage* message, const char* name,
	const std::vector<const char*>& strings)
{
	return SetStrings(message, name, strings.data(), strings.size());
}


// The first length bytes of text or fewer, never cutting a UTF-8
// character in two.
size_t
CutAtCharacter(const std::string& text, size_t length)
{
	if (text.size() <= length)
		return text.size();
	// Steps back while the first byte to be dropped continues a character. For "aé" (3 bytes) and
	// length 2, byte 2 is a continuation and byte 1 a lead byte, so the cut falls at 1 and leaves
	// "a".
	while (length > 0 && (text[length] & 0xc0) == 0x80)
		length--;
	return length;
}

// The host path of the entry a reference names, without resolving its
// folder again: the registry keeps folders by their real paths. A guess
// is made per file of a folder, and resolving each path part again cost
// a fifth of one.
status_t
PathOf(const entry_ref* ref, std::string& path)
{
	if (ref == NULL || ref->name == NULL || ref->name[0] == '\0'
		|| strchr(ref->name, '/') != NULL)
		return B_BAD_VALUE;
	std::string folder;
	status_t status
		= DirectoryRegistry::Lookup(ref->device, ref->directory, folder);
	if (status != B_OK)
		return status;
	path = JoinPath(folder, ref->name);
	return B_OK;
}


// The answer of a guess, or its error.
status_t
SetGuess(status_t status, const std::string& guess, BMimeType* type)
{
	if (status != B_OK)
		return status;
	return type->SetTo(guess.c_str());
}


// The guess for the file at a host path.
status_t
GuessFileType(const std::string& path, BMimeType* type)
{
	std::string guess;
	return SetGuess(MimeGuesser::GuessFile(path.c_str(), guess), guess, type);
}


// A type as a file's attribute holds it: text, perhaps ended by NULs or
// white space, that must be a valid type.
bool
SetFromText(const char* text, size_t length, BMimeType* type)
{
	while (length > 0
		&& (text[length - 1] == '\0' || strchr(" \t\r\n", text[length - 1])))
		length--;
	if (length == 0 || length >= B_MIME_TYPE_LENGTH
		|| memchr(text, '\0', length) != NULL)
		return false;
	std::string value(text, length);
	return type->SetTo(value.c_str()) == B_OK;
}


// The stored "BEOS:TYPE" of the node.
bool
GetStoredType(const BNode& node, BMimeType* type)
{
	char value[B_MIME_TYPE_LENGTH + 1];
	ssize_t length = node.ReadAttr("BEOS:TYPE", B_MIME_STRING_TYPE, 0, value,
		sizeof(value));
	return length > 0 && SetFromText(value, length, type);
}


// The freedesktop.org "mime_type" attribute of the file, which the node
// reads as the plain text it is.
bool
GetDesktopType(const BNode& node, BMimeType* type)
{
	char value[B_MIME_TYPE_LENGTH + 1];
	ssize_t length
		= node.ReadAttr("mime_type", B_STRING_TYPE, 0, value, sizeof(value));
	return length > 0 && SetFromText(value, length, type);
}

} // namespace


BMimeType::BMimeType()
{
}


BMimeType::BMimeType(const char* mimeType)
{
	SetTo(mimeType);
}


BMimeType::~BMimeType()
{
}


// A rejected name doesn't keep the former type: the object ends up empty, with B_BAD_VALUE as its
// status.
status_t
BMimeType::SetTo(const char* mimeType)
{
	Unset();
	if (!IsValid(mimeType))
		return fCStatus = B_BAD_VALUE;
	// IsValid has bounded the length, so the copy with its terminator takes at most
	// B_MIME_TYPE_LENGTH bytes.
	memcpy(fType, mimeType, strlen(mimeType) + 1);
	return fCStatus = B_OK;
}


void
BMimeType::Unset()
{
	fType[0] = '\0';
	fCStatus = B_NO_INIT;
}


status_t
BMimeType::InitCheck() const
{
	return fCStatus;
}


const char*
BMimeType::Type() const
{
	return fCStatus == B_OK ? fType : NULL;
}


bool
BMimeType::IsValid() const
{
	return fCStatus == B_OK;
}


// A supertype, or supertype '/' subtype, shorter than B_MIME_TYPE_LENGTH;
// neither part empty, neither holding a space, a control character or
// one of RFC 2045's specials.
bool
BMimeType::IsValid(const char* mimeType)
{
	if (mimeType == NULL)
		return false;

	// The bounded scan stops at the limit; reaching it means that no terminator came in time.
	size_t length = strnlen(mimeType, B_MIME_TYPE_LENGTH);
	if (length == 0 || length >= B_MIME_TYPE_LENGTH)
		return false;

	const char* slash = NULL;
	for (size_t i = 0; i < length; i++) {
		// A first slash passes if something precedes it. Any other slash falls through to
		// IsTypeCharacter, which refuses it: "/plain" fails at index 0, "a/b/c" at index 3.
		if (mimeType[i] == '/' && slash == NULL && i > 0) {
			slash = mimeType + i;
			continue;
		}
		if (!IsTypeCharacter(mimeType[i]))
			return false;
	}
	return slash == NULL || slash[1] != '\0';
}


bool
BMimeType::IsSupertypeOnly() const
{
	return fCStatus == B_OK && strchr(fType, '/') == NULL;
}


status_t
BMimeType::GetSupertype(BMimeType* supertype) const
{
	if (supertype == NULL)
		return B_BAD_VALUE;
	// Cleared before the remaining checks, so on those failures the caller finds an unset object
	// and no stale type.
	supertype->Unset();
	if (fCStatus != B_OK)
		return B_NO_INIT;
	if (IsSupertypeOnly())
		return B_BAD_VALUE;

	std::string super(fType, strchr(fType, '/') - fType);
	return supertype->SetTo(super.c_str());
}


bool
BMimeType::IsInstalled() const
{
	if (fCStatus != B_OK)
		return false;
	return MimeDatabase::Index(false)->Spelling(fType) != NULL;
}


// The caller's buffer needs room for B_MIME_TYPE_LENGTH bytes; longer descriptions are cut to fit,
// terminator included.
status_t
BMimeType::GetShortDescription(char* description) const
{
	if (description == NULL)
		return B_BAD_VALUE;
	if (fCStatus != B_OK)
		return B_NO_INIT;

	std::string text;
	status_t status = MimeDatabase::GetShortDescription(fType, text);
	if (status != B_OK)
		return status;

	size_t length = CutAtCharacter(text, B_MIME_TYPE_LENGTH - 1);
	memcpy(description, text.data(), length);
	description[length] = '\0';
	return B_OK;
}


status_t
BMimeType::GetInstalledSupertypes(BMessage* supertypes)
{
	if (supertypes == NULL)
		return B_BAD_VALUE;
	// The temporary index pointer lives until SetStrings returns, which keeps the index alive
	// while its strings are added.
	return SetStrings(supertypes, "super_types",
		MimeDatabase::Index(true)->Supertypes());
}


status_t
BMimeType::GetInstalledTypes(BMessage* types)
{
	if (types == NULL)
		return B_BAD_VALUE;
	return SetStrings(types, "types", MimeDatabase::Index(true)->AllTypes());
}


status_t
BMimeType::GetInstalledTypes(const char* supertype, BMessage* types)
{
	// IsValid refuses NULL, so it has to come before strchr.
	if (types == NULL || !IsValid(supertype) || strchr(supertype, '/') != NULL)
		return B_BAD_VALUE;

	// Held in a variable because the array from TypesOf is still used after that call.
	std::shared_ptr<const MimeIndex> index = MimeDatabase::Index(true);
	size_t count;
	const char* const* installed = index->TypesOf(supertype, count);
	// Returns before SetStrings, so the message keeps whatever "types" it had.
	if (count == 0)
		return B_ENTRY_NOT_FOUND;
	return SetStrings(types, "types", installed, count);
}


status_t
BMimeType::GuessMimeType(const entry_ref* file, BMimeType* type)
{
	std::string path;
	status_t status = type != NULL ? PathOf(file, path) : B_BAD_VALUE;
	if (status != B_OK)
		return status;
	return GuessFileType(path, type);
}


status_t
BMimeType::GuessMimeType(const void* buffer, int32 length, BMimeType* type)
{
	if (buffer == NULL || length < 0 || type == NULL)
		return B_BAD_VALUE;
	std::string guess;
	return SetGuess(MimeGuesser::Guess(NULL, buffer, length, guess), guess,
		type);
}


status_t
BMimeType::GuessMimeType(const char* filename, BMimeType* type)
{
	if (filename == NULL || filename[0] == '\0' || type == NULL)
		return B_BAD_VALUE;
	std::string guess;
	return SetGuess(MimeGuesser::Guess(filename, NULL, 0, guess), guess, type);
}


status_t
BMimeType::GetEffectiveType(const entry_ref* file, BMimeType* type,
	mime_type_source* source)
{
	std::string path;
	status_t status = type != NULL ? PathOf(file, path) : B_BAD_VALUE;
	if (status != B_OK)
		return status;

	// A node that cannot be opened (a link that leads nowhere, say) has
	// no attributes to read; the guess still names it.
	BNode node(path.c_str());
	mime_type_source from = B_MIME_TYPE_GUESSED;
	if (node.InitCheck() == B_OK && GetStoredType(node, type))
		from = B_MIME_TYPE_STORED;
	else if (node.InitCheck() == B_OK && GetDesktopType(node, type))
		from = B_MIME_TYPE_FROM_ATTRIBUTE;
	else {
		status = GuessFileType(path, type);
		if (status != B_OK)
			return status;
	}
	if (source != NULL)
		*source = from;
	return B_OK;
}


bool
BMimeType::operator==(const BMimeType& type) const
{
	// Two objects without a type are equal, even if their error codes differ.
	if (fCStatus != B_OK || type.fCStatus != B_OK)
		return fCStatus != B_OK && type.fCStatus != B_OK;
	return strcasecmp(fType, type.fType) == 0;
}


bool
BMimeType::operator==(const char* type) const
{
	// A NULL or invalid string makes an object without a type, which equals another object without
	// one.
	return *this == BMimeType(type);
}


bool
BMimeType::operator!=(const BMimeType& type) const
{
	return !(*this == type);
}


bool
BMimeType::operator!=(const char* type) const
{
	return !(*this == type);
}
