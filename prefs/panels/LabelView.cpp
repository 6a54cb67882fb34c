#include "LabelView.h"


LabelView::LabelView(BRect frame, const char* name)
	:
	StandInPanel(frame, name, "Labels")
{
}
