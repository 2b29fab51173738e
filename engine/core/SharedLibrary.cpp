#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

std::unique_ptr<SharedLibrary> SharedLibrary::Open(std::initializer_list<const char*> names,
                                                   std::string& error) {
    std::string tried;
    std::string why = "no library name given";
    for (const char* name : names) {
        // Local: the library's symbols stay out of the global scope, where they could take the
        // place of another library's; now: a missing dependency fails here, not at a later call.
        if (void* handle = dlopen(name, RTLD_NOW | RTLD_LOCAL))
            return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, name));
        const char* text = dlerror();
        why = text ? text : "unknown loader error";
        tried += (tried.empty() ? "" : ", ") + std::string(name);
    }
    error = "cannot load " + (tried.empty() ? std::string("a library") : tried) + ": " + why;
    return nullptr;
}

SharedLibrary::~SharedLibrary() {
    // Left mapped on purpose: code of the library (exit handlers, threads it started) may still run.
}

void* SharedLibrary::Symbol(const char* symbol, std::string& error) const {
    dlerror();
    void* address = dlsym(handle_, symbol);
    if (!address) error = name_ + " has no " + symbol;
    return address;
}
