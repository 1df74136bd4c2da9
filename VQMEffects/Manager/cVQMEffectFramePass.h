#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <utility>
#include <vector>

class cIVQMDrawContext;
class cIVQMRenderProperties;
class cIVQMViewUtilities;
class cVQMEffectEvents;
class cVQMEffectMaps;
class cVQMEffectScheduler;
class cVQMParticlesEffect;
struct cVQMGlobalEffectParams;
template <class T> class cVQMEffectPool;

// What the effects do once per drawn frame: cull, order, draw and simulate
// the particle systems, throttle the particle density towards its target,
// update the decals, and recycle the finished effects.
class cVQMEffectFramePass
{
public:
    // The direction particle systems are drawn along, back to front.
    enum class tSortAxis
    {
        kMinusX,
        kMinusZ,
        kPlusX,
        kPlusZ,
    };
    // What one frame is drawn with.
    struct cFrame
    {
        // The renderer's, handed on to the particle systems as they draw.
        cIVQMDrawContext* mpContext = nullptr;
        const cIVQMRenderProperties* mpProperties = nullptr;
        // The view's rotation, 0 to 3.
        int32 mRotation = 0;
        // The animation time since the last drawn frame.
        float mSeconds = 0.0f;
        // The screen flash and tint, drawn and advanced with the frame by
        // the undilated time since the last drawn frame: a paused town's
        // flash fades as it does in a running one.
        cVQMEffectEvents* mpEvents = nullptr;
        int32 mZoom = 0;
        // The effect maps to show over the terrain, or null.
        cVQMEffectMaps* mpShownMaps = nullptr;
        float mScreenSeconds = 0.0f;
    };

    static tSortAxis SortAxisForRotation(int32 rotation);

    // False for a snapshot frame, which the effects sit out.
    bool Run(const cFrame& frame, cVQMEffectScheduler& scheduler, cVQMGlobalEffectParams& params);

    tSortAxis SortAxis() const { return mSortAxis; }
    uint32 DrawnParticles() const { return mDrawnParticles; }
    int32 DrawnParticleSystems() const { return mDrawnParticleSystems; }
    int32 DrawnDecals() const { return mDrawnDecals; }

private:
    void AdaptDensity(const cIVQMRenderProperties& properties, cVQMGlobalEffectParams& params) const;
    void DrawParticleSystems(const cFrame& frame, const cVQMEffectScheduler& scheduler);
    // The started systems in view, ordered back to front, and those outside.
    void SortParticleSystems(const cFrame& frame, const cVQMEffectScheduler& scheduler);
    template <class T> void SortPool(const cVQMEffectPool<T>& systems, const cIVQMViewUtilities* view);
    float SortKey(const cVQMParticlesEffect& system) const;
    void ShowBoundingBoxes(const cFrame& frame) const;
    void UpdateDecals(const cFrame& frame, const cVQMEffectScheduler& scheduler);

    tSortAxis mSortAxis = tSortAxis::kPlusZ;
    // Those of the last frame: the next frame's density follows them.
    uint32 mDrawnParticles = 0;
    int32 mDrawnParticleSystems = 0;
    int32 mDrawnDecals = 0;
    // Kept from frame to frame so that a pass allocates nothing.
    std::vector<std::pair<float, cVQMParticlesEffect*>> mDrawList;
    std::vector<cVQMParticlesEffect*> mCulled;
};
