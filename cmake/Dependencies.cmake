# Every library the project links, gathered in one interface target.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(SDL2 REQUIRED)
find_package(glm REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(nlohmann_json REQUIRED)
find_package(spdlog REQUIRED)
find_package(CLI11 REQUIRED)
pkg_check_modules(EPOXY REQUIRED IMPORTED_TARGET epoxy)
pkg_check_modules(STB REQUIRED IMPORTED_TARGET stb)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(OPENAL REQUIRED IMPORTED_TARGET openal)
pkg_check_modules(FREETYPE REQUIRED IMPORTED_TARGET freetype2)
pkg_check_modules(HARFBUZZ REQUIRED IMPORTED_TARGET harfbuzz)
pkg_check_modules(FRIBIDI REQUIRED IMPORTED_TARGET fribidi)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)

# On the Linux desktop SDL (and the fifty libraries it brings) is loaded on first use, so runs
# that never open a window or a device skip it (src/platform/sdl/LazySdl.cpp); elsewhere it is
# linked as usual.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT ANDROID)
    set(MUDLINE_LAZY_SDL_DEFAULT ON)
else()
    set(MUDLINE_LAZY_SDL_DEFAULT OFF)
endif()
option(MUDLINE_LAZY_SDL "Load SDL on its first use instead of at start-up" ${MUDLINE_LAZY_SDL_DEFAULT})
add_library(mudline_sdl INTERFACE)
if(MUDLINE_LAZY_SDL)
    get_target_property(MUDLINE_SDL_INCLUDES SDL2::SDL2 INTERFACE_INCLUDE_DIRECTORIES)
    target_include_directories(mudline_sdl INTERFACE ${MUDLINE_SDL_INCLUDES})
    target_link_libraries(mudline_sdl INTERFACE ${CMAKE_DL_LIBS})
    target_compile_definitions(mudline_sdl INTERFACE MUDLINE_LAZY_SDL="libSDL2-2.0.so.0")
else()
    target_link_libraries(mudline_sdl INTERFACE SDL2::SDL2)
endif()

add_library(mudline_third_party INTERFACE)
target_link_libraries(mudline_third_party INTERFACE
    Threads::Threads mudline_sdl glm::glm SQLite::SQLite3 nlohmann_json::nlohmann_json
    spdlog::spdlog CLI11::CLI11
    PkgConfig::EPOXY PkgConfig::STB PkgConfig::BULLET PkgConfig::OPENAL
    PkgConfig::FREETYPE PkgConfig::HARFBUZZ PkgConfig::FRIBIDI PkgConfig::FONTCONFIG)
target_compile_definitions(mudline_third_party INTERFACE
    GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL SPDLOG_FMT_EXTERNAL)
