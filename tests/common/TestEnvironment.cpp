// SPDX-License-Identifier: MIT
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The program's own temporary folder, and in it the home of the test
// that runs now.
std::string sBase;
std::string sRoot;
int sTests = 0;


bool
KeepsHomes()
{
	return getenv("TARNIX_KEEP_TEST_HOME") != nullptr;
}


// Points HOME and the XDG folders at a fresh, empty home.
void
MakeHome(const std::string& root)
{
	sRoot = root;
	fs::create_directories(sRoot + "/home");
	fs::create_directories(sRoot + "/config");
	fs::create_directories(sRoot + "/data");
	fs::create_directories(sRoot + "/sysdata");
	setenv("HOME", (sRoot + "/home").c_str(), 1);
	setenv("XDG_CONFIG_HOME", (sRoot + "/config").c_str(), 1);
	setenv("XDG_DATA_HOME", (sRoot + "/data").c_str(), 1);
	setenv("XDG_DATA_DIRS", (sRoot + "/sysdata").c_str(), 1);
}


class IsolatedHome : public ::testing::Environment {
public:
	void SetUp() override
	{
		char pattern[] = "/tmp/tarnix-test-XXXXXX";
		const char* made = mkdtemp(pattern);
		ASSERT_NE(made, nullptr);
		sBase = made;
		MakeHome(sBase + "/program");
		// Without a session bus the screen library's bus client forks a
		// launcher for one. Under the sanitizers that child can hang in
		// the allocator before it runs the launcher, and then keeps the
		// program's descriptors, its single-instance socket with them, so
		// a later program on the same display number takes it for a
		// running instance. Tests need no bus: they name one that is not
		// there.
		setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/bus", 1);
	}

	void TearDown() override
	{
		std::error_code error;
		if (!KeepsHomes())
			fs::remove_all(sBase, error);
	}
};


// Each test gets a home of its own, made empty before it starts and
// removed once it has ended, so that no test sees what one before it left,
// in whatever order or however often they run.
class FreshHomePerTest : public ::testing::EmptyTestEventListener {
public:
	void OnTestStart(const ::testing::TestInfo&) override
	{
		MakeHome(sBase + "/test-" + std::to_string(++sTests));
	}

	void OnTestEnd(const ::testing::TestInfo&) override
	{
		std::error_code error;
		if (!KeepsHomes())
			fs::remove_all(sRoot, error);
		MakeHome(sBase + "/program");
	}
};


// Registered before main() runs, so every test program gets it.
const bool sRegistered = [] {
	::testing::AddGlobalTestEnvironment(new IsolatedHome);
	::testing::UnitTest::GetInstance()->listeners().Append(
		new FreshHomePerTest);
	return true;
}();

} // namespace


namespace TestEnvironment {


const std::string&
Root()
{
	return sRoot;
}


std::string
Home()
{
	return sRoot + "/home";
}


std::string
ConfigHome()
{
	return sRoot + "/config";
}


std::string
DataHome()
{
	return sRoot + "/data";
}


std::string
SamplesDir()
{
	return TARNIX_SAMPLES_DIR;
}


std::string
MakeScratchDir(const char* prefix)
{
	static int sCounter = 0;
	std::ostringstream path;
	path << sRoot << "/" << prefix << "-" << ++sCounter;
	fs::remove_all(path.str());
	fs::create_directories(path.str());
	return path.str();
}


std::string
ReadFile(const std::string& path)
{
	std::ifstream in(path, std::ios::binary);
	return std::string(std::istreambuf_iterator<char>(in),
		std::istreambuf_iterator<char>());
}


bool
WriteFile(const std::string& path, const std::string& bytes)
{
	std::ofstream out(path, std::ios::binary | std::ios::trunc);
	out.write(bytes.data(), bytes.size());
	return out.good();
}


} // namespace TestEnvironment
