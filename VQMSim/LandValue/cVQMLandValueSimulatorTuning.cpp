// The land value simulator's tuning exemplar.
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMGrowthDeveloper.h"
#include "VQMSim/LandValue/cVQMLandValueSimulator.h"

#include <algorithm>
#include <bit>

namespace
{
constexpr uint8 kFallbackTractSize = 2;

// The array's leading elements over the fields; a short array leaves the
// fields it does not reach as they were.
void ReadBytes(const cIKZPropertyHolder* tuning, uint32 property, std::initializer_list<uint8*> fields)
{
    std::vector<uint8> values;
    if (!cKZPropertyHelp::GetPropertyValue(tuning, property, values))
        return;
    size_t index = 0;
    for (uint8* field : fields)
        if (index < values.size())
            *field = values[index++];
}
} // namespace

void cVQMLandValueSimulator::ReadSimulatorTunableValues()
{
    mTuning = tTuning();
    const cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kTuningType, kTuningGroup, kTuningInstance});
    const cIKZPropertyHolder* tuning = exemplar ? exemplar->AsIKZPropertyHolder() : nullptr;
    ReadCurves(tuning);
    ReadDeveloperWeights(tuning);
    if (tuning)
        ReadByteTuning(tuning);
    mTuning.mnTractSize = FittingTractSize(mTuning.mnTractSize);
}

void cVQMLandValueSimulator::ReadByteTuning(const cIKZPropertyHolder* tuning)
{
    cKZPropertyHelp::GetPropertyValue(tuning, kPropTractSize, mTuning.mnTractSize);
    ReadBytes(tuning, kPropLandBaseValue, {&mTuning.mnLandBaseValue});
    ReadBytes(tuning, kPropThresholds, {&mTuning.mnLowThreshold, &mTuning.mnHighThreshold});
    ReadBytes(tuning, kPropWaterBonus, {&mTuning.mnWaterBonus, &mTuning.mnWaterBonusDistance});
}

uint8 cVQMLandValueSimulator::FittingTractSize(uint8 size) const
{
    // The grids halve cell counts by the size's shift: any other size, or
    // one that leaves the city without a tract, cannot lay them out.
    const cIVQMCity* city = WL::spCity;
    const int32 narrowest = city ? std::min(city->CellCountX(), city->CellCountZ()) : size;
    if (size == 0 || !std::has_single_bit(size) || size > narrowest)
        return kFallbackTractSize;
    return size;
}

void cVQMLandValueSimulator::ReadCurves(const cIKZPropertyHolder* tuning)
{
    for (auto [property, curve] : {std::pair{kPropAltitudeCurve, &mAltitudeCurve},
                                   std::pair{kPropDesirabilityCurve, &mDesirabilityCurve}})
    {
        curve->reset();
        cIKZProperty* data = tuning ? tuning->GetProperty(property) : nullptr;
        // A property too short to be a curve counts as missing.
        cVQMResponseCurve read;
        if (data && read.SetResponseCurveData(data))
            *curve = read;
    }
}

void cVQMLandValueSimulator::ReadDeveloperWeights(const cIKZPropertyHolder* tuning)
{
    mDeveloperWeights.clear();
    std::vector<uint32> types;
    std::vector<float> weights;
    cIVQMBuildingDevelopmentSimulator* growth = WL::spBuildingDevelopmentSim;
    if (!tuning || !growth || !cKZPropertyHelp::GetPropertyValue(tuning, kPropDeveloperTypes, types))
        return;
    cKZPropertyHelp::GetPropertyValue(tuning, kPropDeveloperWeights, weights);
    // A type without a weight or without a developer adds nothing.
    for (size_t index = 0; index < std::min(types.size(), weights.size()); ++index)
        if (cIVQMGrowthDeveloper* developer = growth->GetDeveloper(types[index]))
            mDeveloperWeights[types[index]] = {cJXAutoRefCount<cIVQMGrowthDeveloper>(developer),
                                               weights[index]};
}
