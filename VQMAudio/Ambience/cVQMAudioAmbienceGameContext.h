#pragma once
#include "VQMAudio/Ambience/cIVQMAudioAmbienceContext.h"

// The ambience layers' view of the running game: the registry, the open
// city and its view, the preferences and the audio components.
class cVQMAudioAmbienceGameContext : public cIVQMAudioAmbienceContext
{
public:
    static cVQMAudioAmbienceGameContext& Get();

    cIHBSndSys* SoundSystem() override;
    cIHBMessageServer2* MessageServer() override;
    void ReadTuning(uint32 exemplarID, const tTuningReader& read) override;
    cJXAutoRefCount<cIVQMAmbienceFilter> CreateFilter(uint32 classID) override;
    cJXAutoRefCount<cITarnPlayer> CreateScorePlayer() override;
    uint32 NewSoundInstanceID() override;
    bool IsSoundEnabled() override;
    int32 SoundDetail() override;
    int32 ZoomLevel() override;
    uint32 ResidentialPopulation() override;
    uint32 IndustrialPopulation() override;
    float NearestListenerDistance() override;
    bool CellCentre(int32 x, int32 z, cQ3DVector3& centre) override;
};
