#pragma once
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMEffects/Records/cVQMLightDescription.h"
#include "VQMLib/Drawing/cVQMPackedRenderState.h"

#include <vector>

class cIVQM3DRender;
class cIVQMDrawContext;
class cIVQMRenderProperties;
class cIVQMLightingManager;
class cIVQMViewUtilities;
class cITRNOverlayManager;
class cVQMEffectsCollection;
class cVQMVisualEffect;

// What effects do to the whole screen and the terrain: the shakes, the one
// screen flash and the one lighting tint their events start, the chain
// effect that follows a stop, and the snowline that follows the seasons.
class cVQMEffectEvents
{
public:
    // A flash or a tint under way: its curves sampled over its length.
    struct cLightRun
    {
        std::vector<cQ3DVector3> mColorCurve;
        std::vector<float> mStrengthCurve;
        float mLength = 0.0f;
        // 0 to 1 over the length.
        float mProgress = 0.0f;
        // 1 / length; 0 when nothing runs.
        float mRate = 0.0f;

        bool IsRunning() const { return mRate > 0.0f; }
        // Advances by seconds; false, stopping the run, once it is over.
        bool Advance(float seconds);
        cQ3DVector3 Colour() const;
        float Strength() const;
    };
    struct cFlash : cLightRun
    {
        bool mbPositional = false;
        cQ3DVector2 mEpicentre;
        float mRadius = 0.0f;
    };
    struct cSnowline
    {
        static constexpr int32 kNoOverlay = -1;
        static constexpr uint32 kHeightMap = 0x07F94207;
        int32 mOverlay = kNoOverlay;
        float mAltitude = 512.0f;
        float mWinter = 300.0f;
        float mSummer = 600.0f;
        float mBand = 200.0f;
    };
    // What a flash is drawn over: the view's zoom and, for a flash at an
    // epicentre, the view's reference point on the ground and the world
    // units a pixel spans.
    struct cView
    {
        int32 mZoom = 4;
        cQ3DVector2 mReference;
        float mWorldUnitsPerPixel = 1.0f;
    };

    // A curve of n + 1 points at progress 0 to 1, blended between the two
    // points around it.
    template <class T> static T Sample(const std::vector<T>& curve, float progress);

    void Init();

    // The effect's events, in order: shakes, flashes and tints.
    void Start(cVQMVisualEffect& effect, const cVQMEffectsCollection& collection, cIVQM3DRender* renderer);
    // Ends the effect's shake, if it has one.
    void EndShake(cVQMVisualEffect& effect, cIVQM3DRender* renderer);

    // A new flash or tint replaces the one running; one with an empty curve
    // or no length starts nothing.
    void StartScreenFlash(const cVQMLightDescription& light, const cQ3DVector2* epicentre, float radius);
    void StartLightingTint(const cVQMLightDescription& light);
    // The flash's colour and alpha this frame, advanced by seconds; false
    // when nothing shows, also while the view is outside its radius.
    bool FlashColour(float seconds, const cView& view, float (&rgba)[4], bool& darkens);
    void DrawScreenFlash(cIVQMDrawContext& context, cIVQM3DRender& renderer, float seconds,
                         const cView& view);
    void UpdateLightingTint(float seconds, cIVQMLightingManager* lighting);
    // A drawn frame of seconds: the flash over the view, when the render
    // properties allow flashes, and the tint.
    void RunFrame(cIVQMDrawContext* context, const cIVQMRenderProperties* properties, float seconds,
                  int32 zoom);

    // The snowline's height-map overlay on the land, or none.
    void SetSnowlineState(bool on, cITRNOverlayManager* overlays);
    bool IsSnowlineOn() const { return mSnowline.mOverlay != cSnowline::kNoOverlay; }
    // The altitude of the day of the year (1 to 365) in the hemisphere;
    // a change of 8 m or less is not passed on.
    void UpdateSnowline(uint32 dayOfYear, uint32 hemisphere, cITRNOverlayManager* overlays);
    cSnowline& Snowline() { return mSnowline; }

    const cFlash& Flash() const { return mFlash; }
    const cLightRun& Tint() const { return mTint; }

private:
    cFlash mFlash;
    cLightRun mTint;
    cSnowline mSnowline;
    cVQMPackedRenderState mBrighten;
    cVQMPackedRenderState mDarken;
};
