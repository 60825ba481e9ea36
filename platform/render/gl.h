// The one place the GLES 3 API is included from, so every file of the renderer sees the same
// declarations (desktop GLES 3 here, WebGL 2 through the browser's GLES 3 headers later).
#pragma once

#include <GLES3/gl3.h>
