#pragma once
#include "VQMEffects/Text/cVQMEffectsParserBlock.h"

#include <vector>

// The effect block's lines that describe their component on the line itself
// (sounds, brushes, scrubbers, attractors, cameras): each adds its
// description to the collection without a name and a component pointing at
// it.
std::vector<cVQMEffectsParserBlock::cLine> VQMAnonymousComponentLines();
