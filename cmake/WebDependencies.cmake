# The browser build's dependencies (the `web` preset, through emscripten's toolchain file).
#
# Emscripten brings its own C and C++ libraries and the GLES 3 (WebGL 2) and html5 headers. The
# header-only libraries come from the machine's Debian packages, as natively, but /usr/include
# itself must never reach a browser compile (its glibc headers would shadow emscripten's), so the
# few headers the game includes are linked into a folder of their own under the build tree.
# SQLite is native only: the browser keeps its saves in the page's local storage.

set(TUFT_HOST_INCLUDE_DIR "/usr/include" CACHE PATH
    "Where the Debian packages put the header-only libraries the browser build compiles")
set(TUFT_WEB_INCLUDE_DIR "${CMAKE_BINARY_DIR}/third_party/include")

set(_tuft_web_headers
    "nlohmann"
    "tiny_gltf.h"
    "stb/stb_image.h"
    "stb/stb_image_write.h"
    "stb/stb_truetype.h")
file(MAKE_DIRECTORY "${TUFT_WEB_INCLUDE_DIR}")
foreach(header IN LISTS _tuft_web_headers)
    set(from "${TUFT_HOST_INCLUDE_DIR}/${header}")
    if(NOT EXISTS "${from}")
        message(FATAL_ERROR "web: ${from} is missing; run scripts/setup.sh")
    endif()
    # The stb headers are included by their bare names, as natively (PATH_SUFFIXES stb).
    get_filename_component(name "${header}" NAME)
    file(CREATE_LINK "${from}" "${TUFT_WEB_INCLUDE_DIR}/${name}" SYMBOLIC)
endforeach()

add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${TUFT_WEB_INCLUDE_DIR}")

# What the folders' own find_path / find_library calls would look for, answered up front.
set(TUFT_STB_INCLUDE_DIR "${TUFT_WEB_INCLUDE_DIR}" CACHE PATH "" FORCE)
set(TUFT_STB_WRITE_INCLUDE_DIR "${TUFT_WEB_INCLUDE_DIR}" CACHE PATH "" FORCE)
set(TUFT_TINYGLTF_INCLUDE_DIR "${TUFT_WEB_INCLUDE_DIR}" CACHE PATH "" FORCE)
# Emscripten's compiler finds its own GLES 3 headers; naming its sysroot's include folder again
# would put it ahead of libc++'s headers, which then break, so the renderer is pointed at the
# staged folder instead. WebGL 2 is emscripten's GL library; `-lGL` names it.
set(TUFT_GLES3_INCLUDE_DIR "${TUFT_WEB_INCLUDE_DIR}" CACHE PATH "" FORCE)
set(TUFT_GLES3_LIBRARY "GL" CACHE STRING "" FORCE)

# The engine reports game errors by throwing its own error types and catching them at every call
# into game code, so exceptions must be caught in the browser too (emscripten's default only
# throws). WebAssembly's own exceptions, not emscripten's JavaScript ones: those route every call
# that may throw past a destructor or a catch through a JavaScript trampoline, which made the
# game's update several times slower than natively. Every project target links tuft::options,
# which carries the flag to compile and link.
target_compile_options(tuft_options INTERFACE -fwasm-exceptions)
target_link_options(tuft_options INTERFACE -fwasm-exceptions)
# WebAssembly's 128-bit vectors, which every browser with WebGL 2 and wasm exceptions runs: the
# optimiser vectorises the mesh loops with them as it does with SSE natively.
target_compile_options(tuft_options INTERFACE -msimd128)

# Clang 14 warns at every coroutine that its <experimental/coroutine> will go in LLVM 15; it is
# the only coroutine library emscripten's libc++ has (platform/routines/coroutine_compat.h).
target_compile_options(tuft_options INTERFACE -Wno-deprecated-experimental-coroutine)
