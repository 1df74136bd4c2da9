/*
 * Fills a layer's tuning from its exemplar, always on top of a full set of defaults. Read resets
 * everything first, so a second reading after a change carries nothing over from the first. The
 * exemplar ID alone survives the reset, as it gives the default name. List and curve properties
 * have their own helpers because they need pairing or checking before they are stored.
 */
#include "VQMAudio/Ambience/cVQMAudioAmbienceLayerTuning.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <cstdio>

namespace
{

void SetCurve(cVQMResponseCurve& curve, float input0, float output0, float input1, float output1)
{
    // Two points define the curve; equal outputs, as in the default play percent of 100 at inputs
    // 0 and 20, make it flat between them.
    curve.SetResponseCurveData(std::vector<VQMPoint<float>>{{input0, output0}, {input1, output1}});
}
} // namespace

cVQMAudioAmbienceLayerTuning::cVQMAudioAmbienceLayerTuning(uint32 exemplarID) : mExemplarID(exemplarID)
{
    SetDefaults();
}

void cVQMAudioAmbienceLayerTuning::SetDefaults()
{
    char name[32];
    // The text needs 18 bytes with its terminator: 9 for the prefix, 8 hex digits and the null.
    std::snprintf(name, sizeof name, "Noname_0x%08x", mExemplarID);
    mName = name;
    mScoreKeys.clear();
    for (std::vector<uint32>& list : mFilterIDs)
        list.clear();
    mLoopSoundID = 0;
    // Full volume, as the layer multiplies by this and then divides by 1024.
    mScoreMasterVolume = 1024;
    mMinDistancePercent = 100;
    mGroupMode = kGroupShared;
    // The group average in the layer's eInputSource.
    mInputSource = 5;
    mDistanceWeighting = 1.0f;
    SetCurve(mPlayPercentCurve, 0.0f, 100.0f, 20.0f, 100.0f);
    SetCurve(mScoreVolumeCurve, 0.0f, 100.0f, 20.0f, 1024.0f);
    SetCurve(mLoopVolumeCurve, 0.0f, 1024.0f, 20.0f, 1024.0f);
    mOccupantRadius = 50.0f;
    mCellRadius = 50.0f;
    mEasePositionSpeed = 100;
    mEaseVolumeSpeed = 4000;
}

void cVQMAudioAmbienceLayerTuning::Read(const cIKZPropertyHolder* exemplar)
{
    SetDefaults();
    if (!exemplar)
        return;
    cJXString name;
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropName, name);
    mName = name.ToChar();
    ReadLists(*exemplar);
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropLoopSound, mLoopSoundID);
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropScoreMasterVolume, mScoreMasterVolume);
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropMinDistancePercent, mMinDistancePercent);
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropGroupMode, mGroupMode);
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropInputSource, mInputSource);
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropDistanceWeighting, mDistanceWeighting);
    ReadCurves(*exemplar);
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropOccupantRadius, mOccupantRadius);
    // The cell radius follows the occupant radius unless the exemplar gives its own: an occupant
    // radius of 80 alone makes both 80, not 80 and the default 50. This must stay between the two
    // reads.
    mCellRadius = mOccupantRadius;
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropCellRadius, mCellRadius);
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropEasePositionSpeed, mEasePositionSpeed);
    cKZPropertyHelp::GetPropertyValue(exemplar, kPropEaseVolumeSpeed, mEaseVolumeSpeed);
}

void cVQMAudioAmbienceLayerTuning::ReadLists(const cIKZPropertyHolder& exemplar)
{
    std::vector<uint32> keys;
    cKZPropertyHelp::GetPropertyValue(&exemplar, kPropScoreKeys, keys);
    // A last word without its pair names no score.
    for (size_t i = 0; i + 1 < keys.size(); i += 2)
        mScoreKeys.emplace_back(keys[i], keys[i + 1]);
    // The index is an eFilterList value, so the property IDs must stay in that order: all of, none
    // of, any of.
    for (uint32 list = 0; list < kFilterLists; ++list)
        cKZPropertyHelp::GetPropertyValue(&exemplar, kPropFilterLists[list], mFilterIDs[list]);
}

void cVQMAudioAmbienceLayerTuning::ReadCurves(const cIKZPropertyHolder& exemplar)
{
    const std::pair<uint32, cVQMResponseCurve*> curves[] = {{kPropPlayPercentCurve, &mPlayPercentCurve},
                                                            {kPropScoreVolumeCurve, &mScoreVolumeCurve},
                                                            {kPropLoopVolumeCurve, &mLoopVolumeCurve}};
    for (const auto& [id, curve] : curves)
    {
        // Each curve is read into a temporary, so a property that yields no valid curve leaves the
        // default in place.
        cVQMResponseCurve read;
        if (read.SetResponseCurveData(exemplar.GetProperty(id)))
            *curve = read;
    }
}
