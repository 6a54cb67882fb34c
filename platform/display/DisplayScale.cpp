// SPDX-License-Identifier: MIT
#include "DisplayScale.h"

#include <dlfcn.h>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>


namespace BPrivate {


const char* const kScaleVariable = "TARNIX_SCALE";

static const float kMinScale = 0.5f;
static const float kMaxScale = 8.0f;
static const float kBaseDpi = 96.0f;


static float
ParseScale(const char* value)
{
	if (value == NULL || value[0] == '\0')
		return 0;
	char* end = NULL;
	double scale = strtod(value, &end);
	while (end != NULL && (*end == ' ' || *end == '\t'))
		end++;
	if (end == value || end == NULL || *end != '\0' || !(scale >= kMinScale)
		|| !(scale <= kMaxScale)) {
		return 0;
	}
	return (float)scale;
}


float
ScaleOfDpi(const char* value)
{
	if (value == NULL)
		return 0;
	char* end = NULL;
	double dpi = strtod(value, &end);
	if (end == value || !(dpi > 0))
		return 0;
	float scale = (float)dpi / kBaseDpi;
	return scale >= kMinScale && scale <= kMaxScale ? scale : 0;
}


float
ScaleOfResources(const char* resources, size_t length)
{
	static const char kName[] = "Xft.dpi:";
	std::string text(resources, length);
	size_t start = 0;
	while (start < text.size()) {
		size_t end = text.find('\n', start);
		if (end == std::string::npos)
			end = text.size();
		std::string line = text.substr(start, end - start);
		if (line.compare(0, sizeof(kName) - 1, kName) == 0) {
			size_t value = line.find_first_not_of(" \t", sizeof(kName) - 1);
			if (value != std::string::npos)
				return ScaleOfDpi(line.c_str() + value);
			return 0;
		}
		start = end + 1;
	}
	return 0;
}


// The X server's resource database, read through libxcb: the client
// library SDL's X11 driver uses anyway, opened at run time, so that a
// process that shows no window never loads it.
// clang-format off
struct XcbLibrary {
	decltype(&xcb_connect)				connect = NULL;
	decltype(&xcb_connection_has_error)	connection_has_error = NULL;
	decltype(&xcb_disconnect)			disconnect = NULL;
	decltype(&xcb_get_setup)			get_setup = NULL;
	decltype(&xcb_setup_roots_iterator)	setup_roots_iterator = NULL;
	decltype(&xcb_get_property)			get_property = NULL;
	decltype(&xcb_get_property_reply)	get_property_reply = NULL;
	decltype(&xcb_get_property_value)	get_property_value = NULL;
	decltype(&xcb_get_property_value_length) get_property_value_length = NULL;

	bool Load()
	{
		void* library = dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
		if (library == NULL)
			return false;
		connect = (decltype(connect))dlsym(library, "xcb_connect");
		connection_has_error = (decltype(connection_has_error))dlsym(
			library, "xcb_connection_has_error");
		disconnect = (decltype(disconnect))dlsym(library, "xcb_disconnect");
		get_setup = (decltype(get_setup))dlsym(library, "xcb_get_setup");
		setup_roots_iterator = (decltype(setup_roots_iterator))dlsym(
			library, "xcb_setup_roots_iterator");
		get_property
			= (decltype(get_property))dlsym(library, "xcb_get_property");
		get_property_reply = (decltype(get_property_reply))dlsym(
			library, "xcb_get_property_reply");
		get_property_value = (decltype(get_property_value))dlsym(
			library, "xcb_get_property_value");
		get_property_value_length = (decltype(get_property_value_length))dlsym(
			library, "xcb_get_property_value_length");
		return connect != NULL && connection_has_error != NULL
			&& disconnect != NULL && get_setup != NULL
			&& setup_roots_iterator != NULL && get_property != NULL
			&& get_property_reply != NULL && get_property_value != NULL
			&& get_property_value_length != NULL;
	}
};
// clang-format on


static float
AskXServer()
{
	XcbLibrary xcb;
	if (!xcb.Load())
		return 0;
	xcb_connection_t* connection = xcb.connect(NULL, NULL);
	if (connection == NULL)
		return 0;
	float scale = 0;
	if (xcb.connection_has_error(connection) == 0) {
		// The database is kept on the first screen's root window.
		xcb_screen_iterator_t screens
			= xcb.setup_roots_iterator(xcb.get_setup(connection));
		if (screens.rem > 0) {
			xcb_get_property_cookie_t cookie
				= xcb.get_property(connection, 0, screens.data->root,
					XCB_ATOM_RESOURCE_MANAGER, XCB_ATOM_STRING, 0, 1 << 20);
			xcb_get_property_reply_t* reply
				= xcb.get_property_reply(connection, cookie, NULL);
			if (reply != NULL) {
				scale = ScaleOfResources((const char*)xcb.get_property_value(
											 reply),
					(size_t)xcb.get_property_value_length(reply));
				free(reply);
			}
		}
	}
	xcb.disconnect(connection);
	return scale;
}


static bool
IsSet(const char* variable)
{
	const char* value = getenv(variable);
	return value != NULL && value[0] != '\0';
}


// Only a process that would show its windows on the X server asks it.
static bool
WouldUseXServer()
{
	if (!IsSet("DISPLAY"))
		return false;
	const char* display = getenv("TARNIX_DISPLAY");
	if (display != NULL && strcmp(display, "offscreen") == 0)
		return false;
	const char* driver = getenv("SDL_VIDEODRIVER");
	return driver == NULL || driver[0] == '\0' || strstr(driver, "x11") != NULL
		|| !IsSet("WAYLAND_DISPLAY");
}


static float
XServerScale()
{
	static std::once_flag sOnce;
	static float sScale = 0;
	std::call_once(sOnce, [] { sScale = AskXServer(); });
	return sScale;
}


float
DesktopScale()
{
	const char* forced = getenv(kScaleVariable);
	if (forced != NULL && forced[0] != '\0') {
		float scale = ParseScale(forced);
		if (scale > 0)
			return scale;
		static std::once_flag sNoted;
		std::call_once(sNoted, [forced] {
			fprintf(stderr,
				"%s=%s is not a scale (a number from 0.5 to 8); "
				"the desktop's is used\n",
				kScaleVariable, forced);
		});
	}

	static const char* const kDesktopVariables[]
		= {"GDK_SCALE", "QT_SCALE_FACTOR"};
	for (const char* variable : kDesktopVariables) {
		float scale = ParseScale(getenv(variable));
		if (scale > 0)
			return scale;
	}

	if (WouldUseXServer()) {
		float scale = XServerScale();
		if (scale > 0)
			return scale;
	}
	return 1.0f;
}


BRect
DeviceFrame(BRect frame, float scale)
{
	if (scale == 1.0f || !frame.IsValid())
		return frame;
	int32 left = DeviceEdge(frame.left, scale);
	int32 top = DeviceEdge(frame.top, scale);
	int32 width = DeviceLength((int32)std::lround(frame.Width()) + 1, scale);
	int32 height = DeviceLength((int32)std::lround(frame.Height()) + 1, scale);
	return BRect(left, top, left + width - 1, top + height - 1);
}


BRect
UnitFrame(BRect frame, float scale)
{
	if (scale == 1.0f || !frame.IsValid())
		return frame;
	float left = std::round(frame.left / scale);
	float top = std::round(frame.top / scale);
	int32 width = UnitLength((int32)std::lround(frame.Width()) + 1, scale);
	int32 height = UnitLength((int32)std::lround(frame.Height()) + 1, scale);
	return BRect(left, top, left + width - 1, top + height - 1);
}


} // namespace BPrivate
