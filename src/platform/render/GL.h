#pragma once
// OpenGL entry points come from libepoxy (desktop GL 3.3 core or GLES 3.0).
#include <epoxy/gl.h>
