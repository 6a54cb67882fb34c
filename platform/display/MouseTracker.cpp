// SPDX-License-Identifier: MIT
#include "MouseTracker.h"


namespace BPrivate {


DisplayEvent
MouseTracker::Down(int32 window, uint32 button, BPoint where, bigtime_t when,
	uint32 modifiers)
{
	fButtons |= button;
	DisplayEvent event
		= _Event(kDisplayMouseDown, window, where, when, modifiers);
	auto scale = fScales.find(window);
	event.clicks = fClicks.Count(window, button, where, when,
		scale != fScales.end() ? scale->second : 1.0f);
	return event;
}


void
MouseTracker::SetScale(int32 window, float scale)
{
	if (scale > 0 && scale != 1.0f)
		fScales[window] = scale;
	else
		fScales.erase(window);
}


DisplayEvent
MouseTracker::Up(int32 window, uint32 button, BPoint where, bigtime_t when,
	uint32 modifiers)
{
	// The button is removed first, so the event lists only those still held: 0x3 without 0x2
	// leaves 0x1. Its click count stays 0.
	fButtons &= ~button;
	return _Event(kDisplayMouseUp, window, where, when, modifiers);
}


DisplayEvent
MouseTracker::Moved(int32 window, BPoint where, bigtime_t when,
	uint32 modifiers)
{
	return _Event(kDisplayMouseMoved, window, where, when, modifiers);
}


DisplayEvent
MouseTracker::Wheel(int32 window, float deltaX, float deltaY, bigtime_t when,
	uint32 modifiers)
{
	// A wheel turn brings no position of its own, so the event takes the one that the last mouse
	// event left in fWhere.
	DisplayEvent event
		= _Event(kDisplayMouseWheel, window, fWhere, when, modifiers);
	event.wheelX = deltaX;
	event.wheelY = deltaY;
	return event;
}


DisplayEvent
MouseTracker::_Event(display_event_kind kind, int32 window, BPoint where,
	bigtime_t when, uint32 modifiers)
{
	fWhere = where;

	DisplayEvent event;
	event.kind = kind;
	event.window = window;
	event.when = when;
	event.modifiers = modifiers;
	event.where = where;
	event.buttons = fButtons;
	return event;
}


} // namespace BPrivate
