# The browser build's libraries, cross-built from Debian's sources by scripts/build-web-deps,
# under the names the desktop build gets from pkg-config.
set(KESTRUNE_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH
    "Where scripts/build-web-deps installed the browser build's libraries")
set(_deps "${KESTRUNE_WEB_DEPS}")
if(NOT EXISTS "${_deps}/.stamp-pugixml")
  message(FATAL_ERROR "No browser libraries in ${_deps}: run scripts/build-web-deps first")
endif()

# emscripten's own SDL1 headers would shadow SDL2's, and its ports would try to download.
add_compile_options(-sUSE_SDL=0 -fwasm-exceptions)
add_link_options(-sUSE_SDL=0 -fwasm-exceptions)

add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 INTERFACE "${_deps}/include/SDL2")
# Archives by path: -lSDL2_image would make emcc fetch its own port. No SDL2_mixer: the
# browser's own audio engine plays the sound.
target_link_libraries(PkgConfig::SDL2 INTERFACE "${_deps}/lib/libSDL2_image.a"
                      "${_deps}/lib/libSDL2.a")

add_library(PkgConfig::PANGO INTERFACE IMPORTED)
target_include_directories(PkgConfig::PANGO INTERFACE "${_deps}/include/cairo"
                           "${_deps}/include/pixman-1")
target_link_libraries(PkgConfig::PANGO INTERFACE "${_deps}/lib/libcairo.a"
                      "${_deps}/lib/libpixman-1.a")

add_library(PkgConfig::PUGIXML INTERFACE IMPORTED)
target_include_directories(PkgConfig::PUGIXML INTERFACE "${_deps}/include")
target_link_libraries(PkgConfig::PUGIXML INTERFACE "${_deps}/lib/libpugixml.a")

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${_deps}/include")
