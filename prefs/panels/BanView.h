#ifndef BAN_VIEW_H
#define BAN_VIEW_H

#include "StandInPanel.h"

// The "Bans" panel; it shows what it will edit and keeps nothing yet.
class BanView : public StandInPanel {
public:
							BanView(BRect frame, const char* name);
};

#endif	// BAN_VIEW_H
