// SPDX-License-Identifier: MIT
#include "display/DisplayChooser.h"

#include <gtest/gtest.h>

#include <cstdlib>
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


TEST_F(DisplayChooserTest, AnExplicitChoiceWinsOverTheEnvironment)
{
	Set(kDisplayVariable, "sdl");
	EXPECT_EQ(OpenDisplay(kDisplayOffscreen), B_OK);
	EXPECT_STREQ(Display()->Name(), "offscreen");
}

} // namespace
