// SPDX-License-Identifier: MIT
#include "display/DisplayChooser.h"
#include "display/ScreenModule.h"

#include <gtest/gtest.h>

#include "ScopedVariables.h"

#include "TestEnvironment.h"

#include <link.h>
#include <locale.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

using namespace BPrivate;


namespace {

// Sets environment variables for one test and puts them back after it.
class DisplayChooserTest : public ::testing::Test {
protected:
	void TearDown() override { CloseDisplay(); }

	void Set(const char* name, const char* value)
	{
		fVariables.Set(name, value);
	}

private:
	ScopedVariables fVariables;
};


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


// A display that is named and cannot be reached ends the process with
// one line that names it and says why, whether the screen was asked for
// or chosen; the set-up's locale kept for this thread is let go first.
TEST_F(DisplayChooserTest, ANamedDisplayThatCannotBeOpenedEndsTheProcess)
{
	std::string runtime = TestEnvironment::MakeScratchDir("runtime");
	struct Case {
		const char* display;
		const char* wayland;
		const char* driver;
		const char* choice;
		const char* line;
	} const cases[] = {
		{":59999", nullptr, "x11", "sdl",
			"cannot open the display :59999: no X server answers there"},
		{":59999", nullptr, nullptr, nullptr,
			"cannot open the display :59999: no X server answers there"},
		{nullptr, "tarnix-none", nullptr, "auto",
			"cannot open the display tarnix-none: no Wayland compositor "
			"answers at .*/runtime[^/]*/tarnix-none \\(No such file"},
		{":59999", "tarnix-none", nullptr, nullptr,
			"cannot open the display :59999 or tarnix-none: no X server "
			"answers there, or it refuses the connection; no Wayland "
			"compositor answers at "},
	};
	for (const Case& test : cases) {
		Set("DISPLAY", test.display);
		Set("WAYLAND_DISPLAY", test.wayland);
		Set("XDG_RUNTIME_DIR", runtime.c_str());
		Set("SDL_VIDEODRIVER", test.driver);
		Set(kDisplayVariable, test.choice);
		EXPECT_EXIT(
			{
				PrepareDisplay();
				// Until the set-up is taken this thread keeps a locale of
				// its own, which SDL's switching of the process's does not
				// reach.
				bool kept = uselocale((locale_t)0) != LC_GLOBAL_LOCALE;
				status_t status = OpenDisplay();
				bool released = uselocale((locale_t)0) == LC_GLOBAL_LOCALE;
				if (status == B_OK || !kept || !released
					|| !ScreenModuleLoaded())
					exit(2);
				Display();
				exit(3);
			},
			::testing::ExitedWithCode(1), std::string("^[^\n]*: ") + test.line)
			<< test.display << " " << test.wayland;
	}
}


TEST_F(DisplayChooserTest, AnExplicitChoiceWinsOverTheEnvironment)
{
	Set(kDisplayVariable, "sdl");
	EXPECT_EQ(OpenDisplay(kDisplayOffscreen), B_OK);
	EXPECT_STREQ(Display()->Name(), "offscreen");
}

} // namespace
