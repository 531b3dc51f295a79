/*
 * svg_preview: rasterises SVG files through SDL2_image (the same nanosvg path the game uses) and
 * saves PNGs, so the interface art can be checked the way the game will draw it.
 *
 * Build:  gcc tools/svg_preview_ui/svg_preview.c $(pkg-config --cflags --libs sdl2 SDL2_image) \
 *             -o /tmp/svg_preview_ui
 * Run:    SDL_VIDEODRIVER=dummy /tmp/svg_preview_ui [options] OUT.png FILE.svg...
 *
 * Options:
 *   --cell N        contact-sheet cell size in pixels (default 200); each file is rasterised to fit
 *                   its cell keeping its aspect ratio (small files are never enlarged)
 *   --cols N        cells per row (default 8)
 *   --bg RRGGBB     background colour (default 808080, a mid grey)
 *   --scale F       rasterise every file at F times its own size instead of fitting a cell;
 *                   with a single file the sheet is exactly that picture on the background
 *   --native        shorthand for --scale 1
 *
 * Each cell also gets a thin darker frame so the extent of transparent art is visible. A file
 * that fails to load is reported on stderr and its cell is filled with magenta.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

typedef struct {
    int cell;
    int cols;
    Uint32 bg;
    float scale; /* 0: fit the cell */
} Options;

/* Reads the size the file asks for (its own rasterisation at 1x). */
static int native_size(const char *path, int *w, int *h) {
    SDL_Surface *s = IMG_Load(path);
    if (!s) return -1;
    *w = s->w;
    *h = s->h;
    SDL_FreeSurface(s);
    return 0;
}

static SDL_Surface *load_sized(const char *path, int w, int h) {
    SDL_RWops *rw = SDL_RWFromFile(path, "rb");
    if (!rw) return NULL;
    SDL_Surface *s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return s;
}

static void fill(SDL_Surface *dst, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Rect rc = {x, y, w, h};
    SDL_FillRect(dst, &rc, SDL_MapRGBA(dst->format, r, g, b, 255));
}

static void frame(SDL_Surface *dst, int x, int y, int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    fill(dst, x, y, w, 1, r, g, b);
    fill(dst, x, y + h - 1, w, 1, r, g, b);
    fill(dst, x, y, 1, h, r, g, b);
    fill(dst, x + w - 1, y, 1, h, r, g, b);
}

static int parse_args(int argc, char **argv, Options *o, int *first) {
    o->cell = 200;
    o->cols = 8;
    o->bg = 0x808080;
    o->scale = 0.0f;
    int i = 1;
    for (; i < argc && strncmp(argv[i], "--", 2) == 0; ++i) {
        if (strcmp(argv[i], "--native") == 0) {
            o->scale = 1.0f;
        } else if (i + 1 < argc && strcmp(argv[i], "--cell") == 0) {
            o->cell = atoi(argv[++i]);
        } else if (i + 1 < argc && strcmp(argv[i], "--cols") == 0) {
            o->cols = atoi(argv[++i]);
        } else if (i + 1 < argc && strcmp(argv[i], "--bg") == 0) {
            o->bg = (Uint32)strtoul(argv[++i], NULL, 16);
        } else if (i + 1 < argc && strcmp(argv[i], "--scale") == 0) {
            o->scale = (float)atof(argv[++i]);
        } else {
            fprintf(stderr, "unknown option %s\n", argv[i]);
            return -1;
        }
    }
    if (argc - i < 2 || o->cell < 8 || o->cols < 1) return -1;
    *first = i;
    return 0;
}

int main(int argc, char **argv) {
    Options o;
    int first = 0;
    if (parse_args(argc, argv, &o, &first) != 0) {
        fprintf(stderr, "usage: %s [--cell N] [--cols N] [--bg RRGGBB] [--scale F|--native] "
                        "OUT.png FILE.svg...\n", argv[0]);
        return 2;
    }
    if (SDL_Init(0) != 0 || IMG_Init(IMG_INIT_PNG) == 0) {
        fprintf(stderr, "init failed: %s\n", SDL_GetError());
        return 1;
    }
    const char *out = argv[first];
    const int n = argc - first - 1;
    char **files = argv + first + 1;

    /* Sizes of every picture and of the sheet. */
    int *ws = calloc((size_t)n, sizeof(int));
    int *hs = calloc((size_t)n, sizeof(int));
    int cell_w = o.cell, cell_h = o.cell;
    for (int k = 0; k < n; ++k) {
        int w = 0, h = 0;
        if (native_size(files[k], &w, &h) != 0) {
            fprintf(stderr, "%s: %s\n", files[k], IMG_GetError());
            ws[k] = hs[k] = 0;
            continue;
        }
        float f;
        if (o.scale > 0.0f) {
            f = o.scale;
        } else {
            const float fx = (float)(o.cell - 8) / (float)w, fy = (float)(o.cell - 8) / (float)h;
            f = fx < fy ? fx : fy;
            if (f > 1.0f) f = 1.0f;
        }
        ws[k] = (int)(w * f + 0.5f);
        hs[k] = (int)(h * f + 0.5f);
        if (ws[k] < 1) ws[k] = 1;
        if (hs[k] < 1) hs[k] = 1;
        if (o.scale > 0.0f) {
            if (ws[k] + 8 > cell_w) cell_w = ws[k] + 8;
            if (hs[k] + 8 > cell_h) cell_h = hs[k] + 8;
        }
        printf("%-50s %4dx%-4d -> %dx%d\n", files[k], w, h, ws[k], hs[k]);
    }
    if (o.scale > 0.0f && n == 1) {
        cell_w = ws[0];
        cell_h = hs[0];
    }
    const int cols = n < o.cols ? n : o.cols;
    const int rows = (n + cols - 1) / cols;
    SDL_Surface *sheet =
        SDL_CreateRGBSurfaceWithFormat(0, cols * cell_w, rows * cell_h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) {
        fprintf(stderr, "sheet: %s\n", SDL_GetError());
        return 1;
    }
    const Uint8 br = (Uint8)(o.bg >> 16), bgc = (Uint8)(o.bg >> 8), bb = (Uint8)o.bg;
    fill(sheet, 0, 0, sheet->w, sheet->h, br, bgc, bb);

    int failures = 0;
    for (int k = 0; k < n; ++k) {
        const int cx = (k % cols) * cell_w, cy = (k / cols) * cell_h;
        if (!(o.scale > 0.0f && n == 1)) frame(sheet, cx, cy, cell_w, cell_h, br / 2, bgc / 2, bb / 2);
        SDL_Surface *pic = ws[k] > 0 ? load_sized(files[k], ws[k], hs[k]) : NULL;
        if (!pic) {
            fill(sheet, cx + 4, cy + 4, cell_w - 8, cell_h - 8, 255, 0, 255);
            ++failures;
            continue;
        }
        SDL_SetSurfaceBlendMode(pic, SDL_BLENDMODE_BLEND);
        SDL_Rect dst = {cx + (cell_w - pic->w) / 2, cy + (cell_h - pic->h) / 2, pic->w, pic->h};
        SDL_BlitSurface(pic, NULL, sheet, &dst);
        SDL_FreeSurface(pic);
    }
    const int rc = IMG_SavePNG(sheet, out);
    if (rc != 0) fprintf(stderr, "%s: %s\n", out, IMG_GetError());
    SDL_FreeSurface(sheet);
    free(ws);
    free(hs);
    IMG_Quit();
    SDL_Quit();
    return rc != 0 || failures > 0 ? 1 : 0;
}
