/*
 * Keeps one edge word per network type: a primary pair held in place and a heap array of further
 * pairs, of which the first mExtraCount are live. Setting a word decides which of the two places
 * it goes to, and lookups try the primary pair before the array. A type sits in one place at a
 * time, which both the setter and the stream reader enforce, so a lookup can stop at its first
 * match. Write and Read must agree on the field order.
 */
#include "VQMNetworks/Pieces/cVQMEdgeConnectionStore.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"

#include <algorithm>

namespace
{
constexpr uint64 kExtraEntryBytes = 5;
} // namespace

cVQMEdgeConnectionStore::cVQMEdgeConnectionStore(const cVQMEdgeConnectionStore& other)
{
    *this = other;
}

cVQMEdgeConnectionStore& cVQMEdgeConnectionStore::operator=(const cVQMEdgeConnectionStore& other)
{
    // Without this check, a self-assignment would reset the very array it is about to copy from.
    if (this == &other)
        return *this;
    mExtraCount = other.mExtraCount;
    mPrimaryType = other.mPrimaryType;
    mPrimaryConfig = other.mPrimaryConfig;
    mpExtra.reset();
    if (mExtraCount)
    {
        mpExtra = std::make_unique<tExtraEntry[]>(mExtraCount);
        std::copy_n(other.mpExtra.get(), mExtraCount, mpExtra.get());
    }
    return *this;
}

void cVQMEdgeConnectionStore::SetEdgeTypeConfig(uint32 type, uint32 edgeWord)
{
    // Example: in a new store type 3 takes the primary slot and type 5 an extra entry. Zeroing
    // type 3 frees the slot, and the next word set for type 5 moves it there.
    const int index = type == mPrimaryType ? -1 : FindExtra(type);
    if (type == mPrimaryType || mPrimaryConfig == 0)
    {
        // A type taking the free primary slot gives up its extra entry, so no
        // stale word of it lingers in the array.
        if (index >= 0)
            RemoveExtra(index);
        mPrimaryType = uint8(type);
        mPrimaryConfig = edgeWord;
        return;
    }
    if (edgeWord == 0)
    {
        if (index >= 0)
            RemoveExtra(index);
    }
    else if (index >= 0)
        mpExtra[index].edgeWord = edgeWord;
    else
        AppendExtra(type, edgeWord);
}

uint32 cVQMEdgeConnectionStore::GetEdgeTypeConfig(uint32 type) const
{
    if (type == mPrimaryType)
        return mPrimaryConfig;
    const int index = FindExtra(type);
    return index >= 0 ? mpExtra[index].edgeWord : 0;
}

template <class tVisit> void cVQMEdgeConnectionStore::ForEachEntry(tVisit visit) const
{
    visit(mPrimaryType, mPrimaryConfig);
    for (int i = 0; i < mExtraCount; ++i)
        visit(mpExtra[i].type, mpExtra[i].edgeWord);
}

uint32 cVQMEdgeConnectionStore::GetCombinedEdgeTypeConfig() const
{
    uint32 combined = 0;
    ForEachEntry([&](uint32, uint32 edgeWord) { combined |= edgeWord; });
    return combined;
}

uint32 cVQMEdgeConnectionStore::GetRaisedEdgeTypeConfig() const
{
    uint32 raised = 0;
    ForEachEntry(
        [&](uint32 type, uint32 edgeWord)
        {
            // The range check must come first: a type byte read from a stream can be as high as
            // 255 and must not index past the flag table.
            if (type < uint32(kNetworkTypeCount) && (kFlagForNetworkType[type] & kNetworkMaskRaised))
                raised |= edgeWord;
        });
    return raised;
}

int cVQMEdgeConnectionStore::FindExtra(uint32 type) const
{
    for (int i = 0; i < mExtraCount; ++i)
        if (mpExtra[i].type == type)
            return i;
    return -1;
}

void cVQMEdgeConnectionStore::AppendExtra(uint32 type, uint32 edgeWord)
{
    // The type byte limits a piece to 256 types; more never arise.
    if (mExtraCount == 255)
        return;
    // Only live entries are copied, so a spare slot left behind by RemoveExtra goes away with the
    // old array.
    auto grown = std::make_unique<tExtraEntry[]>(mExtraCount + 1);
    std::copy_n(mpExtra.get(), mExtraCount, grown.get());
    grown[mExtraCount] = {uint8(type), edgeWord};
    mpExtra = std::move(grown);
    ++mExtraCount;
}

void cVQMEdgeConnectionStore::RemoveExtra(int index)
{
    if (mExtraCount == 1)
    {
        mpExtra.reset();
        mExtraCount = 0;
        return;
    }
    // The last entry fills the gap, so entries change order and an index from FindExtra does not
    // survive a removal.
    mpExtra[index] = mpExtra[mExtraCount - 1];
    --mExtraCount;
}

bool cVQMEdgeConnectionStore::Write(cIHBOStream& stream) const
{
    stream.SetUint16(kRecordVersion);
    // This counts the extra entries only; the primary pair is written even when its word is 0.
    stream.SetUint8(mExtraCount);
    stream.SetUint8(mPrimaryType);
    stream.SetUint32(mPrimaryConfig);
    for (int i = 0; i < mExtraCount; ++i)
    {
        stream.SetUint8(mpExtra[i].type);
        stream.SetUint32(mpExtra[i].edgeWord);
    }
    return !stream.GetError();
}

bool cVQMEdgeConnectionStore::Read(cIHBIStream& stream)
{
    uint16 version = 0;
    uint8 count = 0;
    uint8 primaryType = 0;
    uint32 primaryConfig = 0;
    // The size check precedes the allocation: a count of 3 needs 15 more bytes, so with 14 left
    // the record is refused.
    if (!stream.GetUint16(version) || version != kRecordVersion || !stream.GetUint8(count) ||
        !stream.GetUint8(primaryType) || !stream.GetUint32(primaryConfig) ||
        count * kExtraEntryBytes > VQMStreamBytesLeft(stream))
        return false;
    std::unique_ptr<tExtraEntry[]> extra;
    if (count)
        extra = std::make_unique<tExtraEntry[]>(count);
    for (int i = 0; i < count; ++i)
    {
        if (!stream.GetUint8(extra[i].type) || !stream.GetUint32(extra[i].edgeWord))
            return false;
        // Each type has one word; a record naming a type twice is corrupt.
        if (extra[i].type == primaryType)
            return false;
        for (int j = 0; j < i; ++j)
            if (extra[j].type == extra[i].type)
                return false;
    }
    // No member is touched before this point, which is how a refused record leaves the store
    // intact.
    mExtraCount = count;
    mPrimaryType = primaryType;
    mPrimaryConfig = primaryConfig;
    mpExtra = std::move(extra);
    return true;
}
