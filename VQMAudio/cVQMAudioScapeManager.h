#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXCriticalSection.h"
#include "HBFrame/Jaxell/Objects/cIHBSystemService.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Objects/tJXFaces.h"
#include "VQMAudio/cIVQMAudioScapeManager.h"
#include "VQMAudio/cVQMAudioScapeBins.h"
#include "VQMAudio/cVQMAudioScapeOutbox.h"

#include <memory>
#include <vector>

class cIHBSndMgr;
class cIHBSndSys;
class tVQMAudioScapeLayer;
struct tVQMAudioScapeSoundDef;

// The audio-scape service: layers of positioned instances whose groups
// play as a few sounds, posted as events on the sound system and faded in
// on the framework's tick. Every operation holds the data lock for its
// whole run and posts its events after letting go of it.
class cVQMAudioScapeManager
    : public cJXCountedObject<cVQMAudioScapeManager, eJXLastRelease::kDelete, cIVQMAudioScapeManager,
                              cIHBSystemService, cIHBMessageTarget2>
{
public:
    static constexpr uint32 kClassID = 0x29E2797F;
    static constexpr int32 kPriority = int32(0x80000000);
    static constexpr uint32 kNamelessFlags = kFlagOwnSound;
    static constexpr float kNamelessRadius = 50.0f;
    using tFaces = tJXFaces<cIVQMAudioScapeManager, cIHBSystemService>;

    cVQMAudioScapeManager();

    // With the framework's sound system and sound manager; false without
    // the framework or either of them.
    bool Init() override;
    bool Shutdown() override;

    bool CreateLayer(const cIHBString& name, uint32 layerID, uint32 flags, float radius) override;
    bool DestroyLayer(uint32 layerID) override;
    bool ClearLayer(uint32 layerID) override;
    bool ClearAllLayers(uint32 flagMask, bool keepGroups) override;
    bool GetDistributedGroupPositionsAvgIntersected(uint32 layerID, uint32 otherLayerID,
                                                    const VQMRect<float>& area, cQ3DVector3* positions,
                                                    int32& count, int32& instanceCount, bool clip) override;
    bool GetDistributedGroupPositionsAvg(uint32 layerID, const VQMRect<float>& area, cQ3DVector3* positions,
                                         int32& count, int32& instanceCount, bool clip) override;
    bool GetGroupPositions(uint32 layerID, cQ3DVector3* positions, int32& count,
                           int32& instanceCount) override;
    bool InsertInstance(uint32 layerID, uint32 instanceID, const cQ3DVector3& position,
                        float radius) override;
    bool InsertInstance(uint32 layerID, uint32 soundID, bool flag, uint32 instanceID,
                        const cQ3DVector3& position, float radius) override;
    bool RemoveInstance(uint32 layerID, uint32 instanceID) override;
    bool UpdateInstance(uint32 layerID, uint32 instanceID, const cQ3DVector3& position,
                        float radius) override;
    bool RegisterLayerSound(uint32 layerID, uint32 soundID, bool flag, int32 value, uint32 minimum,
                            uint32 maximum) override;
    bool UnregisterLayerSound(uint32 layerID, uint32 soundID) override;

    // Does nothing: true for any message.
    bool DoMessage(cIHBMessage2* message) override;

    uint32 GetServiceID() const override { return mServiceID; }
    void SetServiceID(uint32 serviceID) override { mServiceID = serviceID; }
    int32 GetServicePriority() const override { return kPriority; }
    bool IsServiceRunning() const override { return mbRunning; }
    void SetServiceRunning(bool running) override { mbRunning = running; }
    bool OnIdle(uint32) override { return false; }
    // One step of every group's fade-in.
    bool OnTick(uint32 count) override;
    int32 GetServiceTickPriority() const override { return 0; }

    // For inspection; under the data lock like every other read.
    int32 GetLayerCount() const;
    uint32 GetLayerFlags(uint32 layerID) const;

protected:
    ~cVQMAudioScapeManager() override;

private:
    // Holds the data lock; the outermost one posts what the operations
    // gathered once the lock is let go, and the outer lock, when given (held
    // by the caller), too.
    class cLocked
    {
    public:
        explicit cLocked(cVQMAudioScapeManager& manager, cJXCriticalSection* outer = nullptr);
        ~cLocked();
        cLocked(const cLocked&) = delete;
        cLocked& operator=(const cLocked&) = delete;

    private:
        cVQMAudioScapeManager& mManager;
        cJXCriticalSection* mpOuter;
    };

    tVQMAudioScapeLayer* FindLayer(uint32 layerID) const;
    bool AddLayer(const cIHBString& name, uint32 layerID, uint32 flags, float radius);
    bool Insert(uint32 layerID, uint32 instanceID, const cQ3DVector3& position,
                const tVQMAudioScapeSoundDef* perInsertion);
    bool Distribute(const std::vector<cQ3DVector3>& centres, int32 instances, const VQMRect<float>& area,
                    cQ3DVector3* positions, int32& count, int32& instanceCount, bool clip);
    std::vector<cQ3DVector3> IntersectedCentres(const tVQMAudioScapeLayer& layer,
                                                const tVQMAudioScapeLayer& other) const;
    bool Connect();
    void Disconnect();

    mutable cJXCriticalSection mDataLock;
    cJXCriticalSection mTickLock;
    int32 mLockDepth = 0;
    cVQMAudioScapeOutbox mOutbox;
    cJXAutoRefCount<cIHBSndSys> mpSoundSystem;
    cJXAutoRefCount<cIHBSndMgr> mpSoundManager;
    bool mbInitialised = false;
    std::vector<std::unique_ptr<tVQMAudioScapeLayer>> mLayers;
    cVQMAudioScapeBins mBins;
    uint32 mServiceID = kServiceID;
    bool mbRunning = false;
};
