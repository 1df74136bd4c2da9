#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Utility/cVQMResponseCurve.h"

#include <array>

// The background loader's tuned values, from the tuning exemplar of a loader
// speed. Every read starts from the built-in defaults.
class cVQMModelBackgroundLoaderTuning
{
public:
    static constexpr uint32 kExemplarType = 0x6534284A;
    static constexpr uint32 kExemplarGroup = 0x7A4A8458;
    static constexpr uint32 kExemplarInstance = 0x0B579C20;
    static constexpr int kZoomCount = 5;

    cVQMModelBackgroundLoaderTuning();

    // Defaults first, then whatever the speed's exemplar holds.
    void Read(int32 speed);
    void SetDefaults();
    static uint32 ExemplarInstanceForSpeed(int32 speed);

    // Curve outputs at a progress; a progress that is not a number reads as 0.
    float StepTimeLimit(float progress) const;
    float BatchTimeLimit(float progress) const;
    float BatchMinimum(float progress) const;
    float OccupiedCellCost(float progress) const;
    float EmptyCellCost(float progress) const;
    float BudgetRefill(float progress) const;

    // Cells every side of a load rectangle grows by at a zoom; a known
    // amount of available memory can widen it.
    int MarginCells(int zoom, bool memoryKnown, uint32 availableMegabytes) const;

    bool mbLoadingEnabled = true;
    cVQMResponseCurve mStepTimeLimit;
    cVQMResponseCurve mBatchTimeLimit;
    cVQMResponseCurve mBatchMinimum;
    cVQMResponseCurve mOccupiedCellCost;
    cVQMResponseCurve mEmptyCellCost;
    cVQMResponseCurve mBudgetRefill;
    std::array<uint32, kZoomCount> mMarginCells{};
    std::array<float, kZoomCount> mMarginPerMegabyte{};
    uint32 mMaxVisitedCells = 1000;
    float mResumeProgress = 0.7f;
};
