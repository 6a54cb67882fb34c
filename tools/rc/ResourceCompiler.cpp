// SPDX-License-Identifier: MIT
// Compiles a program's resource definition into one flattened message, the
// form the platform layer reads back from the program file at run time,
// and writes the program's icons as PNG files for the desktop.
//
//   rc <definition.rdef> -o <resources.rsrc> [--png-large f] [--png-mini f]

#include <AppFileInfo.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <Roster.h>
#include <TypeConstants.h>

#include <cairo.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>


namespace {

// Translates resource definition text into one BMessage and writes it flattened to the output
// file. Lexer cuts the text into tokens on demand; Compiler keeps one token of lookahead, picks a
// method by resource name and stores the result under a fixed field name, by which WriteIconPng()
// later finds the icons. Errors that are detected go to Fail(), which ends the process, so callers
// have no error result to check. The PNG files come last, after the resource file is written.
enum TokenKind {
	kWord,
	kString,
	kHex,
	kNumber,
	kPunct,
	kEnd
};

// clang-format off
struct Token {
	TokenKind	kind;
	// For strings and hex data this is the content without quotes or dollar sign; at the end of
	// the source it is empty.
	std::string	text;
};
// clang-format on


class Lexer {
public:
	explicit Lexer(const std::string& source) :
		fSource(source)
	{
	}

	Token Next()
	{
		_SkipBlanks();
		if (fPos >= fSource.size())
			return {kEnd, ""};
		char c = fSource[fPos];
		if (c == '"')
			return {kString, _Quoted()};
		if (c == '$' && fPos + 1 < fSource.size() && fSource[fPos + 1] == '"') {
			fPos++;
			return {kHex, _Quoted()};
		}
		if (isdigit((unsigned char)c))
			return {kNumber, _While([](char ch) {
						return isdigit((unsigned char)ch) != 0;
					})};
		if (isalpha((unsigned char)c) || c == '_')
			return {kWord, _While([](char ch) {
						return isalnum((unsigned char)ch) || ch == '_';
					})};
		fPos++;
		return {kPunct, std::string(1, c)};
	}

private:
	void _SkipBlanks()
	{
		while (fPos < fSource.size()) {
			if (isspace((unsigned char)fSource[fPos]))
				fPos++;
			else if (fSource.compare(fPos, 2, "//") == 0)
				fPos = fSource.find('\n', fPos) == std::string::npos
					? fSource.size()
					: fSource.find('\n', fPos);
			else
				break;
		}
	}

	std::string _Quoted()
	{
		std::string text;
		// There are no escapes: a backslash is kept as an ordinary character, and a string may
		// span lines.
		for (fPos++; fPos < fSource.size() && fSource[fPos] != '"'; fPos++)
			text += fSource[fPos];
		// If the text ends before a closing quote, this leaves fPos one past the size, so the end
		// test in Next() must stay >= and not become ==.
		fPos++;
		return text;
	}

	template<typename Pred> std::string _While(Pred pred)
	{
		size_t start = fPos;
		while (fPos < fSource.size() && pred(fSource[fPos]))
			fPos++;
		return fSource.substr(start, fPos - start);
	}

	// clang-format off
	const std::string&	fSource;
	size_t				fPos = 0;
};
// clang-format on


[[noreturn]] void
Fail(const std::string& what)
{
	// Output is opened only after compiling and flattening, so an error in the definition leaves
	// an existing output file untouched.
	fprintf(stderr, "rc: %s\n", what.c_str());
	exit(1);
}


class Compiler {
public:
	explicit Compiler(const std::string& source) :
		fLexer(source)
	{
		_Advance();
	}

	void Compile(BMessage* resources)
	{
		// Each round reads "resource", a name, a value whose form depends on the name, and a
		// semicolon, as in: resource app_flags B_SINGLE_LAUNCH | B_ARGV_ONLY;
		while (fToken.kind != kEnd) {
			_Expect(kWord, "resource");
			std::string name = _Take(kWord);
			if (name == "app_signature")
				resources->AddString("BEOS:APP_SIG", _Take(kString).c_str());
			else if (name == "app_flags")
				_AddFlags(resources);
			else if (name == "app_version")
				_AddVersion(resources);
			else if (name == "file_types")
				_AddFileTypes(resources);
			else if (name == "large_icon")
				_AddIcon(resources, "BEOS:L:STD_ICON", B_LARGE_ICON_TYPE, 1024);
			else if (name == "mini_icon")
				_AddIcon(resources, "BEOS:M:STD_ICON", B_MINI_ICON_TYPE, 256);
			else
				Fail("unknown resource " + name);
			_Expect(kPunct, ";");
		}
	}

private:
	void _Advance() { fToken = fLexer.Next(); }

	std::string _Take(TokenKind kind)
	{
		if (fToken.kind != kind)
			Fail("unexpected '" + fToken.text + "'");
		// Copied first, because _Advance() overwrites fToken.
		std::string text = fToken.text;
		_Advance();
		return text;
	}

	void _Expect(TokenKind kind, const char* text)
	{
		if (fToken.kind != kind || fToken.text != text)
			Fail(std::string("expected '") + text + "' before '" + fToken.text
				+ "'");
		_Advance();
	}

	uint32 _Constant(const std::string& word)
	{
		static const std::map<std::string, uint32> kConstants = {
			{"B_SINGLE_LAUNCH", B_SINGLE_LAUNCH},
			{"B_MULTIPLE_LAUNCH", B_MULTIPLE_LAUNCH},
			{"B_EXCLUSIVE_LAUNCH", B_EXCLUSIVE_LAUNCH},
			{"B_BACKGROUND_APP", B_BACKGROUND_APP},
			{"B_ARGV_ONLY", B_ARGV_ONLY},
			{"B_APPV_DEVELOPMENT", B_APPV_DEVELOPMENT},
			{"B_APPV_ALPHA", B_APPV_ALPHA},
			{"B_APPV_BETA", B_APPV_BETA},
			{"B_APPV_GAMMA", B_APPV_GAMMA},
			{"B_APPV_GOLDEN_MASTER", B_APPV_GOLDEN_MASTER},
			{"B_APPV_FINAL", B_APPV_FINAL},
		};
		auto found = kConstants.find(word);
		if (found == kConstants.end())
			Fail("unknown constant " + word);
		return found->second;
	}

	// A value is either one number or names joined by "|"; the two forms do not mix, so a "|"
	// after a number is left for the caller's _Expect() to reject.
	uint32 _Value()
	{
		if (fToken.kind == kNumber)
			return (uint32)strtoul(_Take(kNumber).c_str(), NULL, 0);
		uint32 value = _Constant(_Take(kWord));
		while (fToken.kind == kPunct && fToken.text == "|") {
			_Advance();
			value |= _Constant(_Take(kWord));
		}
		return value;
	}

	void _AddFlags(BMessage* resources)
	{
		uint32 flags = _Value();
		resources->AddData("BEOS:APP_FLAGS", B_APP_FLAGS_TYPE, &flags,
			sizeof(flags));
	}

	void _AddVersion(BMessage* resources)
	{
		version_info info;
		memset(&info, 0, sizeof(info));
		_Expect(kPunct, "{");
		while (!(fToken.kind == kPunct && fToken.text == "}")) {
			std::string field = _Take(kWord);
			_Expect(kPunct, "=");
			if (field == "short_info")
				strncpy(info.short_info, _Take(kString).c_str(),
					sizeof(info.short_info) - 1);
			else if (field == "long_info")
				strncpy(info.long_info, _Take(kString).c_str(),
					sizeof(info.long_info) - 1);
			else {
				uint32 value = _Value();
				if (field == "major")
					info.major = value;
				else if (field == "middle")
					info.middle = value;
				else if (field == "minor")
					info.minor = value;
				else if (field == "variety")
					info.variety = value;
				else if (field == "internal")
					info.internal = value;
				else
					Fail("unknown version field " + field);
			}
			if (fToken.kind == kPunct && fToken.text == ",")
				_Advance();
		}
		_Advance();
		resources->AddData("BEOS:APP_VERSION", B_VERSION_INFO_TYPE, &info,
			sizeof(info));
	}

	void _AddFileTypes(BMessage* resources)
	{
		_Expect(kWord, "message");
		BMessage types;
		resources->AddMessage("BEOS:FILE_TYPES", &types);
	}

	void _AddIcon(BMessage* resources, const char* name, type_code type,
		size_t size)
	{
		_Expect(kWord, "array");
		_Expect(kPunct, "{");
		std::vector<uint8> bytes;
		while (fToken.kind == kHex) {
			std::string hex = _Take(kHex);
			for (size_t i = 0; i + 1 < hex.size(); i += 2)
				bytes.push_back(
					(uint8)strtoul(hex.substr(i, 2).c_str(), NULL, 16));
		}
		_Expect(kPunct, "}");
		if (bytes.size() != size)
			Fail(std::string(name) + " must hold " + std::to_string(size)
				+ " bytes");
		resources->AddData(name, type, bytes.data(), bytes.size());
	}

	// clang-format off
	Lexer	fLexer;
	Token	fToken;
};
// clang-format on


// Writes a square 8-bit icon as an RGBA PNG through the system colour map.
void
WriteIconPng(const BMessage& resources, const char* name, type_code type,
	int side, const char* path)
{
	const void* data;
	ssize_t size;
	// The data stays owned by the message, so it is not freed here.
	if (resources.FindData(name, type, &data, &size) != B_OK)
		Fail(std::string("no ") + name + " to write");

	cairo_surface_t* surface
		= cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side, side);
	uint8* pixels = cairo_image_surface_get_data(surface);
	int stride = cairo_image_surface_get_stride(surface);
	const color_map* map = system_colors();
	for (int y = 0; y < side; y++) {
		// The stride counts bytes and may include padding, so it is applied before the cast to
		// pixels.
		uint32* row = (uint32*)(pixels + y * stride);
		for (int x = 0; x < side; x++) {
			uint8 index = ((const uint8*)data)[y * side + x];
			rgb_color color = map->color_list[index];
			// Cairo's ARGB32 holds premultiplied colour in native-endian words. With full alpha
			// the channels go in unchanged, so red 255, green 128, blue 0 gives 0xFFFF8000; a
			// transparent pixel must be zero throughout.
			row[x] = index == B_TRANSPARENT_MAGIC_CMAP8 ? 0
														: (0xffu << 24)
					| (color.red << 16) | (color.green << 8) | color.blue;
		}
	}
	// Cairo has to be told about pixels written behind its back before it uses the surface again.
	cairo_surface_mark_dirty(surface);
	if (cairo_surface_write_to_png(surface, path) != CAIRO_STATUS_SUCCESS)
		Fail(std::string("cannot write ") + path);
	cairo_surface_destroy(surface);
}

} // namespace


int
main(int argc, char** argv)
{
	const char* input = NULL;
	const char* output = NULL;
	const char* largePng = NULL;
	const char* miniPng = NULL;
	for (int i = 1; i < argc; i++) {
		if (strcmp(argv[i], "-o") == 0 && i + 1 < argc)
			output = argv[++i];
		else if (strcmp(argv[i], "--png-large") == 0 && i + 1 < argc)
			largePng = argv[++i];
		else if (strcmp(argv[i], "--png-mini") == 0 && i + 1 < argc)
			miniPng = argv[++i];
		else
			input = argv[i];
	}
	if (input == NULL || output == NULL)
		Fail("usage: rc <definition> -o <resources> [--png-large f] "
			 "[--png-mini f]");

	std::ifstream in(input);
	if (!in)
		Fail(std::string("cannot read ") + input);
	std::stringstream source;
	source << in.rdbuf();

	BMessage resources;
	// The temporary string lives until the end of this full statement, which covers Compile(). A
	// named Compiler built from source.str() would keep a dangling reference.
	Compiler(source.str()).Compile(&resources);

	ssize_t size = resources.FlattenedSize();
	std::vector<char> bytes(size);
	if (resources.Flatten(bytes.data(), size) != B_OK)
		Fail("cannot flatten the resources");
	std::ofstream out(output, std::ios::binary | std::ios::trunc);
	out.write(bytes.data(), size);
	// A failed open also leaves the stream in a failed state, so this one test covers opening and
	// writing.
	if (!out)
		Fail(std::string("cannot write ") + output);

	if (largePng != NULL)
		WriteIconPng(resources, "BEOS:L:STD_ICON", B_LARGE_ICON_TYPE, 32,
			largePng);
	if (miniPng != NULL)
		WriteIconPng(resources, "BEOS:M:STD_ICON", B_MINI_ICON_TYPE, 16,
			miniPng);
	return 0;
}
