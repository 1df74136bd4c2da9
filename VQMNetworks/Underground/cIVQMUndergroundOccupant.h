#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"

// A network piece below the ground, as those above it see it: the subway
// trains ask it whether it is the ramp where the tube meets the surface.
class cIVQMUndergroundOccupant : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = VQMUnderground::kIIDUndergroundPiece;

    enum eZipperType
    {
        kZipperNone = 0,
        kZipperEnd = 1,
        kZipperMiddle = 2
    };

    // The piece's place in a run of ramp pieces; `reversed` is set when the
    // run's end lies on the piece's other side.
    virtual eZipperType GetZipperPieceType(bool& reversed) = 0;
};
