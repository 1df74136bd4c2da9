#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"
#include "VQMLib/tests/Occupants/RecordingGroundTexture.h"
#include "VQMSim/tests/Lots/NullVQMLotDeveloper.h"

// A lot developer whose every lot shares one ground texture, which keeps the
// lists it is given.
class cGroundTextureDeveloper : public cUncounted<cNullVQMLotDeveloper>
{
public:
    bool GetLotBaseTextureOccupant(cIVQMLot*, cIVQMLotBaseTextureOccupant*& occupant, bool create) override
    {
        occupant = create ? static_cast<cIVQMLotBaseTextureOccupant*>(mGround) : nullptr;
        if (occupant)
            occupant->AddRef();
        return occupant != nullptr;
    }

    cJXAutoRefCount<cRecordingGroundTexture> mGround{new cRecordingGroundTexture};
};
