/*
 * Runs an effect as a group of components and works out where each one goes. SetTransforms adjusts
 * the source and effect transforms by the description's flags into a second pair, which is then
 * combined with each component's own placement. Float parameters are stored before they are
 * forwarded, so that ApplyParams can replay them; pointers are just passed on. A soft stop leaves
 * the effect started until CheckIfStopped finds it idle and finishes it. For reuse, a stopped
 * effect is emptied by Recycle, and SetDescription resets its options, transforms and parameters
 * before new components are added.
 */
#include "VQMEffects/Manager/cVQMVisualEffect.h"

#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DVector3.h"
#include "VQMEffects/Manager/cIVQMVisualEffectOwner.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Occupants/cIVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Utility/VQMUtility.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace
{
// Cosines of quarter turns; the sine of r quarter turns is the cosine of
// r - 1.
constexpr float kQuarterTurnCosines[4] = {1.0f, 0.0f, -1.0f, 0.0f};

// The model parameter SetModelFromOccupant hands the components.
constexpr cIVQMVisualEffect::tParamType kModelParam = 7;

void DropRotation(cQ3DTransform& transform)
{
    if (!(transform.partMask & cQ3DTransform::kRotation))
        return;
    transform.rotation = cQ3DMatrix3::Identity();
    // The mask bit goes with the matrix, so the transform no longer claims to hold a rotation.
    transform.partMask &= uint8(~cQ3DTransform::kRotation);
}

// first composed with then: then applies first.
cQ3DTransform Composed(const cQ3DTransform& first, const cQ3DTransform& then)
{
    cQ3DTransform result = first;
    result *= then;
    return result;
}

// A turn of quarter turns about the vertical axis through point.
cQ3DTransform TurnAbout(const cQ3DVector3& point, int quarterTurns)
{
    // The mask wraps any count into 0 to 3, negative ones too: -1 becomes 3. For r = 1 the cosine
    // is entry 1, 0, and the sine is entry (1 + 3) & 3 = 0, which is 1.
    const int r = quarterTurns & 3;
    const float c = kQuarterTurnCosines[r];
    const float s = kQuarterTurnCosines[(r + 3) & 3];
    cQ3DTransform turn;
    turn.rotation = {{{c, 0.0f, -s}, {0.0f, 1.0f, 0.0f}, {s, 0.0f, c}}};
    // Keeps point fixed: turning it and adding this translation gives point again.
    turn.translation = point - turn.rotation * point;
    turn.scale = 1.0f;
    turn.partMask = cQ3DTransform::kTranslation | cQ3DTransform::kRotation;
    return turn;
}

// Back to identity, counted as a change only when it was not one.
void ResetCounted(cQ3DTransform& transform)
{
    if (transform == cQ3DTransform())
        return;
    transform.SetIdentity();
}
} // namespace

cVQMVisualEffect::cVQMVisualEffect(cIVQMVisualEffectOwner* owner) : mpOwner(owner) {}

cVQMVisualEffect::~cVQMVisualEffect() = default;

bool cVQMVisualEffect::QueryInterface(uint32 iid, void** out)
{
    // The two bases sit at different addresses, so each interface needs its own cast. cIHBUnknown
    // goes through the visual effect face, so both faces answer with the same identity pointer.
    if (iid == cIHBUnknown::kIID || iid == cIVQMVisualEffect::kIID)
        *out = static_cast<cIVQMVisualEffect*>(this);
    else if (iid == cIVQMComponentEffect::kIID)
        *out = static_cast<cIVQMComponentEffect*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cVQMVisualEffect::AddRef()
{
    return ++mRefCount;
}

uint32 cVQMVisualEffect::Release()
{
    // The count starts at 0, so an effect released before any AddRef is deleted as well.
    if (mRefCount > 1)
        return --mRefCount;
    delete this;
    return 0;
}

void cVQMVisualEffect::Start(tTransitionType transition)
{
    if (!mpOwner)
        return;
    for (const cComponentRec& component : mComponents)
        component.mpEffect->Start(transition);
    // A silent start skips the owner's part, but the start message below is still posted.
    if (transition != kTransitionSilent && mDescriptionIndex != kNoDescription)
        mpOwner->StartAncilliary(*this);
    if (mStartMessage[0] != 0)
        VQMPostMessage2(mStartMessage[0], mStartMessage[1], mStartMessage[2], 0, 0,
                        static_cast<cIVQMVisualEffect*>(this));
    mbStarted = true;
    mbStopping = false;
}

void cVQMVisualEffect::Stop(tTransitionType transition)
{
    if (!mpOwner)
        return;
    if (transition == kTransitionSoft && HasFlag(cVQMEffectDescription::kHardStop))
        transition = kTransitionHard;
    for (const cComponentRec& component : mComponents)
        component.mpEffect->Stop(transition);
    if (transition != kTransitionSilent)
    {
        if (mDescriptionIndex != kNoDescription)
            mpOwner->StopAncilliary(*this);
        if (transition == kTransitionSoft)
        {
            // After a soft stop mbStarted stays true while the components run out; CheckIfStopped
            // does the rest. Hard and silent stops clear both flags at once.
            mbStopping = true;
            return;
        }
    }
    mbStarted = false;
    mbStopping = false;
}

bool cVQMVisualEffect::CheckIfStopped()
{
    // An effect without a description counts as finished even while started, and is neither
    // stopped nor announced here.
    if (!mbStarted || mDescriptionIndex == kNoDescription)
        return true;
    if (HasFlag(cVQMEffectDescription::kNoAutoStop) || AnyComponentRunning())
        return false;
    // With this flag idle components are not enough: a soft stop must have been asked for first.
    if (HasFlag(cVQMEffectDescription::kNoLODStop) && !mbStopping)
        return false;
    // Clears mbStarted, so a later check posts no second finish message. After a soft stop this
    // calls the owner's StopAncilliary again.
    Stop(kTransitionHard);
    PostFinishMessage();
    return true;
}

bool cVQMVisualEffect::AnyComponentRunning() const
{
    // With no components, or only ones that ignore length, the effect counts as idle at once.
    for (const cComponentRec& component : mComponents)
        if (!(component.mFlags & cComponentRec::kIgnoreLength) && component.mpEffect->IsStarted())
            return true;
    return false;
}

void cVQMVisualEffect::PostFinishMessage() const
{
    if (mFinishMessageType != 0)
        VQMPostMessage2(mFinishMessageType, mFinishMessageData, 0, 0, 0, nullptr);
}

void cVQMVisualEffect::SetEffectTransform(const cQ3DTransform& transform)
{
    SetTransforms(mSourceTransform, transform);
}

void cVQMVisualEffect::SetSourceTransform(const cQ3DTransform& transform)
{
    SetTransforms(transform, mEffectTransform);
}

void cVQMVisualEffect::SetTransforms(const cQ3DTransform& source, const cQ3DTransform& effect)
{
    // Either may be one of the effect's own transforms.
    const cQ3DTransform newSource = source;
    const cQ3DTransform newEffect = effect;
    // Assignment counts each write as a change.
    mSourceTransform = newSource;
    mEffectTransform = newEffect;
    // Done before the transforms are combined, so the components and the getters both see them
    // without rotation.
    if (HasFlag(cVQMEffectDescription::kIgnoreOrientation))
    {
        DropRotation(mSourceTransform);
        DropRotation(mEffectTransform);
    }
    if (HasFlag(cVQMEffectDescription::kRigid))
    {
        // The source applies first, then the effect, and the components get the product as their
        // effect transform. With plain translations, a source of (1, 2, 3) and an effect of (10,
        // 0, 0) give (11, 2, 3) and an identity source.
        mComponentEffectTransform = Composed(mEffectTransform, mSourceTransform);
        mComponentSourceTransform = cQ3DTransform();
    }
    else
    {
        mComponentEffectTransform = mEffectTransform;
        mComponentSourceTransform = mSourceTransform;
    }
    if (HasFlag(cVQMEffectDescription::kViewRelative))
        TurnWithTheView();
    UpdateComponentTransforms();
}

void cVQMVisualEffect::TurnWithTheView()
{
    // Without view utilities the rotation stays 0 and the turn changes nothing.
    int zoom = 0, rotation = 0;
    if (WL::spViewUtilities)
        WL::spViewUtilities->GetZoomAndRotation(zoom, rotation);
    cQ3DVector3 point;
    // The pivot is the source's origin as the effect transform carries it, so the effect turns in
    // place instead of swinging around the world's origin.
    mComponentEffectTransform.TransformPoints(&mComponentSourceTransform.translation, &point, 1);
    mComponentEffectTransform = Composed(TurnAbout(point, rotation), mComponentEffectTransform);
}

void cVQMVisualEffect::UpdateComponentTransforms()
{
    for (const cComponentRec& component : mComponents)
        PlaceComponent(component);
}

void cVQMVisualEffect::PlaceComponent(const cComponentRec& record) const
{
    // The component's own placement applies first, then the source, then the effect transform.
    record.mpEffect->SetTransforms(Composed(mComponentSourceTransform, record.mTransform),
                                   mComponentEffectTransform);
}

void cVQMVisualEffect::GetEffectTransform(cQ3DTransform& transform) const
{
    transform = mEffectTransform;
}

void cVQMVisualEffect::GetSourceTransform(cQ3DTransform& transform) const
{
    transform = mSourceTransform;
}

bool cVQMVisualEffect::SetModelFromOccupant(cIVQMOccupant* occupant)
{
    cIVQM3DPlaceableObject* placeable = occupant ? occupant->GetPlaceableObject() : nullptr;
    uint32 count = placeable ? placeable->GetModelCount() : 0;
    if (count == 0)
        return false;
    // Filled with nulls, so a model that GetModels does not supply is caught by the check below.
    std::vector<cIQ3DModelInstance*> models(count, nullptr);
    placeable->GetModels(models.data(), count);
    cIQ3DModelInstance* model = count > 0 ? models[0] : nullptr;
    if (!model)
        return false;
    // Must precede SetSourceTransform, which would otherwise add the view's turn to the model's
    // placement. The flag stays off until the next SetDescription.
    mFlags &= ~cVQMEffectDescription::kViewRelative;
    cQ3DTransform placement;
    model->GetTransform(placement);
    SetSourceTransform(placement);
    void* parameter = model;
    SetVoidParams(kModelParam, &parameter, 1);
    return true;
}

void cVQMVisualEffect::SetFinishNotifyMessage(uint32 type, uint32 data)
{
    mFinishMessageType = type;
    mFinishMessageData = data;
}

bool cVQMVisualEffect::SetVectorParams(tParamType type, const cQ3DVector3* values, int count)
{
    std::vector<float> floats;
    for (int i = 0; i < count; ++i)
        floats.insert(floats.end(), {values[i].x, values[i].y, values[i].z});
    // Counted in floats: two vectors are stored as six values.
    return SetFloatParams(type, floats.data(), 3 * count);
}

bool cVQMVisualEffect::SetFloatParams(tParamType type, const float* values, int count)
{
    // The type indexes the slots and the count must fit a slot's 16 bits.
    if (type > kLastStoredParam || count < 1 || count > 0xFFFF ||
        HasFlag(cVQMEffectDescription::kNoPropagate))
        return false;
    // False can also mean that the values were stored but no component took them.
    return StoreFloatParams(type, values, count) && ForwardFloatParams(type, values, count);
}

bool cVQMVisualEffect::StoreFloatParams(tParamType type, const float* values, int count)
{
    if (mParamSlots.empty())
        mParamSlots.resize(kLastStoredParam + 1);
    cParamRec& slot = mParamSlots[type];
    // The first call fixes a type's place and count until SetDescription. If type 3 comes first
    // with 3 floats it gets offset 0, and type 7 with 1 float then gets offset 3; type 3 with 2
    // floats is refused afterwards.
    if (slot.mCount == 0)
    {
        slot.mOffset = uint16(mParamValues.size());
        slot.mCount = uint16(count);
        mParamValues.resize(mParamValues.size() + size_t(count));
    }
    else if (slot.mCount != count)
        return false;
    std::copy(values, values + count, mParamValues.begin() + slot.mOffset);
    return true;
}

bool cVQMVisualEffect::ForwardFloatParams(tParamType type, const float* values, int count)
{
    bool taken = false;
    // The call stands before the ||, so every component gets the values even after one has taken
    // them.
    for (const cComponentRec& component : mComponents)
        taken = component.mpEffect->SetFloatParams(type, values, count) || taken;
    return taken;
}

bool cVQMVisualEffect::SetVoidParams(tParamType type, void* const* values, int count)
{
    // Pointers are not stored, so ApplyParams cannot repeat them for a component added later.
    if (HasFlag(cVQMEffectDescription::kNoPropagate))
        return false;
    bool taken = false;
    for (const cComponentRec& component : mComponents)
        taken = component.mpEffect->SetVoidParams(type, values, count) || taken;
    return taken;
}

void cVQMVisualEffect::ApplyParams()
{
    for (const cComponentRec& component : mComponents)
    {
        for (tParamType type = 0; type < mParamSlots.size(); ++type)
        {
            const cParamRec& slot = mParamSlots[type];
            if (slot.mCount != 0)
                component.mpEffect->SetFloatParams(type, mParamValues.data() + slot.mOffset, slot.mCount);
        }
    }
}

void cVQMVisualEffect::ApplyEffect(float seconds)
{
    for (const cComponentRec& component : mComponents)
        if (component.mpEffect->IsStarted())
            component.mpEffect->ApplyEffect(seconds);
}

bool cVQMVisualEffect::AddComponentEffect(cIVQMComponentEffect* component, cQ3DTransform* transform)
{
    AddComponent(component, transform ? *transform : cQ3DTransform(), -1, 0);
    return true;
}

void cVQMVisualEffect::AddComponent(cIVQMComponentEffect* component, const cQ3DTransform& placement,
                                    int32 recordIndex, uint32 flags)
{
    if (!component)
        return;
    cComponentRec& record = mComponents.emplace_back();
    record.mTransform = placement;
    record.mpEffect = component;
    record.mRecordIndex = recordIndex;
    record.mFlags = flags;
    // Places the newcomer by the current transforms; it is neither started nor given the stored
    // parameters here.
    PlaceComponent(record);
}

bool cVQMVisualEffect::CheckEffectFlag(uint32 bit) const
{
    // bit is a position, not a mask: flags of 4 answer true for bit 2. The bound is tested before
    // the shift.
    return bit <= kFlagBitManualRestart && (mFlags >> bit & 1u) != 0;
}

void cVQMVisualEffect::SetDescription(const cVQMEffectDescription& description)
{
    mFlags = description.mFlags;
    mFinishMessageType = 0;
    mShakeID = 0;
    // The components are not told of these resets; those added later are placed from the identity
    // transforms.
    ResetCounted(mEffectTransform);
    ResetCounted(mSourceTransform);
    ResetCounted(mComponentEffectTransform);
    ResetCounted(mComponentSourceTransform);
    mStartMessage = description.mStartMessage;
    mParamSlots.clear();
    mParamValues.clear();
}

void cVQMVisualEffect::Recycle()
{
    // Releases the components without stopping them, so the effect has to be stopped beforehand.
    mComponents.clear();
    mName.clear();
    mKey = {};
    mDescriptionIndex = kNoDescription;
}

void cVQMVisualEffect::Shutdown()
{
    // Stop does nothing without an owner, so it must run before the pointer is cleared, while the
    // owner is still alive. Afterwards Start and Stop return at once for whoever still holds a
    // reference.
    if (mbStarted)
        Stop(kTransitionHard);
    mpOwner = nullptr;
}
