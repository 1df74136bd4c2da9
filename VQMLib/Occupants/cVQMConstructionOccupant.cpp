/*
 * Ties a construction site to its lot, the message server, the tick manager and the renderer.
 * SetLot initialises the site on demand, builds the model, furnishes the lot and starts the
 * schedule; from then on DoMessage drives it, with day messages advancing the work and ticks
 * animating it. A site read from a record finishes its set-up on the city-initialised message
 * instead. Shutdown undoes Init and removes the props, effects and crew. Whether the site is drawn
 * follows the view filter, through ShowInRenderer.
 */
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"

#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "Q3DLib/Q3DGeometry.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Models/cIVQMAnimationTickManager.h"
#include "VQM000App/Occupants/cIVQMBuildingOccupant.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Renderer/cIVQM3DRender.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Drawing/cIVQMDrawContext.h"
#include "VQMLib/Drawing/cVQMViewState.h"
#include "VQMLib/Occupants/VQMOccupantAllocation.h"
#include "VQMLib/Occupants/cIVQMOccupantFilter.h"
#include "VQMLib/Occupants/cIVQMPropOccupant.h"
#include "VQMLib/Occupants/cIVQMPropOccupantVisualEffect.h"
#include "VQMLib/Occupants/cVQMViewFilterInformation.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace
{
const VQMOccupantAllocation sConstructionAllocation{sizeof(cVQMConstructionOccupant)};

// Animation ticks are missing here because they come from the tick manager, with which Init
// registers the site separately.
constexpr uint32 kSiteMessages[] = {
    cVQMConstructionOccupant::kMsgNewDay, cVQMConstructionOccupant::kMsgViewRotatedOrZoomed,
    cVQMConstructionOccupant::kMsgViewFilterChanged, cVQMConstructionOccupant::kMsgCityInitialized};

// Rounding may leave a saved height this far outside its segment.
constexpr float kSavedHeightTolerance = 0.01f;

// The site has several bases at different addresses. Going through one helper makes sure that the
// pointer registered is the same one that is later removed.
cIHBMessageTarget2* SiteTarget(cVQMConstructionOccupant* site)
{
    return static_cast<cIHBMessageTarget2*>(site);
}

// A view without a filter shows everything.
bool FilterIncludes(cIVQMOccupantFilter* filter, cIVQMOccupant* occupant)
{
    return !filter || filter->IsOccupantIncluded(occupant);
}
} // namespace

void* cVQMConstructionOccupant::operator new(std::size_t size)
{
    return sConstructionAllocation.Allocate(size);
}

void cVQMConstructionOccupant::operator delete(void* memory)
{
    VQMOccupantAllocation::Free(memory);
}

cVQMConstructionOccupant::cVQMConstructionOccupant() : cVQMOccupant(kOccupantType)
{
    SetProperties(kModelInstanceProperties);
    mWorldBounds = mScaffoldBounds = cQ3DBoundingBox::Empty();
}

cVQMConstructionOccupant::~cVQMConstructionOccupant()
{
    // The bindings are raw pointers, so they need releasing by hand if the site goes without a
    // Shutdown; after one, the table is already null and this does nothing.
    ReleaseTextures();
}

bool cVQMConstructionOccupant::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIVQMConstructionOccupant::kIID)
    {
        *out = static_cast<cIVQMConstructionOccupant*>(this);
        // The caller receives a counted reference and has to release it.
        AddRef();
        return true;
    }
    return cVQMOccupant::QueryInterface(iid, out);
}

uint32 cVQMConstructionOccupant::AddRef()
{
    // More than one base declares the counting methods; sending them all to cVQMOccupant keeps a
    // single count for the object.
    return cVQMOccupant::AddRef();
}

uint32 cVQMConstructionOccupant::Release()
{
    return cVQMOccupant::Release();
}

void cVQMConstructionOccupant::SetLot(cIVQMLot* lot)
{
    if (!IsInitialized())
        Init();
    mpLot = lot;
    // Cleared first so that no path below leaves the building of an earlier lot beside the new
    // lot.
    mpBuilding = nullptr;
    if (!lot)
    {
        AddToRenderer();
        return;
    }
    mpBuilding = lot->GetBuilding();
    if (!mpBuilding)
    {
        mpLot = nullptr;
        return;
    }
    // The model comes first because furnishing reads the scaffold bounds, and the crane swing
    // waits until furnishing has settled whether there is a crane.
    RebuildModel();
    FurnishLot();
    StartSchedule();
    if (mbHasCrane)
        StartCraneSwing();
    SendConstructionMessage(kMsgConstructionProgress, true);
    SendConstructionMessage(kMsgConstructionSite, true);
    AddToRenderer();
}

void cVQMConstructionOccupant::FurnishLot()
{
    // One set of areas is handed by reference from the crane to the ground props and then to the
    // crew, so each step sees what the one before left. Changing the order changes what fits.
    Areas areas;
    DivideLot(areas);
    AttemptAddCrane(areas);
    AddGroundProps(areas);
    // A copy, so that using up roof space for the crew and then the props does not shrink the
    // scaffold itself.
    Area roof = mScaffoldBounds;
    CreateConstructionCrew(areas, roof);
    AddRoofProps(roof);
    CreateDustClouds();
    CreateSparks();
    CreateLotTexture();
}

bool cVQMConstructionOccupant::Init()
{
    // Makes a repeated call harmless.
    if (IsInitialized())
        return true;
    cVQMOccupant::Init();
    if (!sbStaticInitialized)
        StaticInit();
    Subscribe(true);
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->AddTickableObject(SiteTarget(this), kTickValue);
    // The first binding stands for the whole table: LoadTextures fills it in one go and
    // ReleaseTextures empties it in one go.
    if (!mTextures[0][0])
        LoadTextures();
    mRenderState.PackRenderState(true, true, true, false, true, 1, false, 3, 4, 5, -1, -1.0f, 1, -1);
    AddOccupantGroup(kOccupantGroup);
    return true;
}

bool cVQMConstructionOccupant::Shutdown()
{
    if (!IsInitialized())
        return true;
    // Sent while the site still holds its lot and building, which are dropped just below.
    SendConstructionMessage(kMsgConstructionSite, false);
    cVQMOccupant::Shutdown();
    mpLot = nullptr;
    mpBuilding = nullptr;
    Subscribe(false);
    // The tick value has to match the one given in Init.
    if (cIVQMAnimationTickManager* ticks = WL::ATM())
        ticks->RemoveTickableObject(SiteTarget(this), kTickValue);
    ReleaseTextures();
    FreeVertexArrays();
    mpCraneModel = nullptr;
    RemoveProps(mGroundProps);
    RemoveProps(mRoofProps);
    RemoveEffects();
    RemoveCrew();
    return true;
}

void cVQMConstructionOccupant::Subscribe(bool on)
{
    // Without a message server the flag keeps its value, so a later call can still subscribe. The
    // flag also stops a second subscription or a second removal.
    if (on == mbSubscribed || !WL::spMS2)
        return;
    HBSetNotifications(*WL::spMS2, SiteTarget(this), kSiteMessages, on);
    mbSubscribed = on;
}

void cVQMConstructionOccupant::LoadTextures()
{
    ReleaseTextures();
    if (!WL::spTextureBindingFactory)
        return;
    // Each row has its zooms at consecutive instance numbers: row 4 at zoom 2 is
    // kScaffoldTextureResId[4] + 2.
    for (size_t row = 0; row < mTextures.size(); ++row)
        for (size_t zoom = 0; zoom < mTextures[row].size(); ++zoom)
            WL::spTextureBindingFactory->GetBinding(
                {kScaffoldTextureType, kScaffoldTextureGroup, kScaffoldTextureResId[row] + uint32(zoom)},
                &mTextures[row][zoom]);
}

void cVQMConstructionOccupant::ReleaseTextures()
{
    for (auto& row : mTextures)
        for (cQ3DTextureBinding*& binding : row)
            if (binding)
                std::exchange(binding, nullptr)->Release();
}

void cVQMConstructionOccupant::RemoveProps(std::vector<cJXAutoRefCount<cIVQMPropOccupant>>& props)
{
    // The list is emptied even when the prop manager is gone; then just the site's own references
    // are dropped.
    for (const auto& prop : props)
        if (prop && WL::spPropManager)
            WL::spPropManager->RemovePropA(prop->AsOccupant());
    props.clear();
}

void cVQMConstructionOccupant::RemoveEffects()
{
    if (mpDust && WL::spPropManager)
        WL::spPropManager->RemovePropA(mpDust->AsOccupant());
    mpDust = nullptr;
    for (const auto& spark : mSparks)
        if (spark && WL::spPropManager)
            WL::spPropManager->RemovePropA(spark->AsOccupant());
    mSparks.clear();
}

void cVQMConstructionOccupant::RemoveCrew()
{
    for (const CrewData& worker : mCrew)
        if (worker.mpAutomaton && WL::spPedestrianManager)
            WL::spPedestrianManager->RemoveAutomaton(worker.mpAutomaton, false);
    mCrew.clear();
}

void cVQMConstructionOccupant::GetPosition(float pos[3])
{
    for (int axis = 0; axis < 3; ++axis)
        pos[axis] = (mWorldBounds.minimum[axis] + mWorldBounds.maximum[axis]) * 0.5f;
}

void cVQMConstructionOccupant::SetPosition(const float*) {}

void cVQMConstructionOccupant::GetBoundingBox(float min[3], float max[3])
{
    for (int axis = 0; axis < 3; ++axis)
    {
        min[axis] = mWorldBounds.minimum[axis];
        max[axis] = mWorldBounds.maximum[axis];
    }
}

cIHBUnknown* cVQMConstructionOccupant::GetOwner() const
{
    return cQ3DModelInstanceBasic::GetOwner();
}

void cVQMConstructionOccupant::SetOwner(cIHBUnknown* owner)
{
    cQ3DModelInstanceBasic::SetOwner(owner);
}

void cVQMConstructionOccupant::GetBounds(cQ3DBoundingBox& out)
{
    // The inverse of p -> s R p + t is p -> R^T (p - t) / s.
    cQ3DTransform inverse;
    // A scale of 0 has no inverse and counts as 1, which avoids a division by zero.
    const float scale = mTransform.scale != 0.0f ? 1.0f / mTransform.scale : 1.0f;
    inverse.rotation = mTransform.rotation.Transposed();
    inverse.scale = scale;
    const cQ3DVector3 turned = inverse.rotation * mTransform.translation;
    // With no rotation, scale 2 and a translation of 10 in x, the inverse has scale 0.5 and
    // translation -5, so world x 14 becomes 14 * 0.5 - 5 = 2, the same as (14 - 10) / 2.
    inverse.translation = {-turned.x * scale, -turned.y * scale, -turned.z * scale};
    inverse.partMask = cQ3DTransform::kTranslation | cQ3DTransform::kScale | cQ3DTransform::kRotation;
    out = mWorldBounds;
    nQ3D::TransformBoundingBox(&inverse, out);
}

void cVQMConstructionOccupant::SetTransform(const cQ3DTransform& transform)
{
    mTransform = transform;
}

uint32 cVQMConstructionOccupant::GetSortValue(uint32& out) const
{
    // Sorts by the texture of row 0 at zoom 0, whatever the current zoom; 0 while no textures are
    // loaded.
    const cQ3DTextureBinding* first = mTextures[0][0];
    return out = first ? first->GetTextureID() : 0;
}

int32 cVQMConstructionOccupant::Draw(cIQ3DModelRenderer* renderer, bool flag)
{
    if (flag || !renderer)
        return kDrawDone;
    // A view turn merely sets the flag, so the lighting work waits for the next draw, and several
    // turns between two draws cost one update.
    if (mbLightingDirty)
        DoRotationChange();
    // The cast is unchecked: the renderer passed in must be a cIVQMDrawContext.
    DrawScaffold(*static_cast<cIVQMDrawContext*>(renderer));
    return kDrawDone;
}

bool cVQMConstructionOccupant::DoMessage(cIHBMessage2* message)
{
    if (!message)
        return true;
    // A finishing site shuts itself down and leaves the occupant manager
    // here; its last holder may let go meanwhile.
    const cJXAutoRefCount<cVQMConstructionOccupant> self(this);
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    switch (message->GetType())
    {
    case kMsgNewDay:
        DoDailySim();
        break;
    case kMsgAnimationTick:
        // Data 2 counts thousandths of a millisecond, and the division drops the rest: 33400 gives
        // 33.
        DoAnimationTick(uint32(standard->GetData2() / 1000));
        break;
    case kMsgViewRotatedOrZoomed:
        FollowViewChange(message);
        break;
    case kMsgViewFilterChanged:
        FollowViewFilter(message);
        break;
    case kMsgCityInitialized:
        // A site placed by SetLot has the flag clear and ignores this message.
        if (mbRebuildAfterLoad)
            RebuildAfterLoad();
        break;
    default:
        break;
    }
    return true;
}

void cVQMConstructionOccupant::FollowViewChange(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    const auto* before = static_cast<const cVQMViewState*>(standard->GetVoid1());
    const auto* after = static_cast<const cVQMViewState*>(standard->GetVoid2());
    // A change of zoom alone needs nothing here, since textures are picked by zoom while drawing.
    if (before && after && before->rotation != after->rotation)
        mbLightingDirty = true;
}

void cVQMConstructionOccupant::FollowViewFilter(cIHBMessage2* message)
{
    const auto* standard = static_cast<cIHBMessage2Standard*>(message);
    const auto* information = static_cast<const cVQMViewFilterInformation*>(standard->GetVoid2());
    // A message without filter information counts as no filter, which shows the site.
    ShowInRenderer(FilterIncludes(
        information ? static_cast<cIVQMOccupantFilter*>(information->mpFilter) : nullptr, AsOccupant()));
}

void cVQMConstructionOccupant::AddToRenderer()
{
    // The filter message reports changes only, so a site that has just arrived asks the view for
    // the filter now in force.
    cVQMViewFilterInformation information;
    if (WL::spView3D)
        WL::spView3D->GetCurrentViewFilterInfo(information);
    ShowInRenderer(FilterIncludes(information.mpFilter, AsOccupant()));
}

void cVQMConstructionOccupant::ShowInRenderer(bool show)
{
    // The flag records the wish even when there is no renderer to act on it.
    if (show)
        SetFlag(kFlagShown);
    else
        ClearFlag(kFlagShown);
    if (!WL::spRenderer)
        return;
    // Asking first keeps repeated calls from inserting the model twice or removing one that is not
    // there.
    const bool inserted = WL::spRenderer->IsModelInserted(this);
    if (show && !inserted)
        WL::spRenderer->InsertModel(this);
    else if (!show && inserted)
        WL::spRenderer->RemoveModel(this);
}

void cVQMConstructionOccupant::RebuildAfterLoad()
{
    // Rebuilding stands the scaffold at the building's top; the record holds
    // where it stood.
    const float savedHeight = mScaffoldBounds.maximum.y;
    RebuildModel();
    // Only three crane models exist; a record naming another has no crane.
    if (mCraneModelIndex >= kCraneModelCount)
        mbHasCrane = false;
    if (mbHasCrane)
    {
        CreateCrane(mCranePosition.x, mCranePosition.z, mCraneModelIndex);
        // A pausing or waiting crane faces where its last swing ended; a
        // swinging one is turned by the animation step below.
        SetCraneYaw(mCraneTargetYaw);
    }
    // A loaded city's lots take their own textures as the lot developer
    // starts, over the ground the site gave its lot; a site without its
    // building stays idle and leaves the lot as it is.
    if (mpBuilding)
        CreateLotTexture();
    AddToRenderer();
    DoAnimationTick(0);
    // Nothing moves the scaffold while the building grows: it stays where
    // its segment's scaffold phase left it, which at speed is below the
    // segment's top.
    if (mState == kStateBuildingGrowing)
        SetScaffoldHeight(LoadedSegmentScaffoldHeight(savedHeight));
    // Keeps a later city-initialised message from rebuilding the site again.
    mbRebuildAfterLoad = false;
}

float cVQMConstructionOccupant::LoadedSegmentScaffoldHeight(float saved) const
{
    // A height the segment's scaffold phase cannot have left, as a damaged
    // record may hold, stands it at the segment's top.
    const float top = mBaseHeight + float(mSegmentsDone) * sfSegmentHeight;
    const float bottom = top - sfSegmentHeight;
    // Written as a negated range test so that a NaN, which fails both comparisons, also ends at
    // the top. With a base of 10, two segments done and a segment height of 5, the range is 15 to
    // 20: a saved 17 stays, 30 becomes 20.
    if (!(saved >= bottom - kSavedHeightTolerance && saved <= top + kSavedHeightTolerance))
        return top;
    // A height accepted through the tolerance is pulled back into the segment, so 14.995 becomes
    // 15 in that example. The min keeps the lower limit from exceeding the upper one, which
    // std::clamp requires, even if the tuned segment height is negative.
    return std::clamp(saved, std::min(bottom, top), top);
}

void cVQMConstructionOccupant::SendConstructionMessage(uint32 type, bool flag)
{
    const auto message = MakeMessage(type);
    // Without a message the notice is silently skipped.
    if (!message)
        return;
    message->SetData1(flag ? 1 : 0);
    Post(message);
}

cIHBUnknown* ZADID_CreatecVQMConstructionOccupant()
{
    // The cast fixes which base the returned pointer goes through; a static_cast back to the site
    // has to take the same path.
    return static_cast<cIVQMConstructionOccupant*>(new cVQMConstructionOccupant);
}
