#pragma once
// The old name of shell/countdown_label.hpp, for the includes not yet renamed.
#include "shell/countdown_label.hpp"
