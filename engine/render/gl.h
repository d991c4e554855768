#pragma once

// The one place the engine includes the GL headers: OpenGL ES 2.0, the subset WebGL 1 shares.
#include <GLES2/gl2.h>
#include <GLES2/gl2ext.h>
