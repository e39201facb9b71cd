#pragma once
// Moved to ads/ad_network_controller.hpp: this forwarding header goes once every include names
// the new path.
#include "ads/ad_network_controller.hpp"
