#pragma once
// Where the game's own content is, when the command line does not say.

#include <string>

namespace tapland {

// The content folder for an executable in `executable_folder` (ending in '/', or empty when
// the system cannot tell): the first of
//   1. <executable_folder>../content          a build folder inside the checkout (build/tapland)
//   2. <executable_folder>content             content copied beside the executable
//   3. <executable_folder>../share/games/tapland   an installed game (prefix/games/tapland)
//   4. content                                the working folder's, last
// that holds a scenes.json. The executable's own places come first, so an installed game run
// from a folder that happens to hold a "content" folder still loads its own. Returns "content"
// when none does (the caller then reports the missing folder).
std::string find_content_folder(const std::string& executable_folder);

}  // namespace tapland
