#include "engine/sdl/SdlLibrary.h"

#include "engine/core/SharedLibrary.h"

const SdlLibrary& Sdl() {
    static const SdlLibrary sdl = [] {
        SdlLibrary s;
        // The file name of the SDL 2 ABI the headers describe.
        s.library = SharedLibrary::Open({"libSDL2-2.0.so.0"}, s.error);
        if (!s.library) return s;
#define GIOSTRA_SDL_BIND(name) \
    if (s.error.empty()) s.library->Bind(s.name, #name, s.error);
        GIOSTRA_SDL_FUNCTIONS(GIOSTRA_SDL_BIND)
#undef GIOSTRA_SDL_BIND
        return s;
    }();
    return sdl;
}
