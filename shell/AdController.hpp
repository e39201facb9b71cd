#pragma once
// Moved to shell/ad_controller.hpp: this forwarding header goes once every include names the
// new path.
#include "shell/ad_controller.hpp"
