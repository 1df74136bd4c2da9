/*
 * Loads a developer's settings from its exemplar and fits its grids to the tract size found there.
 * Some settings keep their present value when the property is absent, while others are first put
 * back to a default, so that reading again does not carry over an old value. The order matters in
 * places, as one setting can serve as the default of another. A change of tract size passes
 * through a check against the city, then reaches the grids and finally the occupancy rectangle.
 */
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/City/cIVQMSimGrid.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/cIVQMDemand.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Growth/cVQMGrowthDeveloper.h"

#include <algorithm>
#include <bit>

namespace
{
using TuningLogPtr = cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

constexpr float kDefaultDensityAbandonment = 0.2f;
constexpr int32 kDensityCount = 3;
constexpr uint32 kActiveDemandOffset = 0x20000;

template <class T> void ReadIfPresent(const cIKZPropertyHolder* exemplar, uint32 id, T& value)
{
    // Reads into a local, so a failed read cannot disturb the value the caller holds.
    T read{};
    if (cKZPropertyHelp::GetPropertyValue(exemplar, id, read))
        value = read;
}

template <class T> void ResizeGrid(cIVQMSimGrid<T>* grid, uint32 size)
{
    if (grid)
        grid->SetTractSize(int(size));
}
} // namespace

void cVQMGrowthDeveloper::ReadSimulatorTunableValues()
{
    const cIKZPropertyHolder* exemplar = mpExemplar;
    if (!exemplar)
        return;
    // Read ahead of the tract size, whose log message names the developer by this type.
    ReadIfPresent(exemplar, kPropDeveloperType, mDeveloperType);
    uint8 kind = 0;
    if (cKZPropertyHelp::GetPropertyValue(exemplar, kPropDeveloperKind, kind))
        mDeveloperKind = kind;
    ReadSourceDemand(exemplar);
    uint8 tractSize = 0;
    if (cKZPropertyHelp::GetPropertyValue(exemplar, kPropTractSize, tractSize))
        SetTractSize(tractSize);
    uint8 wealth = 0;
    if (cKZPropertyHelp::GetPropertyValue(exemplar, kPropWealth, wealth))
        mWealth = wealth;
    uint8 purpose = 0;
    if (cKZPropertyHelp::GetPropertyValue(exemplar, kPropPurpose, purpose))
        mPurpose = purpose;
    std::vector<uint8> range;
    // Both ends are needed; a shorter list leaves the present range as it is.
    if (cKZPropertyHelp::GetPropertyValue(exemplar, kPropLandValueRange, range) && range.size() >= 2)
    {
        mLandValueMin = range[0];
        mLandValueMax = range[1];
    }
    // Reset first, so a second read without this property gives false and not the value of the
    // first.
    mbUseIntrinsicLandValue = false;
    ReadIfPresent(exemplar, kPropUseIntrinsicLandValue, mbUseIntrinsicLandValue);
    ReadCurves(exemplar);
    mBaseValue = 80;
    ReadIfPresent(exemplar, kPropBaseValue, mBaseValue);
    mDesirabilityThreshold = 80;
    ReadIfPresent(exemplar, kPropDesirabilityThreshold, mDesirabilityThreshold);
    // Falls back to the threshold just read, so it must come after it. With a threshold of 60 and
    // no abandonment value, tracts below 60 leave the growth list and enter the decline list at
    // the same point.
    mAbandonmentThreshold = mDesirabilityThreshold;
    ReadIfPresent(exemplar, kPropAbandonmentThreshold, mAbandonmentThreshold);
    mbDemandFeedback = false;
    ReadIfPresent(exemplar, kPropDemandFeedback, mbDemandFeedback);
    ReadStageCurves(exemplar);
    ReadCapsAndFactors(exemplar);
    // Cleared so that absent properties leave empty lists.
    mLowThresholds.clear();
    mHighThresholds.clear();
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropLowThresholds, mLowThresholds);
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropHighThresholds, mHighThresholds);
}

void cVQMGrowthDeveloper::ReadSourceDemand(const cIKZPropertyHolder* exemplar)
{
    uint32 demandID = 0;
    if (!cKZPropertyHelp::GetPropertyValue(exemplar, kPropSourceDemand, demandID))
        return;
    // A property that is present drops the old demand even if there is no demand simulator to
    // supply a new one; an absent property keeps the old demand.
    mpSourceDemand = nullptr;
    if (cIVQMDemandSimulator* demands = WL::spDemandSim)
        mpSourceDemand = demands->GetDemand(demandID, kActiveDemandOffset);
}

void cVQMGrowthDeveloper::ReadCurves(const cIKZPropertyHolder* exemplar)
{
    // Curve i comes from property i, so kCurveProperties has to keep the order of the Curve
    // values.
    for (size_t i = 0; i < kCurveCount; ++i)
    {
        auto curve = std::make_unique<cVQMResponseCurve>();
        cIKZProperty* property = exemplar->GetProperty(kCurveProperties[i]);
        // The curve is moved into place after its data was accepted; otherwise the entry becomes
        // null, and a curve from an earlier read is dropped.
        mCurves[i] = property && curve->SetResponseCurveData(property) ? std::move(curve) : nullptr;
    }
}

void cVQMGrowthDeveloper::ReadStageCurves(const cIKZPropertyHolder* exemplar)
{
    uint8 count = 0;
    ReadIfPresent(exemplar, kPropStageCurveCount, count);
    // Without a count there are no curves, and StageWalk then gives stage 1 to the whole list.
    mStageCurves.assign(count, cVQMResponseCurve());
    for (uint32 j = 0; j < count; ++j)
    {
        cIKZProperty* property = exemplar->GetProperty(kPropFirstStageCurve + j);
        // A missing curve gets a single point at 0, 0 instead of being left out, because StageWalk
        // takes the stage from the position: leaving out curve 1 would turn stage 3 into stage 2.
        if (!property || !mStageCurves[j].SetResponseCurveData(property))
            mStageCurves[j].SetResponseCurveData(std::vector<VQMPoint<float>>{{0.0f, 0.0f}});
    }
}

void cVQMGrowthDeveloper::ReadCapsAndFactors(const cIKZPropertyHolder* exemplar)
{
    ReadIfPresent(exemplar, kPropPowerSupplyCap, mPowerSupplyCap);
    ReadIfPresent(exemplar, kPropWaterSupplyCap, mWaterSupplyCap);
    ReadIfPresent(exemplar, kPropFireCoverageCap, mFireCoverageCap);
    ReadIfPresent(exemplar, kPropParkCap, mParkCap);
    mDensityAbandonment.clear();
    std::vector<float> factors;
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropDensityAbandonment, factors);
    // Densities count from 1 and the factors from 0. Factors 0.1 and 0.3 give 0.1 for density 1,
    // 0.3 for density 2 and the default 0.2 for density 3.
    for (int32 density = 1; density <= kDensityCount; ++density)
        mDensityAbandonment[density] =
            size_t(density) <= factors.size() ? factors[size_t(density - 1)] : kDefaultDensityAbandonment;
    mMonopolyUse = 1;
    uint8 monopoly = 1;
    if (cKZPropertyHelp::GetPropertyValue(exemplar, kPropMonopolyUse, monopoly))
        mMonopolyUse = monopoly;
    mStylePercentages.clear();
    std::vector<uint32> styles;
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropStylePercentages, styles);
    // The list holds pairs of style and percentage: 7, 25, 9, 75 gives 0.25 for style 7 and 0.75
    // for style 9. An odd value at the end is ignored, and a style listed twice keeps its last
    // percentage. Testing i + 1 also copes with an empty list, where size() - 1 would wrap.
    for (size_t i = 0; i + 1 < styles.size(); i += 2)
        mStylePercentages[styles[i]] = float(styles[i + 1]) * 0.01f;
}

void cVQMGrowthDeveloper::SetTractSize(uint32 size)
{
    if (size == mTractSize)
        return;
    const cIVQMCity* city = WL::spCity;
    const uint32 widest = city ? uint32(std::max(city->CellCountX(), city->CellCountZ())) : 0;
    // Cells are turned into tracts by shifting, which works for powers of two alone, so 3 or 12 is
    // refused. Without a city the widest size is 0 and no change is accepted; a refusal leaves the
    // size and grids as they were.
    if (size == 0 || !std::has_single_bit(size) || size > widest)
    {
        if (TuningLogPtr log; log)
            log->Output("Simulation",
                        "Growth developer 0x%08X keeps tract size %u: %u does not fit the city\n",
                        mDeveloperType, unsigned(mTractSize), unsigned(size));
        return;
    }
    mTractSize = uint8(size);
    // The six grids change together because the map update uses one tract position across several
    // of them.
    ResizeGrid<uint8>(mpZonedCells, size);
    ResizeGrid<int16>(mpWorkingDesirability, size);
    ResizeGrid<int16>(mpDesirability, size);
    ResizeGrid<int16>(mpPopulation, size);
    ResizeGrid<uint16>(mpCapacity, size);
    ResizeGrid<uint16>(mpMaxCapacity, size);
    // Comes last, as it takes the tract counts from the resized desirability grid.
    ResetOccupancyRectangle();
}

void cVQMGrowthDeveloper::ResetOccupancyRectangle()
{
    if (!mpOccupancyScan || !mpDesirability)
        return;
    mpOccupancyScan->x1 = 0;
    mpOccupancyScan->z1 = 0;
    // The far edges are inclusive, so 64 tracts give 0 to 63. A grid without tracts still gives 0,
    // which StepPublish catches through HasTracts.
    mpOccupancyScan->x2 = std::max(0, mpDesirability->GetTractCountX() - 1);
    mpOccupancyScan->z2 = std::max(0, mpDesirability->GetTractCountZ() - 1);
}
