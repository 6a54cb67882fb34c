// SPDX-License-Identifier: MIT
#include "ScreenModule.h"

#include <stdio.h>

#include "SdlDisplay.h"


extern "C" __attribute__((visibility("default"))) BPrivate::DisplayBackend*
tarnix_prepare_screen(char* reason, size_t size)
{
	using BPrivate::SdlDisplay;

	SdlDisplay* screen = new SdlDisplay;
	if (screen->Prepare() == B_OK)
		return screen;

	snprintf(reason, size, "%s", screen->SetUpError());
	delete screen;
	return NULL;
}
