#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The compiled-in definitions the engine publishes as resources. Each
// table is applied in order with SetValue, so a later pair wins.
struct tCueDefaultPair
{
    uint32 key;
    uint32 value;
};

namespace nCueDefaults
{
// The default track definition, which every track definition inherits
// from; its last pairs are zero.
extern const tCueDefaultPair kTrackPropertyDefaultValue[53];
// The channel defaults, which every channel inherits from.
extern const tCueDefaultPair kChannelPropertyDefaultValue[29];
} // namespace nCueDefaults
