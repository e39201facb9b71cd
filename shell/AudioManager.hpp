#pragma once
// The old name of shell/sound_registry.hpp, for the includes not yet renamed.
#include "shell/sound_registry.hpp"
