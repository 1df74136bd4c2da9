/*
 * Simulates rectangular bodies that move and turn in the x-z plane, with height used just to tell
 * whether two of them overlap. AdvanceTime first integrates the moving and the infinite-mass
 * bodies, which also files them in a hashed map of sectors, then lets the bodies of a sector
 * collide, and lastly pulls on the links. Sectors and links hold plain pointers to bodies owned by
 * the three body lists. A body must therefore leave through RemoveObject, which clears those
 * pointers and marks it dead, before RemoveDeadObjects frees it. Impulses change speeds at once,
 * but a body's place in the sector map is renewed only at the next integration.
 */
#include "VQMEffects/Particles/cVQMRigidBodySimulator2D.h"

#include <algorithm>
#include <cmath>

namespace
{
using cPlanar = cVQMRigidBodySimulator2D::cPlanar;
using Object = cVQMRigidBodySimulator2D::Object;

// A body never spans more sectors than this along an axis: twice the widest
// city, so that a model of absurd size cannot flood the sector map.
constexpr int32 kMaxSectorSpan = 128;
// Candidate contacts start unmeasured; a measure below the second qualified.
constexpr float kUnmeasured = 1e37f;
constexpr float kQualified = 1e35f;
constexpr double kTwoPi = 6.2831854820251465;
constexpr float kPi = 3.14159265f;
constexpr float kLinkSpeedEpsilon = 0.00001f;

float Dot(const cPlanar& a, const cPlanar& b)
{
    return a.x * b.x + a.z * b.z;
}
// Positive when n points from r toward the side a positive angle turns to: (1, 0) with (0, 1)
// gives 1.
float Cross(const cPlanar& r, const cPlanar& n)
{
    return r.x * n.z - r.z * n.x;
}
float Length(const cPlanar& v)
{
    return std::sqrt(Dot(v, v));
}
cPlanar Centre(const Object& body)
{
    return {body.mX, body.mZ};
}
cPlanar Minus(const cPlanar& a, const cPlanar& b)
{
    return {a.x - b.x, a.z - b.z};
}
cPlanar AxisU(const Object& body)
{
    return {body.mCos, body.mSin};
}
cPlanar AxisW(const Object& body)
{
    return {-body.mSin, body.mCos};
}
// Adds the part due to turning, which is at right angles to the arm: a spin of 2 at an arm of (3,
// 0) adds (0, 6).
cPlanar VelocityAt(const Object& body, const cPlanar& point)
{
    const cPlanar r = Minus(point, Centre(body));
    return {body.mVX - body.mAngularSpeed * r.z, body.mVZ + body.mAngularSpeed * r.x};
}
// Divides by the inverse mass and inertia to get back momentum; a part whose inverse is 0 is
// skipped, as it would divide by 0.
cPlanar MomentumAt(const Object& body, const cPlanar& point)
{
    const cPlanar r = Minus(point, Centre(body));
    cPlanar momentum;
    if (body.mInverseMass > 0.0f)
        momentum = {body.mVX / body.mInverseMass, body.mVZ / body.mInverseMass};
    if (body.mInverseInertia > 0.0f)
    {
        const float spin = body.mAngularSpeed / body.mInverseInertia;
        momentum.x -= spin * r.z;
        momentum.z += spin * r.x;
    }
    return momentum;
}
// What an impulse does to a body: nothing to one of infinite mass.
float ImpulseInverseMass(const Object& body)
{
    return body.mbInfinite || body.mbStatic ? 0.0f : body.mInverseMass;
}
float ImpulseInverseInertia(const Object& body)
{
    return body.mbInfinite || body.mbStatic ? 0.0f : body.mInverseInertia;
}
// The extents are half the sides of the upright box around the turned body: half sizes 4 and 1 at
// a quarter turn give 1 along x and 4 along z. Refreshes mCos and mSin too, which the axes are
// read from.
void ComputeExtents(Object& body)
{
    body.mCos = std::cos(body.mAngle);
    body.mSin = std::sin(body.mAngle);
    const float c = std::fabs(body.mCos);
    const float s = std::fabs(body.mSin);
    body.mExtentX = c * body.mHalfLength + s * body.mHalfWidth;
    body.mExtentZ = s * body.mHalfLength + c * body.mHalfWidth;
}
int32 SectorSpan(float length)
{
    const float sectors = std::ceil(length * cVQMRigidBodySimulator2D::kSectorScale);
    // The limit is compared as a float, before the cast, since a huge length would not fit an
    // int32.
    return sectors >= float(kMaxSectorSpan) ? kMaxSectorSpan : std::max(0, int32(sectors));
}
// The sector index of a coordinate, held inside the key's 16 bits and never 0.
uint32 SectorIndex(float coordinate)
{
    const float index = std::floor(coordinate * cVQMRigidBodySimulator2D::kSectorScale);
    constexpr float kLow = float(1 - cVQMRigidBodySimulator2D::kSectorIndexOffset);
    constexpr float kHigh = float(0xFFFF - kMaxSectorSpan - cVQMRigidBodySimulator2D::kSectorIndexOffset);
    // The upper bound leaves room for kMaxSectorSpan more sectors, so adding a body's span to the
    // z half of a key cannot carry into the x half. Written so that a NaN ends at kLow.
    const float held = index > kLow ? (index < kHigh ? index : kHigh) : kLow;
    return uint32(int32(held) + cVQMRigidBodySimulator2D::kSectorIndexOffset);
}
bool IsFinite(const Object& body)
{
    return std::isfinite(body.mX) && std::isfinite(body.mZ) && std::isfinite(body.mY) &&
           std::isfinite(body.mAngle) && std::isfinite(body.mVX) && std::isfinite(body.mVZ) &&
           std::isfinite(body.mVY) && std::isfinite(body.mAngularSpeed);
}
// Moves the speed toward 0 by the loss, stopping at 0.
float TowardZero(float speed, float loss)
{
    if (speed > 0.0f)
        return std::max(0.0f, speed - loss);
    return std::min(0.0f, speed + loss);
}
void EraseFirst(std::vector<Object*>& list, const Object* body)
{
    const auto found = std::find(list.begin(), list.end(), body);
    if (found != list.end())
        list.erase(found);
}
} // namespace

// The clock seed makes the random directions of PushApart differ from run to run.
cVQMRigidBodySimulator2D::cVQMRigidBodySimulator2D() : mRandom(cJXRandom::kSeedFromClock)
{
    mSectors.max_load_factor(1.0f);
}

// Packs x into the upper 16 bits and z into the lower: indices 5 and 7 give 0x00050007. As neither
// index is 0, a key of 0 is free to mean that a body is not in the map.
uint32 cVQMRigidBodySimulator2D::SectorKeyAt(float x, float z)
{
    return (SectorIndex(x) << 16) + SectorIndex(z);
}

// Copies the description and files the body by kind. The returned pointer holds until
// RemoveDeadObjects drops the body. A static body enters the sector map here, since it is never
// integrated; the others enter it when they are first integrated.
cVQMRigidBodySimulator2D::Object* cVQMRigidBodySimulator2D::AddObject(const ObjectDesc& desc, bool isStatic)
{
    Object body;
    static_cast<ObjectDesc&>(body) = desc;
    body.mHalfLength = std::max(body.mHalfLength, kMinHalfSize);
    body.mHalfWidth = std::max(body.mHalfWidth, kMinHalfSize);
    body.mHalfHeight = std::max(body.mHalfHeight, kMinHalfSize);
    const float squares = body.mHalfLength * body.mHalfLength + body.mHalfWidth * body.mHalfWidth;
    body.mInverseInertia = squares > 0.0f ? 48.0f * body.mInverseMass / squares : 0.0f;
    body.mContactNormalX = body.mContactNormalZ = 0.0f;
    if (isStatic)
    {
        body.mbStatic = true;
        ComputeExtents(body);
        body.mSectorKey = SectorKeyAt(body.mX - body.mExtentX, body.mZ - body.mExtentZ);
        body.mSectorCountX = SectorSpan(2.0f * body.mExtentX);
        body.mSectorCountZ = SectorSpan(2.0f * body.mExtentZ);
        Object& added = mStatic.emplace_back(body);
        AddToSectorMap(added);
        return &added;
    }
    // Taken from the size and not from the angle, so the count stays the same while the body
    // turns. RemoveFromSectorMap relies on this to find the sectors that AddToSectorMap filled.
    body.mSectorCountX = body.mSectorCountZ = SectorSpan(std::sqrt(squares));
    if (body.mInverseMass < kInfiniteInverseMass)
    {
        body.mbInfinite = true;
        return &mInfinite.emplace_back(body);
    }
    return &mMoving.emplace_back(body);
}

// The flags choose the list both on adding and on removal, so they must not change while the body
// is in the map.
std::vector<cVQMRigidBodySimulator2D::Object*>& cVQMRigidBodySimulator2D::ListOf(Sector& sector,
                                                                                 const Object& body) const
{
    if (body.mbStatic)
        return sector.mStatic;
    return body.mbInfinite ? sector.mInfinite : sector.mMoving;
}

// May create sectors, and so must not run while DoCollisions walks the map.
void cVQMRigidBodySimulator2D::AddToSectorMap(Object& body)
{
    for (int32 i = 0; i < body.mSectorCountX; ++i)
    {
        for (int32 j = 0; j < body.mSectorCountZ; ++j)
        {
            Sector& sector = mSectors[body.mSectorKey + (uint32(i) << 16) + uint32(j)];
            ListOf(sector, body).push_back(&body);
            ++sector.mCount;
        }
    }
}

// Works from the key and counts the body was added with, so it has to run before either changes. A
// sector is erased with its last body, which keeps the map to occupied ones.
void cVQMRigidBodySimulator2D::RemoveFromSectorMap(Object& body)
{
    for (int32 i = 0; i < body.mSectorCountX; ++i)
    {
        for (int32 j = 0; j < body.mSectorCountZ; ++j)
        {
            const auto found = mSectors.find(body.mSectorKey + (uint32(i) << 16) + uint32(j));
            if (found == mSectors.end())
                continue;
            EraseFirst(ListOf(found->second, body), &body);
            if (--found->second.mCount <= 0)
                mSectors.erase(found);
        }
    }
}

// Links go first, because ResolveLinks follows their pointers unchecked. The body itself stays in
// its list, marked dead, which lets Integrate call this in the middle of its loop. Null is
// ignored, and a second call finds nothing more to undo.
void cVQMRigidBodySimulator2D::RemoveObject(Object* body)
{
    if (!body)
        return;
    std::erase_if(mLinks, [body](const Link& link) { return link.mpA == body || link.mpB == body; });
    if (body->mSectorKey != 0)
        RemoveFromSectorMap(*body);
    body->mSectorKey = 0;
    body->mbAlive = false;
}

// Frees the bodies, so pointers to them end here. One marked dead without RemoveObject would still
// be pointed to by its sectors and links.
void cVQMRigidBodySimulator2D::RemoveDeadObjects()
{
    for (tBodies* bodies : {&mStatic, &mInfinite, &mMoving})
        bodies->remove_if([](const Object& body) { return !body.mbAlive; });
}

// Both bodies must be present and not yet removed, as they are used without a check.
void cVQMRigidBodySimulator2D::LinkObjects(const Link& link)
{
    mLinks.push_back(link);
}

// Integration comes first because the collision tests read the extents, axes and sector keys it
// refreshes.
void cVQMRigidBodySimulator2D::AdvanceTime(float dt)
{
    Integrate(mMoving, dt);
    Integrate(mInfinite, dt);
    DoCollisions();
}

void cVQMRigidBodySimulator2D::Integrate(tBodies& bodies, float dt)
{
    for (Object& body : bodies)
    {
        if (!body.mbAlive)
            continue;
        // Moves by the speed from before this step; acceleration and friction count from the next
        // one.
        body.mX += body.mVX * dt;
        body.mZ += body.mVZ * dt;
        body.mY += body.mVY * dt;
        body.mAngle += body.mAngularSpeed * dt;
        // Keeps the angle below one full turn either way, so it does not lose precision as a body
        // spins on: 7.0 becomes about 0.717.
        if (std::fabs(body.mAngle) > kPi)
            body.mAngle = float(std::fmod(double(body.mAngle), kTwoPi));
        body.mCos = std::cos(body.mAngle);
        body.mSin = std::sin(body.mAngle);
        body.mVX += body.mAX * dt;
        body.mVZ += body.mAZ * dt;
        if (body.mbFriction)
        {
            // Splits the velocity along the body's length and width so that each part has its own
            // friction, then joins them again. With a loss of 1 for both, 5 forward becomes 4 and
            // 0.3 sideways becomes 0.
            const cPlanar v{body.mVX, body.mVZ};
            const cPlanar u = AxisU(body);
            const cPlanar w = AxisW(body);
            const float forward = TowardZero(Dot(v, u), body.mForwardFriction * dt);
            const float side = TowardZero(Dot(v, w), body.mSideFriction * dt);
            body.mVX = forward * u.x + side * w.x;
            body.mVZ = forward * u.z + side * w.z;
            body.mAngularSpeed = TowardZero(body.mAngularSpeed, body.mAngularFriction * dt);
        }
        // A body that ran away to infinity would poison whatever it met.
        if (!IsFinite(body))
        {
            RemoveObject(&body);
            continue;
        }
        PlaceInSectors(body);
    }
}

// The same corner sector means the same sectors, since the counts are fixed, and nothing needs
// moving. Otherwise the old entries must go before the key is overwritten, as they are found by
// it.
void cVQMRigidBodySimulator2D::PlaceInSectors(Object& body)
{
    ComputeExtents(body);
    const uint32 key = SectorKeyAt(body.mX - body.mExtentX, body.mZ - body.mExtentZ);
    if (key == body.mSectorKey)
        return;
    if (body.mSectorKey != 0)
        RemoveFromSectorMap(body);
    body.mSectorKey = key;
    AddToSectorMap(body);
}

// Nothing called in this loop may add or remove bodies, as that changes the map being walked.
// Links come last and so act on the speeds the collisions left.
void cVQMRigidBodySimulator2D::DoCollisions()
{
    for (auto& [key, sector] : mSectors)
        CollideInSector(key, sector);
    ResolveLinks();
}

// Starting j after i takes each pair of moving bodies once. Infinite and static bodies are met by
// moving ones only, never by one another.
void cVQMRigidBodySimulator2D::CollideInSector(uint32 key, Sector& sector)
{
    for (size_t i = 0; i < sector.mMoving.size(); ++i)
    {
        Object& a = *sector.mMoving[i];
        for (size_t j = i + 1; j < sector.mMoving.size(); ++j)
            Meet(key, a, *sector.mMoving[j]);
        CheckAgainstInfiniteMassObjects(key, a, sector.mInfinite);
        CheckAgainstInfiniteMassObjects(key, a, sector.mStatic);
    }
}

void cVQMRigidBodySimulator2D::CheckAgainstInfiniteMassObjects(uint32 sectorKey, Object& body,
                                                               const std::vector<Object*>& others)
{
    for (Object* other : others)
        Meet(sectorKey, body, *other);
}

// Drops the pair cheaply by upright boxes and height before the exact test; boxes that just touch
// go on. Bodies that share several sectors would otherwise be resolved once in each, so one sector
// owns the pair: corners at (5, 7) and (6, 4) are handled in (6, 7).
void cVQMRigidBodySimulator2D::Meet(uint32 sectorKey, Object& a, Object& b)
{
    if (std::fabs(b.mX - a.mX) > a.mExtentX + b.mExtentX ||
        std::fabs(b.mZ - a.mZ) > a.mExtentZ + b.mExtentZ ||
        std::fabs(a.mY - b.mY) > a.mHalfHeight + b.mHalfHeight)
        return;
    // Of the sectors both share, the pair belongs to the one at their
    // common minimum corner.
    const uint32 owner = (std::max(a.mSectorKey >> 16, b.mSectorKey >> 16) << 16) |
                         std::max(a.mSectorKey & 0xFFFF, b.mSectorKey & 0xFFFF);
    cPlanar normal;
    cPlanar point;
    if (owner != sectorKey || !TestForCollision(a, b, normal, point))
        return;
    ResolveCollision(a, b, normal, point, {});
    // The middle of the heights the two have in common: spans of 0 to 4 and 3 to 9 give 3.5.
    const float height = 0.5f * (std::max(a.mY - a.mHalfHeight, b.mY - b.mHalfHeight) +
                                 std::min(a.mY + a.mHalfHeight, b.mY + b.mHalfHeight));
    for (Object* body : {&a, &b})
    {
        // The count adds up, while the other fields keep just the latest contact. Both bodies get
        // the same normal, not one turned toward each.
        ++body->mContactCount;
        body->mContactX = point.x;
        body->mContactY = height;
        body->mContactZ = point.z;
        body->mContactNormalX = normal.x;
        body->mContactNormalZ = normal.z;
    }
}

// The test given to erase_if also does the work: it pulls the bodies together and returns true for
// a link that breaks. A link within its maximum distance is neither pulled nor broken.
void cVQMRigidBodySimulator2D::ResolveLinks()
{
    std::erase_if(mLinks,
                  [this](const Link& link)
                  {
                      Object& a = *link.mpA;
                      Object& b = *link.mpB;
                      // Turns the anchor from the body's own axes into the world: (2, 0) on a body
                      // at (10, 10) after a quarter turn is (10, 12).
                      const cPlanar pA{a.mX + link.mAnchorA[0] * a.mCos - link.mAnchorA[1] * a.mSin,
                                       a.mZ + link.mAnchorA[0] * a.mSin + link.mAnchorA[1] * a.mCos};
                      const cPlanar pB{b.mX + link.mAnchorB[0] * b.mCos - link.mAnchorB[1] * b.mSin,
                                       b.mZ + link.mAnchorB[0] * b.mSin + link.mAnchorB[1] * b.mCos};
                      const cPlanar d = Minus(pB, pA);
                      if (Length(d) <= link.mMaxDistance)
                          return false;
                      const cPlanar middle{0.5f * (pA.x + pB.x), 0.5f * (pA.z + pB.z)};
                      const cPlanar closing = GetRelativeVelocityAtPoint(a, b, middle);
                      // Ends that already come together need no pull.
                      if (Dot(d, closing) < 0.0f)
                          return false;
                      // Here d serves as the normal at its full length, which ResolveCollision
                      // allows for. Ends that hardly move against each other are left alone.
                      if (Length(closing) > kLinkSpeedEpsilon)
                          ResolveCollision(a, b, d, middle, {});
                      // Measured after the pull, so the link breaks on the difference in momentum
                      // that remains.
                      return Length(GetRelativeMomentumAtPoint(a, b, middle)) > link.mBreakingMomentum;
                  });
}

// Two rectangles are apart if some axis of either one separates them, so all four are tried;
// touching counts as meeting. If they overlap, a corner of one body is picked as the contact and
// an axis of the other as the normal. Returns false, with normal and point untouched, when no
// corner qualifies.
bool cVQMRigidBodySimulator2D::TestForCollision(const Object& a, const Object& b, cPlanar& normal,
                                                cPlanar& point) const
{
    const cPlanar uA = AxisU(a), wA = AxisW(a), uB = AxisU(b), wB = AxisW(b);
    const float aA = a.mHalfLength, bA = a.mHalfWidth, aB = b.mHalfLength, bB = b.mHalfWidth;
    const cPlanar d = Minus(Centre(b), Centre(a));
    const float uu = Dot(uA, uB), wu = Dot(wB, uA), uw = Dot(uB, wA);
    // Each line compares the distance between centres along one axis with the half sizes of both
    // bodies along it. The two width axes make the same angle as the two length axes, so uu serves
    // for both. Unturned, with half lengths 2 and 1 and centres 4 apart, 4 - 3 > 0 means apart.
    if (std::fabs(Dot(d, uA)) - (aA + std::fabs(aB * uu) + std::fabs(bB * wu)) > 0.0f ||
        std::fabs(Dot(d, wA)) - (bA + std::fabs(aB * uw) + std::fabs(bB * uu)) > 0.0f ||
        std::fabs(Dot(d, uB)) - (aB + std::fabs(aA * uu) + std::fabs(bA * uw)) > 0.0f ||
        std::fabs(Dot(d, wB)) - (bB + std::fabs(aA * wu) + std::fabs(bA * uu)) > 0.0f)
        return false;

    struct cCandidate
    {
        cPlanar mCorner;
        const Object& mFrame; // whose centre and axes judge the corner
        cPlanar mAcross, mAlong;
        float mLimit;
        float mSign; // +1: the corner must not move inward; -1: outward
    };
    const cCandidate candidates[4] = {
        {GetClosestApproach(Centre(a), uA, b), a, wA, uA, bA, 1.0f},
        {GetClosestApproach(Centre(a), wA, b), a, uA, wA, aA, 1.0f},
        {GetClosestApproach(Centre(b), uB, a), b, wB, uB, bB, -1.0f},
        {GetClosestApproach(Centre(b), wB, a), b, uB, wB, aB, -1.0f},
    };
    float best = kUnmeasured;
    for (const cCandidate& candidate : candidates)
    {
        const cPlanar r = Minus(candidate.mCorner, Centre(candidate.mFrame));
        const cPlanar closing = GetRelativeVelocityAtPoint(a, b, candidate.mCorner);
        const float measure = std::fabs(Dot(r, candidate.mAlong));
        // The corner has to lie within the frame's width, must not be moving away from its centre,
        // and must be nearer to it along the axis than the best so far. closing is b's velocity
        // less a's, which is reversed for a corner of a, hence the -1. With r at 2 and closing at
        // 1 along the axis, a corner of b is leaving and is dropped.
        if (std::fabs(Dot(r, candidate.mAcross)) > candidate.mLimit ||
            candidate.mSign * Dot(r, candidate.mAlong) * Dot(closing, candidate.mAlong) > 0.0f ||
            measure >= best)
            continue;
        best = measure;
        point = candidate.mCorner;
        normal = candidate.mAlong;
    }
    return best < kQualified;
}

// Finds the corner of the body nearest to the point as measured along the direction, by taking
// each half side with the sign that leads back toward the point. From (0, 0) along (1, 0), an
// unturned body at (5, 0) with half sizes 2 and 1 gives (3, 1); a side square to the direction
// takes the plus sign.
cPlanar cVQMRigidBodySimulator2D::GetClosestApproach(const cPlanar& point, const cPlanar& direction,
                                                     const Object& body) const
{
    const cPlanar u = AxisU(body), w = AxisW(body);
    const float along = Dot(direction, Minus(Centre(body), point));
    const cPlanar alongU{body.mHalfLength * u.x, body.mHalfLength * u.z};
    const cPlanar alongW{body.mHalfWidth * w.x, body.mHalfWidth * w.z};
    const float signU = along * Dot(direction, alongU) > 0.0f ? -1.0f : 1.0f;
    const float signW = along * Dot(direction, alongW) > 0.0f ? -1.0f : 1.0f;
    return {body.mX + signU * alongU.x + signW * alongW.x, body.mZ + signU * alongU.z + signW * alongW.z};
}

// Applies equal and opposite impulses along the normal, which need not be of unit length, as its
// square is in the denominator. Reversing the normal reverses j too, so either direction gives the
// same result. Note that closing is a's velocity less b's, the opposite of
// GetRelativeVelocityAtPoint.
void cVQMRigidBodySimulator2D::ResolveCollision(Object& a, Object& b, const cPlanar& normal,
                                                const cPlanar& point, const cPlanar& extra)
{
    const cPlanar rA = Minus(point, Centre(a));
    const cPlanar rB = Minus(point, Centre(b));
    const cPlanar vA = VelocityAt(a, point), vB = VelocityAt(b, point);
    const cPlanar closing{vA.x - vB.x + extra.x, vA.z - vB.z + extra.z};
    const float massA = ImpulseInverseMass(a), massB = ImpulseInverseMass(b);
    const float inertiaA = ImpulseInverseInertia(a), inertiaB = ImpulseInverseInertia(b);
    const float crossA = Cross(rA, normal), crossB = Cross(rB, normal);
    const float denominator =
        (massA + massB) * Dot(normal, normal) + inertiaA * crossA * crossA + inertiaB * crossB * crossB;
    // It is 0 when neither body can be moved by an impulse, and then speeds stay as they are.
    if (denominator > 0.0f)
    {
        float j = -(1.0f + kRestitution) * Dot(closing, normal) / denominator;
        // Resting contacts still part a little.
        j += j >= 0.0f ? kRestingImpulse : -kRestingImpulse;
        a.mVX += j * massA * normal.x;
        a.mVZ += j * massA * normal.z;
        b.mVX -= j * massB * normal.x;
        b.mVZ -= j * massB * normal.z;
        a.mAngularSpeed += j * inertiaA * crossA;
        b.mAngularSpeed -= j * inertiaB * crossB;
    }
    PushApart(a, b);
}

// Acts on centres closer than kSeparation, whatever the impulse did. Each body moves by the full
// shortfall, so the centres end 2 * kSeparation - distance apart, and each gains a speed of 1
// outward.
void cVQMRigidBodySimulator2D::PushApart(Object& a, Object& b)
{
    cPlanar e = Minus(Centre(a), Centre(b));
    const float distance = Length(e);
    if (!(distance < kSeparation))
        return;
    // Centres that coincide give no direction, so a random one is drawn.
    if (distance == 0.0f)
    {
        const double turn = mRandom.RandomDoubleUniform() * kTwoPi;
        e = {float(std::cos(turn)), float(std::sin(turn))};
    }
    const float length = Length(e);
    if (!(length > 0.0f))
        return;
    const cPlanar unit{e.x / length, e.z / length};
    const float push = kSeparation - distance;
    a.mX += push * unit.x;
    a.mZ += push * unit.z;
    b.mX -= push * unit.x;
    b.mZ -= push * unit.z;
    a.mVX += unit.x;
    a.mVZ += unit.z;
    b.mVX -= unit.x;
    b.mVZ -= unit.z;
}

// The velocity of b as seen from a: along a line from a to b, negative means approaching.
cPlanar cVQMRigidBodySimulator2D::GetRelativeVelocityAtPoint(const Object& a, const Object& b,
                                                             const cPlanar& point)
{
    const cPlanar vA = VelocityAt(a, point), vB = VelocityAt(b, point);
    return {vB.x - vA.x, vB.z - vA.z};
}

cPlanar cVQMRigidBodySimulator2D::GetRelativeMomentumAtPoint(const Object& a, const Object& b,
                                                             const cPlanar& point)
{
    const cPlanar mA = MomentumAt(a, point), mB = MomentumAt(b, point);
    return {mB.x - mA.x, mB.z - mA.z};
}
