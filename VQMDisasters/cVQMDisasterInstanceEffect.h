#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQMDisasters/cIVQMDisasterInstanceEffect.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMDisasters/cIVQMDisasterManager.h"
#include "VQMEffects/Manager/cIVQMVisualEffect.h"

// A visual effect that runs as a disaster: it begins on the layer in Init
// and ends when its effect reports that it finished, when the tool stops it
// or when the manager shuts down. The effect tells it where it is through
// the position message, naming the instance by its number.
class cVQMDisasterInstanceEffect : public cJXUnknown,
                                   public cIVQMDisasterInstanceEffect,
                                   public cIHBMessageTarget2
{
public:
    static constexpr uint32 kDisasterID = 0x6A7B4397;
    // Both carry the instance's number as data 1.
    static constexpr uint32 kMsgFinished = 0x2A7B582D;
    // Data 2 and 3: the cell the effect stands on.
    static constexpr uint32 kMsgPosition = 0x2A7B582E;
    // The effect's parameters: the instance's number, and the pull towards
    // the attraction point.
    static constexpr uint32 kParamOwner = 13;
    static constexpr uint32 kParamAttract = 11;

    // The manager stands in when the layer has none of this kind; it
    // outlives the instance.
    cVQMDisasterInstanceEffect(cIVQMVisualEffect* effect, uint32 id, cIVQMDisasterManager* manager = nullptr);
    cVQMDisasterInstanceEffect(const cVQMDisasterInstanceEffect&) = delete;
    cVQMDisasterInstanceEffect& operator=(const cVQMDisasterInstanceEffect&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    cIVQMDisasterInstance* AsIVQMDisasterInstance() { return this; }
    bool Init();
    bool Shutdown() override;
    cIVQMDisasterManager* GetManager() override { return mpManager; }
    uint32 GetID() override { return mID; }
    bool GetLocation(int32& x, int32& z) override;
    ePhase GetPhase() override { return kPhaseActive; }
    bool Stop() override { return Shutdown(); }
    bool DoMessage(cIHBMessage2* message) override;

    // Registers the cell of the world position as a place of the disaster.
    bool SetLocation(const float* position);
    bool CancelAttract();
    uint32 GetNumber() const { return mNumber; }

protected:
    ~cVQMDisasterInstanceEffect() override;

private:
    void Subscribe(bool subscribe);

    int32 mCellX = 0;
    int32 mCellZ = 0;
    bool mbInitialized = false;
    bool mbDestroying = false;
    uint32 mID;
    uint32 mNumber;
    cJXAutoRefCount<cIVQMDisasterLayer> mpLayer;
    cJXAutoRefCount<cIVQMDisasterManager> mpManager;
    cIVQMDisasterManager* mpFallbackManager;
    cJXAutoRefCount<cIVQMVisualEffect> mpEffect;
};
