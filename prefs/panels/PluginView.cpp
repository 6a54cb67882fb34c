#include "PluginView.h"


PluginView::PluginView(BRect frame, const char* name)
	:
	StandInPanel(frame, name, "Plugin Order")
{
}
