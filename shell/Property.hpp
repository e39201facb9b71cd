#pragma once
// The old name of shell/item_property.hpp, for the includes not yet renamed.
#include "shell/item_property.hpp"
