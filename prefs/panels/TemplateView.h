#ifndef TEMPLATE_VIEW_H
#define TEMPLATE_VIEW_H

#include "StandInPanel.h"

// The "Data Templates" panel; it shows what it will edit and keeps nothing yet.
class TemplateView : public StandInPanel {
public:
							TemplateView(BRect frame, const char* name);
};

#endif	// TEMPLATE_VIEW_H
