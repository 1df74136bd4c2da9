/*
 * Keeps a list of lots in joining order and keeps each lot's own link to its unit in step with it.
 * Add and Remove change both sides together, while Read restores only the list. The list holds a
 * reference to each lot, so removal has to guard against either object going away halfway.
 */
#include "VQMSim/BusinessUnit/cVQMBusinessUnit.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMSerializableReferences.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMSim/Lots/cIVQMLot.h"

#include <algorithm>

namespace
{
// The fewest bytes a saved object reference takes.
constexpr uint64 kSmallestReferenceBytes = 4;
} // namespace

void cVQMBusinessUnit::Add(cIVQMLot* lot)
{
    if (!lot)
        return;
    const bool member = std::any_of(mMembers.begin(), mMembers.end(),
                                    [lot](const cJXAutoRefCount<cIVQMLot>& entry) { return entry == lot; });
    if (!member)
        mMembers.emplace_back(lot);
    // Done for an existing member too, which restores the link of a lot that came in through Read.
    lot->SetUnit(this);
}

void cVQMBusinessUnit::Remove(cIVQMLot* lot)
{
    if (!lot)
        return;
    // The unit may hold its last reference through the lot.
    cJXAutoRefCount<cIVQMBusinessUnit> self(this);
    // The list may hold the lot's last reference; without this one the calls after remove_if could
    // reach a deleted lot.
    cJXAutoRefCount<cIVQMLot> kept(lot);
    mMembers.remove_if([lot](const cJXAutoRefCount<cIVQMLot>& entry) { return entry == lot; });
    lot->SetUnit(nullptr);
    lot->SetTravelDesignate(nullptr);
}

bool cVQMBusinessUnit::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    stream.SetUint32(uint32(mMembers.size()));
    for (const cJXAutoRefCount<cIVQMLot>& lot : mMembers)
        VQMWriteHBSerializable(stream, static_cast<cIVQMLot*>(lot));
    return !stream.GetError();
}

bool cVQMBusinessUnit::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    uint32 count = 0;
    // A damaged count is refused before the loop: 10 members need at least 40 bytes, so 39 left
    // fails. The product is 64 bits wide, as 0x40000000 times 4 would wrap to 0 in 32.
    if (!stream.GetUint16(version) || version != kRecordVersion || !stream.GetUint32(count) ||
        count * kSmallestReferenceBytes > VQMStreamBytesLeft(stream))
        return false;
    Members members;
    for (uint32 i = 0; i < count && !stream.GetError(); ++i)
    {
        cJXAutoRefCount<cIVQMLot> lot;
        VQMReadHBSerializable(stream, cIVQMLot::kIID, lot.AsPPVoidParam());
        if (lot)
            members.push_back(lot);
    }
    if (stream.GetError())
        return false;
    // Reached only when the stream has no error, so a failed read leaves the members alone. The
    // lots read are added behind those already there.
    mMembers.splice(mMembers.end(), members);
    return true;
}
