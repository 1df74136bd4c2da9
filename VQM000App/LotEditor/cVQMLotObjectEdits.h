#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

class cIVQMLotConfigurationManager;
class cVQMLotBounds;
struct cVQMLotConfigurationObject;

// The geometry of the editor's object operations, apart from the window
// that runs them.
class cVQMLotObjectEdits
{
public:
    // The metres an arrow key moves by: 0.25, or 0.5 with Control; Shift
    // multiplies by 4 and Alt by 8.
    static float ArrowStep(uint32 modifiers);
    // Moves position and footprint together.
    static void Translate(cVQMLotConfigurationObject& object, float dx, float dz);
    // The footprint of the width and depth (metres) centred on the position.
    static void CentreFootprint(cVQMLotConfigurationObject& object, float width, float depth);
    // A building's, prop's or flora's footprint: the largest of what its
    // IDs stand for, as the manager measures it; a square of the side for
    // other kinds or without a manager.
    static void FitFootprint(cVQMLotConfigurationObject& object, cIVQMLotConfigurationManager* lots,
                             float otherSide);
    // A quarter turn further, the footprint turning about the position.
    static void Rotate(cVQMLotConfigurationObject& object);
    // Where a copy of the object goes: 4 m down and right, or, while that
    // lies wholly outside the lot, up-left, up, then left and down.
    static cVQMLotConfigurationObject PlaceCopy(const cVQMLotConfigurationObject& object,
                                                const cVQMLotBounds& bounds);
};
