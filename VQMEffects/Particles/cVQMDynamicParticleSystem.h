#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXUnknown.h"
#include "VQM000App/Renderer/cIVQMViewObject3D.h"
#include "VQMEffects/Particles/cVQMDynamicParticle.h"
#include "VQMEffects/Particles/cVQMRigidBodySimulator2D.h"

#include <list>
#include <unordered_map>
#include <vector>

class cIQ3DModelInstance;
class cITRNTerrainMap;

// The city's one set of rigid-body particles: steps their physics on every
// animation tick, with gravity, the terrain and the buildings of the ground
// sectors around them as immovable bodies, and draws them as a view object.
// Counted inits: the first hooks it up, the matching last shutdown unhooks it.
class cVQMDynamicParticleSystem : public cIVQMViewObject3D, public cJXUnknown, public cIHBMessageTarget2
{
public:
    static constexpr int kViewStage = 3;
    static constexpr uint32 kViewPriority = 1000;
    static constexpr uint32 kTickPriority = 192;
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    static constexpr float kGravity = 9.8f;
    static constexpr float kStepSeconds = 0.005f;
    static constexpr float kLongestFrame = 0.1f;
    // A body this close above the ground rests on it.
    static constexpr float kRestingHeight = 0.1f;
    // Links between particles.
    static constexpr float kLinkDistance = 1.0f;
    static constexpr float kLinkBreakingMomentum = 500000.0f;
    // The sectors the buildings are fetched by are this many cells wide.
    static constexpr int32 kCellsPerSector = 4;

    // One ground sector kept awake: its buildings as bodies and how many
    // particles keep it.
    struct Sector
    {
        std::vector<cVQMRigidBodySimulator2D::Object*> mBodies;
        int32 mCount = 0;
    };
    using tParticles = std::list<cVQMDynamicParticle>;

    cVQMDynamicParticleSystem();
    cVQMDynamicParticleSystem(const cVQMDynamicParticleSystem&) = delete;
    cVQMDynamicParticleSystem& operator=(const cVQMDynamicParticleSystem&) = delete;

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cJXUnknown::AddRef(); }
    uint32 Release() override { return cJXUnknown::Release(); }
    bool Update(VQMDrawContext* context) override;
    bool Pick(const cQ3DVector3&, const cQ3DVector3&, VQMDrawContext*, float*) override { return false; }
    bool DoMessage(cIHBMessage2* message) override;

    void Init();
    // True when this was the last init's match.
    bool Shutdown();
    void DoAnimationTick(uint32 microseconds);
    cVQMDynamicParticle* AddParticle(const cVQMRigidBodySimulator2D::ObjectDesc& desc,
                                     cIQ3DModelInstance* model);
    void DeleteParticle(cVQMDynamicParticle* particle);
    void LinkParticles(uint32 key, uint32 key2);
    void ActivateSectors(int32 x, int32 z, int32 radius);
    void DeactivateSectors(int32 x, int32 z, int32 radius);

    uint32 SectorKey(int32 x, int32 z) const { return (uint32(z) << 16) + uint32(x); }
    float SectorSize() const { return mSectorSize; }
    int32 InitCount() const { return mInitCount; }
    const tParticles& Particles() const { return mParticles; }
    const std::unordered_map<uint32, Sector>& Sectors() const { return mSectors; }
    cVQMRigidBodySimulator2D& Simulator() { return mSimulator; }

protected:
    ~cVQMDynamicParticleSystem() override;

private:
    void Hook(bool hooking);
    // One sub-step: false when the body left the city or broke down.
    bool StepParticle(cVQMDynamicParticle& particle, cITRNTerrainMap& terrain, float step);
    void FollowGround(cVQMRigidBodySimulator2D::Object& body, cITRNTerrainMap& terrain, float step) const;
    void MoveSectors(cVQMDynamicParticle& particle);
    void FillSector(Sector& sector, int32 x, int32 z);
    void PlaceModel(cVQMDynamicParticle& particle, cITRNTerrainMap& terrain) const;
    // The range from centre - radius, not below 0, to centre + radius.
    template <class tVisit> void ForSquare(int32 x, int32 z, int32 radius, tVisit visit) const;
    void DropBody(cVQMDynamicParticle& particle);

    tParticles mParticles;
    std::unordered_map<uint32, Sector> mSectors;
    int32 mInitCount = 0;
    float mSectorSize = 64.0f;
    float mSectorScale = 1.0f / 64.0f;
    // The widest square a particle may keep, in sectors.
    int32 mMaxSectorRadius = 64;
    cVQMRigidBodySimulator2D mSimulator;
};
