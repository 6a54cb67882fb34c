// SPDX-License-Identifier: MIT
// The peer of the start-up benchmark: the least an SDL program does to put
// a window of the preferences window's size (or of the size its argument
// gives, as "480x360") on the screen with one frame
// in it, drawn the way the platform's SDL display draws its frames (the
// software renderer, a streaming texture copied to the window). It reports
// the moment that frame is presented as the platform does, then waits to
// be stopped.

#include <SDL.h>

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <vector>


static int sWidth = 436;
static int sHeight = 346;
static const uint32_t kPanelGrey = 0xffd8d8d8;


// Writes CLOCK_MONOTONIC in nanoseconds, as text, to the descriptor that
// TARNIX_FIRST_FRAME_FD names.
static void
ReportFirstFrame()
{
	const char* value = getenv("TARNIX_FIRST_FRAME_FD");
	if (value == NULL)
		return;
	struct timespec now;
	clock_gettime(CLOCK_MONOTONIC, &now);
	char text[32];
	int length = snprintf(text, sizeof(text), "%lld\n",
		(long long)now.tv_sec * 1000000000LL + now.tv_nsec);
	int fd = atoi(value);
	if (write(fd, text, length) != length)
		perror("first frame");
	close(fd);
}


int
main(int argc, char** argv)
{
	if (argc > 1 && sscanf(argv[1], "%dx%d", &sWidth, &sHeight) != 2) {
		fprintf(stderr, "usage: %s [WIDTHxHEIGHT]\n", argv[0]);
		return 2;
	}
	SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
	if (SDL_Init(SDL_INIT_VIDEO) != 0) {
		fprintf(stderr, "SDL: %s\n", SDL_GetError());
		return 1;
	}

	SDL_Window* window
		= SDL_CreateWindow("peer", 25, 25, sWidth, sHeight, SDL_WINDOW_HIDDEN);
	SDL_Renderer* renderer = window != NULL
		? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE)
		: NULL;
	if (renderer == NULL) {
		fprintf(stderr, "SDL: %s\n", SDL_GetError());
		return 1;
	}
	SDL_ShowWindow(window);

	std::vector<uint32_t> pixels((size_t)sWidth * sHeight, kPanelGrey);
	SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
		SDL_TEXTUREACCESS_STREAMING, sWidth, sHeight);
	SDL_UpdateTexture(texture, NULL, pixels.data(), sWidth * 4);
	SDL_RenderClear(renderer);
	SDL_RenderCopy(renderer, texture, NULL, NULL);
	SDL_RenderPresent(renderer);
	ReportFirstFrame();

	SDL_Event event;
	while (SDL_WaitEvent(&event) != 0 && event.type != SDL_QUIT) {
	}
	SDL_Quit();
	return 0;
}
