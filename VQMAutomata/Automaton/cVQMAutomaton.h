#pragma once
#include "HBFrame/Halberd/cIHBMessageTarget2.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Jaxell/Types/cJXRandomSuper.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DModelInstanceAnimated.h"
#include "Q3DLib/cQ3DModelProcessor.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Controllers/cIVQMAutomataController.h"
#include "VQMAutomata/Models/cVQMGhostModel.h"
#include "VQMEffects/Components/cVQMModelRegEffects.h"
#include "VQMLib/Occupants/cVQMOccupant.h"

#include <vector>

class cIHBCommandParameterSet;
class cIHBMessage2;
class cIVQMGameDataRegistry;
class cIVQMAutomataScriptSystem;
class cVQMAutomataManager;
struct tAutomataStateCollide;
struct tAutomataStatePlayerDrive;
struct tAutomataStateRandomWalk;

// The base of everything that moves by itself through the city: an occupant
// with models, a heading, a destination, a speed that eases towards a
// desired value, an opacity that fades, a stack of behaviour states and
// callback targets that hear what happens to it. Every operation stays
// overridable for the traffic automaton, vehicles and pedestrians.
class cVQMAutomaton : public cIVQMAutomaton, public cVQMOccupant, public cIHBMessageTarget2
{
public:
    // Automata flags.
    static constexpr uint32 kFlagMarkedForRemove = 0x1;
    static constexpr uint32 kFlagSelfControlling = 0x2;
    static constexpr uint32 kFlagReachedDestination = 0x4;
    static constexpr uint32 kFlagCollide = 0x8;
    static constexpr uint32 kFlagStopLight = 0x10;
    static constexpr uint32 kFlagStopped = 0x20;
    static constexpr uint32 kFlagSpecialRoute = 0x40;
    static constexpr uint32 kFlagEmergency = 0x80;
    static constexpr uint32 kFlagIdle = 0x100;
    static constexpr uint32 kFlagRepathing = 0x200;
    static constexpr uint32 kFlagTeleporting = 0x400;
    static constexpr uint32 kFlagIgnoreLights = 0x800;
    static constexpr uint32 kFlagIgnoreSpeedLimit = 0x1000;
    static constexpr uint32 kFlagIgnorePaths = 0x2000;
    static constexpr uint32 kFlagIgnoreAttractors = 0x4000;
    static constexpr uint32 kFlagDropAfterLoad = 0x8000;
    static constexpr uint32 kFlagDrivenOrColliding = 0x10000;
    static constexpr uint32 kFlagIgnoreRoads = 0x20000;
    static constexpr uint32 kFlagIgnoreTerrain = 0x40000;
    static constexpr uint32 kFlagMotionBlur = 0x80000;
    static constexpr uint32 kFlagNoLighting = 0x100000;
    static constexpr uint32 kFlagCollisionClass = 0x200000;
    static constexpr uint32 kFlagAvoidLots = 0x400000;
    static constexpr uint32 kFlagAvoidRoads = 0x800000;
    static constexpr uint32 kFlagStayAtRouteDestination = 0x1000000;
    static constexpr uint32 kFlagAttracted = 0x2000000;
    static constexpr uint32 kFlagPostInitDone = 0x4000000;
    static constexpr uint32 kFlagDisabled = 0x8000000;
    static constexpr uint32 kFlagRemoveCalled = 0x10000000;

    // Road, street, avenue, one-way road and dirt road.
    static constexpr uint32 kRoadLikeNetworkMask = 0xC49;
    static constexpr float kKphToMetresPerMs = 1.0f / 3600.0f;
    static constexpr uint16 kRecordVersion = 8;

    // Marks an unset position or heading.
    static constexpr cQ3DVector3 kUninit3DVector{-1.0f, -2.0f, -3.0f};

    // The auxiliary models an exemplar may name.
    enum AuxiliaryModelSpecifier : uint32
    {
        kAuxiliaryModel1 = 1,
        kAuxiliaryModel2 = 2,
        kAuxiliaryModel3 = 3,
    };

    // A linear ease from start to target over duration seconds.
    struct TweenStruct
    {
        float start = 0.0f;
        float target = 0.0f;
        float duration = 0.0f;
        float elapsed = 0.0f;

        float GetValue() const;
        // Nothing when the target is already the target.
        void SetDesired(float newTarget, float seconds);
        // Advances by the seconds; at the end the target becomes the start.
        void Advance(float seconds);
        void Zero();
    };

    // The ground-plane box automata test each other's contact with.
    class AutomataOBB;

    // The one random generator of all automata code.
    static cJXRandomSuper sRandom;
    static const tBehaviorTemplate sDefaultBehaviorTemplate;
    static bool sbGhostModelsEnabled;
    // A new instance ID for a sound that automata or their controllers
    // start; one count keeps them apart in the sound system.
    static uint32 NewSoundInstanceID();

    cVQMAutomaton(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey);
    cVQMAutomaton(const cVQMAutomaton&) = delete;
    cVQMAutomaton& operator=(const cVQMAutomaton&) = delete;

    // Counts by hand: its identity and count build on its base cVQMOccupant.
    // cIHBUnknown: one count, the occupant's.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    uint32 Release() override;

    // cIVQMAutomaton, in slot order.
    bool Init() override;
    bool Shutdown() override;
    const cIVQMOccupant* AsOccupant() const override;
    cIVQMOccupant* AsOccupant() override;
    void GetPosition(float* position) override;
    void SetPosition(const float* position) override;
    void SetVisible(bool visible) override;
    void SetDestination(const float* destination) override;
    void GetDestination(float* destination) override;
    bool GetTransform(cQ3DTransform& transform) override;
    bool Remove(bool immediate) override;
    void SetOrientation(const float* direction) override;
    void GetOrientation(float* direction) override;
    void MoveTo(const float* position, const float* direction) override;
    float GetRadius() const override;
    bool GetDisabled() const override;
    bool PlayAnim(const cHBPersistResourceKey& key) override;
    bool PlayAnim(uint32 offset) override;
    bool PlayAnimByName(const cJXString& name) override;
    bool AttachAnim(const cHBPersistResourceKey& key, cQ3DAnimInfo::ePlayMode playMode, bool handled,
                    float timeoutMs) override;
    uint16 GetCallNumber() const override;
    void SetCallNumber(uint16 number) override;
    void SetDispatchState(cIVQMDispatchManager::tDispatchState state) override;
    cIVQMDispatchManager::tDispatchState GetDispatchState() const override;
    uint32 GetDispatchInfoID() const override;
    void SetDispatchInfoID(uint32 id) override;
    bool ReturnToSourceOccupant() override;
    void SetAutomataFlag(uint32 bits, bool on) override;
    // Asked many times in every tick: settled here, without a call.
    bool CheckAutomataFlag(uint32 bits) const final { return (mAutomataFlags & bits) != 0; }
    float GetOpacity() const override;
    void SetOpacity(float target, float seconds) override;
    float GetCurrentSpeed() const override;
    float GetDefaultSpeed() const override;
    void SetSpeed(float speed, float seconds) override;
    float GetMaxSpeed() const override;
    float GetActualSpeed() const override;
    bool AddCallback(cIHBMessageTarget2* target) override;
    bool RemoveCallback(cIHBMessageTarget2* target) override;
    cIVQMVisualEffect* AddRegEffect(const cJXString& regPoint, const cJXString& effectName) override;
    cIVQMVisualEffect* FindRegEffect(const cJXString& regPoint) override;
    bool RemoveRegEffect(const cJXString& regPoint) override;
    bool StartNamedEffects(const cJXString& name, int transition, bool flag) override;
    bool StopNamedEffects(const cJXString& name, int transition) override;
    bool ToggleNamedEffects(const cJXString& name, int transition, bool flag) override;
    bool RecreateNamedEffects(const cJXString& name, int transition, bool flag) override;
    cIVQMAutomaton* GetLeader() const override;
    void SetLeader(cIVQMAutomaton* leader) override;
    cIVQMAutomaton* FindDrivingAutomaton() override;
    bool SetState(uint32 type, cIVQMAutomataController* controller, float timeoutMs, bool final, uint32 anim,
                  uint32 sfx, const tBehaviorTemplate* behavior) override;
    bool PushState(uint32 type, cIVQMAutomataController* controller, float timeoutMs, bool final, uint32 anim,
                   uint32 sfx, const tBehaviorTemplate* behavior) override;
    bool PopState() override;
    bool SetBehavior(const tBehaviorTemplate* behavior, cIVQMAutomataController* controller) override;
    bool PushBehavior(const tBehaviorTemplate* behavior, cIVQMAutomataController* controller) override;
    tAutomataState* GetState() override;
    tAutomataState* FindState(uint32 type) override;
    tAutomataState* PrevState(tAutomataState* state) override;
    uint32 GetBehavior() override;
    bool HandlePlayerDriveCommand(ePlayerDriveCommand command, bool pressed) override;
    bool StartSFX(uint32 soundID) override;
    bool StopSFX(uint32 soundID) override;
    uint8 GetPriority() const override;
    void SetPriority(uint8 priority) override;
    bool HandleCollision(cIVQMAutomaton* other, const cQ3DVector3& point) override;
    void GetCollidePosition(cQ3DVector3& position) override;
    cVQMOccupantGroupTemplate* GetAutomataGroup() const override;
    bool RegisterInGameDataRegistry() override;
    bool UnregisterInGameDataRegistry() override;

    // The class's own operations.
    // Version 8: the occupant, motion, states bottom first, model keys, the
    // serializable callback targets, tweens, priority and group.
    bool Write(cIHBOStream& stream) const override;
    // Versions up to 8, before 8 without the group. The states become the
    // stack as saved, without entering them; a count the record cannot
    // hold, a state of a type the automaton does not make, or a state,
    // occupant or reference that does not read refuses the record, and the
    // automaton keeps all but its occupant part as it was.
    bool Read(cIHBIStream& stream) override;
    uint32 GetHBCLSID() const override = 0;
    void GetBoundingBox(float* min, float* max) override;
    // The automaton as the callback target of the automaton it chases.
    bool DoMessage(cIHBMessage2* message) override;
    virtual bool PlaceInOccupantManager(bool place);
    virtual bool PlaceInRenderer(bool place);
    // Once per drawn frame; dt in milliseconds.
    virtual bool DoAnimationTick(uint32 tickCount, float dt);
    // Asks for the lines of its own past the first few that its tick and
    // PrefetchTickData read, a tick ahead of PrefetchTickData.
    virtual void PrefetchTickFields() const;
    // Asks for what its tick reads first beyond the automaton itself, while
    // the automaton before it in its manager's list ticks.
    virtual void PrefetchTickData() const;
    virtual bool ShouldCollide(cVQMAutomaton* other);
    virtual bool SetZoomAndRotation(int zoom, int rotation);
    virtual bool SetTransform(const cQ3DTransform& transform);
    virtual uint32 GetAnimOffsetByName(const cJXString& name);
    virtual void EnableActiveSound(bool on);
    virtual void UpdateActiveSound(float dt);
    virtual void HandleReachedRouteDestination();
    virtual void HandleDispatched(const cQ3DVector3& point, cIVQMOccupant* occupant);
    virtual bool HandleRemoveController(cIVQMAutomataController* controller);
    virtual cIQ3DModelInstanceAnimated* GetModelInstance();
    virtual void UpdateOpacity(float dt);
    virtual void SetSpeedFromBehaviorTemplate(const tBehaviorTemplate* behavior);
    bool GetMarkedForRemove() const { return CheckAutomataFlag(kFlagMarkedForRemove); }
    virtual bool GetSelfControlling() const;
    virtual bool GetReachedDestination() const;
    virtual bool GetSpecialRouteFlag() const;
    virtual void SetMarkedForRemove(bool on);
    virtual void SetSpecialRouteFlag(bool on);
    virtual void SetSelfControlling(bool on);
    virtual const cJXString& GetDebugFlagsText() const;
    virtual const cJXString& GetDebugExtraText() const;
    virtual tAutomataState* CreateAutomataState(uint32 type);
    // The automata group's ID, also when the scripts do not know the group.
    uint32 GetAutomataGroupID() const { return mAutomataGroup; }
    virtual void SetAutomataGroup(cVQMOccupantGroupTemplate* group);
    virtual cHBPersistResourceKey GetModelResourceKey(int index);
    virtual bool LoadModels();
    virtual bool UnloadModels();
    virtual bool LoadAuxiliaryModel(AuxiliaryModelSpecifier specifier, cIQ3DModelInstanceAnimated** out);
    virtual void FinishMove(bool moved, bool turned);
    virtual bool PostInit();
    virtual void SendCallbackMessage(tAutomataEvent event, uint32 value);
    virtual void UpdateAnimation(float dt);
    virtual void UpdateEffects();
    virtual void UpdateAttraction();
    virtual void InitLighting();
    virtual void UpdateLighting();
    virtual void ClearStateStack();
    // True when the top state handled the tick; false lets the straight
    // move run.
    virtual bool DoStateTick(float dt);
    virtual bool HandleEnterState(tAutomataState* state);
    virtual bool HandleExitState(const tAutomataState* state);
    virtual bool DoIdleTick(float dt);
    virtual bool DoRandomWalkTick(float dt);
    virtual bool DoPlopJumpTick(float dt);
    virtual bool DoPlayerDriveTick(float dt);
    virtual bool DoBumpedTick(float dt);
    virtual bool DoMagnetTick(float dt);
    virtual bool DoScriptedTick(float dt);
    virtual bool DoAttachAnimTick(float dt);
    virtual bool DoCollideTick(float dt);
    virtual bool TranslatePlayerDriveCommands(tAutomataStatePlayerDrive* state, float dt);
    virtual bool GetChaseVector(cQ3DVector3& out);
    virtual cVQMAutomaton* GetCollidingAutomaton(float dt);
    virtual void RecalculateLeaders();
    virtual float GetSpeedModifier() const;
    virtual bool InitGhostModel();
    virtual bool ShutdownGhostModel();
    virtual bool UpdateGhostModel();

    // Model bookkeeping of the models, effects and sounds.
    virtual bool AddModelInstance(const cHBPersistResourceKey& key);
    // The radius from the primary model: half its length along z.
    void TakeRadiusFrom(cIQ3DModelInstanceAnimated& model);
    virtual bool RemoveModelInstance(cIQ3DModelInstanceAnimated* instance);
    virtual bool ReplaceModelInstance(cIQ3DModelInstanceAnimated* instance, const cHBPersistResourceKey& key);
    virtual void PositionModelInstance(cIQ3DModelInstanceAnimated* instance);
    virtual void StartAllEffects();
    virtual void StopAllEffects(int transition);
    // Parts the effects from the primary model, which may go or fade.
    virtual void DetachEffectsFromModel();
    virtual void InitKeyEffects();
    virtual void StopKeyEffects();
    // Entering a collide state: the automaton gives way to its collision
    // effect.
    virtual bool AddToCollisionSystem(tAutomataStateCollide* state);
    // The effects at the primary model's registration points.
    virtual cVQMModelRegEffects& RegEffects();

    // The calls a registered automaton offers scripts, with the registry's
    // call arguments: the entry's datum, the parameters in and out and the
    // registry. Each answers true and does nothing when the entry names no
    // automaton.
    static bool sFadeOut(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                         cIVQMGameDataRegistry* registry);
    static bool sRemove(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                        cIVQMGameDataRegistry* registry);
    static bool sAttachAnim(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                            cIVQMGameDataRegistry* registry);
    static bool sPlayAnim(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                          cIVQMGameDataRegistry* registry);
    static bool sPlaySfx(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                         cIVQMGameDataRegistry* registry);
    static bool sPushState(void* datum, cIHBCommandParameterSet* in, cIHBCommandParameterSet* out,
                           cIVQMGameDataRegistry* registry);

    // The seed of sRandom from the local time, or the fixed salt alone.
    static uint32 MakeRandomSeed();

    // The ghost: a translucent copy drawn this many model heights nearer
    // the view than the automaton.
    static constexpr float kGhostHeightsBack = 1.5f;

    // Relighting thresholds by view zoom 0 to 4: the squared distance moved
    // (m²) and the change of heading in any axis.
    static constexpr int kZoomLevels = 5;
    static constexpr float kfMinPositionChangeSquareForLightingUpdate[kZoomLevels] = {
        9216.0f, 9216.0f, 9216.0f, 4096.0f, 2304.0f};
    static constexpr cQ3DVector3 kfMinOrientationChangeForLightingUpdate[kZoomLevels] = {
        {0.3f, 0.4f, 0.3f}, {0.3f, 0.4f, 0.3f}, {0.3f, 0.4f, 0.3f}, {0.2f, 0.4f, 0.2f}, {0.2f, 0.3f, 0.2f}};
    // The looping sound is chosen again at most this often.
    static constexpr float kfActiveSoundUpdateMs = 100.0f;

protected:
    // For the kinds that are an occupant type of their own.
    cVQMAutomaton(cVQMAutomataManager* manager, const cHBPersistResourceKey& modelKey, uint32 occupantType);
    ~cVQMAutomaton() override;

    // The saved fields in record order, of the automaton or of a record read
    // apart from it.
    template <class tSelf> static auto SavedMotionFields(tSelf& self);
    template <class tSelf> static auto SavedModelFields(tSelf& self);
    template <class tSelf> static auto SavedTailFields(tSelf& self);

    static cIVQMAutomataScriptSystem* AutomataScriptSystem();
    // What the registry knows the automaton by: its occupant.
    cIHBUnknown* RegistryIdentity();
    void AddRegistryEntries(cIVQMGameDataRegistry& registry, unsigned long node);
    static int32 GroupMaxKph(const cVQMOccupantGroupTemplate& group);
    uint32 MostSpecificAutomataGroupOfOccupant() const;

    // True when the point counts as kUninit3DVector.
    static bool IsUninitVector(const cQ3DVector3& vector);
    // Hands the occupant's flag byte to models, effects and managers.
    bool IsOccupantFlagSet(uint32 bits);
    // The models take the opacity the way the renderer wants it: blended
    // only below 1.
    void ApplyOpacityToModels(float opacity);
    // A NaN or an unplaceable point abandons the move.
    static bool IsPlaceablePosition(const cQ3DVector3& position);
    // Removes the automaton when it stepped where it must not be.
    void CheckAvoidedCell();
    // The models take the orientation, the position or both.
    void SetModelTransforms(bool rotate, bool translate);
    void UpdateBoundingBox();
    bool MoveStraightTowardsDestination(float dt);
    // The per-type set-up of a state becoming the top state.
    void EnterStateOfType(tAutomataState* state);
    void EnterPlayerDrive(tAutomataStatePlayerDrive* state);
    // The collision effect the automaton's groups call for.
    const char* GetCollisionEffectName() const;
    // Where an effect stands that goes with the automaton: at its position,
    // its x axis along the heading and y up.
    cQ3DTransform EffectTransform() const;
    // The running registration-point effects go over to the collision
    // effect, which shows them from now on.
    void HandOverEffects(cIVQMVisualEffect& collision);
    // Whether a registered effect should run: not one its description
    // keeps off, and a key effect only while its command is active.
    bool ShouldRunEffect(const cVQMModelRegEffects::tRegEffect& entry);
    // The player-drive state when the automaton is driven, else null.
    tAutomataStatePlayerDrive* PlayerDriveState();
    // The effects list for the primary model, as Init builds it.
    void BuildEffectsList();
    // True when the effects were on the primary model and now are on none.
    bool DetachEffectsFromPrimary();
    // The random walk's turns and pauses; true when it pauses this tick.
    bool UpdateRandomWalkPause(tAutomataStateRandomWalk* state, const tBehaviorTemplate& behavior,
                               float seconds);
    void TurnRandomWalk(tAutomataStateRandomWalk* state, const tBehaviorTemplate& behavior, float seconds);
    // Pops the top states of controllers on the attraction's occupant that
    // are not of the behaviour's type.
    void PopStatesOfAttraction(cIVQMAutomataController* controller, const tBehaviorTemplate& behavior);
    // Deletes a state record that leaves the stack; a chase ends with it.
    void DiscardState(tAutomataState* state);
    // A chase that ends takes the automaton off its target's callbacks.
    void EndChase(tAutomataState* state);
    void StopActiveSound();

    // A new instance of the model resource; the seam where tests give
    // models of their own.
    virtual bool MakeModelInstance(const cHBPersistResourceKey& key, cIQ3DModelInstanceAnimated** out);
    // Owner, properties, the view's zoom and rotation and the automaton's
    // place, for a model joining the automaton.
    void PrepareModelInstance(cIQ3DModelInstanceAnimated* instance, int properties);
    void LoadListedAuxiliaryModels();
    // A key joins the model keys; the first with an instance becomes the
    // primary key.
    void AddModelResourceKey(const cHBPersistResourceKey& key);
    // Pedestrians and watercraft show no ghost.
    bool CanHaveGhost() const;
    // Ghost models enabled, the player driving and a kind that shows them.
    bool GhostsWanted() const;
    // A ghost of the model at the index of the model keys and models; false
    // when the kind shows none or there is no such key.
    bool InitGhostOf(cVQMGhostModel& ghost, size_t index);
    // The ghost of the model at the index follows it; without one, one is
    // made while this automaton stands with the driven one. Removed when
    // ghosts are not wanted.
    bool UpdateGhostOf(cVQMGhostModel& ghost, size_t index, float heightsBack);
    // The player drives an automaton, and this one stands in its cell.
    bool StandsWithPlayerDriven();
    // True when a move or turn since the last lighting passes the zoom's
    // thresholds.
    bool NeedsRelight(int zoom) const;
    static int CurrentZoom();

    cVQMAutomataManager* mpManager = nullptr;
    bool mbLoadedFromSave = false;
    cQ3DVector3 mPosition = kUninit3DVector;
    cQ3DVector3 mDestination = kUninit3DVector;
    cQ3DVector3 mOrientation{1.0f, 0.0f, 0.0f};
    cQ3DVector3 mLastLitPosition{-10000.0f, -10000.0f, -10000.0f};
    cQ3DVector3 mLastLitOrientation{-10000.0f, -10000.0f, -10000.0f};
    float mfRadius = 0.0f;
    float mfDefaultSpeed = 100.0f * kKphToMetresPerMs;
    uint32 mAutomataFlags = 0;
    uint32 mDispatchInfoID = 0;
    uint32 mSfxInstanceID = 0;
    uint8 mPriority = 0;
    float mfActualSpeed = 0.0f;
    cJXAutoRefCount<cIVQMAutomataController> mpAttractionController;
    float mfAttractionDistance = 0.0f;
    float mfAttractionStrength = 0.0f;
    cQ3DVector3 mAttractionVector;
    cJXAutoRefCount<cIVQMAutomaton> mpLeader;
    // Owned; the top state is the last.
    std::vector<tAutomataState*> mStateStack;
    std::vector<cHBPersistResourceKey> mModelKeys;
    cVQMGhostModel mGhost;
    // Parallel to mModelKeys; the first is the primary model.
    std::vector<cJXAutoRefCount<cIQ3DModelInstanceAnimated>> mModels;
    cHBPersistResourceKey mPrimaryModelKey;
    uint32 mCurrentModelInstance = 0;
    cQ3DModelProcessor mLightingProcessor;
    cVQMModelRegEffects mEffects;
    cQ3DVector3 mBoundingBoxMin{1.0f, 1.0f, 1.0f};
    cQ3DVector3 mBoundingBoxMax{0.0f, 0.0f, 0.0f};
    std::vector<cJXAutoRefCount<cIHBMessageTarget2>> mCallbacks;
    TweenStruct mSpeedTween{100.0f * kKphToMetresPerMs, 100.0f * kKphToMetresPerMs, 0.0f, 0.0f};
    TweenStruct mOpacityTween{1.0f, 1.0f, 0.0f, 0.0f};
    float mfCallbackTimer = 0.0f;
    uint32 mAutomataGroup = 0;
    std::vector<uint32> mActiveSoundIDs;
    uint32 mActiveSoundInstance = 0;
    uint32 mActiveSoundID = 0;
    bool mbActiveSoundEnabled = false;
    float mfActiveSoundTimer = 0.0f;
    // The debug texts are built into these and handed out by reference.
    mutable cJXString mDebugFlagsText;
    mutable cJXString mDebugExtraText;
};
