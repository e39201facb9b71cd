#pragma once
// The web page brings the content in parts while the game runs (scripts/web-content): the
// title's files first, an activity's pictures and sounds later. What draws or plays a file asks
// here first; one that has not arrived is drawn on a later frame (the page shows its loading
// cover meanwhile) or not played. On the desktop every file is there from the start.

#include <string>

namespace tapland {

#ifdef __EMSCRIPTEN__
// Whether `file` is in place; when not, the page is told that the game waits for content.
bool content_arrived(const std::string& file);
// Whether more content came since the last call (the screen is then drawn whole again).
bool content_came();
#else
inline bool content_arrived(const std::string&) { return true; }
inline bool content_came() { return false; }
#endif

}  // namespace tapland
