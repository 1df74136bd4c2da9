#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/JaxellUnix/cJXTimer.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Commands/cVQMViewInputControl.h"

#include <list>

class cITRNTerrainView;
class cIVQMVisualEffect;

// The terraforming tool: turns strokes of the left button into a stream of
// applications of one terrain brush, paced by the animation tick, with the
// strength ramped by the time between applications, each application paid
// from the budget unless the tool is free, and two echoes of the brush at
// the cursor.
class cVQMViewInputControlTerrainScrubber : public cVQMViewInputControl, public cIHBMessageTarget2
{
public:
    static constexpr uint32 kControlID = 0x68E29401;
    static constexpr uint32 kCursorID = 0x071E5703;
    static constexpr uint32 kMsgAnimationTick = 0x86AD10EE;
    static constexpr uint32 kMsgViewRotatedOrZoomed = 0xA6B79602;
    static constexpr uint32 kMsgViewScrolled = 0xA6B79612;
    static constexpr uint32 kTickPriority = 192;
    static constexpr uint32 kTuningType = 0x6534284A;
    static constexpr uint32 kTuningGroup = 0x88CD66E9;
    static constexpr uint32 kTuningInstance = 1;
    static constexpr uint32 kTexUpdateIntervalProperty = 0x69DB8D00;
    static constexpr uint32 kModKey1StrengthProperty = 0x69DB8D01;
    static constexpr uint32 kModKey1WidthProperty = 0x69DB8D02;
    static constexpr uint32 kModKey2StrengthProperty = 0x69DB8D03;
    static constexpr uint32 kModKey2WidthProperty = 0x69DB8D04;
    static constexpr uint32 kStrengthRampSecondsProperty = 0x69DB8D05;
    static constexpr uint32 kCapsLockKey = 20;
    static constexpr uint32 kShiftKey = 16;
    static constexpr uint32 kControlKey = 17;
    static constexpr uint32 kShiftFlag = 1;
    static constexpr uint32 kControlFlag = 2;
    static constexpr uint32 kScrubModeFree = 1;
    static constexpr uint32 kScrubModePaid = 2;
    // The ramp never more than doubles an application's strength.
    static constexpr float kMaxStrengthRamp = 2.0f;

    // Tuning, read once per process.
    static inline uint32 kTexUpdateInterval = 100;
    static inline float kModKey1StrengthMultiplier = 0.25f;
    static inline float kModKey1WidthMultiplier = 0.25f;
    static inline float kModKey2StrengthMultiplier = 4.0f;
    static inline float kModKey2WidthMultiplier = 1.0f;
    // Per second.
    static inline float kBrushStrengthIncreaseRate = 10.0f;

    cVQMViewInputControlTerrainScrubber(uint32 brushID, bool free);

    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override { return cVQMViewInputControl::AddRef(); }
    uint32 Release() override { return cVQMViewInputControl::Release(); }

    // Fails without a terrain.
    bool Init() override;
    bool Shutdown() override;
    bool OnKeyDown(uint32 key, uint32 flags) override;
    bool OnKeyUp(uint32 key, uint32 flags) override;
    bool OnMouseDownL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseUpL(int32 x, int32 y, uint32 flags) override;
    bool OnMouseMove(int32 x, int32 y, uint32 flags) override;
    bool OnMouseExit() override;
    // The animation tick and the view's moves.
    bool DoMessage(cIHBMessage2* message) override;

    // A stroke segment, in metres on the ground.
    struct tStrokePoint
    {
        float x = 0.0f;
        float z = 0.0f;
    };

    void PushDelayedAction(const tStrokePoint& from, const tStrokePoint& to);
    void ProcessDelayedActions(bool flush);
    void SetCursorEchoPos(const cQ3DVector3& position, bool visible);
    void SetCursorEchoState(bool scrubbing);
    bool SetCursorAnchor(int32 x, int32 y);
    // True on the terrain (or, with Caps Lock during a stroke, on the plane
    // at the anchor's altitude); false with the point clipped to the city.
    bool GetCursorPositionInWorld(int32 x, int32 y, cQ3DVector3& position);
    void RecordBrushApplication();

    static void StaticInit();
    static bool StaticShutdown(void*);
    // The defaults, then whatever the tuning exemplar holds that is usable.
    static void ReadTuningParameters();

    bool IsScrubbing() const { return mbScrubbing; }
    float GetStrength() const { return mBrushParameters.strengthMultiplier; }
    float GetWidth() const { return mBrushParameters.sizeMultiplier; }
    float GetBaseStrength() const { return mBaseStrength; }
    float GetBaseWidth() const { return mBaseWidth; }
    int64 GetTotalCharged() const { return mTotalCharged; }
    cIVQMVisualEffect* GetBrushEcho() const { return mpBrushEcho; }
    cIVQMVisualEffect* GetCursorEcho() const { return mpCursorEcho; }
    uint32 GetEchoCursorID() const { return mEchoCursorID; }

protected:
    ~cVQMViewInputControlTerrainScrubber() override;

private:
    struct tDelayedAction
    {
        uint32 due = 0;
        tStrokePoint from;
        tStrokePoint to;
    };

    void Subscribe(bool on);
    bool CanAffordPress() const;
    void BeginStroke(const cQ3DVector3& position, uint32 flags);
    void EndStroke();
    void ApplyModifiers(uint32 flags);
    void PlaceEchoAgain();
    void ReleaseEchoes();
    void ApplyOnce();
    void ApplyPaid();
    float StrengthRamp() const;
    void OnAnimationTick();
    void OnViewMoved();
    bool PlaneIntersection(int32 x, int32 y, cQ3DVector3& position) const;
    bool IsCapsLockOn();

    uint32 mBrushID;
    cITRNTerrain::tUIElementsForBrush mUIElements;
    int32 mTicksSinceApplication = 0;
    cJXAutoRefCount<cITRNTerrain> mpTerrain;
    cJXAutoRefCount<cITRNTerrainView> mpTerrainView;
    bool mbScrubbing = false;
    bool mbCursorInside = false;
    tStrokePoint mAnchor;
    cITRNTerrain::tBrushParameters mBrushParameters;
    bool mbMovedSinceTick = false;
    uint32 mApplicationsSinceFlush = 0;
    bool mbFree;
    int64 mTotalCharged = 0;
    cJXTimer mStrengthTimer{cJXTimer::kMicroseconds};
    bool mbFirstApplication = true;
    float mBaseStrength = 1.0f;
    float mBaseWidth = 1.0f;
    cJXAutoRefCount<cIVQMVisualEffect> mpBrushEcho;
    cJXAutoRefCount<cIVQMVisualEffect> mpCursorEcho;
    cQ3DVector3 mEchoPosition;
    uint32 mEchoCursorID = 0x071E5705;
    uint32 mIdleCursorID = 1;
    cJXTimer mStrokeTimer{cJXTimer::kMilliseconds};
    uint32 mActionDelay = 0;
    std::list<tDelayedAction> mDelayedActions;
    float mAnchorAltitude = 0.0f;
    bool mbAutomaticCellCursorWas = true;
    bool mbScrubberInitialized = false;

    static inline bool sbStaticInitDone = false;
};
