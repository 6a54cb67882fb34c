#ifndef PLUGIN_VIEW_H
#define PLUGIN_VIEW_H

#include "StandInPanel.h"

// The "Plugin Order" panel; it shows what it will edit and keeps nothing yet.
class PluginView : public StandInPanel {
public:
							PluginView(BRect frame, const char* name);
};

#endif	// PLUGIN_VIEW_H
