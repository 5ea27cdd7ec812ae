#pragma once

// System libraries that keep caches alive until exit by design (font configuration, shaping,
// X and audio drivers). Leak reports about them say nothing about our code, so the sanitized
// builds skip them. Each program includes this header once, in the file with main().
extern "C" const char* __lsan_default_suppressions();   // NOLINT
extern "C" const char* __lsan_default_suppressions() {  // NOLINT
    return "leak:libfontconfig\n"
           "leak:libpango\n"
           "leak:libpangoft2\n"
           "leak:libharfbuzz\n"
           "leak:libglib\n"
           "leak:libgobject\n"
           "leak:libcairo\n"
           "leak:libX11\n"
           "leak:libSDL2\n"
           "leak:libasound\n"
           "leak:libdbus\n";
}
