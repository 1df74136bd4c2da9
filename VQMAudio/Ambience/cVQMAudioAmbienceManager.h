#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Sound/cIHBSndEventHandler.h"
#include "VQMAudio/Ambience/VQMAudioMicroseconds.h"
#include "VQMAudio/Ambience/cIVQMAudioAmbienceManager.h"
#include "VQMAudio/Ambience/cVQMAudioAmbienceSampler.h"
#include "VQMAudio/Ambience/cVQMAudioOccupantSounds.h"
#include "VQMLib/Utility/VQMRect.h"

#include <functional>
#include <vector>

class cIHBSndSys;
class cIKZPropertyHolder;
class cIVQMAmbienceOccupantFilter;
class cIVQMAudioScapeManager;
class cIVQMOccupant;
class cIVQMOccupantManager;
class cVQMAudioAmbienceManagerOccupantFilter;

// Makes the city sound like what the camera looks at: every tick it samples
// a piece of the area around the listener's focus point for its ambience
// layers, and it carries out on the sound thread the score operations that
// the layers post.
class cVQMAudioAmbienceManager
    : public cJXCountedObject<cVQMAudioAmbienceManager, eJXLastRelease::kDelete, cIHBSystemService,
                              cIHBMessageTarget2, cIVQMAudioAmbienceManager, cIHBSndEventHandler>
{
public:
    using tFaces = tJXFaces<cIHBSystemService, cIVQMAudioAmbienceManager>;
    static constexpr uint32 kClassID = 0x6A12F51C;
    static constexpr uint32 kServiceID = 0xAA12F911;
    static constexpr uint32 kZoomLevels = 5;
    static constexpr float kDefaultAttentionRadius = 70.0f;
    static constexpr uint32 kPropAttentionRadii = 0x0A36F410;
    static constexpr uint32 kPropLayerIDs = 0x2A3FF8CD;
    // Makes the layer of a tuning exemplar.
    using tLayerFactory = std::function<cJXAutoRefCount<cIVQMAudioAmbienceLayer>(uint32 exemplarID)>;

    cVQMAudioAmbienceManager();

    uint32 GetServiceID() const override { return mServiceID; }
    void SetServiceID(uint32 serviceID) override { mServiceID = serviceID; }
    int32 GetServicePriority() const override { return 0; }
    bool IsServiceRunning() const override { return mbRunning; }
    void SetServiceRunning(bool running) override { mbRunning = running; }
    int32 GetServiceTickPriority() const override { return 0; }

    bool Init() override;
    bool Shutdown() override;
    bool OnTick(uint32 count) override;
    bool OnIdle(uint32) override { return true; }
    bool DoEvent(cIHBSndEventStd* event) override;
    bool DoMessage(cIHBMessage2* message) override;
    uint32 GetIndustrialPopulation() const override { return mOccupantSounds.GetIndustrialPopulation(); }

    // Tuning, from the exemplar's holder; missing levels keep the default.
    void ReadTuning(const cIKZPropertyHolder* tuning);
    float AttentionRadius(int32 zoom) const;
    const std::vector<uint32>& GetLayerIDs() const { return mLayerIDs; }

    // The square of radius r around the focus point, clipped to the city.
    static VQMRect<float> AttentionRect(float focusX, float focusZ, float radius, const VQMRect<float>& city);
    // The city cells under it, clamped to the city's and rounded down to
    // even cells, where the blocks of 2 x 2 cells start.
    static VQMRect<int32> AttentionCells(const VQMRect<float>& metres, const cIVQMOccupantManager& occupants,
                                         int32 cellCountX, int32 cellCountZ);

    void SetClock(tVQMAudioMicroClock clock);
    void SetLayerFactory(tLayerFactory factory) { mLayerFactory = std::move(factory); }
    cVQMAudioAmbienceSampler& Sampler() { return mSampler; }
    cVQMAudioAmbienceAlarms& Alarms() { return mOccupantSounds.Alarms(); }

protected:
    ~cVQMAudioAmbienceManager() override;

private:
    bool Subscribe(bool on);
    void ReadTuningValues();
    void CreateLayers();
    bool HandleCityInit();
    void HandleCityClose();
    void UpdateAttentionRect();
    void HandleFocusChange(bool hasFocus);
    void VisitOccupants(const VQMRect<int32>& cells);
    static bool VisitOccupant(cIVQMOccupant* occupant, void* manager);
    bool HandleOccupant(cIVQMOccupant* occupant);
    uint32 StartingMasterVolume() const;

    uint32 mServiceID = kServiceID;
    bool mbRunning = false;
    bool mbEnabled = true;
    bool mbSubscribed = false;
    cJXAutoRefCount<cIVQMAudioScapeManager> mpScape;
    cJXAutoRefCount<cIHBSndSys> mpSoundSystem;
    // The city's, from its init to its close.
    cIVQMOccupantManager* mpOccupants = nullptr;
    cJXAutoRefCount<cVQMAudioAmbienceManagerOccupantFilter> mpOccupantFilter;
    cJXAutoRefCount<cIVQMAmbienceOccupantFilter> mpIndustrialFilter;
    std::vector<float> mAttentionRadii;
    std::vector<uint32> mLayerIDs;
    VQMRect<float> mCityRect;
    tVQMAudioMicroClock mClock;
    uint64 mLastTick = 0;
    tLayerFactory mLayerFactory;
    cVQMAudioAmbienceSampler mSampler;
    cVQMAudioOccupantSounds mOccupantSounds;
};
