// Rasterises the game's SVG icon at one size into a PNG, with the same SVG renderer the game uses,
// so the installed icons match the art. Usage: render_icon INPUT.svg SIZE OUTPUT.png
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s INPUT.svg SIZE OUTPUT.png\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0 || size > 4096) {
        std::fprintf(stderr, "bad size %s\n", argv[2]);
        return 2;
    }
    SDL_RWops* input = SDL_RWFromFile(argv[1], "rb");
    if (input == nullptr) {
        std::fprintf(stderr, "cannot open %s: %s\n", argv[1], SDL_GetError());
        return 1;
    }
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(input, size, size);
    SDL_RWclose(input);
    if (surface == nullptr) {
        std::fprintf(stderr, "cannot render %s: %s\n", argv[1], IMG_GetError());
        return 1;
    }
    const int saved = IMG_SavePNG(surface, argv[3]);
    SDL_FreeSurface(surface);
    if (saved != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", argv[3], IMG_GetError());
        return 1;
    }
    return 0;
}
