#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The city view's zoom and rotation: what a view-change message carries as
// its state before and after the change.
struct cVQMViewState
{
    int32 zoom = 0;
    int32 rotation = 0;

    constexpr bool operator==(const cVQMViewState&) const = default;
};
