// SPDX-License-Identifier: MIT
#ifndef DISPLAY_SCALE_H
#define DISPLAY_SCALE_H

#include <Rect.h>
#include <SupportDefs.h>

#include <cmath>

namespace BPrivate {

// The variable that sets the scale of the process's windows over what the
// desktop says, as tests do.
extern const char* const kScaleVariable;

// How many device pixels a window draws per unit, as the desktop asks:
// TARNIX_SCALE when set, else GDK_SCALE or QT_SCALE_FACTOR, else the X
// server's Xft.dpi resource over 96, else 1. A value that is not a number
// from 0.5 to 8 is passed over (TARNIX_SCALE's with a note on standard
// error). The X server is asked once per process, and only when the
// process would show its windows there. A window takes the scale when it
// is made; the variables are read each time.
float DesktopScale();

// The scale a value of Xft.dpi (as the resource database holds it) asks
// for; 0 when it is no dots-per-inch figure.
float ScaleOfDpi(const char* value);

// The Xft.dpi line of a resource database's text, as the X server keeps
// it in the root window's RESOURCE_MANAGER property; 0 without one.
float ScaleOfResources(const char* resources, size_t length);

// Units and device pixels. A unit pixel u covers the device pixels from
// DeviceEdge(u) up to DeviceEdge(u + 1), so neighbours share no pixel.
inline int32
DeviceEdge(float unit, float scale)
{
	return (int32)std::floor(unit * scale + 0.5f);
}

// The device size of a run of `units` unit pixels.
inline int32
DeviceLength(int32 units, float scale)
{
	int32 length = DeviceEdge((float)units, scale);
	return length > 1 ? length : 1;
}

// The unit pixel a device pixel belongs to.
inline float
UnitOf(float device, float scale)
{
	if (scale == 1.0f)
		return device;
	return std::ceil((std::floor(device) + 0.5f) / scale) - 1;
}

// The units of a run of `device` device pixels.
inline int32
UnitLength(int32 device, float scale)
{
	int32 length = (int32)std::lround(device / scale);
	return length > 1 ? length : 1;
}

// A window's content frame on the screen in device pixels, of one in
// units: its place scaled, its size as its pixels are.
BRect DeviceFrame(BRect frame, float scale);
// And back.
BRect UnitFrame(BRect frame, float scale);

} // namespace BPrivate

#endif // DISPLAY_SCALE_H
