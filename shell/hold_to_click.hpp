#pragma once
// The old name of shell/hold_button.hpp, for the includes not yet renamed.
#include "shell/hold_button.hpp"
