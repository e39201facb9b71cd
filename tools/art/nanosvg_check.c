/* Rasterises SVG files through SDL2_image (the game's own nanosvg path) and saves each as PNG,
   so the art can be looked at exactly as the game will draw it. Exit status 1 if any fails. */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char **argv) {
    if (argc < 3) {
        fprintf(stderr, "usage: %s OUT_DIR FILE.svg...\n", argv[0]);
        return 2;
    }
    int failed = 0;
    for (int i = 2; i < argc; ++i) {
        SDL_Surface *s = IMG_Load(argv[i]);
        if (!s) {
            fprintf(stderr, "nanosvg: cannot load %s: %s\n", argv[i], IMG_GetError());
            failed = 1;
            continue;
        }
        const char *base = strrchr(argv[i], '/');
        base = base ? base + 1 : argv[i];
        char out[4096];
        snprintf(out, sizeof out, "%s/%.*s.png", argv[1], (int)(strlen(base) - 4), base);
        if (IMG_SavePNG(s, out) != 0) {
            fprintf(stderr, "nanosvg: cannot write %s: %s\n", out, IMG_GetError());
            failed = 1;
        }
        SDL_FreeSurface(s);
    }
    return failed;
}
