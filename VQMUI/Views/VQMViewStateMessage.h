#pragma once
#include "VQMLib/Drawing/cVQMViewState.h"

// The view message 0xA6B79602 points at two view-state records, new and
// old; their zoom and rotation words, 0 for a missing record.
inline int32 VQMViewStateRotation(const void* state)
{
    return state ? static_cast<const cVQMViewState*>(state)->rotation : 0;
}

inline int32 VQMViewStateZoom(const void* state)
{
    return state ? static_cast<const cVQMViewState*>(state)->zoom : 0;
}
