// OpenGL 1.1 and GLU headers for the scene's .cpp files. The Windows headers of OpenGL
// need windows.h first; this header is for implementation files only, so the portable
// headers stay free of windows.h.
#pragma once

#ifdef _WIN32
#include <windows.h>
#endif
#include <GL/gl.h>
#include <GL/glu.h>
