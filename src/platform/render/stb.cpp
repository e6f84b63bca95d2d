// The one translation unit that holds the stb implementations.
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_TRUETYPE_IMPLEMENTATION
#include "platform/render/stb.h"
