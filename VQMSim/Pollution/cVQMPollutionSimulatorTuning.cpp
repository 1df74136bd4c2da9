/*
 * Fills the pollution simulator's tuning values and response curves from a single exemplar.
 * ReadSimulatorTunableValues resets the values, then hands the exemplar's property holder, or null
 * when there is none, to ReadCurves. Each curve first gets its default points and takes the
 * exemplar's only when they read successfully. The plain values are looked up last, property by
 * property, and only with a holder.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"

#include <tuple>

namespace
{
// The curves before the exemplar speaks: the ageing ones leave a building's
// wear as it is, the funding one gives each funding its own percentage, the
// others answer 0.
std::vector<VQMPoint<float>> DefaultCurvePoints(cVQMPollutionSimulator::Curve curve)
{
    // Both points lie on y = x, so a straight line between them turns a funding of 80 into 80.
    if (curve == cVQMPollutionSimulator::kFundingFactorCurve)
        return {{0.0f, 0.0f}, {120.0f, 120.0f}};
    if (curve == cVQMPollutionSimulator::kAgeingByFundingCurve ||
        curve == cVQMPollutionSimulator::kAgeingByLoadCurve)
        return {{0.0f, 1.0f}, {1.0f, 1.0f}};
    return {{0.0f, 0.0f}};
}
} // namespace

void cVQMPollutionSimulator::ReadSimulatorTunableValues()
{
    // Starting from a fresh struct keeps values of an earlier read from surviving into this one.
    mTuning = tTuning();
    // The local reference must last for the whole function, as the holder below is a bare pointer
    // obtained from the exemplar.
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    // This has to come before the null check: ReadCurves accepts null and is what gives the curves
    // their defaults.
    ReadCurves(tuning);
    if (!tuning)
        return;
    // A braced list deduces a single pair type, so a field added here needs the same type as its
    // neighbours.
    for (const auto& [property, field] : {std::pair{0x49134BD4u, &mTuning.kMaxGarbagePolluteForUI},
                                          std::pair{0x49134BDDu, &mTuning.kMaxAirPolluteForUI},
                                          std::pair{0x09134BE2u, &mTuning.kMaxWaterPolluteForUI},
                                          std::pair{0x89135044u, &mTuning.kMaxRadiationPolluteForUI},
                                          std::pair{0x6A406201u, &mTuning.kMaxAirPollutionDelta},
                                          std::pair{0x8A40620Bu, &mTuning.kMaxWaterPollutionDelta},
                                          std::pair{0x0913519Bu, &mTuning.kGarbagePollutedThreshold},
                                          std::pair{0xA91351A6u, &mTuning.kAirPollutedThreshold},
                                          std::pair{0x091351AEu, &mTuning.kWaterPollutedThreshold},
                                          std::pair{0x291351B5u, &mTuning.kRadiationPollutedThreshold},
                                          std::pair{0x09135479u, &mTuning.kGarbageAbductionAmount},
                                          std::pair{0x4A652679u, &mTuning.kMaxGarbageOnValve},
                                          std::pair{0x4A65267Au, &mTuning.kLandfillTileCapacity}})
        cKZPropertyHelp::GetPropertyValue(tuning, property, *field);
    for (const auto& [property, field] : {std::pair{0x69501944u, &mTuning.mTrafficAirFactor},
                                          std::pair{0x09135482u, &mTuning.mGarbageScalingFactor},
                                          std::pair{0xAA1F8AB7u, &mTuning.mGarbageCostPerUnit}})
        cKZPropertyHelp::GetPropertyValue(tuning, property, *field);
}

void cVQMPollutionSimulator::ReadCurves(const cIKZPropertyHolder* tuning)
{
    for (size_t index = 0; index < kCurveCount; ++index)
    {
        const auto curve = Curve(index);
        mCurves[curve].SetResponseCurveData(DefaultCurvePoints(curve));
        // kCurveProperties is indexed by the curve, so it needs an entry for every index below
        // kCurveCount.
        cIKZProperty* property = tuning ? tuning->GetProperty(kCurveProperties[curve]) : nullptr;
        // A property too short to be a curve keeps the defaults as a missing one does.
        cVQMResponseCurve read;
        // Reading into a separate curve means a failed read cannot disturb the defaults already
        // set.
        if (property && read.SetResponseCurveData(property))
            mCurves[curve] = read;
    }
}
