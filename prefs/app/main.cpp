// SPDX-License-Identifier: MIT
#include "PApplication.h"


// Runs the application's message loop and returns once it ends.
int
main()
{
	PApplication* app = new PApplication();
	app->Run();
	return 0;
}
