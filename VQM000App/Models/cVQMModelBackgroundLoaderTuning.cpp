/*
 * Supplies the numbers that pace the loader: time limits, cell costs, batch sizes, load margins
 * and the progress at which the simulation resumes. Read first restores the defaults and then lays
 * the exemplar for the given speed over them, so nothing lingers from an earlier speed. Most
 * values are curves over the load's progress, which the loader looks up as the walk advances.
 */
#include "VQM000App/Models/cVQMModelBackgroundLoaderTuning.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{
constexpr uint32 kLoaderLoadingEnabledProperty = 0x0B579C20;
constexpr uint32 kLoaderStepTimeProperty = 0x0B579C21;
constexpr uint32 kLoaderBatchTimeProperty = 0x0B579C23;
constexpr uint32 kLoaderBatchMinimumProperty = 0x0B579C24;
constexpr uint32 kLoaderOccupiedCostProperty = 0x0B579C25;
constexpr uint32 kLoaderEmptyCostProperty = 0x0B579C26;
constexpr uint32 kLoaderMarginCellsProperty = 0x0B579C28;
constexpr uint32 kLoaderMarginPerMegabyteProperty = 0x0B579C29;
constexpr uint32 kLoaderMaxVisitedProperty = 0x0B579C2A;
constexpr uint32 kLoaderResumeProgressProperty = 0x0B579C2B;

// A constant curve over the progress range, as the defaults are.
void SetLoaderConstantCurve(cVQMResponseCurve& curve, float value)
{
    // Two points of equal height keep the curve flat from 0 to 2, which covers progress values
    // above 1.
    curve.SetResponseCurveData(std::vector<VQMPoint<float>>{{0.0f, value}, {2.0f, value}});
}

// A curve the exemplar gives too few points for keeps its default.
void ReadLoaderCurve(const cIKZPropertyHolder* holder, uint32 id, cVQMResponseCurve& curve)
{
    std::vector<float> numbers;
    if (!cKZPropertyHelp::GetPropertyValue(holder, id, numbers) || numbers.size() < 2)
        return;
    std::vector<VQMPoint<float>> points;
    // The numbers are pairs of progress and value. Five numbers give two points, and the odd last
    // one is ignored.
    for (size_t i = 0; i + 1 < numbers.size(); i += 2)
        points.push_back({numbers[i], numbers[i + 1]});
    // The points go into a separate curve first, so a refused set leaves the default untouched.
    cVQMResponseCurve read;
    if (read.SetResponseCurveData(points))
        curve = read;
}

// Per-zoom tables are taken whole or not at all.
template <class T>
void ReadLoaderZoomTable(const cIKZPropertyHolder* holder, uint32 id,
                         std::array<T, cVQMModelBackgroundLoaderTuning::kZoomCount>& table)
{
    std::vector<T> values;
    // Four or six values for the five zooms leave the whole table at its defaults, so a table
    // never mixes both sources.
    if (!cKZPropertyHelp::GetPropertyValue(holder, id, values) || values.size() != table.size())
        return;
    std::copy(values.begin(), values.end(), table.begin());
}

float LoaderCurveInput(float progress)
{
    // A progress that is not a number is looked up as the start of a load.
    return std::isnan(progress) ? 0.0f : progress;
}
} // namespace

cVQMModelBackgroundLoaderTuning::cVQMModelBackgroundLoaderTuning()
{
    SetDefaults();
}

void cVQMModelBackgroundLoaderTuning::SetDefaults()
{
    mbLoadingEnabled = true;
    // Both time limits are in microseconds, the unit the loader sets on its timers: about 16 ms
    // for a step and 0.4 s for a batch.
    SetLoaderConstantCurve(mStepTimeLimit, 16384.0f);
    SetLoaderConstantCurve(mBatchTimeLimit, 400000.0f);
    SetLoaderConstantCurve(mBatchMinimum, 100.0f);
    SetLoaderConstantCurve(mOccupiedCellCost, 1.0f);
    SetLoaderConstantCurve(mEmptyCellCost, 0.1f);
    // Read has no property for the refill, so it stays at 1 and the cell costs alone decide how
    // long a round is.
    SetLoaderConstantCurve(mBudgetRefill, 1.0f);
    mMarginCells = {8, 8, 6, 6, 4};
    mMarginPerMegabyte = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    mMaxVisitedCells = 1000;
    mResumeProgress = 0.7f;
}

uint32 cVQMModelBackgroundLoaderTuning::ExemplarInstanceForSpeed(int32 speed)
{
    // Speed 2 reads the base instance plus 2, while 0, negative or larger speeds read the base
    // itself. The range test also keeps a negative speed from wrapping in the cast.
    return speed >= 1 && speed <= 3 ? kExemplarInstance + uint32(speed) : kExemplarInstance;
}

void cVQMModelBackgroundLoaderTuning::Read(int32 speed)
{
    SetDefaults();
    cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({kExemplarType, kExemplarGroup, ExemplarInstanceForSpeed(speed)});
    // A missing exemplar for one speed does not fall back to the base one; the defaults stand.
    if (!exemplar)
        return;
    const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder();
    cKZPropertyHelp::GetPropertyValue(holder, kLoaderLoadingEnabledProperty, mbLoadingEnabled);
    ReadLoaderCurve(holder, kLoaderStepTimeProperty, mStepTimeLimit);
    ReadLoaderCurve(holder, kLoaderBatchTimeProperty, mBatchTimeLimit);
    ReadLoaderCurve(holder, kLoaderBatchMinimumProperty, mBatchMinimum);
    ReadLoaderCurve(holder, kLoaderOccupiedCostProperty, mOccupiedCellCost);
    ReadLoaderCurve(holder, kLoaderEmptyCostProperty, mEmptyCellCost);
    ReadLoaderZoomTable(holder, kLoaderMarginCellsProperty, mMarginCells);
    ReadLoaderZoomTable(holder, kLoaderMarginPerMegabyteProperty, mMarginPerMegabyte);
    cKZPropertyHelp::GetPropertyValue(holder, kLoaderMaxVisitedProperty, mMaxVisitedCells);
    // Written as a negated test so that it catches not-a-number as well as negative values. At 0
    // the simulation resumes as soon as there is any progress.
    if (cKZPropertyHelp::GetPropertyValue(holder, kLoaderResumeProgressProperty, mResumeProgress) &&
        !(mResumeProgress >= 0.0f))
        mResumeProgress = 0.0f;
}

float cVQMModelBackgroundLoaderTuning::StepTimeLimit(float progress) const
{
    return mStepTimeLimit.GetOutputValue(LoaderCurveInput(progress));
}

float cVQMModelBackgroundLoaderTuning::BatchTimeLimit(float progress) const
{
    return mBatchTimeLimit.GetOutputValue(LoaderCurveInput(progress));
}

float cVQMModelBackgroundLoaderTuning::BatchMinimum(float progress) const
{
    return mBatchMinimum.GetOutputValue(LoaderCurveInput(progress));
}

float cVQMModelBackgroundLoaderTuning::OccupiedCellCost(float progress) const
{
    return mOccupiedCellCost.GetOutputValue(LoaderCurveInput(progress));
}

float cVQMModelBackgroundLoaderTuning::EmptyCellCost(float progress) const
{
    return mEmptyCellCost.GetOutputValue(LoaderCurveInput(progress));
}

float cVQMModelBackgroundLoaderTuning::BudgetRefill(float progress) const
{
    return mBudgetRefill.GetOutputValue(LoaderCurveInput(progress));
}

int cVQMModelBackgroundLoaderTuning::MarginCells(int zoom, bool memoryKnown, uint32 availableMegabytes) const
{
    if (zoom < 0 || zoom >= kZoomCount)
        return 0;
    double margin = double(mMarginCells[size_t(zoom)]);
    // Free memory can widen the margin but not narrow it. A base of 8 with 0.5 cells per megabyte
    // and 100 megabytes free gives 50; the default factor of 0 leaves 8.
    if (memoryKnown)
        margin = std::max(margin, double(availableMegabytes) * double(mMarginPerMegabyte[size_t(zoom)]));
    // Both a city's width; far more would only overflow the rectangle.
    constexpr double kLoaderMarginLimit = 4096.0;
    // The test and the cap come before the cast, because converting a double that is not a number
    // or does not fit an int is undefined.
    return std::isnan(margin) ? 0 : int(std::min(margin, kLoaderMarginLimit));
}
