#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

class cIKZPropertyHolder;

// How an earthquake tears the ground: the brushes' strength and width at the
// epicentre by intensity and their falloff along the fault line, the line's
// bends and slope, the brushes' speed and the spacing of the effects and of
// the repulsors that keep automata off the line. A tuning exemplar gives
// angles in degrees and the speed in metres a second; without one the
// defaults stand in radians and metres a microsecond.
class cVQMEarthquakeTuning
{
public:
    static constexpr cHBPersistResourceKey kKey{0x6534284A, 0x29B6C670, 2};
    static constexpr uint32 kPropStrengthAtEpicenter = 0x4A08C500;
    static constexpr uint32 kPropWidthAtEpicenter = 0x4A08C501;
    static constexpr uint32 kPropStrengthVsDistance = 0x4A08C502;
    static constexpr uint32 kPropWidthVsDistance = 0x4A08C503;
    static constexpr uint32 kPropDistBetweenEffects = 0x4A08C504;
    static constexpr uint32 kPropFaultLineCurviness = 0x4A08C505;
    static constexpr uint32 kPropMaxSlopeVariation = 0x4A08C506;
    static constexpr uint32 kPropBrushTravelSpeed = 0x4A08C507;
    static constexpr uint32 kPropMicroSecsBetweenShakes = 0x4A08C508;
    static constexpr uint32 kPropDistBetweenRepulsors = 0x4A08C509;

    static constexpr float kDefaultDistBetweenEffects = 40.0f;
    static constexpr float kDefaultCurviness = 30.0f;
    static constexpr float kDefaultMaxSlopeVariation = 0.34906587f;
    static constexpr float kDefaultTravelSpeed = 25.0f;
    static constexpr uint32 kDefaultMicroSecsBetweenShakes = 10000;
    static constexpr float kDefaultDistBetweenRepulsors = 100.0f;
    static constexpr double kRadiansPerDegree = 0.017453293005625408;
    static constexpr double kSecondsPerMicrosecond = 1.0 / 1000000.0;
    // Repulsors closer than this would take the walk along the line for ever.
    static constexpr float kMinDistBetweenRepulsors = 1.0f;

    cVQMEarthquakeTuning();

    // From the tuning exemplar of the game's resources.
    void Read();
    // From the properties given; null gives the defaults, unconverted.
    void Read(const cIKZPropertyHolder* tuning);

    cVQMResponseCurve mStrengthAtEpicenter;
    cVQMResponseCurve mWidthAtEpicenter;
    cVQMResponseCurve mStrengthVsDistance;
    cVQMResponseCurve mWidthVsDistance;
    float mDistBetweenEffects = kDefaultDistBetweenEffects;
    float mCurviness = kDefaultCurviness;
    // Radians either side of the run's typical slope.
    float mMaxSlopeVariation = kDefaultMaxSlopeVariation;
    // Metres a microsecond; always above 0.
    double mTravelSpeed = kDefaultTravelSpeed;
    uint32 mMicroSecsBetweenShakes = kDefaultMicroSecsBetweenShakes;
    // Metres; never below kMinDistBetweenRepulsors.
    float mDistBetweenRepulsors = kDefaultDistBetweenRepulsors;
};
