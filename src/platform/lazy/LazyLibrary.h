#pragma once
// Libraries loaded on their first use instead of at process start (see LazySdl.cpp): a function
// defined under a library's own name jumps to the real one through LAZY_REAL, which opens the
// library and looks the function up once. A library or function that cannot be found ends the
// program with a message, as a missing library at start-up would have.
namespace engine::lazy {

void* Symbol(const char* library, const char* name);

}  // namespace engine::lazy

// The real `name` from `library`, resolved on the first call.
#define LAZY_REAL(library, name)                                                                            \
    ([] {                                                                                                   \
        static const auto real = reinterpret_cast<decltype(&::name)>(engine::lazy::Symbol(library, #name)); \
        return real;                                                                                        \
    }())
