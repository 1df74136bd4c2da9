/*
 * Keeps the indicators that follow occupants: their creation, limits, selection, flags and
 * removal. TrackOccupant builds a TrackInfo, files it under its kind and returns a handle, by
 * which the later calls find it again. SortIndicatorPriority runs after an indicator is added or
 * erased and after a kind is shown or hidden, to settle which kind each occupant shows. Init has
 * to come before tracking, since it sets the limits and loads the textures, and Shutdown gives
 * back what the indicators hold.
 */
#include "VQM000App/Dispatch/cVQMDispatchVehicleView.h"

#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Halberd/HBMessageSubscriptions.h"
#include "HBFrame/Halberd/cIHBMessage2Standard.h"
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "Q3DLib/cIQ3DTextureBindingFactory.h"
#include "Q3DLib/cQ3DTextureBinding.h"
#include "VQMAutomata/Automaton/cIVQMAutomaton.h"
#include "VQMLib/Drawing/nsTexUtil.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>

namespace
{
// What a new indicator takes from its kind; the table's rows are indexed by TrackerType.
struct cKindTraits
{
    // 0 means that there is no texture to load.
    uint32 textureInstance;
    // The flags an indicator starts with. 0x2E for kind 4 is kFlagEnabled 0x20, kFlagFades 0x08,
    // kFlagSelectable 0x04 and kFlagCallNumber 0x02; 0x2A for kind 0 is the same without
    // kFlagSelectable.
    uint32 flags;
    uint8 clipPriority;
};

// Kind 6 is drawn as a 3D model and has no texture.
constexpr cKindTraits kKindTraits[cVQMDispatchVehicleView::kTrackerTypeCount] = {
    {0x144161A1, 0x2A, 1}, {0x144161A2, 0x2A, 1}, {0x144161A2, 0x2A, 1}, {0x144161A3, 0x22, 1},
    {0x2BB12D1F, 0x2E, 2}, {0x4BB0ECF3, 0x28, 2}, {0, 0x268, 3}};

} // namespace

// Shared by all views and raised before use, so the first handle is 1 and 0 can stand for no
// indicator.
uint32 cVQMDispatchVehicleView::nCurrentHandle = 0;
cVQMMicrosecondStopwatch cVQMDispatchVehicleView::sTimer;

// The returned pointer is good only as long as held keeps its reference.
cIVQMAutomaton* cVQMDispatchVehicleView::AutomatonOf(cIVQMOccupant* occupant,
                                                     cJXAutoRefCount<cIVQMAutomaton>& held)
{
    const uint32 type = occupant ? occupant->GetType() : 0;
    if (type != cIVQMOccupant::kTypePedestrian && type != cIVQMOccupant::kTypeVehicle)
        return nullptr;
    occupant->QueryInterface(cIVQMAutomaton::kIID, held.AsPPVoidParam());
    return held;
}

void cVQMDispatchVehicleView::SetAutomatonTracked(cIVQMOccupant* occupant, bool on)
{
    cJXAutoRefCount<cIVQMAutomaton> held;
    if (cIVQMAutomaton* automaton = AutomatonOf(occupant, held))
        automaton->SetAutomataFlag(kAutomatonTracked, on);
}

uint8 cVQMDispatchVehicleView::ClipPriority(TrackerType kind)
{
    return kind < kTrackerTypeCount ? kKindTraits[kind].clipPriority : 0;
}

cVQMDispatchVehicleView::~cVQMDispatchVehicleView()
{
    // Returns at once when Shutdown has already run or Init never did.
    Shutdown();
}

bool cVQMDispatchVehicleView::QueryInterface(uint32 iid, void** out)
{
    // The bases lie at different addresses within the object and void** carries no type, so each
    // interface needs its own cast.
    if (iid == cIHBMessageTarget2::kIID)
        *out = static_cast<cIHBMessageTarget2*>(this);
    else if (iid == cIVQMDispatchVehicleView::kIID)
        *out = static_cast<cIVQMDispatchVehicleView*>(this);
    else
        return cVQMViewObject3D::QueryInterface(iid, out);
    // Counts the two interfaces answered here; the base class's answer has already returned.
    AddRef();
    return true;
}

void cVQMDispatchVehicleView::SetTimerSource(cVQMMicrosecondStopwatch::Source source)
{
    sTimer.SetSource(std::move(source));
    sTimer.Reset();
}

bool cVQMDispatchVehicleView::Init()
{
    if (mbInitialised)
        return true;
    if (WL::spRenderer)
    {
        // The two states differ only in their second and third arguments, so a change to the
        // blending belongs in both.
        mDepthState.PackRenderState(true, true, true, true, true, 1, true, 3, kGDBlendSourceAlpha,
                                    kGDBlendOneMinusSourceAlpha, 4, 0.0f, 1, -1);
        mOverlayState.PackRenderState(true, false, false, true, true, 1, true, 3, kGDBlendSourceAlpha,
                                      kGDBlendOneMinusSourceAlpha, 4, 0.0f, 1, -1);
    }
    LoadKindTextures();
    // The limits start out as 0, which would keep every kind from being drawn. This also
    // overwrites limits set before Init.
    mMaxima.fill(kUnlimited);
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), {kMsgDeviceRestored}, true);
    mbInitialised = true;
    return true;
}

bool cVQMDispatchVehicleView::Shutdown()
{
    if (!mbInitialised)
        return true;
    // Undoes Init's subscription, so the message list must match the one given there.
    if (cIHBMessageServer2* server = WL::spMS2)
        HBSetNotifications(*server, static_cast<cIHBMessageTarget2*>(this), {kMsgDeviceRestored}, false);
    // The picture texture is a plain driver number that TrackInfo's destructor does not free, so
    // clearing the map alone would leak it.
    for (auto& [kind, info] : mIndicators)
    {
        ReleaseDisplay(info);
        SetAutomatonTracked(info.occupant, false);
    }
    mIndicators.clear();
    // Hidden kinds are not reset and stay hidden through a new Init, unlike the limits, which Init
    // fills again.
    mCounts.fill(0);
    mActiveHandle = 0;
    ReleaseKindTextures();
    mbInitialised = false;
    return true;
}

void cVQMDispatchVehicleView::LoadKindTextures()
{
    cIQ3DTextureBindingFactory* factory = WL::spTextureBindingFactory;
    // Without a factory the loop does not run and the slots stay null.
    for (uint32 kind = 0; kind < kTrackerTypeCount && factory; ++kind)
    {
        const uint32 instance = kKindTraits[kind].textureInstance;
        if (instance != 0)
            factory->GetBinding(cHBPersistResourceKey{kKindTextureType, kKindTextureGroup, instance},
                                &mKindTextures[kind]);
    }
}

void cVQMDispatchVehicleView::ReleaseKindTextures()
{
    for (cQ3DTextureBinding*& binding : mKindTextures)
    {
        if (binding)
            binding->Release();
        // Cleared so that a second call releases nothing twice and Init can fill the slots again.
        binding = nullptr;
    }
}

cQ3DTextureBinding* cVQMDispatchVehicleView::KindTexture(TrackerType kind) const
{
    return kind < kTrackerTypeCount ? mKindTextures[kind] : nullptr;
}

// Expects a kind below kTrackerTypeCount, which TrackOccupant has checked. For the two pictured
// kinds a label takes the place of the number, which is then set to 0.
void cVQMDispatchVehicleView::SetInitialKindState(TrackInfo& info, const cJXString* label) const
{
    info.flags = kKindTraits[info.kind].flags;
    const bool pictured = info.kind == kTrackerResident || info.kind == kTrackerSituationVehicle;
    if (pictured && label)
    {
        info.label = *label;
        info.number = 0;
    }
    // This kind's flags lack kFlagFades, so it starts at full alpha where the others start at 0.
    if (info.kind == kTrackerResident)
        info.alpha = 1.0f;
    if (info.kind == kTrackerSituationVehicle)
        info.buttonState = kButtonNormal;
}

uint32 cVQMDispatchVehicleView::TrackOccupant(cIVQMOccupant* occupant, TrackerType kind, uint32 number,
                                              const cJXString* label)
{
    if (!occupant || kind >= kTrackerTypeCount)
        return 0;
    // With a limit of 2 and two already tracked, the third is refused. A limit of 0 skips the
    // check.
    if (mMaxima[kind] != 0 && mCounts[kind] >= mMaxima[kind])
        return 0;
    TrackInfo info;
    info.kind = kind;
    info.occupant = occupant;
    info.number = number;
    SetInitialKindState(info, label);
    if (kind == kTrackerDriven)
        MakeArrowModel(info);
    if (occupant->GetType() == cIVQMOccupant::kTypeBuilding)
        info.flags |= kFlagBuilding;
    SetAutomatonTracked(occupant, true);
    BuildCallNumberDisplay(info);
    ++mCounts[kind];
    info.handle = ++nCurrentHandle;
    // Copied out because info is moved into the map below.
    const uint32 handle = info.handle;
    // A multimap inserts after the equal keys: indicators of a kind stay in
    // the order they came.
    mIndicators.emplace(uint8(kind), std::move(info));
    // The new indicator lacks kFlagChosen until this has run, and it may take the flag from a
    // lower kind.
    SortIndicatorPriority(occupant);
    return handle;
}

void cVQMDispatchVehicleView::ReleaseDisplay(TrackInfo& info)
{
    info.callNumberText = nullptr;
    if (info.pictureTexture != 0)
        nsTexUtil::ReleaseTexture(WL::spGDriver, info.pictureTexture);
    // Set to 0 so that a repeated call does not release the texture again.
    info.pictureTexture = 0;
}

// Leaves the choice among the occupant's remaining indicators to the caller, which has to sort
// again afterwards.
void cVQMDispatchVehicleView::RemoveTrackInfo(tIndicators::iterator entry)
{
    TrackInfo& info = entry->second;
    if (mCounts[info.kind] > 0)
        --mCounts[info.kind];
    ReleaseDisplay(info);
    SetAutomatonTracked(info.occupant, false);
    if (mActiveHandle == info.handle)
        mActiveHandle = 0;
    // Comes last, because info refers into the entry.
    mIndicators.erase(entry);
}

bool cVQMDispatchVehicleView::UntrackOccupant(uint32 handle, bool now)
{
    const auto entry = FindEntry(handle);
    if (entry == mIndicators.end())
        return false;
    TrackInfo& info = entry->second;
    // An indicator that fades is only marked here. Its entry remains, and it still counts towards
    // its kind's limit.
    if (!now && (info.flags & kFlagFades))
    {
        info.flags |= kFlagFadingOut;
        return true;
    }
    // Erasing the entry drops its reference, and the occupant is still needed for the sort.
    const cJXAutoRefCount<cIVQMOccupant> occupant = info.occupant;
    RemoveTrackInfo(entry);
    SortIndicatorPriority(occupant);
    return true;
}

void cVQMDispatchVehicleView::ShowAllIndicators(TrackerType kind, bool show)
{
    if (show)
        mHidden.erase(kind);
    else
        mHidden.insert(kind);
    // Hiding a kind can pass an occupant's place to a lower kind, and showing it can take that
    // back, so all occupants are sorted again.
    SortIndicatorPriority(nullptr);
}

// Lowering a limit removes nothing already tracked; TrackOccupant merely refuses new ones.
void cVQMDispatchVehicleView::SetIndicatorMax(TrackerType kind, uint32 max)
{
    if (kind < kTrackerTypeCount)
        mMaxima[kind] = max;
}

void cVQMDispatchVehicleView::LockIndicator(uint32 handle, bool lock)
{
    if (TrackInfo* info = Find(handle))
        info->flags = lock ? info->flags | kFlagLocked : info->flags & ~kFlagLocked;
}

void cVQMDispatchVehicleView::FlashIndicator(uint32 handle, bool on, float duration)
{
    TrackInfo* info = Find(handle);
    if (!info)
        return;
    if (!on)
    {
        info->flags &= ~kFlagFlashing;
        return;
    }
    info->flags |= kFlagFlashing;
    info->flashDuration = duration;
    // Keeps the phase within the new duration: 0.8 becomes 0.5 for a duration of 0.5 and stays 0.8
    // for 1.0.
    info->flashPhase = std::min(info->flashPhase, duration);
}

void cVQMDispatchVehicleView::SetActiveIndicator(uint32 handle, tButtonState state)
{
    // A call for the handle already active changes nothing, not even its button state.
    if (handle == mActiveHandle)
        return;
    if (TrackInfo* previous = Find(mActiveHandle))
    {
        previous->buttonState = kButtonNormal;
        BuildCallNumberDisplay(*previous);
    }
    // Cleared before the new handle is tested, so 0, an unknown handle or an unselectable
    // indicator ends with none active.
    mActiveHandle = 0;
    TrackInfo* next = Find(handle);
    if (!next || !(next->flags & kFlagSelectable))
        return;
    mActiveHandle = handle;
    next->buttonState = state;
    BuildCallNumberDisplay(*next);
}

// The pointer is lent without a reference of its own.
cIVQMOccupant* cVQMDispatchVehicleView::GetActiveOccupant() const
{
    const TrackInfo* info = Find(mActiveHandle);
    return info ? static_cast<cIVQMOccupant*>(info->occupant) : nullptr;
}

bool cVQMDispatchVehicleView::IsSelectable(const TrackInfo& info) const
{
    // Both bits are needed, 0x24 together. Kind 4 starts with 0x2E and passes; kind 0 starts with
    // 0x2A, which leaves only 0x20, and fails until kFlagSelectable is set.
    const uint32 needed = kFlagEnabled | kFlagSelectable;
    return (info.flags & needed) == needed && !(info.flags & kFlagFadingOut) && info.alpha >= 0.9f &&
           !IsHidden(info.kind);
}

uint32 cVQMDispatchVehicleView::FindIndicatorHandle(int32 x, int32 y) const
{
    uint32 found = 0;
    // The loop runs on after a match, so where icons overlap the highest kind wins, and within a
    // kind the latest to come.
    for (const auto& [kind, info] : mIndicators)
    {
        const cJXRect& rect = info.lastIconRect;
        if (IsSelectable(info) && x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom)
            found = info.handle;
    }
    return found;
}

bool cVQMDispatchVehicleView::SetIndicatorFlags(uint32 handle, uint32 flags, bool on)
{
    TrackInfo* info = Find(handle);
    if (!info)
        return false;
    info->flags = on ? info->flags | flags : info->flags & ~flags;
    return true;
}

const cJXRect* cVQMDispatchVehicleView::GetLastScreenIconRect(uint32 handle) const
{
    const TrackInfo* info = Find(handle);
    if (!info)
        return nullptr;
    const cJXRect& rect = info->lastIconRect;
    // A rectangle without width or height counts as no icon. The pointer leads into the entry and
    // ends with the indicator.
    return rect.right == rect.left || rect.bottom == rect.top ? nullptr : &rect;
}

void cVQMDispatchVehicleView::HandleViewChanged()
{
    for (auto& [kind, info] : mIndicators)
        BuildCallNumberDisplay(info);
}

bool cVQMDispatchVehicleView::DoMessage(cIHBMessage2* message)
{
    if (message && static_cast<cIHBMessage2Standard*>(message)->GetType() == kMsgDeviceRestored)
        HandleViewChanged();
    return true;
}

void cVQMDispatchVehicleView::SortIndicatorPriority(const cIVQMOccupant* occupant)
{
    if (!occupant)
    {
        // The set visits an occupant once however many indicators it has. Its members are not
        // null, as TrackOccupant refuses null, so the call below does not come back to this
        // branch.
        std::set<const cIVQMOccupant*> occupants;
        for (const auto& [kind, info] : mIndicators)
            occupants.insert(info.occupant);
        for (const cIVQMOccupant* each : occupants)
            SortIndicatorPriority(each);
        return;
    }
    // An occupant with kinds 0 and 4 gets 4; once kind 4 is hidden, the next sort gives 0.
    TrackerType chosen = 0;
    for (const auto& [kind, info] : mIndicators)
        if (info.occupant == occupant && !(info.flags & kFlagFadingOut) && !IsHidden(info.kind))
            chosen = std::max(chosen, info.kind);
    for (auto& [kind, info] : mIndicators)
        if (info.occupant == occupant)
            info.flags = info.kind == chosen ? info.flags | kFlagChosen : info.flags & ~kFlagChosen;
}

cVQMDispatchVehicleView::tIndicators::iterator cVQMDispatchVehicleView::FindEntry(uint32 handle)
{
    if (handle == 0)
        return mIndicators.end();
    // The map is keyed by kind, so a handle has to be searched for entry by entry.
    return std::find_if(mIndicators.begin(), mIndicators.end(),
                        [&](const auto& entry) { return entry.second.handle == handle; });
}

cVQMDispatchVehicleView::TrackInfo* cVQMDispatchVehicleView::Find(uint32 handle)
{
    const auto entry = FindEntry(handle);
    return entry == mIndicators.end() ? nullptr : &entry->second;
}

const cVQMDispatchVehicleView::TrackInfo* cVQMDispatchVehicleView::Find(uint32 handle) const
{
    // Shares the one search; the other Find alters nothing, so the cast does not break constness.
    return const_cast<cVQMDispatchVehicleView*>(this)->Find(handle);
}

const cVQMDispatchVehicleView::TrackInfo* cVQMDispatchVehicleView::GetTrackInfo(uint32 handle) const
{
    return Find(handle);
}
