/*
 * Supplies what occupants have in common: reference count, life cycle, removal locks, highlight,
 * visibility, groups and the saved record. One byte, mState, packs the initialized and loaded bits
 * together with the highlight kind, while mFlags holds the visible bit and other flags. Changes
 * are announced by messages that name this occupant, and without a message server they pass
 * silently. Read marks the occupant as loaded, and a later Init then posts no kMsgCreated.
 */
#include "VQMLib/Occupants/cVQMOccupant.h"

#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Objects/cJXSysServPtr.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQMLib/Occupants/cVQM3DPlaceableObject.h"
#include "VQMLib/Properties/VQMLoadExemplar.h"
#include "VQMLib/Properties/cKZProperty.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
using OccupantLogPtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

// The largest value the uint8 lock counters can hold.
constexpr uint8 kMostRemovalLocks = 255;
// A box edge this close to a cell border stays out of the next cell.
constexpr float kOccupantCellEdgeTolerance = 0.01f;
constexpr float kOccupantCityCellSize = 16.0f;

bool ListsOccupantGroup(const std::vector<uint32>& groups, uint32 group)
{
    return std::find(groups.begin(), groups.end(), group) != groups.end();
}

bool ExemplarOccupantGroups(const cHBPersistResourceKey& key, std::vector<uint32>& groups)
{
    const cJXAutoRefCount<cIKZResExemplar> exemplar = VQMLoadExemplar(key);
    if (!exemplar)
        return false;
    return cKZPropertyHelp::GetPropertyValue(exemplar->AsIKZPropertyHolder(),
                                             cIVQMOccupant::kOccupantGroupsProperty, groups);
}

int OccupantCityCell(float metres)
{
    // Rounds down, also below zero: 40 gives cell 2 and -8 gives cell -1, where a plain cast would
    // give 0.
    return int(std::floor(metres / kOccupantCityCellSize));
}
} // namespace

bool cVQMOccupant::QueryInterface(uint32 iid, void** out)
{
    // The pointer leaves as void*, so the cast must pick the very base the caller will treat it
    // as. cIHBUnknown is answered with the cIVQMOccupant base, which gives one stable address for
    // identity checks.
    if (iid == cIHBUnknown::kIID || iid == cIVQMOccupant::kIID)
        *out = static_cast<cIVQMOccupant*>(this);
    else if (iid == cIHBSerializable::kIID)
        *out = static_cast<cIHBSerializable*>(this);
    else
        return cKZExemplarPropertyHolder::QueryInterface(iid, out);
    AddRef();
    return true;
}

uint32 cVQMOccupant::AddRef()
{
    return uint32(mRefCount.fetch_add(1, std::memory_order_relaxed) + 1);
}

uint32 cVQMOccupant::Release()
{
    // fetch_sub returns the count before the subtraction, hence the - 1. The acquire-release order
    // makes other threads' earlier writes visible before the delete. An object that never got a
    // reference reaches -1 and is deleted as well.
    const int32 left = mRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (left <= 0)
    {
        mRefCount.store(0, std::memory_order_relaxed);
        delete this;
        return 0;
    }
    return uint32(left);
}

bool cVQMOccupant::Init()
{
    if (IsInitialized())
        return true;
    // The bit comes first because SetHighlight posts nothing for an occupant that is not
    // initialized. A loaded occupant with highlight 3 thus reports the change from 3 to 0; one
    // already at 0 reports nothing.
    SetState(kStateInitialized, true);
    if (mState & kStateLoaded)
        SetHighlight(0, false); // a loaded occupant starts without highlight
    else
        PostOccupantMessage(kMsgCreated, 0);
    return true;
}

bool cVQMOccupant::Shutdown()
{
    if (IsInitialized())
    {
        // The bit is cleared before posting, so a second Shutdown does not announce the end again.
        SetState(kStateInitialized, false);
        PostOccupantMessage(kMsgDestroyed, 0);
    }
    return true;
}

bool cVQMOccupant::IsInitialized() const
{
    return (mState & kStateInitialized) != 0;
}

bool cVQMOccupant::IsLoaded() const
{
    return (mState & kStateLoaded) != 0;
}

cIKZPropertyHolder* cVQMOccupant::AsPropertyHolder()
{
    return static_cast<cKZExemplarPropertyHolder*>(this);
}

uint32 cVQMOccupant::GetType() const
{
    return mType;
}

void cVQMOccupant::GetPosition(float pos[3])
{
    std::fill(pos, pos + 3, 0.0f);
}

void cVQMOccupant::SetPosition(const float[3]) {}

void cVQMOccupant::GetBoundingBox(float min[3], float max[3])
{
    std::fill(min, min + 3, 0.0f);
    std::fill(max, max + 3, 0.0f);
}

void cVQMOccupant::GetBoundingCityCells(VQMRect<int>& cells)
{
    float min[3], max[3];
    GetBoundingBox(min, max);
    // Both sides are moved inwards. A box from 160 to 208 covers cells 10 to 12; without the
    // tolerance, 208 / 16 = 13 would take in the next cell too.
    cells = {OccupantCityCell(min[0] + kOccupantCellEdgeTolerance),
             OccupantCityCell(min[2] + kOccupantCellEdgeTolerance),
             OccupantCityCell(max[0] - kOccupantCellEdgeTolerance),
             OccupantCityCell(max[2] - kOccupantCellEdgeTolerance)};
}

void cVQMOccupant::SetRemovalFlags(int kinds)
{
    // Locks are counted: two calls here need two calls of UnsetRemovalFlags before CanRemove
    // allows removal for that kind. One call may lock both kinds.
    if (kinds & kRemovalLock1)
        AddLock(mKind1Locks, "1");
    if (kinds & kRemovalLock2)
        AddLock(mKind2Locks, "2");
}

void cVQMOccupant::UnsetRemovalFlags(int kinds)
{
    if (kinds & kRemovalLock1)
        RemoveLock(mKind1Locks, "1");
    if (kinds & kRemovalLock2)
        RemoveLock(mKind2Locks, "2");
}

bool cVQMOccupant::CanRemove(int kinds)
{
    if (kinds & kRemovalLock1)
        return mKind1Locks == 0;
    if (kinds & kRemovalLock2)
        return mKind2Locks == 0;
    return true;
}

void cVQMOccupant::AddLock(uint8& count, const char* kind)
{
    // Stops at the limit, since wrapping from 255 to 0 would make a locked occupant look
    // removable.
    if (count < kMostRemovalLocks)
    {
        ++count;
        return;
    }
    if (OccupantLogPtr log; log)
        log->Output("Occupant", "occupant removal lock of kind %s already at %d; not added\n", kind,
                    kMostRemovalLocks);
}

void cVQMOccupant::RemoveLock(uint8& count, const char* kind)
{
    // Without this test a count of 0 would wrap to 255 and block removal.
    if (count > 0)
    {
        --count;
        return;
    }
    if (OccupantLogPtr log; log)
        log->Output("Occupant", "occupant removal lock of kind %s released without being held\n", kind);
}

void cVQMOccupant::PostOccupantMessage(uint32 type, uint32 extra)
{
    PostWithOccupantLayout(type, extra);
}

cJXAutoRefCount<cJXMessage2Standard> cVQMOccupant::MakeMessage(uint32 type)
{
    cJXAutoRefCount<cJXMessage2Standard> message;
    // A null message tells the callers that there is no server. They test the message and can then
    // use the server pointer without a check of their own.
    if (!WL::spMS2)
        return message;
    message = new cJXMessage2Standard;
    message->SetType(type);
    message->SetIHBUnknown(static_cast<cIVQMOccupant*>(this));
    return message;
}

cJXAutoRefCount<cJXMessage2Standard> cVQMOccupant::MakeOccupantMessage(uint32 type)
{
    auto message = MakeMessage(type);
    if (message)
        message->SetVoid1(static_cast<cIVQMOccupant*>(this));
    return message;
}

void cVQMOccupant::PostWithOccupantLayout(uint32 type, uint32 extra)
{
    const auto message = MakeOccupantMessage(type);
    if (!message)
        return;
    // The common layout: visibility, type and an extra value, which is the group for
    // kMsgGroupAdded and 0 for the other messages posted here.
    message->SetData2(IsFlagSet(kFlagVisible) ? 1 : 0);
    message->SetData3(GetType());
    message->SetData4(extra);
    if (type == kMsgMoved && mpPlaceableObject)
        WL::spMS2->MessageSend(message);
    else
        Post(message);
}

void cVQMOccupant::Post(cJXMessage2Standard* message)
{
    if (message)
        WL::spMS2->MessagePost(message, false);
}

int cVQMOccupant::GetHighlight() const
{
    // The highlight fills the bits above the shift, so no mask is needed.
    return mState >> kHighlightShift;
}

void cVQMOccupant::SetHighlight(int kind, bool asChange)
{
    // Bits outside the mask are dropped before the comparison, so such a kind may turn out equal
    // to the present one and change nothing.
    kind &= kHighlightMask;
    const int old = GetHighlight();
    if (kind == old)
        return;
    // Replaces the highlight bits alone; the initialized and loaded bits keep their values.
    mState = uint8((mState & ~(kHighlightMask << kHighlightShift)) | (kind << kHighlightShift));
    // Before Init the new kind is stored without telling anyone.
    if (!IsInitialized())
        return;
    if (asChange)
    {
        PostOccupantMessage(kMsgChanged, 0);
        return;
    }
    const auto message = MakeOccupantMessage(kMsgHighlight);
    if (!message)
        return;
    // Unlike kMsgChanged, this message carries the old and the new kind.
    message->SetData2(uint64(old));
    message->SetData3(uint64(GetHighlight()));
    Post(message);
}

void cVQMOccupant::SetVisibility(bool visible, bool notify)
{
    const uint8 flags = visible ? uint8(mFlags | kFlagVisible) : uint8(mFlags & ~kFlagVisible);
    // No message goes out when the visibility is already as asked, even with notify set.
    if (flags == mFlags)
        return;
    mFlags = flags;
    if (notify)
        PostOccupantMessage(kMsgChanged, 0);
}

cIVQM3DPlaceableObject* cVQMOccupant::GetPlaceableObject() const
{
    return mpPlaceableObject;
}

cIVQM3DPlaceableObject* cVQMOccupant::GetOrCreatePlaceableObject()
{
    // Created on first demand. GetPlaceableObject never creates one, so its callers must expect
    // null.
    if (!mpPlaceableObject)
        mpPlaceableObject = new cVQM3DPlaceableObject;
    return mpPlaceableObject;
}

void cVQMOccupant::SetPlaceableObject(cIVQM3DPlaceableObject* link)
{
    mpPlaceableObject = link;
}

std::vector<uint32> cVQMOccupant::ReadGroups() const
{
    std::vector<uint32> groups;
    cKZPropertyHelp::GetPropertyValue(static_cast<const cKZExemplarPropertyHolder*>(this),
                                      kOccupantGroupsProperty, groups);
    return groups;
}

bool cVQMOccupant::IsOccupantGroup(uint32 group) const
{
    return ListsOccupantGroup(ReadGroups(), group);
}

void cVQMOccupant::AddOccupantGroup(uint32 group)
{
    std::vector<uint32> groups = ReadGroups();
    // A group already listed is not added twice, and no message is posted.
    if (ListsOccupantGroup(groups, group))
        return;
    groups.push_back(group);
    // A new local property, never a change of the one found: that may be the
    // default exemplar's, which every occupant of the type shares.
    const cJXVariant value(groups.data(), uint32(groups.size() * sizeof(uint32)), tagJXVariant::kUint32);
    cJXAutoRefCount<cIKZProperty> property(new cKZProperty(kOccupantGroupsProperty, value));
    // Naming the class calls its own version directly, past any override further down.
    cKZPropertyHolder::AddProperty(property, false);
    PostOccupantMessage(kMsgGroupAdded, group);
}

bool cVQMOccupant::GetOccupantGroups(std::set<uint32>& groups) const
{
    groups.clear();
    // Zeros are skipped and the set merges duplicates: {5, 0, 5, 7} gives {5, 7}, while {0} gives
    // an empty set and false. The overload that takes a key returns the list as stored.
    for (uint32 group : ReadGroups())
        if (group != 0)
            groups.insert(group);
    return !groups.empty();
}

bool cVQMOccupant::GetOccupantManagerBBox(uint8 box[4]) const
{
    // The first byte doubles as the mark for having no box. In that case the caller's array is
    // left unwritten.
    if (mManagerBox[0] == kNoManagerBox)
        return false;
    std::memcpy(box, mManagerBox, sizeof mManagerBox);
    return true;
}

void cVQMOccupant::SetOccupantManagerBBox(const uint8 box[4])
{
    std::memcpy(mManagerBox, box, sizeof mManagerBox);
}

bool cVQMOccupant::GetLotTag(uint32&) const
{
    return false;
}

void cVQMOccupant::SetLotTag(uint32) {}

void cVQMOccupant::SetFlag(uint32 bits)
{
    const uint32 flags = mFlags | bits;
    if (flags != mFlags)
        SetAllFlags(flags);
}

void cVQMOccupant::SetAllFlags(uint32 flags)
{
    // Only the low eight bits are kept.
    mFlags = uint8(flags);
}

void cVQMOccupant::ClearFlag(uint32 bits)
{
    const uint32 flags = mFlags & ~bits;
    if (flags != mFlags)
        SetAllFlags(flags);
}

bool cVQMOccupant::IsFlagSet(uint32 bits)
{
    // All the bits asked for must be set: flags 5 answer false for 3 and true for 4.
    return (mFlags & bits) == bits;
}

uint32 cVQMOccupant::GetFlags()
{
    return mFlags;
}

void cVQMOccupant::SetState(uint8 bit, bool on)
{
    mState = on ? uint8(mState | bit) : uint8(mState & ~bit);
}

bool cVQMOccupant::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    // Kind 1 takes the high byte and kind 2 the low one: counts 3 and 1 are written as 0x0301,
    // which Read splits again.
    stream.SetUint16(uint16(mKind1Locks << 8 | mKind2Locks));
    stream.SetUint8(uint8(GetHighlight()));
    // Only the flags in kSavedFlagsMask are saved; the others are written as 0.
    stream.SetUint8(uint8(mFlags & kSavedFlagsMask));
    stream.SetUint32(mType);
    stream.SetVoid(mManagerBox, sizeof mManagerBox);
    const bool propertiesWritten = cKZExemplarPropertyHolder::Write(stream);
    return propertiesWritten && !stream.GetError();
}

bool cVQMOccupant::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    if (!stream.GetUint16(version) || version != kRecordVersion)
        return false;
    uint16 locks = 0;
    uint8 highlight = 0;
    stream.GetUint16(locks);
    stream.GetUint8(highlight);
    stream.GetUint8(mFlags);
    stream.GetUint32(mType);
    stream.GetVoid(mManagerBox, sizeof mManagerBox);
    mKind1Locks = uint8(locks >> 8);
    mKind2Locks = uint8(locks);
    // Replaces the whole state: the loaded bit is on and the initialized bit off, so Init still
    // has work to do. The mask keeps a stray highlight value from spilling over.
    mState = uint8((highlight & kHighlightMask) << kHighlightShift | kStateLoaded);
    // A property record of another version is not read through, so what
    // follows it would be misread: that fails the record too.
    const bool propertiesRead = cKZExemplarPropertyHolder::Read(stream);
    return propertiesRead && !stream.GetError();
}

uint32 cVQMOccupant::GetHBCLSID() const
{
    return kCLSID;
}

bool cVQMOccupant::IsOccupantGroup(const cHBPersistResourceKey& key, uint32 group)
{
    std::vector<uint32> groups;
    return ExemplarOccupantGroups(key, groups) && ListsOccupantGroup(groups, group);
}

bool cVQMOccupant::GetOccupantGroups(const cHBPersistResourceKey& key, std::vector<uint32>& groups)
{
    // Cleared up front, so a key without an exemplar leaves an empty list and not the caller's old
    // entries.
    groups.clear();
    return ExemplarOccupantGroups(key, groups);
}

cIHBUnknown* ZADID_CreatecVQMOccupant()
{
    return static_cast<cIVQMOccupant*>(new cVQMOccupant());
}
