// SPDX-License-Identifier: MIT
#include "HostApplication.h"

#include "HostWindow.h"


// Opens the window on a borrowed sheet, which must outlive it: the window's destructor still calls
// ForgetViews() on it.
static const char* kHostSignature = "application/x-vnd.kelvaro-TarnixHost";


HostApplication::HostApplication(AttributeSheet* sheet) :
	BApplication(kHostSignature),
	fSheet(sheet)
{
}


void
HostApplication::ReadyToRun()
{
	HostWindow* window = new HostWindow(BRect(80, 80, 559, 439), fSheet);
	window->Show();
}
