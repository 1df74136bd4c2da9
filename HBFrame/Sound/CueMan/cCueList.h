#pragma once
#include "HBFrame/Jaxell/Objects/cJXCountedObject.h"
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "HBFrame/Sound/CueMan/cICueList.h"

#include <atomic>
#include <span>
#include <vector>

class cIHBIStream;
class cIHBOStream;

// A cue list. Its record is read in the first form that fits its size: a
// counted text of comma-separated numbers and ranges, the binary version-1
// form, or a counted array of items; it is always written in version 1.
class cCueList : public cJXCountedObject<cCueList, eJXLastRelease::kDelete, cICueList>
{
public:
    static constexpr int32 kDefaultHistory = 10;
    // The most items one "a-b" range of a text record may stand for.
    static constexpr int64 kMaxRangeItems = 4096;

    cCueList();
    cCueList(const cCueList& other);
    ~cCueList() override;

    bool Add(int32 value) override;
    bool Add(const cIHBVariant&) override { return false; }
    bool Remove(int32 value) override;
    bool RemoveAll() override;
    void SetCriterion(int32 history) override;
    int32 Choose() override;
    uint32 NumItems() override { return uint32(mAvailable.size() + mRecent.size()); }
    bool GetValueByIndex(uint32, cIHBVariant**) override { return false; }
    bool SetValueByIndex(uint32, const cIHBVariant&) override { return false; }
    bool GetValueByIndex(uint32 index, int32* out) override;
    bool GetValueByIndex(uint32, cIHBString&) override { return false; }
    bool SetValueByIndex(uint32 index, int32 value) override;
    bool SetValueByIndex(uint32, const cIHBString&) override { return false; }
    bool RemoveByIndex(uint32 index) override;

    uint32 GetRefCount() const { return mRefCount; }
    bool ReadResource(cIHBIStream& stream, uint32 flags, cIHBUnknown* context);
    bool WriteResource(cIHBOStream& stream, uint32 flags, cIHBUnknown* context);

    // The record's items appended to the available ones; false, the list
    // unchanged, when the record fits no form.
    bool ReadRecord(std::span<const uint8> record);
    int32 HistoryLength() const { return mHistory; }

    // Lists alive in the process.
    static int32 LiveCount() { return sCount; }

private:
    // Appends the items of "1,5-7,0x10"; false on a range too long.
    static bool ParseText(const char* text, size_t length, std::vector<int32>& items);
    static bool ParseBinary(std::span<const uint8> record, std::vector<int32>& items);
    int32* ItemAt(uint32 index);
    void DeriveHistory();
    uint32 RandomIndex(uint32 count);

    std::vector<int32> mAvailable;
    // Oldest first.
    std::vector<int32> mRecent;
    int32 mHistory = kDefaultHistory;
    bool mbExplicit = false;
    cJXRandom mRandom{cJXRandom::kSeedFromClock};

    static std::atomic<int32> sCount;
};

cIHBUnknown* CueListCreate();
