// SPDX-License-Identifier: MIT
#include <Errors.h>
#include <image.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "TestEnvironment.h"


namespace {

// Exercises load_add_on(), get_image_symbol() and unload_add_on() on a small library whose path
// comes from a build macro. The LoadedFixture tests share a pattern of one image per test, loaded
// in SetUp() and released in TearDown(), while the LoadAddOnTest ones load and unload for
// themselves. Where another location is needed, the library's bytes are copied there, and whether
// its dependency is copied too decides whether the load can succeed.
const char* const kFixture = TARNIX_IMAGE_FIXTURE;


std::string
CopyOfFixture(const std::string& folder, const char* name)
{
	std::string path = folder + "/" + name;
	// A failed copy is recorded without stopping the test, and the path is returned either way.
	EXPECT_TRUE(
		TestEnvironment::WriteFile(path, TestEnvironment::ReadFile(kFixture)));
	return path;
}


// Loads the fixture library for one test and unloads it afterwards.
class LoadedFixture : public testing::Test {
protected:
	void SetUp() override
	{
		fImage = load_add_on(kFixture);
		// A load gives a positive id or a negative error code, so this catches every failure.
		// Being fatal, it also keeps the test body from running with a bad id.
		ASSERT_GT(fImage, 0);
	}

	void TearDown() override { EXPECT_EQ(unload_add_on(fImage), B_OK); }

	image_id fImage = -1;
};

} // namespace


TEST(LoadAddOnTest, RefusesWhatIsNotALoadableLibrary)
{
	std::string folder = TestEnvironment::MakeScratchDir("image");
	std::string text = folder + "/notes.txt";
	ASSERT_TRUE(TestEnvironment::WriteFile(text, "not a library\n"));
	std::string shortFile = folder + "/short";
	// The literal is split because a hex escape swallows every hex digit after it: in one piece,
	// the E would join 7f. The file ends after these four ELF magic bytes, so identification
	// succeeds but there is no header to read.
	ASSERT_TRUE(TestEnvironment::WriteFile(shortFile,
		"\x7f"
		"ELF"));
	// Without the library it needs beside it.
	std::string lonely = CopyOfFixture(folder, "lonely");

	struct Case {
		const char* name;
		const char* path;
		status_t expected;
	} cases[] = {
		{"null path", nullptr, B_BAD_VALUE},
		{"empty path", "", B_BAD_VALUE},
		{"missing file", "/nonexistent/add-on", B_ENTRY_NOT_FOUND},
		{"text file", text.c_str(), B_NOT_AN_EXECUTABLE},
		{"truncated header", shortFile.c_str(), B_NOT_AN_EXECUTABLE},
		{"folder", folder.c_str(), B_NOT_AN_EXECUTABLE},
		{"missing dependency", lonely.c_str(), B_MISSING_LIBRARY},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(test.name);
		// A failed load returns its error code in place of an id, so the result can be compared
		// with a status directly.
		EXPECT_EQ(load_add_on(test.path), test.expected);
	}
}


TEST_F(LoadedFixture, FindsOnlyItsOwnSymbolsOfTheKindAskedFor)
{
	struct Case {
		const char* symbol;
		int32 kind;
		status_t expected;
	} cases[] = {
		{"fixture_function", B_SYMBOL_TYPE_TEXT, B_OK},
		{"fixture_function", B_SYMBOL_TYPE_ANY, B_OK},
		{"fixture_function", B_SYMBOL_TYPE_DATA, B_MISSING_SYMBOL},
		{"fixture_data", B_SYMBOL_TYPE_DATA, B_OK},
		{"fixture_data", B_SYMBOL_TYPE_ANY, B_OK},
		{"fixture_data", B_SYMBOL_TYPE_TEXT, B_MISSING_SYMBOL},
		{"no_such_symbol", B_SYMBOL_TYPE_ANY, B_MISSING_SYMBOL},
		// Defined by the libraries it links to, not by the add-on.
		{"fixture_dep_value", B_SYMBOL_TYPE_ANY, B_MISSING_SYMBOL},
		{"malloc", B_SYMBOL_TYPE_TEXT, B_MISSING_SYMBOL},
		{"fixture_function", 0x3, B_MISSING_SYMBOL},
	};
	for (const Case& test : cases) {
		SCOPED_TRACE(
			std::string(test.symbol) + " kind " + std::to_string(test.kind));
		// Cleared on each pass, so that an address found by an earlier case cannot hide a missing
		// one here.
		void* location = nullptr;
		EXPECT_EQ(get_image_symbol(fImage, test.symbol, test.kind, &location),
			test.expected);
		// The address must be set on success and still be null after a failure.
		EXPECT_EQ(location != nullptr, test.expected == B_OK);
	}

	void* function = nullptr;
	void* data = nullptr;
	// These lookups are fatal on failure because both addresses are used right below.
	ASSERT_EQ(get_image_symbol(fImage, "fixture_function", B_SYMBOL_TYPE_TEXT,
				  &function),
		B_OK);
	ASSERT_EQ(get_image_symbol(fImage, "fixture_data", B_SYMBOL_TYPE_DATA,
				  &data),
		B_OK);
	// fixture_function(1) adds the 7 from fixture_dep_value() to its argument, so 8 proves that
	// the dependency was loaded and bound too.
	EXPECT_EQ(reinterpret_cast<int (*)(int)>(function)(1), 8);
	EXPECT_EQ(*static_cast<int*>(data), 42);
}


TEST_F(LoadedFixture, RefusesBadArguments)
{
	void* location = nullptr;
	EXPECT_EQ(get_image_symbol(fImage, nullptr, B_SYMBOL_TYPE_ANY, &location),
		B_BAD_VALUE);
	EXPECT_EQ(get_image_symbol(fImage, "fixture_data", B_SYMBOL_TYPE_ANY,
				  nullptr),
		B_BAD_VALUE);
}


// Each load has its own id; the library stays usable through one id while
// the other is unloaded, and an id is bad once unloaded.
TEST(LoadAddOnTest, LoadingTwiceGivesTwoIdsUnloadedOneByOne)
{
	image_id first = load_add_on(kFixture);
	image_id second = load_add_on(kFixture);
	ASSERT_GT(first, 0);
	ASSERT_GT(second, 0);
	EXPECT_NE(first, second);

	EXPECT_EQ(unload_add_on(first), B_OK);
	EXPECT_EQ(unload_add_on(first), B_BAD_IMAGE_ID);
	void* data = nullptr;
	EXPECT_EQ(get_image_symbol(first, "fixture_data", B_SYMBOL_TYPE_DATA,
				  &data),
		B_BAD_IMAGE_ID);
	ASSERT_EQ(get_image_symbol(second, "fixture_data", B_SYMBOL_TYPE_DATA,
				  &data),
		B_OK);
	EXPECT_EQ(*static_cast<int*>(data), 42);
	EXPECT_EQ(unload_add_on(second), B_OK);

	EXPECT_EQ(unload_add_on(-1), B_BAD_IMAGE_ID);
	EXPECT_EQ(unload_add_on(0), B_BAD_IMAGE_ID);
	// An id far from both ids handed out in this test.
	EXPECT_EQ(unload_add_on(second + 1000), B_BAD_IMAGE_ID);
}


// Platform folder paths reach the folders the storage kit maps them to; a
// relative path starts in the current folder, not in the library path.
TEST(LoadAddOnTest, FindsPlatformAndRelativePaths)
{
	std::string addOns = TestEnvironment::DataHome() + "/add-ons";
	// The quotes keep a folder name with blanks together as one shell word.
	ASSERT_EQ(system(("mkdir -p '" + addOns + "'").c_str()), 0);
	std::string copy = addOns + "/fixture";
	ASSERT_TRUE(
		TestEnvironment::WriteFile(copy, TestEnvironment::ReadFile(kFixture)));
	std::string dependency = std::string(kFixture);
	// Swaps the file name after the last slash: "/build/fixture.so" would give
	// "/build/libimage_fixture_dep.so". Without this second copy the load would end like the
	// "missing dependency" case above.
	dependency = dependency.substr(0, dependency.rfind('/'))
		+ "/libimage_fixture_dep.so";
	ASSERT_TRUE(TestEnvironment::WriteFile(addOns + "/libimage_fixture_dep.so",
		TestEnvironment::ReadFile(dependency)));

	image_id mapped = load_add_on("/boot/home/config/add-ons/fixture");
	EXPECT_GT(mapped, 0);
	EXPECT_EQ(unload_add_on(mapped), B_OK);

	// Given a null buffer, getcwd() allocates one, which is freed below.
	char* previous = getcwd(nullptr, 0);
	ASSERT_EQ(chdir(addOns.c_str()), 0);
	image_id relative = load_add_on("fixture");
	// The dynamic linker would find this name on its own search path, so the error shows that the
	// name was looked up in the current folder.
	EXPECT_EQ(load_add_on("libc.so.6"), B_ENTRY_NOT_FOUND);
	// The current folder belongs to the whole process, so it is restored before the remaining
	// checks and later tests.
	ASSERT_EQ(chdir(previous), 0);
	free(previous);
	EXPECT_GT(relative, 0);
	EXPECT_EQ(unload_add_on(relative), B_OK);
}
