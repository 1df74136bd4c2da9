#pragma once
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMLib/tests/Utility/NullTRNTerrain.h"

// A terrain whose sea stands where the test puts it.
class cSeaTerrain : public cUncounted<cNullTRNTerrain>
{
public:
    float GetSeaLevel() const override { return mSeaLevel; }

    float mSeaLevel = 0.0f;
};
