#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"

#include <list>
#include <unordered_map>
#include <vector>

// Oriented boxes that move in the ground plane (x, z), carrying a height and
// a vertical speed for the overlap test, and knock against each other, against
// immovable boxes and through links. Bodies of one 64 m sector meet; a pair
// that shares several sectors meets in one of them only.
class cVQMRigidBodySimulator2D
{
public:
    static constexpr float kSectorSize = 64.0f;
    static constexpr float kSectorScale = 0.015625f;
    // Below this inverse mass a body moves but is pushed by nothing.
    static constexpr float kInfiniteInverseMass = 0.00001f;
    // Boxes are never thinner than this, whatever their models say.
    static constexpr float kMinHalfSize = 0.05f;
    static constexpr float kRestitution = 0.4f;
    static constexpr float kRestingImpulse = 0.0001f;
    // Centres closer than this are pushed apart.
    static constexpr float kSeparation = 4.0f;
    // Sector indices are offset so that the key stays positive.
    static constexpr int32 kSectorIndexOffset = 16384;

    struct ObjectDesc
    {
        float mX = 0.0f;
        float mZ = 0.0f;
        float mVX = 0.0f;
        float mVZ = 0.0f;
        float mY = 0.0f;
        float mVY = 0.0f;
        float mAngle = 0.0f;
        float mAngularSpeed = 0.0f;
        float mHalfLength = 0.0f;
        float mHalfWidth = 0.0f;
        float mHalfHeight = 0.0f;
        float mInverseMass = 0.0f;
        float mForwardFriction = 0.0f;
        float mSideFriction = 0.0f;
        float mAngularFriction = 0.0f;
        bool mbFriction = false;
        float mAX = 0.0f;
        float mAZ = 0.0f;
        float mContactX = 0.0f;
        float mContactY = 0.0f;
        float mContactZ = 0.0f;
        float mContactNormalX = 0.0f;
        float mContactNormalZ = 0.0f;
        int32 mContactCount = 0;
    };

    struct Object : ObjectDesc
    {
        float mExtentX = 0.0f;
        float mExtentZ = 0.0f;
        float mInverseInertia = 0.0f;
        float mCos = 1.0f;
        float mSin = 0.0f;
        bool mbInfinite = false;
        bool mbStatic = false;
        bool mbAlive = true;
        // The sector of the bounding rectangle's minimum corner; 0 for none.
        uint32 mSectorKey = 0;
        int32 mSectorCountX = 0;
        int32 mSectorCountZ = 0;
    };

    struct Link
    {
        Object* mpA = nullptr;
        Object* mpB = nullptr;
        // In each body's own frame.
        float mAnchorA[2] = {0.0f, 0.0f};
        float mAnchorB[2] = {0.0f, 0.0f};
        float mMaxDistance = 0.0f;
        float mBreakingMomentum = 0.0f;
    };

    struct Sector
    {
        std::vector<Object*> mMoving;
        std::vector<Object*> mInfinite;
        std::vector<Object*> mStatic;
        int32 mCount = 0;
    };

    // A point or direction in the ground plane.
    struct cPlanar
    {
        float x = 0.0f;
        float z = 0.0f;
    };

    using tBodies = std::list<Object>;
    using tSectors = std::unordered_map<uint32, Sector>;

    cVQMRigidBodySimulator2D();
    cVQMRigidBodySimulator2D(const cVQMRigidBodySimulator2D&) = delete;
    cVQMRigidBodySimulator2D& operator=(const cVQMRigidBodySimulator2D&) = delete;

    // The body stays where it is until RemoveDeadObjects frees it.
    Object* AddObject(const ObjectDesc& desc, bool isStatic);
    void RemoveObject(Object* body);
    void RemoveDeadObjects();
    void LinkObjects(const Link& link);
    // Moves the moving and the infinite-mass bodies, then lets them meet.
    void AdvanceTime(float dt);

    // The key of the sector holding the point.
    static uint32 SectorKeyAt(float x, float z);

    const tBodies& Moving() const { return mMoving; }
    const tBodies& Infinite() const { return mInfinite; }
    const tBodies& Static() const { return mStatic; }
    const std::vector<Link>& Links() const { return mLinks; }
    const tSectors& Sectors() const { return mSectors; }

    // Whether the boxes touch: the normal and point of contact when they do.
    bool TestForCollision(const Object& a, const Object& b, cPlanar& normal, cPlanar& point) const;
    void ResolveCollision(Object& a, Object& b, const cPlanar& normal, const cPlanar& point,
                          const cPlanar& extra);
    // B's velocity at the point minus A's.
    static cPlanar GetRelativeVelocityAtPoint(const Object& a, const Object& b, const cPlanar& point);
    static cPlanar GetRelativeMomentumAtPoint(const Object& a, const Object& b, const cPlanar& point);

private:
    void AddToSectorMap(Object& body);
    void RemoveFromSectorMap(Object& body);
    void Integrate(tBodies& bodies, float dt);
    void PlaceInSectors(Object& body);
    void DoCollisions();
    void CollideInSector(uint32 key, Sector& sector);
    void CheckAgainstInfiniteMassObjects(uint32 sectorKey, Object& body, const std::vector<Object*>& others);
    // Tests the pair where it is owned and, on contact, resolves and records it.
    void Meet(uint32 sectorKey, Object& a, Object& b);
    void ResolveLinks();
    cPlanar GetClosestApproach(const cPlanar& point, const cPlanar& direction, const Object& body) const;
    std::vector<Object*>& ListOf(Sector& sector, const Object& body) const;
    void PushApart(Object& a, Object& b);

    tBodies mMoving;
    tBodies mInfinite;
    tBodies mStatic;
    std::vector<Link> mLinks;
    tSectors mSectors;
    cJXRandom mRandom;
};
