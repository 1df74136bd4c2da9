#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// Indexes the draw context's highlight colours.
enum VQMHighlightType : uint8
{
    kVQMHighlightCount = 11,
};
