/*
 * Answers an ambience layer's questions from plain public fields that a test sets. Lookups by ID
 * go through two maps, while the sound system and the score players made are kept here so that the
 * test can read afterwards what was asked of them. The fields are read afresh at each call, so a
 * change shows at the next question.
 */
#pragma once
#include "HBFrame/Sound/Tarnwell/cITarnPlayer.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAudio/Ambience/cIVQMAmbienceFilter.h"
#include "VQMAudio/Ambience/cIVQMAudioAmbienceContext.h"
#include "VQMAudio/tests/Ambience/cFakeTarnPlayer.h"
#include "VQMAudio/tests/Ambience/cRecordingAmbienceSndSys.h"

#include <functional>
#include <map>
#include <vector>

// The game around an ambience layer as a test sets it: exemplars by ID,
// filter classes by ID, score players it keeps, cells 16 metres wide.
class cFakeAmbienceContext : public cIVQMAudioAmbienceContext
{
public:
    static constexpr float kCellSize = 16.0f;

    cIHBSndSys* SoundSystem() override { return mbHasSounds ? &mSounds : nullptr; }
    cIHBMessageServer2* MessageServer() override { return nullptr; }
    void ReadTuning(uint32 exemplarID, const tTuningReader& read) override
    {
        // The reader runs once whether or not the ID is known. An unknown ID hands it null, so it
        // must cope with having no exemplar.
        const auto found = mExemplars.find(exemplarID);
        read(found == mExemplars.end() ? nullptr : found->second);
    }
    cJXAutoRefCount<cIVQMAmbienceFilter> CreateFilter(uint32 classID) override
    {
        // A known class runs its factory again at each request; an unknown one gives null.
        const auto found = mFilters.find(classID);
        return found == mFilters.end() ? nullptr : found->second();
    }
    cJXAutoRefCount<cITarnPlayer> CreateScorePlayer() override
    {
        // The reference kept in mPlayers lets the test read the player's notes even after the
        // layer has let go of it.
        cJXAutoRefCount<cFakeTarnPlayer> player(new cFakeTarnPlayer);
        mPlayers.push_back(player);
        return cJXAutoRefCount<cITarnPlayer>(player.operator->());
    }
    // Counts up before returning, so the first ID is 1 and not 0.
    uint32 NewSoundInstanceID() override { return ++mLastInstanceID; }
    bool IsSoundEnabled() override { return mbSoundEnabled; }
    int32 SoundDetail() override { return mSoundDetail; }
    int32 ZoomLevel() override { return mZoom; }
    uint32 ResidentialPopulation() override { return mResidents; }
    uint32 IndustrialPopulation() override { return mIndustry; }
    float NearestListenerDistance() override { return mListenerDistance; }
    bool CellCentre(int32 x, int32 z, cQ3DVector3& centre) override
    {
        ++mCellCentreQueries;
        // Half a cell is added before scaling: cell (2, -1) gives (40, 0, -8).
        centre = {(float(x) + 0.5f) * kCellSize, 0.0f, (float(z) + 0.5f) * kCellSize};
        return true;
    }

    cRecordingAmbienceSndSys mSounds;
    bool mbHasSounds = true;
    // Borrowed pointers: the test must keep each exemplar alive for as long as it can be read.
    std::map<uint32, cIKZPropertyHolder*> mExemplars;
    std::map<uint32, std::function<cJXAutoRefCount<cIVQMAmbienceFilter>()>> mFilters;
    std::vector<cJXAutoRefCount<cFakeTarnPlayer>> mPlayers;
    uint32 mLastInstanceID = 0;
    bool mbSoundEnabled = true;
    int32 mSoundDetail = 2;
    int32 mZoom = 4;
    uint32 mResidents = 0;
    uint32 mIndustry = 0;
    float mListenerDistance = 73.0f;
    int32 mCellCentreQueries = 0;
};
