/*
 * Fills the lighting tuning from a property holder and derives the sun's direction from two of its
 * angles. Tables pair property ids with struct members, so plain floats, switches and colours are
 * read by loops, while the shadow texture and offset are read singly. Read takes everything and
 * ends with ReadDecalShadow, which can also be called alone to lay a second holder's shadow values
 * over those already read.
 */
#include "VQM000App/Renderer/VQMLightingTuning.h"

#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace
{
// Ties a property id to the member that receives it; a new plain value needs only a member and a
// table row.
template <class T> struct Field
{
    uint32 id;
    T VQMLightingTuning::*member;
};

constexpr Field<float> kFloatFields[] = {
    {0x29189BEB, &VQMLightingTuning::mTextureFloor},
    {0x29189BEE, &VQMLightingTuning::mTerrainShadowAmount},
    {0x29189BF1, &VQMLightingTuning::mFloraTerrainShadowAmount},
    {0x29189BF2, &VQMLightingTuning::mModelTerrainShadowAmount},
    {0x29189BF3, &VQMLightingTuning::mAutomataTerrainShadowAmount},
    {0x29189BF5, &VQMLightingTuning::mScatterStrength},
    {0x29189BF6, &VQMLightingTuning::mLightingUpdateDelta},
    {0x29189BF7, &VQMLightingTuning::mNightThreshold},
    {0x085489CE, &VQMLightingTuning::mSunDirection},
    {0x085489CF, &VQMLightingTuning::mSunPitch},
    {0x085489D0, &VQMLightingTuning::mHillShadowStrength},
    {0x085489D1, &VQMLightingTuning::mHillShadowWarp},
    {0x085489D2, &VQMLightingTuning::mHillShadowFadeDepth},
    {0x085489D3, &VQMLightingTuning::mNightShadowFade},
};
constexpr Field<bool> kBoolFields[] = {
    {0x29189BEC, &VQMLightingTuning::mbUseEnvironmentMap},
    {0x29189BED, &VQMLightingTuning::mbTestEnvironmentMap},
    {0x29189BEF, &VQMLightingTuning::mbTestTerrainShadowing},
};
constexpr Field<cQ3DVector3> kColorFields[] = {
    {0x29189BF0, &VQMLightingTuning::mDaytimeLight},
    {0x09B6D6AE, &VQMLightingTuning::mNighttimeLight},
    {0x29189BF4, &VQMLightingTuning::mScatterColor},
};

// The drop-shadow values, which an occupant may override one by one.
constexpr Field<float> kDecalFloatFields[] = {
    {0x085489CC, &VQMLightingTuning::mShadowStrength},
    {0x085489CD, &VQMLightingTuning::mShadowThreshold},
    {0x085489CA, &VQMLightingTuning::mShadowSize},
};
constexpr uint32 kShadowTextureID = 0x085489C8;
constexpr uint32 kShadowOffset = 0x085489C9;
constexpr uint32 kShadowColor = 0x085489CB;

// Only a vector of exactly count floats is taken.
bool ReadFloats(const cIKZPropertyHolder* holder, uint32 id, size_t count, std::vector<float>& values)
{
    return cKZPropertyHelp::GetPropertyValue(holder, id, values) && values.size() == count;
}

void ReadColor(const cIKZPropertyHolder* holder, uint32 id, cQ3DVector3& color)
{
    std::vector<float> values;
    // The colour is written only once three floats have been read, so a missing or wrongly sized
    // vector leaves the earlier colour whole.
    if (ReadFloats(holder, id, 3, values))
        color = {values[0], values[1], values[2]};
}

template <class T, size_t N>
void ReadFields(const cIKZPropertyHolder* holder, const Field<T> (&fields)[N], VQMLightingTuning& tuning)
{
    for (const Field<T>& field : fields)
        cKZPropertyHelp::GetPropertyValue(holder, field.id, tuning.*field.member);
}
} // namespace

void VQMLightingTuning::Read(const cIKZPropertyHolder* holder)
{
    if (!holder)
        return;
    ReadFields(holder, kFloatFields, *this);
    ReadFields(holder, kBoolFields, *this);
    for (const Field<cQ3DVector3>& field : kColorFields)
        ReadColor(holder, field.id, this->*field.member);
    ReadDecalShadow(holder);
}

void VQMLightingTuning::ReadDecalShadow(const cIKZPropertyHolder* holder)
{
    // Checked here as well as in Read, because this method is also called on its own.
    if (!holder)
        return;
    ReadFields(holder, kDecalFloatFields, *this);
    cKZPropertyHelp::GetPropertyValue(holder, kShadowTextureID, mShadowTextureID);
    ReadColor(holder, kShadowColor, mShadowColor);
    std::vector<float> offset;
    if (ReadFloats(holder, kShadowOffset, 2, offset))
        mShadowOffset = {offset[0], offset[1]};
}

cQ3DVector3 VQMLightingTuning::SunDirection() const
{
    constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;
    const float direction = mSunDirection * kRadiansPerDegree;
    const float pitch = mSunPitch * kRadiansPerDegree;
    // The result has unit length, and a positive pitch points it downwards. With the default 90
    // and 45 degrees it is about (0.707, -0.707, 0): sin 90 times cos 45, minus sin 45, and minus
    // cos 90 times cos 45.
    return {std::sin(direction) * std::cos(pitch), -std::sin(pitch), -std::cos(direction) * std::cos(pitch)};
}
