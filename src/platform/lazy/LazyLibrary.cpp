/*
 * Maps a library name and a function name to an address, ending the process when either cannot be
 * found.
 */
#include "platform/lazy/LazyLibrary.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace engine::lazy {

void* Symbol(const char* library, const char* name) {
    static std::map<std::string, void*> opened;
    void*& handle = opened[library];
    if (!handle) handle = dlopen(library, RTLD_NOW | RTLD_GLOBAL);
    if (!handle) {
        std::fprintf(stderr, "cannot load %s: %s\n", library, dlerror());
        std::exit(1);
    }
    // Searching by handle finds the library's own function, not the program's wrapper of the same
    // name.
    void* symbol = dlsym(handle, name);
    if (!symbol) {
        std::fprintf(stderr, "%s has no %s: %s\n", library, name, dlerror());
        std::exit(1);
    }
    return symbol;
}

}  // namespace engine::lazy
