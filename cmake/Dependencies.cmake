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

# On the Linux desktop SDL (and the fifty libraries it brings) and OpenAL are loaded on first use,
# so runs that never open a window or a sound device skip them (src/platform/lazy/); elsewhere
# they are linked as usual.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT ANDROID)
    set(MUDLINE_LAZY_DEFAULT ON)
else()
    set(MUDLINE_LAZY_DEFAULT OFF)
endif()
option(MUDLINE_LAZY_LIBRARIES "Load SDL and OpenAL on their first use instead of at start-up" ${MUDLINE_LAZY_DEFAULT})
# mudline_lazy(NAME TARGET SONAME DEFINE): an interface target NAME standing for the library
# TARGET, compiled against its headers only and loaded as SONAME when lazy.
function(mudline_lazy name target soname define)
    add_library(${name} INTERFACE)
    if(MUDLINE_LAZY_LIBRARIES)
        get_target_property(includes ${target} INTERFACE_INCLUDE_DIRECTORIES)
        if(includes)
            target_include_directories(${name} INTERFACE ${includes})
        endif()
        target_link_libraries(${name} INTERFACE ${CMAKE_DL_LIBS})
        target_compile_definitions(${name} INTERFACE ${define}="${soname}")
    else()
        target_link_libraries(${name} INTERFACE ${target})
    endif()
endfunction()
mudline_lazy(mudline_sdl SDL2::SDL2 libSDL2-2.0.so.0 MUDLINE_LAZY_SDL)
mudline_lazy(mudline_openal PkgConfig::OPENAL libopenal.so.1 MUDLINE_LAZY_OPENAL)

# Start-up time goes mostly to the dynamic loader binding symbols (Debian builds its libraries to
# bind every symbol at load). The save database and the image codecs are linked from their static
# libraries where those exist, and the logger is compiled from its headers: four libraries fewer
# to map and bind.
find_library(MUDLINE_SQLITE3_STATIC NAMES libsqlite3.a)
add_library(mudline_sqlite INTERFACE)
if(MUDLINE_SQLITE3_STATIC)
    target_include_directories(mudline_sqlite INTERFACE ${SQLite3_INCLUDE_DIRS})
    target_link_libraries(mudline_sqlite INTERFACE ${MUDLINE_SQLITE3_STATIC} Threads::Threads ${CMAKE_DL_LIBS} m)
else()
    target_link_libraries(mudline_sqlite INTERFACE SQLite::SQLite3)
endif()
find_library(MUDLINE_STB_STATIC NAMES libstb.a)
add_library(mudline_stb INTERFACE)
if(MUDLINE_STB_STATIC)
    target_include_directories(mudline_stb INTERFACE ${STB_INCLUDE_DIRS})
    target_link_libraries(mudline_stb INTERFACE ${MUDLINE_STB_STATIC} m)
else()
    target_link_libraries(mudline_stb INTERFACE PkgConfig::STB)
endif()
add_library(mudline_spdlog INTERFACE)
get_target_property(spdlog_includes spdlog::spdlog_header_only INTERFACE_INCLUDE_DIRECTORIES)
if(spdlog_includes)
    target_include_directories(mudline_spdlog INTERFACE ${spdlog_includes})
endif()
target_link_libraries(mudline_spdlog INTERFACE Threads::Threads)
target_compile_definitions(mudline_spdlog INTERFACE SPDLOG_HEADER_ONLY SPDLOG_FMT_EXTERNAL FMT_HEADER_ONLY)

add_library(mudline_third_party INTERFACE)
target_link_libraries(mudline_third_party INTERFACE
    Threads::Threads mudline_sdl glm::glm mudline_sqlite nlohmann_json::nlohmann_json
    mudline_spdlog CLI11::CLI11
    PkgConfig::EPOXY mudline_stb PkgConfig::BULLET mudline_openal
    PkgConfig::FREETYPE PkgConfig::HARFBUZZ PkgConfig::FRIBIDI PkgConfig::FONTCONFIG)
target_compile_definitions(mudline_third_party INTERFACE
    GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
