#include "TemplateView.h"


TemplateView::TemplateView(BRect frame, const char* name)
	:
	StandInPanel(frame, name, "Data Templates")
{
}
