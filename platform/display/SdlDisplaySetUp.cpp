// SPDX-License-Identifier: MIT
#include "SdlDisplaySetUp.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>
#include <vector>

#include "WaylandProbe.h"


namespace BPrivate {


namespace {

bool
IsSet(const char* variable)
{
	const char* value = getenv(variable);
	return value != NULL && value[0] != '\0';
}


// The drivers SDL_VIDEODRIVER names, in its order; none when SDL chooses.
std::vector<std::string>
AskedDrivers()
{
	std::vector<std::string> drivers;
	const char* value = getenv("SDL_VIDEODRIVER");
	if (value == NULL)
		return drivers;
	std::string list = value;
	for (size_t start = 0; start <= list.size();) {
		size_t end = list.find(',', start);
		if (end == std::string::npos)
			end = list.size();
		if (end > start)
			drivers.push_back(list.substr(start, end - start));
		start = end + 1;
	}
	return drivers;
}


bool
Names(const std::vector<std::string>& drivers, const char* driver)
{
	for (const std::string& name : drivers) {
		if (strcasecmp(name.c_str(), driver) == 0)
			return true;
	}
	return false;
}


std::string
Joined(const std::vector<std::string>& drivers)
{
	std::string list;
	for (const std::string& name : drivers)
		list += (list.empty() ? "" : ",") + name;
	return list;
}


std::string
SdlVersion()
{
	SDL_version version;
	SDL_GetVersion(&version);
	char text[32];
	snprintf(text, sizeof(text), "%d.%d.%d", version.major, version.minor,
		version.patch);
	return text;
}

} // namespace


status_t
SdlDisplaySetUp::BeforeVideo(std::string& why, std::string& aside)
{
	std::vector<std::string> asked = AskedDrivers();
	bool mayTryWayland
		= asked.empty() ? IsSet("WAYLAND_DISPLAY") : Names(asked, "wayland");
	if (!mayTryWayland)
		return B_OK;

	BString probed;
	WaylandProbe::result result = WaylandProbe::Probe(&probed);
	if (result == WaylandProbe::kServes)
		return B_OK;
	aside = probed.String();
	if (result == WaylandProbe::kNoSeat)
		aside += ", which the Wayland driver of SDL " + SdlVersion() + " needs";

	std::vector<std::string> rest;
	if (!asked.empty()) {
		for (const std::string& name : asked) {
			if (strcasecmp(name.c_str(), "wayland") != 0)
				rest.push_back(name);
		}
	} else if (IsSet("DISPLAY"))
		rest.push_back("x11");
	if (rest.empty()) {
		why = aside;
		return B_ERROR;
	}
	SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, Joined(rest).c_str(),
		SDL_HINT_OVERRIDE);
	return B_OK;
}


status_t
SdlDisplaySetUp::AfterVideo(bool started, const std::string& aside,
	std::string& why)
{
	std::vector<std::string> asked = AskedDrivers();
	if (started) {
		const char* driver = SDL_GetCurrentVideoDriver();
		if (driver != NULL
			&& (strcmp(driver, "x11") == 0 || strcmp(driver, "wayland") == 0
				|| Names(asked, driver)))
			return B_OK;
	}

	if (IsSet("DISPLAY") && (asked.empty() || Names(asked, "x11")))
		why = "no X server answers there, or it refuses the connection";
	else if (!started)
		why = SDL_GetError();
	else
		why = "SDL found no window system to show windows on";
	if (!aside.empty())
		why += "; " + aside;
	return B_ERROR;
}


} // namespace BPrivate
