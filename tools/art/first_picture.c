/* Makes the picture the window shows the moment it opens: an SVG rasterised through SDL2_image
   (the game's own nanosvg path) at W x H, made opaque and saved as PNG. A small PNG reads in a
   fraction of the time the SVG takes to parse, and it is stretched over the window anyway.
   Usage: first_picture FILE.svg W H OUT.png. Exit status 1 when it cannot. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>

int main(int argc, char **argv) {
    if (argc != 5) {
        fprintf(stderr, "usage: %s FILE.svg W H OUT.png\n", argv[0]);
        return 2;
    }
    const int w = atoi(argv[2]), h = atoi(argv[3]);
    if (w <= 0 || h <= 0) {
        fprintf(stderr, "first_picture: W and H must be whole numbers above 0, got \"%s\" and \"%s\"\n", argv[2], argv[3]);
        return 2;
    }
    SDL_RWops *rw = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface *s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : NULL;
    if (rw) SDL_RWclose(rw);
    if (!s || s->w != w || s->h != h) {
        fprintf(stderr, "first_picture: cannot rasterise %s at %dx%d: %s\n", argv[1], w, h,
                s ? "another aspect than the picture's" : IMG_GetError());
        return 1;
    }
    SDL_Surface *opaque = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(s);
    if (!opaque || IMG_SavePNG(opaque, argv[4]) != 0) {
        fprintf(stderr, "first_picture: cannot write %s: %s\n", argv[4], IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(opaque);
    return 0;
}
