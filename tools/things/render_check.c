// Draws every picture with SDL2_image's own SVG rasteriser, the one the game uses, and compares
// it with librsvg's drawing of the same file: a large difference means the rasteriser drops part
// of the picture (an unsupported element or reference). Also writes a labelled contact sheet.
//
// usage: render_check SHEET.png FONT.ttf NAME SVG RSVG_PNG [NAME SVG RSVG_PNG ...]
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <stdio.h>
#include <stdlib.h>

enum { CELL = 128, LABEL_H = 18, COLUMNS = 12 };
// Mean absolute difference per channel (0..255) above which the two drawings disagree. Antialiasing
// differences between the rasterisers stay well below 2; a lost shape shows as several units.
static const double MAX_MEAN_DIFF = 3.0;

static SDL_Surface *as_rgba(SDL_Surface *s) {
  if (!s) return NULL;
  SDL_Surface *c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(s);
  return c;
}

// Compares premultiplied colour so that differences hidden under full transparency do not count.
static double mean_diff(SDL_Surface *a, SDL_Surface *b) {
  if (a->w != b->w || a->h != b->h) return 1e9;
  double sum = 0;
  for (int y = 0; y < a->h; y++) {
    const Uint8 *pa = (const Uint8 *)a->pixels + y * a->pitch;
    const Uint8 *pb = (const Uint8 *)b->pixels + y * b->pitch;
    for (int x = 0; x < a->w; x++, pa += 4, pb += 4) {
      for (int c = 0; c < 3; c++) sum += abs(pa[c] * pa[3] / 255 - pb[c] * pb[3] / 255);
      sum += abs(pa[3] - pb[3]);
    }
  }
  return sum / (a->w * a->h * 4.0);
}

int main(int argc, char **argv) {
  if (argc < 3 || (argc - 3) % 3 != 0) {
    fprintf(stderr, "usage: %s SHEET.png FONT.ttf NAME SVG RSVG_PNG ...\n", argv[0]);
    return 2;
  }
  if (SDL_Init(0) != 0 || TTF_Init() != 0) { fprintf(stderr, "render_check: %s\n", SDL_GetError()); return 2; }
  TTF_Font *font = TTF_OpenFont(argv[2], 12);
  if (!font) { fprintf(stderr, "render_check: %s\n", TTF_GetError()); return 2; }
  int count = (argc - 3) / 3, rows = (count + COLUMNS - 1) / COLUMNS, failures = 0;
  SDL_Surface *sheet = SDL_CreateRGBSurfaceWithFormat(0, COLUMNS * CELL, rows * (CELL + LABEL_H), 32, SDL_PIXELFORMAT_RGBA32);
  SDL_FillRect(sheet, NULL, SDL_MapRGBA(sheet->format, 250, 246, 232, 255));
  for (int i = 0; i < count; i++) {
    const char *name = argv[3 + 3 * i], *svg = argv[4 + 3 * i], *png = argv[5 + 3 * i];
    SDL_RWops *rw = SDL_RWFromFile(svg, "rb");
    SDL_Surface *drawn = rw ? as_rgba(IMG_LoadSizedSVG_RW(rw, CELL, CELL)) : NULL;
    if (rw) SDL_RWclose(rw);
    SDL_Surface *reference = as_rgba(IMG_Load(png));
    if (!drawn || !reference) {
      fprintf(stderr, "render_check: %s: cannot load (%s)\n", name, IMG_GetError());
      failures++;
      continue;
    }
    double diff = mean_diff(drawn, reference);
    if (diff > MAX_MEAN_DIFF) {
      fprintf(stderr, "render_check: %s: SDL2_image and librsvg disagree (mean difference %.2f)\n", name, diff);
      failures++;
    }
    SDL_Rect cell = {(i % COLUMNS) * CELL, (i / COLUMNS) * (CELL + LABEL_H), CELL, CELL};
    SDL_SetSurfaceBlendMode(drawn, SDL_BLENDMODE_BLEND);
    SDL_BlitSurface(drawn, NULL, sheet, &cell);
    SDL_Color ink = {40, 40, 40, 255};
    SDL_Surface *label = TTF_RenderUTF8_Blended(font, name, ink);
    if (label) {
      SDL_Rect at = {cell.x + 2, cell.y + CELL + 2, 0, 0};
      SDL_BlitSurface(label, NULL, sheet, &at);
      SDL_FreeSurface(label);
    }
    SDL_FreeSurface(drawn);
    SDL_FreeSurface(reference);
  }
  if (IMG_SavePNG(sheet, argv[1]) != 0) { fprintf(stderr, "render_check: %s\n", IMG_GetError()); failures++; }
  printf("render_check: %d pictures, %d failed\n", count, failures);
  return failures ? 1 : 0;
}
