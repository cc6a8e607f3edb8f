// Whether a driver's extension list names an extension. Drivers list their OpenGL, WGL and
// GLX extensions as one text of names separated by blanks, and some names begin with
// others ("WGL_EXT_swap_control_tear"), so a name counts only as a whole word.
#pragma once

namespace quorvel {

// False for a null list.
bool ListsExtension(const char* list, const char* name);

}  // namespace quorvel
