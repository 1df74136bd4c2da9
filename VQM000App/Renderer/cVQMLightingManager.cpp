/*
 * Works out the global light and the haze colour and strength from hour and month, and announces
 * the light when it has moved far enough. SetTimeOfDay is the centre: it recomputes the values,
 * compares them with the last published light and publishes if needed; the tint calls go through
 * it too. Because the comparison is with the published light and not the previous one, many small
 * steps add up to an announcement. Init reads the tuning and the maps before it subscribes to
 * messages, and Shutdown unsubscribes before it lets them go.
 */
#include "VQM000App/Renderer/cVQMLightingManager.h"

#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Objects/JXRefCountRules.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/Windows/cWLBuffer.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"

#include <bit>
#include <cmath>

namespace
{
constexpr uint32 kLightingMessageTypes[] = {
    cVQMLightingManager::kExemplarChangedMessage,
    cVQMLightingManager::kRenderPropertiesChangedMessage,
    cVQMLightingManager::kView3DServicesReadyMessage,
    cVQMLightingManager::kViewZoomOrRotationMessage,
    cVQMLightingManager::kLongTerrainOperationBeganMessage,
    cVQMLightingManager::kLongTerrainOperationEndedMessage,
    cVQMLightingManager::kTerrainChangedMessage,
};

constexpr int kTestMapSize = 64;
constexpr float kSmallestThresholdSpan = 0.0001f;

// Position (n - 1) t of a ramp of n entries, blended between the two
// entries around it; t is held to 0..1.
template <class T> T SampleRamp(const std::vector<T>& ramp, float t)
{
    if (ramp.empty())
        return T{};
    const float last = float(ramp.size() - 1);
    // The test is written so that a NaN falls to 0 as well, which keeps the index below valid.
    const float position = last * (t >= 0.0f ? std::fmin(t, 1.0f) : 0.0f);
    const size_t i = size_t(std::floor(position));
    const float f = position - float(i);
    // The last entry has no neighbour to blend with. With 8 entries and t = 0.25 the position is
    // 1.75, so the result is entry 1 moved three quarters of the way to entry 2.
    if (f == 0.0f || i + 1 >= ramp.size())
        return ramp[i];
    return ramp[i] + (ramp[i + 1] - ramp[i]) * f;
}

cQ3DVector3 BlendColor(const cQ3DVector3& from, const cQ3DVector3& to, float weight)
{
    return from + (to - from) * weight;
}

// A divisor that is never 0.
float NonZeroSpan(float span)
{
    return span == 0.0f ? kSmallestThresholdSpan : span;
}

// Gives nullopt when there is no such image; for the light and scatter maps that makes
// UpdateTimeDependentValues use the ramps.
std::optional<cImageARGB8> LoadColorMap(uint32 instance)
{
    cWLBuffer holder(cWLBuffer::kImageResourceType, cVQMLightingManager::kColorMapGroup, instance,
                     cHBBufferColorType::kColorType8888, false);
    const cIHBBuffer* buffer = holder.GetBuffer();
    if (!buffer)
        return std::nullopt;
    return cImageARGB8::FromBuffer(*buffer);
}
} // namespace

cVQMLightingManager::cVQMLightingManager()
{
    // The tuning holder is still null here; Init reads everything again once the exemplar is
    // loaded.
    ReadProperties();
}

cVQMLightingManager::~cVQMLightingManager()
{
    Shutdown();
}

bool cVQMLightingManager::QueryInterface(uint32 iid, void** out)
{
    switch (iid)
    {
    case cIHBUnknown::kIID:
    // Both bases lead to cIHBUnknown, so one of them has to be chosen, and the same one each time
    // keeps the object's identity pointer constant.
    case cIVQMLightingManager::kIID:
        *out = static_cast<cIVQMLightingManager*>(this);
        break;
    case cIHBMessageTarget2::kIID:
        *out = static_cast<cIHBMessageTarget2*>(this);
        break;
    default:
        return false;
    }
    AddRef();
    return true;
}

uint32 cVQMLightingManager::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMLightingManager::Release()
{
    const uint32 count = nJXRefCount::Release(mRefCount);
    if (count == 0)
        delete this;
    // The count is a local copy, since the object may be gone by now.
    return count;
}

bool cVQMLightingManager::Init()
{
    if (mbInitialised)
        return false;
    mbHighQualityShadows = ReadHighQualityShadows();
    cJXAutoRefCount<cIKZResExemplar> exemplar =
        VQMLoadExemplar({cIKZResExemplar::kType, kTuningGroup, kTuningInstance});
    if (exemplar)
        mpTuningHolder = exemplar->AsIKZPropertyHolder();
    ReadProperties();
    // Starts the comparison in SetTimeOfDay from the tuned daytime light instead of the white the
    // members begin with.
    mPublishedLight = mPublishedTimeLight = mGlobalLight;
    // The test pattern fills just the environment maps, so light and haze then come from the
    // ramps.
    if (mTuning.mbTestEnvironmentMap)
        MakeTestEnvironmentMaps();
    else
        LoadColorMaps();
    Subscribe(true);
    mbInitialised = true;
    return true;
}

bool cVQMLightingManager::Shutdown()
{
    // Makes a second call harmless, such as the destructor's after an explicit Shutdown.
    if (!mbInitialised)
        return false;
    Subscribe(false);
    mbReady = false;
    mpTuningHolder = nullptr;
    mpTerrainMap = nullptr;
    mpTerrain = nullptr;
    mEnvironmentMapA.reset();
    mEnvironmentMapB.reset();
    mLightMap.reset();
    mScatterMap.reset();
    mbInitialised = false;
    return true;
}

void cVQMLightingManager::Subscribe(bool on)
{
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), kLightingMessageTypes, on);
}

void cVQMLightingManager::ReadProperties()
{
    mTuning.Read(mpTuningHolder);
    // Puts the daytime light in place of the current hour's until UpdateTimeDependentValues runs
    // again.
    mGlobalLight = mTimeLight = mTuning.mDaytimeLight;
    mTextureFloor = mTuning.mDaytimeLight * mTuning.mTextureFloor;
    mScatterStrength = mTuning.mScatterStrength;
    const cQ3DVector3 day = mTuning.mDaytimeLight;
    const cQ3DVector3 night = mTuning.mNighttimeLight;
    // Eight entries lie 24/7 hours apart: the light rises from about 3:26 to 6:51 and falls from
    // about 17:09 to 20:34.
    mLightRamp = {night, night, day, day, day, day, night, night};
    // Four entries lie 8 hours apart: no haze at midnight, full strength from 8 to 16 hours.
    mScatterStrengthRamp = {0.0f, mTuning.mScatterStrength, mTuning.mScatterStrength, 0.0f};
    // A single entry gives the same colour at every hour.
    mScatterColorRamp = {mTuning.mScatterColor};
    mSunDirection = mTuning.SunDirection();
}

void cVQMLightingManager::MakeTestEnvironmentMaps()
{
    cImageARGB8 pattern(kTestMapSize, kTestMapSize);
    // Both tests switch at 33, which splits the map into black, blue, green and cyan blocks.
    for (uint32 y = 0; y < kTestMapSize; ++y)
        for (uint32 x = 0; x < kTestMapSize; ++x)
            pattern.SetPixel(x, y, 0xFF000000u | (x > 32 ? 0xFFu : 0u) | (y >= 33 ? 0xFF00u : 0u));
    mEnvironmentMapA = pattern;
    mEnvironmentMapB = pattern;
}

void cVQMLightingManager::LoadColorMaps()
{
    mEnvironmentMapA = LoadColorMap(kEnvironmentMapA);
    mEnvironmentMapB = LoadColorMap(kEnvironmentMapB);
    mLightMap = LoadColorMap(kLightMap);
    mScatterMap = LoadColorMap(kScatterMap);
    // Without a light map the ramp's night reaches down to black.
    mNightFactorFloor = mLightMap && !mLightMap->IsEmpty() ? float(mLightMap->SmallestRed()) / 255.0f : 0.0f;
}

bool cVQMLightingManager::RenderSnapshot() const
{
    return WL::spRenderProperties &&
           WL::spRenderProperties->BoolValue(cIVQMRenderProperties::kRenderSnapshot);
}

bool cVQMLightingManager::ReadHighQualityShadows() const
{
    return WL::spRenderProperties &&
           WL::spRenderProperties->IntValue(cIVQMRenderProperties::kShadowQuality) > 1;
}

bool cVQMLightingManager::SetTimeOfDay(float hours)
{
    // An hour smaller than the last one means that midnight has passed, and only then is the month
    // read again. The simulator's 1 to 12 becomes 0 to 11.
    if (hours < mTimeOfDay && WL::spWeatherSim)
        mMonth = std::clamp(WL::spWeatherSim->GetCurrentSeasonMonth() - 1, 0, 11);
    mTimeOfDay = hours;
    UpdateTimeDependentValues();
    const cQ3DVector3 moved = mGlobalLight - mPublishedLight;
    const bool changed = moved.GetLength() > mTuning.mLightingUpdateDelta;
    // Without a terrain map nothing is published, so the next call measures from the same old
    // light and can return true again.
    if (changed && mpTerrainMap)
        AnnounceLightChange();
    return changed;
}

void cVQMLightingManager::UpdateTimeDependentValues()
{
    const float u = mTimeOfDay / 24.0f;
    // The half aims at the middle of a month's band: month 0 gives 1/24, month 11 gives 23/24.
    const float v = (float(mMonth) + 0.5f) / 12.0f;
    mTimeLight = mLightMap ? mLightMap->SampleColorLerp(u, v) : SampleRamp(mLightRamp, u);
    if (RenderSnapshot())
    {
        mScatterColor = {};
        mScatterStrength = 0.0f;
    }
    else
    {
        mScatterColor = mScatterMap ? mScatterMap->SampleColorLerp(u, v) : SampleRamp(mScatterColorRamp, u);
        mScatterStrength = SampleRamp(mScatterStrengthRamp, u);
    }
    // The tint goes into mGlobalLight alone and mTimeLight stays untinted, so a tint can't turn
    // day into night in AnnounceLightChange.
    mGlobalLight = mTimeLight;
    if (mbTint)
    {
        mGlobalLight = BlendColor(mTimeLight, mTintColor, mTintWeight);
        mScatterColor = BlendColor(mScatterColor, mTintColor, mTintWeight);
    }
    mTextureFloor = mGlobalLight * mTuning.mTextureFloor;
}

void cVQMLightingManager::AnnounceLightChange()
{
    const float threshold = mTuning.mNightThreshold;
    // Red alone decides between day and night.
    const float red = mTimeLight.x;
    const bool night = red < threshold;
    const bool wasNight = mPublishedTimeLight.x < threshold;
    if (WL::spMS2)
    {
        if (night != wasNight && !RenderSnapshot())
        {
            cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
            message->SetType(night ? kNightBeganMessage : kNightEndedMessage);
            WL::spMS2->MessagePost(message, false);
        }
        // Both factors are 0 at the threshold and grow away from it. With a threshold of 0.5 and a
        // floor of 0, red 0.75 gives daylight 0.5 and night 0, while red 0.25 gives daylight 0 and
        // night 0.5.
        mDaylightFactor = std::max(0.0f, (red - threshold) / NonZeroSpan(1.0f - threshold));
        mNightFactor =
            std::max(0.0f, 1.0f - (red - mNightFactorFloor) / NonZeroSpan(threshold - mNightFactorFloor));
        SendLightFactors();
    }
    // Stored last, because wasNight above needs the earlier published light.
    mPublishedLight = mGlobalLight;
    mPublishedTimeLight = mTimeLight;
    mbNight = night;
}

void cVQMLightingManager::SendLightFactors()
{
    if (!WL::spMS2)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard);
    message->SetType(kLightFactorsMessage);
    // The bits are carried over, not the number: 0.5 travels as 0x3F000000, and a receiver has to
    // cast it back.
    message->SetData1(std::bit_cast<uint32>(mDaylightFactor));
    message->SetData2(std::bit_cast<uint32>(mNightFactor));
    WL::spMS2->MessageSend(message);
}

void cVQMLightingManager::SetLightingTint(const cQ3DVector3& color, float weight)
{
    // The tint must be stored before SetTimeOfDay, which recomputes the light with it at the
    // unchanged hour. A weight of 0 leaves the colours alone and 1 replaces them.
    mbTint = true;
    mTintColor = color;
    mTintWeight = weight;
    if (SetTimeOfDay(mTimeOfDay))
        ForceFullRedraw();
}

void cVQMLightingManager::ResetLightingTint()
{
    // Colour and weight keep their values but are ignored while the flag is off.
    mbTint = false;
    if (SetTimeOfDay(mTimeOfDay))
        ForceFullRedraw();
}

void cVQMLightingManager::ForceFullRedraw()
{
    if (WL::spRenderer)
        WL::spRenderer->ForceFullRedraw();
}

void cVQMLightingManager::GetGlobalLight(cQ3DVector3* out)
{
    *out = mGlobalLight;
}
