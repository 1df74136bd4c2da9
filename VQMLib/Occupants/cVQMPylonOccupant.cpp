/*
 * Runs a pylon that is at once an occupant of the city, a model in the renderer and a target for
 * messages. Init subscribes to the view and city messages and to the animation tick, and Shutdown
 * undoes this. Setters for the sign store a value and mark the model for rebuilding, while
 * SetPosition rebuilds at once. kFlagFiled and kFlagShown record whether the occupant manager and
 * the renderer hold the pylon, and the Place methods use them to avoid adding or removing it
 * twice. TickBlink flips the sign's phase in the blinking dispatch states.
 */
#include "VQMLib/Occupants/cVQMPylonOccupant.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
const VQMOccupantAllocation sPylonAllocation{sizeof(cVQMPylonOccupant)};

constexpr uint32 kPylonMessages[] = {cVQMPylonOccupant::kMsgViewRotatedOrZoomed,
                                     cVQMPylonOccupant::kMsgViewFilterChanged,
                                     cVQMPylonOccupant::kMsgCityInitialized};

// Dispatch states whose sign blinks: the unit is on its way, or has arrived.
constexpr cVQMPylonOccupant::tDispatchState kBlinkingStates[] = {1, 4};

// Subscriptions and tick registration go through this one cast, so that the pointer removed is the
// same one that was added.
cIHBMessageTarget2* PylonTarget(cVQMPylonOccupant* pylon)
{
    return static_cast<cIHBMessageTarget2*>(pylon);
}
} // namespace

// Milliseconds gathered towards the next flip of the blink phase, set back to 0 at the flip. It is
// static, so there is one value for the class.
int32 cVQMPylonOccupant::sFlashTimer = 0;
bool cVQMPylonOccupant::sbFirstPylonInitialized = false;

cVQMPylonOccupant::cVQMPylonOccupant() : cVQMOccupant(kTypePylon)
{
    // Both boxes start empty, as there is no model yet to give them an extent.
    mLocalBounds = mWorldBounds = cQ3DBoundingBox::Empty();
    SetProperties(kPropertyDynamic | kPropertyDrawClassOrdinary);
}

cVQMPylonOccupant::~cVQMPylonOccupant()
{
    // Shutdown releases the same textures, so both calls have to accept a texture that is already
    // gone.
    ReleaseNumberTexture();
    ReleaseSignTexture();
}

void* cVQMPylonOccupant::operator new(std::size_t size)
{
    return sPylonAllocation.Allocate(size);
}

void cVQMPylonOccupant::operator delete(void* memory)
{
    // Memory from sPylonAllocation has to go back through VQMOccupantAllocation, so the two
    // operators belong together and neither can be replaced alone.
    VQMOccupantAllocation::Free(memory);
}

bool cVQMPylonOccupant::QueryInterface(uint32 iid, void** out)
{
    // The pylon has several bases with their own interfaces, so each ID needs its own cast. IDs
    // not known here are tried on the occupant base first and then on the model base.
    if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIVQMPylonOccupant::kIID || iid == kCLSID)
        *out = static_cast<cIVQMPylonOccupant*>(this);
    else
        return cVQMOccupant::QueryInterface(iid, out) || cQ3DModelInstanceBasic::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cVQMPylonOccupant::AddRef()
{
    return cVQMOccupant::AddRef();
}

uint32 cVQMPylonOccupant::Release()
{
    return cVQMOccupant::Release();
}

cIHBUnknown* cVQMPylonOccupant::GetOwner() const
{
    // Occupant and model are one object, so the model's owner is the pylon itself. The const is
    // cast away because the return type is not const, and no reference is added.
    return static_cast<cIVQMOccupant*>(const_cast<cVQMPylonOccupant*>(this));
}

bool cVQMPylonOccupant::Init()
{
    if (IsInitialized())
        return true;
    cVQMOccupant::Init();
    sbFirstPylonInitialized = true;
    Subscribe(true);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(PylonTarget(this), kTickPriority);
    // Both render states are made of constants, so packing them once is enough. Without a renderer
    // this step is left out.
    if (WL::spRenderer)
    {
        mSolidState.PackRenderState(true, true, true, true, true, 1, true, 3, 4, 5, 4, 0.0f, 1, -1);
        mSeeThroughState.PackRenderState(true, false, false, true, true, 1, true, -1, 4, 5, 4, 0.0f, 1, -1);
    }
    return true;
}

bool cVQMPylonOccupant::Shutdown()
{
    if (!IsInitialized())
        return true;
    cVQMOccupant::Shutdown();
    // Leaving the occupant manager also takes the model out of the renderer, so no separate call
    // is needed for that.
    if (IsFlagSet(kFlagFiled))
        PlaceInOccupantManager(false);
    Subscribe(false);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(PylonTarget(this), kTickPriority);
    ReleaseNumberTexture();
    ReleaseSignTexture();
    mpSourceOccupant = nullptr;
    mpPylonOwner = nullptr;
    return true;
}

void cVQMPylonOccupant::Subscribe(bool subscribe)
{
    // One list serves both directions, so a message added to kPylonMessages is also unsubscribed.
    if (WL::spMS2)
        HBSetNotifications(*WL::spMS2, PylonTarget(this), kPylonMessages, subscribe);
}

void cVQMPylonOccupant::MarkRebuild()
{
    // Marking twice is the same as marking once, so several changes before the rebuild share it.
    mbRebuildPending = true;
}

void cVQMPylonOccupant::ChangeSignState(int32& field, int32 value)
{
    // Setting the same value again neither asks for a rebuild nor disturbs the blinking. A real
    // change sets the phase back to false, so a new state starts from the same phase each time.
    if (field == value)
        return;
    field = value;
    MarkRebuild();
    mbBlinkPhase = false;
}

void cVQMPylonOccupant::SetUIState(tUIState state)
{
    ChangeSignState(mUIState, state);
}

void cVQMPylonOccupant::SetDispatchType(tDispatchType type)
{
    ChangeSignState(mDispatchType, type);
}

void cVQMPylonOccupant::SetDispatchState(tDispatchState state)
{
    ChangeSignState(mDispatchState, state);
}

void cVQMPylonOccupant::SetBitmapInfo(int32 bitmapID, const cIHBString& path)
{
    // Unlike the sign states, these values are not compared with the old ones: each call asks for
    // a rebuild.
    mBitmapID = bitmapID;
    mBitmapPath = path;
    MarkRebuild();
}

void cVQMPylonOccupant::SetCallNumber(uint16 number)
{
    mCallNumber = number;
    MarkRebuild();
}

void cVQMPylonOccupant::GetPosition(float pos[3])
{
    pos[0] = mTransform.translation.x;
    pos[1] = mTransform.translation.y;
    pos[2] = mTransform.translation.z;
}

void cVQMPylonOccupant::GetBoundingBox(float min[3], float max[3])
{
    for (int axis = 0; axis < 3; ++axis)
    {
        min[axis] = mWorldBounds.minimum[axis];
        max[axis] = mWorldBounds.maximum[axis];
    }
}

void cVQMPylonOccupant::SetTransform(const cQ3DTransform& transform)
{
    // Assignment counts as one change of the pylon's own transform.
    mTransform = transform;
}

void cVQMPylonOccupant::SetPosition(const float pos[3])
{
    // The pylon is out of the manager and the renderer while its position and model change, so
    // neither holds it halfway through. It goes back in after RebuildModel. This also files a
    // pylon that was not filed before.
    PlaceInOccupantManager(false);
    PlaceInRenderer(false);
    mTransform.translation = {pos[0], pos[1], pos[2]};
    mTransform.partMask |= cQ3DTransform::kTranslation;
    // The translation is written field by field, so the change has to be counted by hand.
    ++mTransform.changeCounter;
    RebuildModel();
    PlaceInOccupantManager(true);
    PlaceInRenderer(true);
}

void cVQMPylonOccupant::SetVisibility(bool visible, bool notify)
{
    // The base comes first, because PlaceInRenderer tests kFlagVisible before it inserts the
    // model.
    cVQMOccupant::SetVisibility(visible, notify);
    if (IsFlagSet(kFlagFiled))
        PlaceInRenderer(visible);
}

bool cVQMPylonOccupant::PlaceInOccupantManager(bool insert)
{
    // Being in the wanted place already counts as success, even without a manager.
    if (IsFlagSet(kFlagFiled) == insert)
        return true;
    cIVQMOccupantManager* manager = WL::spOccupantManager;
    if (!manager)
        return false;
    if (insert)
    {
        // The flag is set only after the manager accepts the pylon, so a refused one can be tried
        // again.
        if (!manager->InsertOccupant(this, 0))
            return false;
        SetFlag(kFlagFiled);
        return true;
    }
    // A pylon that is not filed should not stay drawn, so the model goes first.
    if (IsFlagSet(kFlagShown) && WL::spRenderer)
    {
        WL::spRenderer->RemoveModel(this);
        ClearFlag(kFlagShown);
    }
    manager->RemoveOccupant(this, false, 0);
    ClearFlag(kFlagFiled);
    return true;
}

bool cVQMPylonOccupant::PlaceInRenderer(bool insert)
{
    if (IsFlagSet(kFlagShown) == insert)
        return true;
    cIVQM3DRender* renderer = WL::spRenderer;
    if (!renderer)
        return false;
    if (!insert)
    {
        renderer->RemoveModel(this);
        ClearFlag(kFlagShown);
        return true;
    }
    // The renderer takes only filed and visible pylons, so filing is tried first; its result is
    // read from the flag below.
    PlaceInOccupantManager(true);
    if (!IsFlagSet(kFlagFiled) || !IsFlagSet(kFlagVisible) || !renderer->InsertModel(this))
        return false;
    SetFlag(kFlagShown);
    return true;
}

bool cVQMPylonOccupant::DoMessage(cIHBMessage2* message)
{
    // The cast is not checked. The two cases that read from it depend on their senders using the
    // standard message.
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    // A null message is given type 0 and falls to the default case.
    switch (message ? message->GetType() : 0)
    {
    case kMsgViewRotatedOrZoomed:
        MarkRebuild();
        break;
    case kMsgCityInitialized:
        // Rebuilt at once here, where a turned or zoomed view only marks the model.
        RebuildModel();
        break;
    case kMsgViewFilterChanged:
        ShowForViewFilter(standard->GetVoid2());
        break;
    case kVQMMessageAnimationTick:
        // This tick's Data2 holds the elapsed time in microseconds.
        TickBlink(standard->GetData2());
        break;
    default:
        break;
    }
    return true;
}

void cVQMPylonOccupant::ShowForViewFilter(void* information)
{
    // A view without a filter shows everything.
    cIVQMOccupantFilter* filter =
        information ? static_cast<cVQMViewFilterInformation*>(information)->mpFilter : nullptr;
    const bool included = !filter || filter->IsOccupantIncluded(this);
    cIVQM3DRender* renderer = WL::spRenderer;
    // If the flag already matches the filter's answer, the renderer needs no change, and inserting
    // or removing again would do it twice.
    if (!renderer || included == IsFlagSet(kFlagShown))
        return;
    if (included)
    {
        SetFlag(kFlagShown);
        renderer->InsertModel(this);
    }
    else
    {
        ClearFlag(kFlagShown);
        renderer->RemoveModel(this);
    }
}

bool cVQMPylonOccupant::IsBlinking() const
{
    for (const tDispatchState state : kBlinkingStates)
        if (mDispatchState == state)
            return true;
    return false;
}

void cVQMPylonOccupant::TickBlink(uint64 microseconds)
{
    // A sign that does not blink leaves the timer alone.
    if (!IsBlinking())
        return;
    // One tick of half a second or more flips the phase as any longer one.
    sFlashTimer += int32(std::min<uint64>(microseconds / 1000, kBlinkPeriodMs));
    if (sFlashTimer < kBlinkPeriodMs)
        return;
    sFlashTimer = 0;
    // The phase shows only in a rebuilt model, so each flip asks for one.
    MarkRebuild();
    mbBlinkPhase = !mbBlinkPhase;
}

cIHBUnknown* ZADID_CreatecVQMPylonOccupant()
{
    // Returned through cIVQMPylonOccupant, as QueryInterface does for the class ID, and without a
    // reference added here.
    return static_cast<cIVQMPylonOccupant*>(new cVQMPylonOccupant);
}
