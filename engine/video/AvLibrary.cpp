/*
 * Loads the libav libraries at run time and fills a table of function pointers from them. The work
 * happens once, inside the initialiser of a static, and the resulting table, complete or with an
 * error, is what later calls get.
 */
#include "engine/video/AvLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace {
// The file names that match the headers built against: a library's major version is its ABI.
#define GIOSTRA_AV_SONAME(stem, major) "lib" stem ".so." AV_STRINGIFY(major)
}  // namespace

const AvLibrary& Av() {
    static const AvLibrary av = [] {
        AvLibrary a;
        // In dependency order: each one finds the libraries it needs already loaded.
        const char* const names[] = {GIOSTRA_AV_SONAME("avutil", LIBAVUTIL_VERSION_MAJOR),
                                     GIOSTRA_AV_SONAME("swresample", LIBSWRESAMPLE_VERSION_MAJOR),
                                     GIOSTRA_AV_SONAME("swscale", LIBSWSCALE_VERSION_MAJOR),
                                     GIOSTRA_AV_SONAME("avcodec", LIBAVCODEC_VERSION_MAJOR),
                                     GIOSTRA_AV_SONAME("avformat", LIBAVFORMAT_VERSION_MAJOR)};
        SharedLibrary* avutil = nullptr;
        SharedLibrary* swresample = nullptr;
        SharedLibrary* swscale = nullptr;
        SharedLibrary* avcodec = nullptr;
        SharedLibrary* avformat = nullptr;
        SharedLibrary** slots[] = {&avutil, &swresample, &swscale, &avcodec, &avformat};
        for (size_t i = 0; i < std::size(names); ++i) {
            auto library = SharedLibrary::Open({names[i]}, a.error);
            // The first library that fails to open ends the work before any function is bound, so
            // the pointers all stay null.
            if (!library) return a;
            *slots[i] = library.get();
            a.libraries.push_back(std::move(library));
        }
// The library argument names one of the local pointers above: (avutil, av_strerror) becomes
// avutil->Bind(a.av_strerror, "av_strerror", a.error). Once an error is set, the remaining
// functions are not bound.
#define GIOSTRA_AV_BIND(library, name) \
    if (a.error.empty()) library->Bind(a.name, #name, a.error);
        GIOSTRA_AV_FUNCTIONS(GIOSTRA_AV_BIND)
#undef GIOSTRA_AV_BIND
        return a;
    }();
    return av;
}
