/*
 * Turns the events of an effect's description into screen shakes, a flash and a lighting tint, and
 * moves a terrain overlay with the day of the year. Start either asks the renderer for a shake,
 * whose id stays on the effect for EndShake, or loads a light's curves into the single flash or
 * tint run. RunFrame later advances those runs and samples their curves at the progress reached.
 * Init has to come before the first flash is drawn, because it packs the two render states used
 * there.
 */
#include "VQMEffects/Manager/cVQMEffectEvents.h"

#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQM000App/Renderer/cIVQMRenderProperties.h"
#include "VQM000App/TerrainView/cITRNOverlayManager.h"
#include "VQMEffects/Manager/cVQMVisualEffect.h"
#include "VQMEffects/Records/cVQMEffectsCollection.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
using tEvent = cVQMEffectDescription::cEventRec;

constexpr float kFarZoomDimming = 0.6f;
constexpr int32 kNearestZoom = 4;
constexpr float kLeastSnowlineChange = 8.0f;
constexpr uint32 kSouthernHemisphere = 2;

cQ3DVector3 Blend(const cQ3DVector3& from, const cQ3DVector3& to, float t)
{
    return from + (to - from) * t;
}

float Blend(float from, float to, float t)
{
    return from + (to - from) * t;
}

// The source's place mapped through the effect's transform, on the ground.
cQ3DVector2 Epicentre(const cVQMVisualEffect& effect)
{
    cQ3DTransform source, placed;
    effect.GetSourceTransform(source);
    effect.GetEffectTransform(placed);
    cQ3DVector3 centre;
    placed.TransformPoints(&source.translation, &centre, 1);
    // The height is dropped, so the y of the result holds the world z; FlashColour pairs it with
    // the view's reference in the same way.
    return {centre.x, centre.z};
}
} // namespace

// Progress is scaled to the curve's intervals: five points at progress 0.3 give f = 1.2, so the
// result is 80% of point 1 and 20% of point 2. An empty curve gives a value-initialised T.
template <class T> T cVQMEffectEvents::Sample(const std::vector<T>& curve, float progress)
{
    if (curve.empty())
        return T();
    const size_t last = curve.size() - 1;
    if (last == 0)
        return curve[0];
    const float f = float(last) * std::clamp(progress, 0.0f, 1.0f);
    const size_t i = std::min(size_t(f), last);
    const float t = f - float(i);
    // At progress 1 the fraction is 0 and i is the last index, so the last point is returned
    // without reading beyond the curve.
    return t > 0.0f && i < last ? Blend(curve[i], curve[i + 1], t) : curve[i];
}

// The template's body is in this source file, so other files can link only against the types
// instantiated here.
template cQ3DVector3 cVQMEffectEvents::Sample(const std::vector<cQ3DVector3>&, float);
template float cVQMEffectEvents::Sample(const std::vector<float>&, float);

bool cVQMEffectEvents::cLightRun::Advance(float seconds)
{
    // With a length of 2 seconds the rate is 0.5, and a step of half a second adds 0.25. Progress
    // of exactly 1 still counts as running, which lets the last curve point show.
    mProgress += seconds * mRate;
    if (mProgress <= 1.0f)
        return true;
    mRate = 0.0f;
    return false;
}

cQ3DVector3 cVQMEffectEvents::cLightRun::Colour() const
{
    return Sample(mColorCurve, mProgress);
}

float cVQMEffectEvents::cLightRun::Strength() const
{
    return Sample(mStrengthCurve, mProgress);
}

void cVQMEffectEvents::Init()
{
    // The two states differ only in the ninth and tenth arguments; DrawScreenFlash picks one by
    // the sign of the flash's strength.
    mBrighten.PackRenderState(true, false, false, false, true, 0, false, -1, 4, 1, -1, -1.0f, -1, -1);
    mDarken.PackRenderState(true, false, false, false, true, 0, false, -1, 8, 5, -1, -1.0f, -1, -1);
}

void cVQMEffectEvents::Start(cVQMVisualEffect& effect, const cVQMEffectsCollection& collection,
                             cIVQM3DRender* renderer)
{
    // Zero stands for no shake, so EndShake does nothing unless an event below stores a new id.
    effect.SetShakeID(0);
    const int32 index = effect.DescriptionIndex();
    if (!collection.Effects().Contains(index))
        return;
    const cQ3DVector2 epicentre = Epicentre(effect);
    for (const tEvent& event : collection.Effects().At(index).mEvents)
    {
        const bool atEpicentre = (event.mFlags & tEvent::kEpicentre) != 0;
        // The flags decide which table mIndex refers to, so each branch checks it against its own.
        // If several flags are set, shake wins over flash and flash over tint.
        if (event.mFlags & tEvent::kShake)
        {
            if (renderer && collection.Shakes().Contains(event.mIndex))
                effect.SetShakeID(renderer->StartScreenShake(collection.Shakes().At(event.mIndex),
                                                             atEpicentre ? &epicentre : nullptr));
        }
        else if (!collection.Lights().Contains(event.mIndex))
            continue;
        else if (event.mFlags & tEvent::kFlash)
            StartScreenFlash(collection.Lights().At(event.mIndex), atEpicentre ? &epicentre : nullptr,
                             event.mRadius);
        else if (event.mFlags & tEvent::kTint)
            StartLightingTint(collection.Lights().At(event.mIndex));
    }
}

void cVQMEffectEvents::EndShake(cVQMVisualEffect& effect, cIVQM3DRender* renderer)
{
    if (effect.ShakeID() == 0)
        return;
    if (renderer)
        renderer->StopScreenShake(effect.ShakeID());
    // Cleared even without a renderer, so a second call finds nothing to stop.
    effect.SetShakeID(0);
}

namespace
{
// Takes the light's curves; false, leaving the run as it was, for a light
// that cannot be sampled or has no length.
bool Take(cVQMEffectEvents::cLightRun& run, const cVQMLightDescription& light)
{
    // The negated comparison refuses a NaN length along with zero and negative ones, before the
    // division below.
    if (light.mColorCurve.empty() || light.mStrengthCurve.empty() || !(light.mLength > 0.0f))
        return false;
    run.mColorCurve = light.mColorCurve;
    run.mStrengthCurve = light.mStrengthCurve;
    run.mLength = light.mLength;
    run.mProgress = 0.0f;
    run.mRate = 1.0f / light.mLength;
    return true;
}
} // namespace

void cVQMEffectEvents::StartScreenFlash(const cVQMLightDescription& light, const cQ3DVector2* epicentre,
                                        float radius)
{
    // A refused light returns before the positional fields change, so a flash already running
    // keeps its own epicentre and radius.
    if (!Take(mFlash, light))
        return;
    mFlash.mbPositional = epicentre != nullptr;
    if (epicentre)
    {
        mFlash.mEpicentre = *epicentre;
        mFlash.mRadius = radius;
    }
}

void cVQMEffectEvents::StartLightingTint(const cVQMLightDescription& light)
{
    Take(mTint, light);
}

bool cVQMEffectEvents::FlashColour(float seconds, const cView& view, float (&rgba)[4], bool& darkens)
{
    // Time passes before the view is looked at, so a positional flash outside its radius still
    // runs out. The step that takes progress past 1 shows nothing.
    if (!mFlash.IsRunning() || !mFlash.Advance(seconds))
        return false;
    const cQ3DVector3 colour = mFlash.Colour();
    float strength = mFlash.Strength();
    if (mFlash.mbPositional)
    {
        // The radius is in pixels: 100 at 2 world units per pixel reaches 200 units. At a distance
        // of 100 units f is 1 - 10000 / 40000 = 0.75; past the edge, or with no radius, it is
        // negative and nothing shows.
        const float r = mFlash.mRadius * view.mWorldUnitsPerPixel;
        const float dx = mFlash.mEpicentre.x - view.mReference.x;
        const float dz = mFlash.mEpicentre.y - view.mReference.y;
        float f = r > 0.0f ? 1.0f - (dx * dx + dz * dz) / (r * r) : -1.0f;
        if (f < 0.0f)
            return false;
        // Each zoom step below the nearest dims once more: at zoom 2 the factor is 0.6 * 0.6 =
        // 0.36, turning 0.75 into 0.27.
        for (int32 zoom = view.mZoom; zoom < kNearestZoom; ++zoom)
            f *= kFarZoomDimming;
        strength *= f;
    }
    darkens = strength < 0.0f;
    if (!darkens)
    {
        rgba[0] = colour.x;
        rgba[1] = colour.y;
        rgba[2] = colour.z;
        rgba[3] = std::min(strength, 1.0f);
        return true;
    }
    // Strength is negative here, so colour components below 1 give positive results: 0.2 at
    // strength -0.5 becomes 0.4, with an alpha of 0.5.
    rgba[0] = (colour.x - 1.0f) * strength;
    rgba[1] = (colour.y - 1.0f) * strength;
    rgba[2] = (colour.z - 1.0f) * strength;
    rgba[3] = -strength;
    return true;
}

void cVQMEffectEvents::DrawScreenFlash(cIVQMDrawContext& context, cIVQM3DRender& renderer, float seconds,
                                       const cView& view)
{
    // Left unset until FlashColour returns true, the one case in which it is read.
    float rgba[4];
    bool darkens = false;
    if (!FlashColour(seconds, view, rgba, darkens))
        return;
    unsigned width = 0, height = 0;
    renderer.GetViewportSize(width, height);
    context.SetRenderState(darkens ? mDarken : mBrighten);
    renderer.DrawViewportRectangle(cJXRect{0, 0, int32(width), int32(height)}, rgba, false, true);
}

void cVQMEffectEvents::UpdateLightingTint(float seconds, cIVQMLightingManager* lighting)
{
    if (!mTint.IsRunning())
        return;
    const bool running = mTint.Advance(seconds);
    if (!lighting)
        return;
    // The step that ends the run also sets its rate to 0, so later frames return at the top and do
    // not reset the lighting again.
    if (running)
        lighting->SetLightingTint(mTint.Colour(), mTint.Strength());
    else
        lighting->ResetLightingTint();
}

void cVQMEffectEvents::RunFrame(cIVQMDrawContext* context, const cIVQMRenderProperties* properties,
                                float seconds, int32 zoom)
{
    cIVQM3DRender* renderer = WL::spRenderer;
    // The flash advances only inside DrawScreenFlash, so while one of these conditions fails it
    // keeps its progress and goes on later. The tint below advances regardless.
    if (mFlash.IsRunning() && context && renderer && properties &&
        properties->BoolValue(cIVQMRenderProperties::kUseScreenFlash))
    {
        cView view{zoom, {}, 1.0f};
        if (const cIVQMViewUtilities* utilities = WL::spViewUtilities)
        {
            float rect[4] = {};
            utilities->GetVisibleWorldRect(rect);
            view.mReference = {(rect[0] + rect[2]) * 0.5f, (rect[1] + rect[3]) * 0.5f};
            view.mWorldUnitsPerPixel = utilities->ViewportUnitsToWorldUnits(1.0f);
        }
        DrawScreenFlash(*context, *renderer, seconds, view);
    }
    UpdateLightingTint(seconds, WL::spLightingManager);
}

void cVQMEffectEvents::SetSnowlineState(bool on, cITRNOverlayManager* overlays)
{
    if (!overlays)
        return;
    if (!on)
    {
        if (IsSnowlineOn())
            overlays->RemoveOverlay(uint32(mSnowline.mOverlay));
        mSnowline.mOverlay = cSnowline::kNoOverlay;
        return;
    }
    // An overlay already present is reused, so switching on twice adds no second one.
    if (!IsSnowlineOn())
        mSnowline.mOverlay = int32(overlays->AddHeightMap(cSnowline::kHeightMap));
    // With the default range of 300 to 600, any computed altitude is more than 8 away from 0, so
    // the next UpdateSnowline sends its parameters.
    mSnowline.mAltitude = 0.0f;
}

void cVQMEffectEvents::UpdateSnowline(uint32 dayOfYear, uint32 hemisphere, cITRNOverlayManager* overlays)
{
    if (!overlays || !IsSnowlineOn())
        return;
    float f = (float(dayOfYear) - 1.0f) / 364.0f;
    // The southern year is shifted by half and wrapped: 0.75 becomes 1.25, then 0.25.
    if (hemisphere == kSouthernHemisphere)
    {
        f += 0.5f;
        if (f > 1.0f)
            f -= 1.0f;
    }
    // The cosine term runs from 1 at the year's ends to 0 in the middle. With the defaults, day 1
    // gives 300, day 92 gives 450 and day 183 gives 600 in the north.
    const float altitude = (mSnowline.mWinter - mSnowline.mSummer) *
                               (std::cos(2.0f * std::numbers::pi_v<float> * f) + 1.0f) * 0.5f +
                           mSnowline.mSummer;
    // The comparison is with the altitude last sent, not the last computed, so small daily changes
    // add up until they pass the threshold.
    if (std::fabs(altitude - mSnowline.mAltitude) <= kLeastSnowlineChange)
        return;
    mSnowline.mAltitude = altitude;
    overlays->SetHeightMapParams(uint32(mSnowline.mOverlay), mSnowline.mBand, altitude);
}
