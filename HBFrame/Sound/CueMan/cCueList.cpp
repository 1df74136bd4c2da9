/*
 * Draws items at random while holding back those drawn lately. Choose moves a pick from mAvailable
 * to mRecent and hands the oldest recent items back once mRecent outgrows mHistory. That length
 * follows the item count until SetCriterion or a successfully read record fixes it. The index
 * methods treat both vectors as one sequence, available items first.
 */
#include "HBFrame/Sound/CueMan/cCueList.h"

#include "HBFrame/Jaxell/Files/cIHBIStream.h"
#include "HBFrame/Jaxell/Files/cIHBOStream.h"
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/JXNumber.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cIHBPersistDBSerialRecord.h"
#include "HBFrame/Sound/cICueMan.h"

#include <algorithm>
#include <string>

std::atomic<int32> cCueList::sCount{0};

namespace
{
constexpr uint32 kVersion1 = 1;

// Going through uint32 turns a pattern with the top bit set into a negative item: 0xFFFFFFFF
// becomes -1.
int32 ListNumber(const std::string& text)
{
    return int32(uint32(JXConvertToUintPtrA(text.c_str())));
}
} // namespace

cCueList::cCueList()
{
    ++sCount;
}

// mRandom is not copied, so the copy seeds its own generator.
cCueList::cCueList(const cCueList& other)
    : cJXCountedObject(other), mAvailable(other.mAvailable), mRecent(other.mRecent), mHistory(other.mHistory),
      mbExplicit(other.mbExplicit)
{
    ++sCount;
}

cCueList::~cCueList()
{
    --sCount;
}

void cCueList::DeriveHistory()
{
    // Half the items, rounded down: 5 items hold back 2.
    if (!mbExplicit)
        mHistory = int32(NumItems() / 2);
}

bool cCueList::Add(int32 value)
{
    mAvailable.push_back(value);
    DeriveHistory();
    return true;
}

bool cCueList::Remove(int32 value)
{
    // Every copy of the value goes, from both vectors.
    std::erase(mAvailable, value);
    std::erase(mRecent, value);
    DeriveHistory();
    return true;
}

bool cCueList::RemoveAll()
{
    mAvailable.clear();
    mRecent.clear();
    return true;
}

void cCueList::SetCriterion(int32 history)
{
    mHistory = history;
    mbExplicit = true;
}

// The count must not be 0, as it is the divisor; Choose asks only when items are available. The
// cast before the remainder keeps a negative number in range: -1 with count 10 gives 4294967295 %
// 10 = 5.
uint32 cCueList::RandomIndex(uint32 count)
{
    if (cICueMan* engine = JX::HM())
        return uint32(engine->Random(int32(count), 0)) % count;
    return mRandom.RandomUint32Uniform(count);
}

// With items 1, 2, 3 and history 1, drawing 2 leaves 1 and 3 available; drawing 3 next makes two
// recent items, so 2 goes back. An empty list gives 0, just as an item 0 would.
int32 cCueList::Choose()
{
    int32 chosen = 0;
    if (mAvailable.empty())
    {
        if (mRecent.empty())
            return 0;
        // With every item held back, the oldest pick is repeated and becomes the newest, so the
        // list goes round in a fixed order.
        chosen = mRecent.front();
        mRecent.erase(mRecent.begin());
        mRecent.push_back(chosen);
    }
    else
    {
        const uint32 index = RandomIndex(uint32(mAvailable.size()));
        chosen = mAvailable[index];
        mAvailable.erase(mAvailable.begin() + index);
        mRecent.push_back(chosen);
    }
    // A history below 0 (track code sets any number) keeps nothing out.
    while (!mRecent.empty() && int64(mRecent.size()) > int64(mHistory))
    {
        mAvailable.push_back(mRecent.front());
        mRecent.erase(mRecent.begin());
    }
    return chosen;
}

// Choose moves items between the vectors, so neither an index nor the returned pointer stays with
// its item.
int32* cCueList::ItemAt(uint32 index)
{
    if (index < mAvailable.size())
        return &mAvailable[index];
    const uint64 recent = uint64(index) - mAvailable.size();
    return recent < mRecent.size() ? &mRecent[size_t(recent)] : nullptr;
}

bool cCueList::GetValueByIndex(uint32 index, int32* out)
{
    const int32* item = ItemAt(index);
    if (!item || !out)
        return false;
    *out = *item;
    return true;
}

bool cCueList::SetValueByIndex(uint32 index, int32 value)
{
    int32* item = ItemAt(index);
    if (!item)
        return false;
    *item = value;
    return true;
}

bool cCueList::RemoveByIndex(uint32 index)
{
    if (index < mAvailable.size())
        mAvailable.erase(mAvailable.begin() + index);
    else if (uint64(index) - mAvailable.size() < mRecent.size())
        mRecent.erase(mRecent.begin() + (index - mAvailable.size()));
    else
        return false;
    return true;
}

bool cCueList::ParseText(const char* text, size_t length, std::vector<int32>& items)
{
    const std::string all(text, length);
    size_t start = 0;
    while (start <= all.size())
    {
        size_t end = all.find(',', start);
        if (end == std::string::npos)
            end = all.size();
        const std::string piece = all.substr(start, end - start);
        const size_t hyphen = piece.find('-');
        if (hyphen == std::string::npos)
            items.push_back(ListNumber(piece));
        else
        {
            // 64-bit bounds keep the length sum and the loop's last step from overflowing. "5-7"
            // adds 5, 6 and 7; "7-5" adds nothing; "1-4096" just passes.
            const int64 first = ListNumber(piece.substr(0, hyphen));
            const int64 last = ListNumber(piece.substr(hyphen + 1));
            // A range stands for every item in it: a long one is a typing
            // error, not a list.
            if (last - first + 1 > kMaxRangeItems)
                return false;
            for (int64 item = first; item <= last; ++item)
                items.push_back(int32(item));
        }
        start = end + 1;
    }
    return true;
}

// The exact size decides the form: the numbers 1, 0 are an empty version-1 list, while 1, 7 fail
// that size test and are an array holding only 7.
bool cCueList::ParseBinary(std::span<const uint8> record, std::vector<int32>& items)
{
    cJXMemIStream stream(record.data(), record.size());
    uint32 first = 0;
    uint32 second = 0;
    if (!stream.GetUint32(first))
        return false;
    const uint64 size = record.size();
    uint64 count = 0;
    if (first == kVersion1 && stream.GetUint32(second) && size == 8 + 4 * uint64(second))
        count = second;
    else if (size == 4 + 4 * uint64(first))
    {
        // The version test may already have read the first item, so return to it.
        stream.SetPosition(4);
        count = first;
    }
    else
        return false;
    for (uint64 i = 0; i < count; ++i)
    {
        int32 item = 0;
        if (!stream.GetSint32(item))
            return false;
        items.push_back(item);
    }
    return true;
}

bool cCueList::ReadRecord(std::span<const uint8> record)
{
    // Parsing into a copy leaves the list as it was on failure.
    std::vector<int32> items = mAvailable;
    cJXMemIStream stream(record.data(), record.size());
    uint32 textLength = 0;
    if (!stream.GetUint32(textLength))
        return false;
    const bool isText = record.size() == 4 + uint64(textLength);
    if (isText ? !ParseText(reinterpret_cast<const char*>(record.data()) + 4, textLength, items)
               : !ParseBinary(record, items))
        return false;
    mAvailable = std::move(items);
    // Six available items give a history of 3; recent ones are not counted.
    mHistory = int32(mAvailable.size() / 3 + 1);
    mbExplicit = true;
    return true;
}

bool cCueList::ReadResource(cIHBIStream& stream, uint32, cIHBUnknown*)
{
    cJXAutoRefCount<cIHBPersistDBSerialRecord> record;
    if (!stream.QueryInterface(cIHBPersistDBSerialRecord::kIID, record.AsPPVoidParam()) || !record)
        return false;
    std::vector<uint8> bytes(record->GetSize());
    if (!record->SeekAbsolute(0) ||
        (!bytes.empty() && !record->GetFieldVoid(bytes.data(), uint32(bytes.size()))))
        return false;
    return ReadRecord(bytes);
}

// The split between available and recent items and the history are not stored, so a list read back
// has all its items available. Three items take 8 + 12 = 20 bytes, the size ParseBinary checks.
bool cCueList::WriteResource(cIHBOStream& stream, uint32, cIHBUnknown*)
{
    bool written = stream.SetUint32(kVersion1) && stream.SetUint32(NumItems());
    for (const std::vector<int32>* items : {&mAvailable, &mRecent})
        for (int32 item : *items)
            written = written && stream.SetSint32(item);
    return written;
}

cIHBUnknown* CueListCreate()
{
    return static_cast<cICueList*>(new cCueList);
}
