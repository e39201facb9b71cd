#pragma once
// The alphabet board's header under its earlier name, for includes not yet moved to
// scrolling_alphabet.hpp; goes once none is left.
#include "boards/scroll/scrolling_alphabet.hpp"
