#ifndef LABEL_VIEW_H
#define LABEL_VIEW_H

#include "StandInPanel.h"

// The "Labels" panel; it shows what it will edit and keeps nothing yet.
class LabelView : public StandInPanel {
public:
							LabelView(BRect frame, const char* name);
};

#endif	// LABEL_VIEW_H
