#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

class cIKZPropertyHolder;

// How a volcano's lava flows: how long, how much from how wide an orifice,
// and the two curves of its production and solidification rates over the
// fraction of the lava time elapsed.
class cVQMVolcanoTuning
{
public:
    static constexpr cHBPersistResourceKey kKey{0x6534284A, 0x29B6C670, 0x00000001};
    static constexpr uint32 kPropProductionCurve = 0xEA4BC6E4;
    static constexpr uint32 kPropSolidificationCurve = 0x4A4BC714;
    static constexpr uint32 kPropLavaTime = 0x0A4BC742;
    static constexpr uint32 kPropProductionScale = 0xAA4BC72A;
    static constexpr uint32 kPropOrificeRadius = 0x0A4BC752;
    static constexpr uint32 kPropLavaFlows = 0x6A4BC8ED;
    static constexpr float kDefaultLavaTime = 20.0f;

    // From the tuning exemplar of the game's resources.
    void Read();
    // From the properties given; null gives the defaults. A curve the
    // properties lack keeps its points.
    void Read(const cIKZPropertyHolder* tuning);

    cVQMResponseCurve mProductionCurve;
    cVQMResponseCurve mSolidificationCurve;
    // Seconds; always above 0 and finite.
    float mLavaTime = kDefaultLavaTime;
    float mProductionScale = 1.0f;
    uint32 mOrificeRadius = 100;
    bool mbLavaFlows = true;
};
