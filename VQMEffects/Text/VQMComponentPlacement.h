#pragma once
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector3.h"

// Where a component stands in the world: its effect's transform applied
// after the source's.
inline cQ3DVector3 VQMComponentPosition(const cQ3DTransform& source, const cQ3DTransform& effect)
{
    cQ3DTransform placed = effect;
    placed *= source;
    return placed.translation;
}
