/*
 * Keeps one terrain overlay in step with a decal's description, random variation, parameters and
 * age. SetDescription draws the variation and resets the placement, which SetTransforms or a cell
 * rectangle then fills in. Start creates the overlay and Update ages and rewrites it, both taking
 * their values from the same functions of the life fraction. mDecalID names the overlay while it
 * exists. Stop removes it and lets go of the manager, so the next Start chooses a manager again
 * from the flags.
 */
#include "VQMEffects/Components/cVQMDecalEffect.h"

#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "Q3DLib/cQ3DTransform.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQM000App/TerrainView/cITRNTerrainView.h"
#include "VQMLib/Utility/VQMLocalTimeSeed.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace
{
using cDecalInfo = cITRNOverlayManager::cDecalInfo;

cQ3DVector3 Mix(const cQ3DVector3& a, const cQ3DVector3& b, float f)
{
    return {a.x + f * (b.x - a.x), a.y + f * (b.y - a.y), a.z + f * (b.z - a.z)};
}
float Mix(float a, float b, float f)
{
    return a + f * (b - a);
}

// The curve at t from 0 to 1, its values spread evenly over the life.
template <class T> T Sample(const std::vector<T>& curve, float t, T none)
{
    // An empty curve gives the caller's neutral value, so a description may leave curves out.
    if (curve.empty())
        return none;
    if (curve.size() == 1)
        return curve[0];
    // With three values and t = 0.75, x is 1.5, so the result lies halfway between the second and
    // third. At t = 1 the fraction is 0 and the last value is returned without reading past the
    // end.
    const float x = float(curve.size() - 1) * std::clamp(t, 0.0f, 1.0f);
    const size_t i = std::min(size_t(x), curve.size() - 1);
    const float f = x - float(i);
    return f > 0.0f && i + 1 < curve.size() ? Mix(curve[i], curve[i + 1], f) : curve[i];
}

float Uniform(cJXRandom& random, float low, float high)
{
    return float(random.RandomDoubleRangeUniform(low, high));
}
} // namespace

cJXRandom& cVQMDecalEffect::Random()
{
    static cJXRandom sRandom(VQMLocalTimeSeed(kRandomSalt));
    return sRandom;
}

cVQMDecalEffect::~cVQMDecalEffect() = default;

uint32 cVQMDecalEffect::Release()
{
    // The count is kept in a local because the object may be gone before the return. It starts at
    // 0, so a release without an AddRef deletes too, and the result is held at 0 instead of
    // wrapping round.
    const int32 left = --mRefCount;
    if (left <= 0)
        delete this;
    return uint32(std::max(left, 0));
}

void cVQMDecalEffect::Init()
{
    // This forgets the handle without removing an overlay, so a decal still on the ground has to
    // go through Shutdown first.
    mbStarted = false;
    mDecalID = kNoDecal;
}

void cVQMDecalEffect::Shutdown()
{
    if (mbStarted)
        Stop(cIVQMVisualEffect::kTransitionHard);
}

void cVQMDecalEffect::SetDescription(const cVQMDecalDescription& description)
{
    mDescription = description;
    // Age times this rate is the life fraction: a life of 4 seconds gives 0.25. The lower bound
    // keeps a life of 0 from dividing by zero.
    mLifeRate = 1.0f / std::max(mDescription.mLife, kShortestLife);
    mpTextureBinding = nullptr;
    mAlphaScale = mSizeScale = 1.0f;

    cJXRandom& random = Random();
    mAlphaRandom = Uniform(random, 1.0f - mDescription.mAlphaVary, 1.0f + mDescription.mAlphaVary);
    mSizeRandom = Uniform(random, 1.0f - mDescription.mSizeVary, 1.0f + mDescription.mSizeVary);
    // The factor multiplies the rotation curve. Without variation it is 1 and the curve stands as
    // written; with a variation of 0.5 it lies between -0.5 and 0.5, so the decal may turn either
    // way.
    mRotateRandom = mDescription.mRotateVary > 0.0f
                        ? Uniform(random, -mDescription.mRotateVary, mDescription.mRotateVary)
                        : 1.0f;

    mRepeatScale = mAspectScale = 1.0f;
    mCenter[0] = mCenter[1] = 0.0f;
    mSize = mSizeRandom;
    mRotationOffset = 0.0f;
    mbPlacementFixed = false;
    // A city-wide decal sits at the city's middle and takes its X size without the random size
    // factor. With no city it is placed by transforms like the others.
    const cIVQMCity* city = WL::City();
    if (HasFlag(cVQMDecalDescription::kDecalCityScale) && city)
    {
        mbPlacementFixed = true;
        mCenter[0] = 0.5f * city->SizeX();
        mCenter[1] = 0.5f * city->SizeZ();
        mSize = city->SizeX();
    }
}

void cVQMDecalEffect::SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect)
{
    if (mbPlacementFixed)
        return;
    cQ3DTransform product = effect;
    product *= source;
    mCenter[0] = product.translation.x;
    mCenter[1] = product.translation.z;
    mSize = product.scale * mSizeRandom;
    const cQ3DMatrix3& m = product.rotation;
    // The angle is stored in turns, from -0.5 to 0.5. With m[2][0] = -1 and m[0][0] = 0 it is
    // pi/2, which becomes 0.25.
    mRotationOffset = std::atan2(-m[2][0], m[0][0]) / (2.0f * std::numbers::pi_v<float>);
    // A static decal is never rewritten by Update, so it moves now.
    if (!HasFlag(cVQMDecalDescription::kDecalStatic) || mDecalID == kNoDecal || !mpOverlayManager)
        return;
    // The record is read back first so that the aspect and texture values written by Start survive
    // the move.
    cDecalInfo info;
    mpOverlayManager->DecalInfo(mDecalID, &info);
    info.x = mCenter[0];
    info.z = mCenter[1];
    info.size = SizeAt(0.0f);
    info.rotation = RotationAt(0.0f);
    mpOverlayManager->UpdateDecalInfo(mDecalID, info);
}

bool cVQMDecalEffect::SetFloatParams(tParamType type, const float* values, int count)
{
    switch (type)
    {
    case kAlphaParam:
        if (count < 1)
            return false;
        mAlphaScale = values[0];
        return true;
    case kLODScaleParam:
        if (count < 2)
            return false;
        // The scale is the second value; the first is not used.
        mSizeScale = values[1];
        return true;
    case kCellRectParam:
        // An empty rectangle has no aspect.
        if (count < 4 || values[2] == values[0])
            return false;
        PlaceCellRect(values);
        return true;
    default:
        return false;
    }
}

void cVQMDecalEffect::PlaceCellRect(const float* edges)
{
    // Edges 2, 3, 6, 9 give a centre of (64, 96), a size of 64 and an aspect of 6 / 4 = 1.5. The
    // caller has already refused equal x edges, which would divide by zero here.
    const float x0 = edges[0], z0 = edges[1], x1 = edges[2], z1 = edges[3];
    const float halfCell = 0.5f * kCellSize;
    mCenter[0] = (x0 + x1) * halfCell;
    mCenter[1] = (z0 + z1) * halfCell;
    mSize = kCellSize * (x1 - x0);
    mRotationOffset = 0.0f;
    mAspectScale = (z1 - z0) / (x1 - x0);
    if (HasFlag(cVQMDecalDescription::kDecalRepeat))
        mRepeatScale = x1 - x0;
    // From here SetTransforms is ignored until the next SetDescription.
    mbPlacementFixed = true;
}

bool cVQMDecalEffect::SetVoidParams(tParamType type, void* const* values, int count)
{
    if (type != kTextureParam || count < 1)
        return false;
    // The caller must pass a cQ3DTextureBinding pointer, since the cast cannot check it. An
    // overlay already laid keeps its texture; the binding is read when the next one is added.
    mpTextureBinding = static_cast<cQ3DTextureBinding*>(values[0]);
    return true;
}

float cVQMDecalEffect::SizeAt(float t) const
{
    return mSize * Sample(mDescription.mSizeCurve, t, 1.0f) * mSizeScale;
}

float cVQMDecalEffect::RotationAt(float t) const
{
    return mRotationOffset + mRotateRandom * Sample(mDescription.mRotateCurve, t, 0.0f);
}

float cVQMDecalEffect::AlphaAt(float t) const
{
    return mAlphaRandom * Sample(mDescription.mAlphaCurve, t, 1.0f) * mAlphaScale;
}

void cVQMDecalEffect::ShapeAt(float t, cDecalInfo& info) const
{
    info.aspectScale = mAspectScale * Sample(mDescription.mAspectCurve, t, 1.0f);
    float repeat = 1.0f;
    float aspect = 1.0f;
    // A repeating texture follows the aspect so that its tiles keep their proportions: a repeat of
    // 4 with an aspect of 1.5 gives 4 across and 6 along. Otherwise one copy is stretched over the
    // decal.
    if (HasFlag(cVQMDecalDescription::kDecalRepeat))
    {
        repeat = mRepeatScale * mDescription.mTextureRepeat;
        aspect = info.aspectScale;
    }
    info.uRepeat = repeat;
    info.vRepeat = aspect * repeat;
    info.uOffset = mDescription.mTextureOffset.x;
    info.vOffset = mDescription.mTextureOffset.y;
}

uint32 cVQMDecalEffect::AddOverlay(float size, float rotation) const
{
    const cQ3DVector2 centre{mCenter[0], mCenter[1]};
    // The ring test comes first, so a ring uses the description's texture even when one was bound
    // by parameter.
    if (HasFlag(cVQMDecalDescription::kDecalRing))
        return mpOverlayManager->AddRingDecal(mDescription.mTextureID, centre, size, rotation);
    if (mpTextureBinding)
        return mpOverlayManager->AddDecal(static_cast<const cQ3DTextureBinding*>(mpTextureBinding), centre,
                                          size, rotation);
    return mpOverlayManager->AddDecal(mDescription.mTextureID, centre, size, rotation);
}

void cVQMDecalEffect::Start(tTransitionType transition)
{
    if (mbStarted)
        return;
    float t = 0.0f;
    // A start that is not soft skips the life's course: a single life does not appear at all, and
    // a sustained one appears in its end state. A loop still begins at 0.
    if (transition != cIVQMVisualEffect::kTransitionSoft)
    {
        if (mDescription.mLifeMode == cVQMDecalDescription::kLifeSingle)
            return;
        if (mDescription.mLifeMode == cVQMDecalDescription::kLifeSustain)
            t = 1.0f;
    }
    cITRNTerrainView* view = WL::TerrainView();
    if (!view)
        return;
    if (!mpOverlayManager)
    {
        // Adding 1 for water relies on each water type directly following its land type in the
        // enumeration.
        const int type = (HasFlag(cVQMDecalDescription::kDecalStatic) ? cITRNTerrainView::kStaticLand
                                                                      : cITRNTerrainView::kDynamicLand) +
                         (HasFlag(cVQMDecalDescription::kDecalWater) ? 1 : 0);
        mpOverlayManager = view->GetOverlayManager(cITRNTerrainView::tOverlayManagerType(type));
        if (!mpOverlayManager)
            return;
    }
    mDecalID = AddOverlay(SizeAt(t), RotationAt(t));
    // The decal stays unstarted when no overlay was made, so a later Start can try again.
    if (mDecalID == kNoDecal)
        return;
    cDecalInfo info;
    mpOverlayManager->DecalInfo(mDecalID, &info);
    ShapeAt(t, info);
    mpOverlayManager->UpdateDecalInfo(mDecalID, info);
    if (HasFlag(cVQMDecalDescription::kDecalLight))
        mpOverlayManager->SetOverlayFlags(mDecalID, 1);
    mpOverlayManager->SetOverlayAlpha(mDecalID, AlphaAt(t));
    mpOverlayManager->SetOverlayColor(mDecalID,
                                      Sample(mDescription.mColorCurve, t, cQ3DVector3{1.0f, 1.0f, 1.0f}));
    mpOverlayManager->SetOverlayDrawMode(mDecalID, cITRNOverlayManager::tDrawMode(mDescription.mDrawMode));
    // The age is set to match t, so Update goes on from the state just shown: t = 1 with a life of
    // 4 seconds gives an age of 4.
    mAge = t / mLifeRate;
    mbStarted = true;
}

float cVQMDecalEffect::LifeFraction() const
{
    // At age 5 with a life of 4 seconds, t is 1.25: a loop shows 0.25, a single life reports -1 as
    // its end, and a sustained one holds at 1.
    const float t = mAge * mLifeRate;
    if (mDescription.mLifeMode == cVQMDecalDescription::kLifeLoop)
        return t - std::floor(t);
    if (t <= 1.0f)
        return t;
    return mDescription.mLifeMode == cVQMDecalDescription::kLifeSingle ? -1.0f : 1.0f;
}

void cVQMDecalEffect::Update(float seconds)
{
    if (mDecalID == kNoDecal || !mpOverlayManager)
        return;
    mAge += seconds;
    const float t = LifeFraction();
    if (t < 0.0f)
    {
        // Stop clears the overlay manager, so nothing below may run after it.
        Stop(cIVQMVisualEffect::kTransitionSoft);
        return;
    }
    if (!HasFlag(cVQMDecalDescription::kDecalStatic))
    {
        cDecalInfo info;
        info.x = mCenter[0];
        info.z = mCenter[1];
        info.size = SizeAt(t);
        info.rotation = RotationAt(t);
        ShapeAt(t, info);
        mpOverlayManager->UpdateDecalInfo(mDecalID, info);
    }
    // Alpha follows its curve for static decals too, although their placement, shape and colour
    // are left alone.
    mpOverlayManager->SetOverlayAlpha(mDecalID, AlphaAt(t));
    if (!HasFlag(cVQMDecalDescription::kDecalStatic) && mDescription.mColorCurve.size() >= 2)
        mpOverlayManager->SetOverlayColor(mDecalID, Sample(mDescription.mColorCurve, t, cQ3DVector3{}));
}

void cVQMDecalEffect::Stop(tTransitionType)
{
    mbStarted = false;
    if (mDecalID == kNoDecal)
        return;
    // The overlay is removed before the handle and the manager are dropped, as both are needed for
    // it. A second Stop finds no handle and returns early.
    if (mpOverlayManager)
        mpOverlayManager->RemoveOverlay(mDecalID);
    mDecalID = kNoDecal;
    mpOverlayManager = nullptr;
}
