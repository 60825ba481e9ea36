// The one translation unit that compiles the single-header image and font libraries: PNG
// decoding only (content images are PNG), and the TrueType reader fonts are checked with.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb_image.h>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
