#include "BanView.h"


BanView::BanView(BRect frame, const char* name)
	:
	StandInPanel(frame, name, "Bans")
{
}
