/*
 * Steps the shared rigid-body particles over the terrain and draws them. While at least one user
 * holds an init, the system is hooked to the animation tick and the renderer: the tick advances
 * the simulator in short steps, keeps bodies on the ground and writes the model transforms, and
 * Update draws from those. Around a moving particle a square of sectors stays awake, holding
 * immovable bodies for the static buildings; squares may overlap, so sectors are counted. A
 * particle whose body is dropped stays in the list, keeping its sectors, until DeleteParticle
 * removes it.
 */
#include "VQMEffects/Particles/cVQMDynamicParticleSystem.h"

#include "HBFrame/Halberd/cIHBMessage2.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMEffects/Manager/cVQMStaticBuildings.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/ilist.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
using Object = cVQMRigidBodySimulator2D::Object;
using ObjectDesc = cVQMRigidBodySimulator2D::ObjectDesc;

// The occupant query reaches from the lowest to the highest height.
constexpr float kLowest = -1.7014117e38f;
constexpr float kHighest = 1.7014117e38f;

bool IsFinite(const Object& body)
{
    // Position alone would not do: a velocity or angle can turn infinite or NaN while the body is
    // still inside the map.
    return std::isfinite(body.mX) && std::isfinite(body.mZ) && std::isfinite(body.mY) &&
           std::isfinite(body.mVX) && std::isfinite(body.mVZ) && std::isfinite(body.mVY) &&
           std::isfinite(body.mAngle);
}

cQ3DVector3 Normalised(const cQ3DVector3& v)
{
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return length > 0.0f ? cQ3DVector3{v.x / length, v.y / length, v.z / length} : v;
}

cQ3DVector3 Cross(const cQ3DVector3& a, const cQ3DVector3& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The immovable body of an occupant's bounding box.
ObjectDesc BoxBody(const float* min, const float* max)
{
    ObjectDesc desc;
    desc.mX = 0.5f * (min[0] + max[0]);
    desc.mZ = 0.5f * (min[2] + max[2]);
    desc.mY = 0.5f * (min[1] + max[1]);
    desc.mHalfLength = 0.5f * (max[0] - min[0]);
    desc.mHalfWidth = 0.5f * (max[2] - min[2]);
    desc.mHalfHeight = 0.5f * (max[1] - min[1]);
    return desc;
}
} // namespace

cVQMDynamicParticleSystem::cVQMDynamicParticleSystem()
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    // Negating the comparison also turns away a NaN cell width, which would spoil the sector
    // scale.
    if (!terrain || !(terrain->CellWidth() > 0.0f))
        return;
    mSectorSize = float(kCellsPerSector) * terrain->CellWidth();
    mSectorScale = 1.0f / mSectorSize;
    const float cells = float(std::max(terrain->CellCountX(), terrain->CellCountZ()));
    // Enough sectors to span the longer side of the map: with 8 cells a sector, 260 cells make
    // 32.5, rounded up to 33.
    mMaxSectorRadius = std::max(1, int32(std::ceil(cells / float(kCellsPerSector))));
}

cVQMDynamicParticleSystem::~cVQMDynamicParticleSystem() = default;

bool cVQMDynamicParticleSystem::QueryInterface(uint32 iid, void** out)
{
    if (out && iid == cIHBMessageTarget2::kIID)
    {
        *out = static_cast<cIHBMessageTarget2*>(this);
        AddRef();
        return true;
    }
    return cJXUnknown::QueryInterface(iid, out);
}

void cVQMDynamicParticleSystem::Init()
{
    // Only the step from 0 to 1 hooks; later users share the hooks until Shutdown counts back to
    // 0.
    if (mInitCount++ == 0)
        Hook(true);
}

bool cVQMDynamicParticleSystem::Shutdown()
{
    if (mInitCount <= 0)
        return false;
    if (--mInitCount > 0)
        return false;
    Hook(false);
    return true;
}

void cVQMDynamicParticleSystem::Hook(bool hooking)
{
    cIVQMAnimationTickManager* ticks = WL::ATM();
    cIVQM3DRender* renderer = WL::spRenderer;
    if (hooking)
    {
        if (renderer)
            renderer->AddViewObject(this, kViewStage, kViewPriority);
        if (ticks)
            ticks->AddTickableObject(this, kTickPriority);
        return;
    }
    if (ticks)
        ticks->RemoveTickableObject(this, kTickPriority);
    if (renderer)
        renderer->RemoveViewObject(this);
}

bool cVQMDynamicParticleSystem::DoMessage(cIHBMessage2* message)
{
    if (!message || message->GetType() != kMsgAnimationTick)
        return false;
    DoAnimationTick(uint32(static_cast<cIHBMessage2Standard*>(message)->GetData2()));
    return true;
}

cVQMDynamicParticle* cVQMDynamicParticleSystem::AddParticle(const ObjectDesc& desc, cIQ3DModelInstance* model)
{
    // The address is handed out and is what DeleteParticle looks for, so the container must keep
    // its elements in place.
    cVQMDynamicParticle& particle = mParticles.emplace_back();
    particle.mpBody = mSimulator.AddObject(desc, false);
    // A huge model keeps no more than the city's sectors awake.
    const float radius = std::sqrt(particle.mpBody->mHalfLength * particle.mpBody->mHalfLength +
                                   particle.mpBody->mHalfWidth * particle.mpBody->mHalfWidth) *
                         mSectorScale;
    // Half sides of 30 and 40 reach 50; with sectors of 64 that is 0.78, rounded up to 1.
    // Comparing as floats first keeps an oversized or NaN radius from a cast that int32 cannot
    // hold.
    particle.mSectorRadius = radius < float(mMaxSectorRadius) ? int32(std::ceil(radius)) : mMaxSectorRadius;
    particle.mpModel = model;
    particle.mTransform.translation = {desc.mX, 0.0f, desc.mZ};
    return &particle;
}

void cVQMDynamicParticleSystem::DeleteParticle(cVQMDynamicParticle* particle)
{
    const auto found =
        std::find_if(mParticles.begin(), mParticles.end(),
                     [particle](const cVQMDynamicParticle& each) { return &each == particle; });
    if (found == mParticles.end())
        return;
    // Done even when the body is already gone, since DropBody leaves the sector counts alone. A
    // particle never stepped stands in no sector and has none to give back.
    if (found->mSectorX >= 0 && found->mSectorZ >= 0)
        DeactivateSectors(found->mSectorX, found->mSectorZ, found->mSectorRadius);
    if (found->mpBody)
        mSimulator.RemoveObject(found->mpBody);
    mParticles.erase(found);
}

void cVQMDynamicParticleSystem::LinkParticles(uint32 key, uint32 key2)
{
    cVQMDynamicParticle* a = nullptr;
    cVQMDynamicParticle* b = nullptr;
    for (cVQMDynamicParticle& particle : mParticles)
    {
        // When several particles share an ID the last one wins; two equal keys leave b null, so
        // nothing is linked.
        if (particle.mLinkID == key)
            a = &particle;
        if (particle.mLinkID == key2 && particle.mLinkID != key)
            b = &particle;
    }
    if (!a || !b || !a->mpBody || !b->mpBody)
        return;
    cVQMRigidBodySimulator2D::Link link;
    link.mpA = a->mpBody;
    link.mpB = b->mpBody;
    // The link runs from one side of the first body to the opposite side of the second: half
    // widths of 2 give -2 and 2.
    link.mAnchorA[1] = -a->mpBody->mHalfWidth;
    link.mAnchorB[1] = b->mpBody->mHalfWidth;
    link.mMaxDistance = kLinkDistance;
    link.mBreakingMomentum = kLinkBreakingMomentum;
    mSimulator.LinkObjects(link);
}

void cVQMDynamicParticleSystem::DoAnimationTick(uint32 microseconds)
{
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    if (!terrain)
        return;
    mSimulator.RemoveDeadObjects();
    float remaining = std::min(float(double(microseconds) * 1e-6), kLongestFrame);
    while (remaining > 0.0f)
    {
        // The last step takes what is left: 0.025 seconds in steps of 0.01 would run as 0.01, 0.01
        // and 0.005.
        const float step = std::min(kStepSeconds, remaining);
        mSimulator.AdvanceTime(step);
        for (cVQMDynamicParticle& particle : mParticles)
        {
            if (particle.mpBody && !StepParticle(particle, *terrain, step))
                DropBody(particle);
        }
        remaining -= step;
    }
    for (cVQMDynamicParticle& particle : mParticles)
    {
        if (particle.mpBody)
            PlaceModel(particle, *terrain);
    }
}

void cVQMDynamicParticleSystem::DropBody(cVQMDynamicParticle& particle)
{
    mSimulator.RemoveObject(particle.mpBody);
    // The null tells ticks, drawing and the owning effect that the body is gone.
    particle.mpBody = nullptr;
}

// False tells the caller to drop the body. A body passes only strictly inside the map, so the
// terrain is asked for heights within it alone and the body's sector indices are never negative.
bool cVQMDynamicParticleSystem::StepParticle(cVQMDynamicParticle& particle, cITRNTerrainMap& terrain,
                                             float step)
{
    Object& body = *particle.mpBody;
    const float extentX = float(terrain.CellCountX()) * terrain.CellWidth();
    const float extentZ = float(terrain.CellCountZ()) * terrain.CellWidth();
    // Written so that a body gone to NaN fails too.
    if (!body.mbAlive || !IsFinite(body) || !(body.mX > 0.0f && body.mX < extentX) ||
        !(body.mZ > 0.0f && body.mZ < extentZ))
        return false;
    FollowGround(body, terrain, step);
    MoveSectors(particle);
    return true;
}

void cVQMDynamicParticleSystem::FollowGround(Object& body, cITRNTerrainMap& terrain, float step) const
{
    // Altitude 100 and a half height of 2 put a resting body's centre at 102.
    const float ground = terrain.GetAltitude(body.mX, body.mZ) + body.mHalfHeight;
    if (body.mY < ground)
        body.mY = ground;
    // Gravity comes before the contact test, so a body at rest has a downward speed for the ground
    // to take, and with it friction.
    body.mVY -= kGravity * step;
    body.mbFriction = false;
    if (!(std::fabs(body.mY - ground) < kRestingHeight))
        return;
    cQ3DVector3 n;
    terrain.GetLerpedNormal(body.mX, body.mZ, n);
    const float d = body.mVX * n.x + body.mVY * n.y + body.mVZ * n.z;
    if (!(d < 0.0f))
        return;
    // The ground takes what pushes into it, and friction acts only there.
    body.mAX = -n.x * d;
    body.mAZ = -n.z * d;
    // On flat ground, with normal (0, 1, 0) and mVY at -0.5, d is -0.5 and mVY ends at 0.
    body.mVY -= n.y * d;
    body.mbFriction = true;
}

void cVQMDynamicParticleSystem::MoveSectors(cVQMDynamicParticle& particle)
{
    const Object& body = *particle.mpBody;
    const int32 x = int32(std::floor(body.mX * mSectorScale));
    const int32 z = int32(std::floor(body.mZ * mSectorScale));
    if (x == particle.mSectorX && z == particle.mSectorZ)
        return;
    // The new square first, so that the sectors both share keep their bodies.
    ActivateSectors(x, z, particle.mSectorRadius);
    if (particle.mSectorX >= 0 && particle.mSectorZ >= 0)
        DeactivateSectors(particle.mSectorX, particle.mSectorZ, particle.mSectorRadius);
    particle.mSectorX = x;
    particle.mSectorZ = z;
}

// Runs over the square, cut off at 0: around 1 with radius 2 it covers 0 to 3. Activation and
// deactivation both go through here, so they visit the same sectors and the counts balance. The
// 64-bit sums keep a large radius from overflowing.
template <class tVisit>
void cVQMDynamicParticleSystem::ForSquare(int32 x, int32 z, int32 radius, tVisit visit) const
{
    const int64 lastZ = int64(z) + radius;
    const int64 lastX = int64(x) + radius;
    for (int64 sz = std::max<int64>(0, int64(z) - radius); sz <= lastZ; ++sz)
        for (int64 sx = std::max<int64>(0, int64(x) - radius); sx <= lastX; ++sx)
            visit(int32(sx), int32(sz));
}

void cVQMDynamicParticleSystem::ActivateSectors(int32 x, int32 z, int32 radius)
{
    ForSquare(x, z, radius,
              [this](int32 sx, int32 sz)
              {
                  const auto [found, added] = mSectors.try_emplace(SectorKey(sx, sz));
                  // Two overlapping particles count 2, yet the buildings are queried only for the
                  // first.
                  ++found->second.mCount;
                  if (added)
                      FillSector(found->second, sx, sz);
              });
}

void cVQMDynamicParticleSystem::FillSector(Sector& sector, int32 x, int32 z)
{
    cIVQMOccupantManager* occupants = WL::OccupantManager();
    if (!occupants)
        return;
    const float min[3] = {float(x) * mSectorSize, kLowest, float(z) * mSectorSize};
    const float max[3] = {float(x + 1) * mSectorSize, kHighest, float(z + 1) * mSectorSize};
    ilist<cIVQMOccupant*> found;
    occupants->GetOccupantsByBBox(found, min, max, uint32(0), 0xFFFFFFFF);
    for (cIVQMOccupant* occupant : found)
    {
        if (!cVQMStaticBuildings::IsStaticBuilding(occupant))
            continue;
        float boxMin[3], boxMax[3];
        occupant->GetBoundingBox(boxMin, boxMax);
        sector.mBodies.push_back(mSimulator.AddObject(BoxBody(boxMin, boxMax), true));
    }
    // The bodies are built from copies of the boxes and keep no pointer to an occupant, so the
    // list can go back now.
    occupants->ReleaseOccupantList(found);
}

void cVQMDynamicParticleSystem::DeactivateSectors(int32 x, int32 z, int32 radius)
{
    ForSquare(x, z, radius,
              [this](int32 sx, int32 sz)
              {
                  const auto found = mSectors.find(SectorKey(sx, sz));
                  // Buildings leave the simulator only when the last particle near them lets go of
                  // the sector.
                  if (found == mSectors.end() || --found->second.mCount > 0)
                      return;
                  for (Object* body : found->second.mBodies)
                      mSimulator.RemoveObject(body);
                  mSectors.erase(found);
              });
}

void cVQMDynamicParticleSystem::PlaceModel(cVQMDynamicParticle& particle, cITRNTerrainMap& terrain) const
{
    const Object& body = *particle.mpBody;
    cQ3DVector3 n;
    terrain.GetLerpedNormal(body.mX, body.mZ, n);
    const float c = std::cos(body.mAngle), s = std::sin(body.mAngle);
    // The heading tilted into the ground's plane.
    const cQ3DVector3 first = Normalised({c * n.y, -(c * n.x + s * n.z), s * n.y});
    // On flat ground the columns become (c, 0, s), (0, 1, 0) and (-s, 0, c); on a slope the first
    // is bent until it is perpendicular to the normal, and this one is perpendicular to both.
    const cQ3DVector3 third = Normalised(Cross(first, n));
    cQ3DMatrix3& r = particle.mTransform.rotation;
    const cQ3DVector3 columns[3] = {first, n, third};
    for (int column = 0; column < 3; ++column)
    {
        r[0][column] = columns[column].x;
        r[1][column] = columns[column].y;
        r[2][column] = columns[column].z;
    }
    // Models stand on their base, so the half height added at the start comes off: 102 less 2
    // gives 100.
    particle.mTransform.translation = {body.mX, body.mY - body.mHalfHeight, body.mZ};
}

bool cVQMDynamicParticleSystem::Update(VQMDrawContext*)
{
    cIVQM3DRender* renderer = WL::spRenderer;
    cIVQMDrawContext* context = renderer ? renderer->GetDrawContext() : nullptr;
    if (!context)
        return true;
    for (cVQMDynamicParticle& particle : mParticles)
    {
        if (!particle.mpBody || !particle.mpModel)
            continue;
        particle.mpModel->SetTransform(particle.mTransform);
        VQMDrawAttributes attributes = particle.mpModel->GetDrawAttributes();
        // Fading is switched off and the colour set to white; flags besides that one pass through
        // unchanged.
        attributes.mFlags &= uint8(~VQMDrawAttributes::kFade);
        attributes.mColor = {1.0f, 1.0f, 1.0f};
        attributes.mValue = 255.0f;
        particle.mpModel->SetDrawAttributes(attributes);
        particle.mpModel->Draw(context, false);
    }
    context->ResetShade();
    return true;
}
