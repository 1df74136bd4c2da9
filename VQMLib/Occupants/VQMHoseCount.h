#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

// The count of hoses playing on a fire or a spill, moved by delta: never
// below 0 and never past the largest int32. Answers the old count for a
// negative delta, else the new, as the crews expect.
int32 VQMAddHoses(int32& hosed, int32 delta);
