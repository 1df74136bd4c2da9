#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <memory>

class cIHBIStream;
class cIHBOStream;

// A piece's edge words by network type. Most pieces carry one type, so the
// first lives in place and only further types take an array.
class cVQMEdgeConnectionStore
{
public:
    static constexpr uint16 kRecordVersion = 2;

    struct tExtraEntry
    {
        uint8 type;
        uint32 edgeWord;
    };

    cVQMEdgeConnectionStore() = default;
    cVQMEdgeConnectionStore(const cVQMEdgeConnectionStore& other);
    cVQMEdgeConnectionStore& operator=(const cVQMEdgeConnectionStore& other);

    // A zero word on a further type drops its entry; on the primary type it
    // frees the primary slot for the next type set.
    void SetEdgeTypeConfig(uint32 type, uint32 edgeWord);
    // 0 for a type the store lacks.
    uint32 GetEdgeTypeConfig(uint32 type) const;
    // The words of every type, ORed.
    uint32 GetCombinedEdgeTypeConfig() const;
    // The words of the raised types (Highway, LightRail, Monorail), ORed.
    uint32 GetRaisedEdgeTypeConfig() const;

    uint8 GetExtraCount() const { return mExtraCount; }
    uint8 GetPrimaryType() const { return mPrimaryType; }
    uint32 GetPrimaryConfig() const { return mPrimaryConfig; }
    const tExtraEntry& GetExtra(int index) const { return mpExtra[index]; }

    bool Write(cIHBOStream& stream) const;
    // Another version or a short record fails and leaves the store as it was.
    bool Read(cIHBIStream& stream);

private:
    // The index of the type's extra entry, or -1.
    int FindExtra(uint32 type) const;
    void AppendExtra(uint32 type, uint32 edgeWord);
    void RemoveExtra(int index);
    template <class tVisit> void ForEachEntry(tVisit visit) const;

    uint8 mExtraCount = 0;
    uint8 mPrimaryType = 0;
    uint32 mPrimaryConfig = 0;
    std::unique_ptr<tExtraEntry[]> mpExtra;
};
