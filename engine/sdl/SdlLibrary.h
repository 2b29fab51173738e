#pragma once
// The SDL2 functions the engine calls, taken from libSDL2 when a window, an audio device or a
// sensor is first opened. Linked at build time, SDL2 would bring about fifty libraries (X11,
// Wayland, PulseAudio, D-Bus and the codecs PulseAudio links) into every start, headless ones too,
// which never open any of them.
#include <SDL2/SDL.h>

#include <memory>
#include <string>

class SharedLibrary;

// One entry a line (clang-format would run them together).
// clang-format off
#define GIOSTRA_SDL_FUNCTIONS(X) \
    X(SDL_InitSubSystem) \
    X(SDL_QuitSubSystem) \
    X(SDL_WasInit) \
    X(SDL_GetError) \
    X(SDL_Delay) \
    X(SDL_GetPerformanceCounter) \
    X(SDL_GetPerformanceFrequency) \
    X(SDL_PollEvent) \
    X(SDL_CreateWindow) \
    X(SDL_DestroyWindow) \
    X(SDL_GetWindowSize) \
    X(SDL_GetWindowDisplayMode) \
    X(SDL_GetNumVideoDisplays) \
    X(SDL_GetCurrentVideoDriver) \
    X(SDL_GetKeyName) \
    X(SDL_GetKeyboardState) \
    X(SDL_GL_SetAttribute) \
    X(SDL_GL_CreateContext) \
    X(SDL_GL_DeleteContext) \
    X(SDL_GL_MakeCurrent) \
    X(SDL_GL_GetDrawableSize) \
    X(SDL_GL_SwapWindow) \
    X(SDL_GL_SetSwapInterval) \
    X(SDL_GL_GetProcAddress) \
    X(SDL_NumSensors) \
    X(SDL_SensorOpen) \
    X(SDL_SensorClose) \
    X(SDL_SensorGetData) \
    X(SDL_SensorGetDeviceType) \
    X(SDL_RWFromConstMem)
// clang-format on

struct SdlLibrary {
#define GIOSTRA_SDL_POINTER(name) decltype(&::name) name = nullptr;
    GIOSTRA_SDL_FUNCTIONS(GIOSTRA_SDL_POINTER)
#undef GIOSTRA_SDL_POINTER
    /// Why SDL2 could not be opened; empty when every function above is set.
    std::string error;
    std::unique_ptr<SharedLibrary> library;
};

/// SDL2, opened on the first call and kept (a failure too: every later call reports it).
const SdlLibrary& Sdl();
