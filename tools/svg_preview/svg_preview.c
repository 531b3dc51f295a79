/*
 * svg_preview: rasterises SVG art exactly the way the game loads it (SDL2_image,
 * which uses nanosvg) and saves PNG files to look at.
 *
 * Build:
 *   gcc tools/svg_preview/svg_preview.c $(pkg-config --cflags --libs sdl2 SDL2_image) \
 *       -o /tmp/svg_preview
 *
 * Use (SDL_VIDEODRIVER=dummy works; no window is opened):
 *   svg_preview IN.svg OUT.png [W H]     render one SVG at its own size or at W x H px
 *   svg_preview --compose SCENE OUT.png  compose several images into one PNG
 *
 * A scene file has one command a line (pixel coordinates, y down, '#' starts a comment):
 *   canvas W H [#rrggbb]                    size and clear colour (first command)
 *   image PATH X Y W H [ANGLE]              SVG rasterised at W x H, top-left at X,Y,
 *                                           rotated ANGLE degrees clockwise about its centre
 *   tile PATH X Y W H TW TH                 the SVG at TW x TH repeated over the rectangle
 *   rect #rrggbb X Y W H                    a filled rectangle (guides, checks)
 *   terrain FILL EDGE TILE EDGE_PX BOTTOM x0 y0 x1 y1 ...
 *                                           ground under a polyline: FILL tiled (TILE px
 *                                           square, anchored at 0,0) from the line down to
 *                                           BOTTOM, EDGE laid along the line EDGE_PX thick
 *                                           below it (u follows arc length, EDGE is drawn
 *                                           at 256*EDGE_PX/48 px per repeat)
 *   line #rrggbb x0 y0 x1 y1 ...            a 1 px polyline
 */
#include <SDL.h>
#include <SDL_image.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define MAX_TOKENS 200000

static SDL_Surface* load_svg(const char* path, int w, int h) {
    SDL_RWops* rw = SDL_RWFromFile(path, "rb");
    if (!rw) {
        fprintf(stderr, "svg_preview: cannot open %s: %s\n", path, SDL_GetError());
        return NULL;
    }
    SDL_Surface* s = (w > 0 && h > 0) ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_Load_RW(rw, 0);
    SDL_RWclose(rw);
    if (!s) fprintf(stderr, "svg_preview: cannot rasterise %s: %s\n", path, IMG_GetError());
    return s;
}

static SDL_Texture* load_texture(SDL_Renderer* r, const char* path, int w, int h) {
    SDL_Surface* s = load_svg(path, w, h);
    if (!s) return NULL;
    SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
    SDL_FreeSurface(s);
    if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

static int parse_color(const char* text, SDL_Color* c) {
    unsigned v = 0;
    if (text[0] != '#' || sscanf(text + 1, "%x", &v) != 1 || strlen(text) != 7) return 0;
    c->r = (Uint8)(v >> 16);
    c->g = (Uint8)(v >> 8);
    c->b = (Uint8)v;
    c->a = 255;
    return 1;
}

static int render_single(const char* in, const char* out, int w, int h) {
    SDL_Surface* s = load_svg(in, w, h);
    if (!s) return 1;
    printf("%s: %dx%d\n", in, s->w, s->h);
    int rc = IMG_SavePNG(s, out) == 0 ? 0 : 1;
    if (rc) fprintf(stderr, "svg_preview: cannot save %s: %s\n", out, IMG_GetError());
    SDL_FreeSurface(s);
    return rc;
}

/* Fill texture tiled below the polyline, one pixel column at a time. */
static void draw_fill(SDL_Renderer* r, SDL_Texture* fill, int tile, const float* xy, int n,
                      float bottom) {
    for (int i = 0; i + 1 < n; ++i) {
        const float x0 = xy[2 * i], y0 = xy[2 * i + 1];
        const float x1 = xy[2 * i + 2], y1 = xy[2 * i + 3];
        for (int x = (int)SDL_ceilf(x0); x < (int)SDL_ceilf(x1); ++x) {
            const float t = (x - x0) / (x1 - x0);
            int y = (int)SDL_floorf(y0 + (y1 - y0) * t);
            const int u = ((x % tile) + tile) % tile;
            while (y < bottom) {
                const int v = ((y % tile) + tile) % tile;
                int run = tile - v;
                if (y + run > bottom) run = (int)bottom - y;
                if (run <= 0) break;
                SDL_Rect src = {u, v, 1, run};
                SDL_Rect dst = {x, y, 1, run};
                SDL_RenderCopy(r, fill, &src, &dst);
                y += run;
            }
        }
    }
}

/* Edge strip along the polyline: quads hanging below the line, split where u wraps. */
static void draw_edge(SDL_Renderer* r, SDL_Texture* edge, float edge_px, const float* xy, int n) {
    const float repeat = 256.0f * edge_px / 48.0f;
    /* vertex normals (pointing down on screen), averaged over neighbouring segments */
    float* nx = calloc((size_t)n, sizeof(float));
    float* ny = calloc((size_t)n, sizeof(float));
    for (int i = 0; i < n; ++i) {
        float ax = 0, ay = 0;
        for (int k = (i > 0 ? i - 1 : i); k <= (i + 1 < n ? i : i - 1); ++k) {
            const float dx = xy[2 * k + 2] - xy[2 * k], dy = xy[2 * k + 3] - xy[2 * k + 1];
            const float len = SDL_sqrtf(dx * dx + dy * dy);
            ax += -dy / len;
            ay += dx / len;
        }
        const float len = SDL_sqrtf(ax * ax + ay * ay);
        nx[i] = ax / len;
        ny[i] = ay / len;
    }
    float s = 0; /* arc length */
    for (int i = 0; i + 1 < n; ++i) {
        const float x0 = xy[2 * i], y0 = xy[2 * i + 1];
        const float x1 = xy[2 * i + 2], y1 = xy[2 * i + 3];
        const float len = SDL_sqrtf((x1 - x0) * (x1 - x0) + (y1 - y0) * (y1 - y0));
        float a = 0;
        while (a < len) {
            const float u0 = SDL_fmodf(s + a, repeat) / repeat;
            float b = a + (1.0f - u0) * repeat;
            if (b > len) b = len;
            const float u1 = u0 + (b - a) / repeat;
            const float ta = a / len, tb = b / len;
            const float pxa = x0 + (x1 - x0) * ta, pya = y0 + (y1 - y0) * ta;
            const float pxb = x0 + (x1 - x0) * tb, pyb = y0 + (y1 - y0) * tb;
            const float nxa = nx[i] + (nx[i + 1] - nx[i]) * ta, nya = ny[i] + (ny[i + 1] - ny[i]) * ta;
            const float nxb = nx[i] + (nx[i + 1] - nx[i]) * tb, nyb = ny[i] + (ny[i + 1] - ny[i]) * tb;
            SDL_Vertex v[4];
            const SDL_Color white = {255, 255, 255, 255};
            v[0] = (SDL_Vertex){{pxa, pya}, white, {u0, 0}};
            v[1] = (SDL_Vertex){{pxb, pyb}, white, {u1 > 1 ? 1 : u1, 0}};
            v[2] = (SDL_Vertex){{pxb + nxb * edge_px, pyb + nyb * edge_px}, white, {u1 > 1 ? 1 : u1, 1}};
            v[3] = (SDL_Vertex){{pxa + nxa * edge_px, pya + nya * edge_px}, white, {u0, 1}};
            const int idx[6] = {0, 1, 2, 0, 2, 3};
            SDL_RenderGeometry(r, edge, v, 4, idx, 6);
            a = b;
        }
        s += len;
    }
    free(nx);
    free(ny);
}

static int compose(const char* scene_path, const char* out) {
    FILE* f = fopen(scene_path, "r");
    if (!f) {
        fprintf(stderr, "svg_preview: cannot open %s\n", scene_path);
        return 1;
    }
    SDL_Surface* canvas = NULL;
    SDL_Renderer* r = NULL;
    static char line[1 << 20];
    static char* tok[MAX_TOKENS];
    int lineno = 0, rc = 0;
    while (fgets(line, sizeof line, f)) {
        ++lineno;
        if (line[0] == '#') continue;
        int nt = 0;
        for (char* p = strtok(line, " \t\r\n"); p && nt < MAX_TOKENS; p = strtok(NULL, " \t\r\n"))
            tok[nt++] = p;
        if (nt == 0) continue;
        if (strcmp(tok[0], "canvas") == 0 && nt >= 3) {
            const int w = atoi(tok[1]), h = atoi(tok[2]);
            canvas = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            r = SDL_CreateSoftwareRenderer(canvas);
            SDL_Color c = {40, 40, 48, 255};
            if (nt >= 4) parse_color(tok[3], &c);
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
            SDL_RenderClear(r);
            continue;
        }
        if (!r) {
            fprintf(stderr, "%s:%d: 'canvas' must come first\n", scene_path, lineno);
            rc = 1;
            break;
        }
        if (strcmp(tok[0], "image") == 0 && nt >= 6) {
            const int w = atoi(tok[4]), h = atoi(tok[5]);
            SDL_Texture* t = load_texture(r, tok[1], w, h);
            if (!t) { rc = 1; continue; }
            SDL_FRect dst = {(float)SDL_atof(tok[2]), (float)SDL_atof(tok[3]), (float)w, (float)h};
            const double angle = nt >= 7 ? atof(tok[6]) : 0.0;
            SDL_RenderCopyExF(r, t, NULL, &dst, angle, NULL, SDL_FLIP_NONE);
            SDL_DestroyTexture(t);
        } else if (strcmp(tok[0], "tile") == 0 && nt >= 8) {
            const int x = atoi(tok[2]), y = atoi(tok[3]), w = atoi(tok[4]), h = atoi(tok[5]);
            const int tw = atoi(tok[6]), th = atoi(tok[7]);
            SDL_Texture* t = load_texture(r, tok[1], tw, th);
            if (!t) { rc = 1; continue; }
            for (int ty = y; ty < y + h; ty += th)
                for (int tx = x; tx < x + w; tx += tw) {
                    SDL_Rect dst = {tx, ty, tw, th};
                    SDL_RenderCopy(r, t, NULL, &dst);
                }
            SDL_DestroyTexture(t);
        } else if (strcmp(tok[0], "rect") == 0 && nt >= 6) {
            SDL_Color c;
            if (!parse_color(tok[1], &c)) { rc = 1; continue; }
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
            SDL_Rect rr = {atoi(tok[2]), atoi(tok[3]), atoi(tok[4]), atoi(tok[5])};
            SDL_RenderFillRect(r, &rr);
        } else if (strcmp(tok[0], "line") == 0 && nt >= 6) {
            SDL_Color c;
            if (!parse_color(tok[1], &c)) { rc = 1; continue; }
            SDL_SetRenderDrawColor(r, c.r, c.g, c.b, 255);
            for (int i = 2; i + 3 < nt; i += 2)
                SDL_RenderDrawLineF(r, (float)SDL_atof(tok[i]), (float)SDL_atof(tok[i + 1]),
                                    (float)SDL_atof(tok[i + 2]), (float)SDL_atof(tok[i + 3]));
        } else if (strcmp(tok[0], "terrain") == 0 && nt >= 10) {
            const int tile = atoi(tok[3]);
            const float edge_px = (float)SDL_atof(tok[4]);
            const float bottom = (float)SDL_atof(tok[5]);
            const int n = (nt - 6) / 2;
            float* xy = malloc(sizeof(float) * 2 * (size_t)n);
            for (int i = 0; i < 2 * n; ++i) xy[i] = (float)SDL_atof(tok[6 + i]);
            SDL_Texture* fill = load_texture(r, tok[1], tile, tile);
            const int edge_w = (int)SDL_lroundf(256.0f * edge_px / 48.0f);
            SDL_Texture* edge = load_texture(r, tok[2], edge_w, (int)SDL_lroundf(edge_px));
            if (fill) draw_fill(r, fill, tile, xy, n, bottom);
            if (edge) draw_edge(r, edge, edge_px, xy, n);
            if (!fill || !edge) rc = 1;
            if (fill) SDL_DestroyTexture(fill);
            if (edge) SDL_DestroyTexture(edge);
            free(xy);
        } else {
            fprintf(stderr, "%s:%d: cannot read command '%s'\n", scene_path, lineno, tok[0]);
            rc = 1;
        }
    }
    fclose(f);
    if (r && canvas) {
        SDL_RenderPresent(r);
        if (IMG_SavePNG(canvas, out) != 0) {
            fprintf(stderr, "svg_preview: cannot save %s: %s\n", out, IMG_GetError());
            rc = 1;
        }
    }
    if (r) SDL_DestroyRenderer(r);
    if (canvas) SDL_FreeSurface(canvas);
    return rc;
}

int main(int argc, char** argv) {
    if (argc < 3) {
        fprintf(stderr,
                "usage: svg_preview IN.svg OUT.png [W H]\n"
                "       svg_preview --compose SCENE OUT.png\n");
        return 2;
    }
    if (SDL_Init(0) != 0) {
        fprintf(stderr, "svg_preview: SDL_Init: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int rc;
    if (strcmp(argv[1], "--compose") == 0)
        rc = compose(argv[2], argc > 3 ? argv[3] : "compose.png");
    else
        rc = render_single(argv[1], argv[2], argc > 4 ? atoi(argv[3]) : 0,
                           argc > 4 ? atoi(argv[4]) : 0);
    IMG_Quit();
    SDL_Quit();
    return rc;
}
