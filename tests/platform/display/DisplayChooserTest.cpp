// SPDX-License-Identifier: MIT
#include "display/DisplayChooser.h"
#include "display/ScreenModule.h"

#include <gtest/gtest.h>

#include <link.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace BPrivate;


namespace {

// Sets environment variables for one test and puts them back after it.
// clang-format off
class DisplayChooserTest : public ::testing::Test {
protected:
	void TearDown() override
	{
		CloseDisplay();
		for (const Saved& saved : fSaved) {
			if (saved.wasSet)
				setenv(saved.name.c_str(), saved.value.c_str(), 1);
			else
				unsetenv(saved.name.c_str());
		}
	}

	void Set(const char* name, const char* value)
	{
		const char* old = getenv(name);
		fSaved.push_back({name, old != nullptr, old != nullptr ? old : ""});
		if (value != nullptr)
			setenv(name, value, 1);
		else
			unsetenv(name);
	}

private:
	struct Saved {
		std::string		name;
		bool			wasSet;
		std::string		value;
	};
	std::vector<Saved>	fSaved;
};
// clang-format on


TEST_F(DisplayChooserTest, EnvironmentForcesTheOffscreenDisplay)
{
	Set(kDisplayVariable, "offscreen");
	DisplayBackend* display = Display();
	ASSERT_NE(display, nullptr);
	EXPECT_STREQ(display->Name(), "offscreen");
	EXPECT_EQ(Display(), display);

	// Chosen once: asking for another kind now is refused.
	EXPECT_EQ(OpenDisplay(kDisplayScreen), B_NOT_ALLOWED);
	EXPECT_EQ(OpenDisplay(kDisplayOffscreen), B_OK);
	EXPECT_EQ(OpenDisplay(kDisplayAuto), B_OK);
}


TEST_F(DisplayChooserTest, NoScreenGivesTheOffscreenDisplay)
{
	Set(kDisplayVariable, nullptr);
	Set("DISPLAY", nullptr);
	Set("WAYLAND_DISPLAY", nullptr);
	EXPECT_STREQ(Display()->Name(), "offscreen");
	CloseDisplay();

	// A screen asked for that cannot be opened falls back too.
	Set(kDisplayVariable, "sdl");
	EXPECT_EQ(OpenDisplay(), B_OK);
	EXPECT_STREQ(Display()->Name(), "offscreen");
}


int
IsScreenModule(dl_phdr_info* info, size_t, void*)
{
	const char* name = info->dlpi_name;
	return name != nullptr && strstr(name, kScreenModuleName) != nullptr;
}


bool
ScreenModuleLoaded()
{
	return dl_iterate_phdr(IsScreenModule, nullptr) != 0;
}


// Where the process would not choose the screen, a window being made
// loads nothing of it. Each case runs in a process of its own, which
// starts without the module.
TEST_F(DisplayChooserTest, NoScreenToChooseLoadsNoScreenModule)
{
	struct Case {
		const char* display;
		const char* choice;
	};
	const Case cases[] = {
		{nullptr, nullptr},
		{nullptr, "sdl"},
		{":59999", "offscreen"},
	};
	for (const Case& test : cases) {
		Set("DISPLAY", test.display);
		Set("WAYLAND_DISPLAY", nullptr);
		Set(kDisplayVariable, test.choice);
		EXPECT_EXIT(
			{
				PrepareDisplay();
				bool offscreen = strcmp(Display()->Name(), "offscreen") == 0;
				exit(offscreen && !ScreenModuleLoaded() ? 0 : 1);
			},
			::testing::ExitedWithCode(0), "")
			<< test.display << " " << test.choice;
	}
}


// A screen that the set-up could not reach leaves the offscreen display,
// with the set-up's reason.
TEST_F(DisplayChooserTest, AFailedSetUpFallsBackToTheOffscreenDisplay)
{
	Set("DISPLAY", ":59999");
	Set("WAYLAND_DISPLAY", nullptr);
	Set("SDL_VIDEODRIVER", "x11");
	Set(kDisplayVariable, "sdl");
	EXPECT_EXIT(
		{
			PrepareDisplay();
			// Until the set-up is taken this thread keeps a locale of its
			// own, which SDL's switching of the process's does not reach.
			bool kept = uselocale((locale_t)0) != LC_GLOBAL_LOCALE;
			status_t status = OpenDisplay();
			bool released = uselocale((locale_t)0) == LC_GLOBAL_LOCALE;
			bool offscreen = strcmp(Display()->Name(), "offscreen") == 0;
			bool loaded = ScreenModuleLoaded();
			bool ok = status == B_OK && offscreen && loaded && kept && released;
			exit(ok ? 0 : 1);
		},
		::testing::ExitedWithCode(0), "no screen could be opened \\(.+\\)");
}


TEST_F(DisplayChooserTest, AnExplicitChoiceWinsOverTheEnvironment)
{
	Set(kDisplayVariable, "sdl");
	EXPECT_EQ(OpenDisplay(kDisplayOffscreen), B_OK);
	EXPECT_STREQ(Display()->Name(), "offscreen");
}

} // namespace
