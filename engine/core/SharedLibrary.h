#pragma once
// A shared library opened while the program runs (dlopen), for the large media libraries that a
// start never needs: linked at build time, their dependencies (about a hundred libraries) would be
// mapped and relocated before `main` on every start, headless ones included. The library stays
// open for the rest of the process: function pointers taken from it are never left dangling.
#include <initializer_list>
#include <memory>
#include <string>

class SharedLibrary {
public:
    /// Opens the first of `names` that loads (each a file name the loader searches, or a path);
    /// null with `error` naming every one tried and why the last failed.
    static std::unique_ptr<SharedLibrary> Open(std::initializer_list<const char*> names, std::string& error);
    ~SharedLibrary();
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    /// The address of `symbol`, or null with `error` saying which library lacks it.
    void* Symbol(const char* symbol, std::string& error) const;
    /// The name it was opened by.
    const std::string& name() const { return name_; }

    /// Looks `symbol` up into a function pointer of its own type; false (and `error` set) when absent.
    template <typename Function>
    bool Bind(Function*& out, const char* symbol, std::string& error) const {
        out = reinterpret_cast<Function*>(Symbol(symbol, error));
        return out != nullptr;
    }

private:
    SharedLibrary(void* handle, std::string name) : handle_(handle), name_(std::move(name)) {}
    void* handle_ = nullptr;
    std::string name_;
};
