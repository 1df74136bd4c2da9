#pragma once
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <vector>

// One track source file of a data block: its path and its (line, offset)
// pairs in file order.
class cSourceFileDebugInfo
{
public:
    struct tPair
    {
        int32 line;
        int32 offset;
    };

    cSourceFileDebugInfo(const cIHBString& path, const uint8* data, int32 size)
        : mPath(path), mpData(data), mSize(size)
    {
    }

    const cJXString& Path() const { return mPath; }
    const uint8* Data() const { return mpData; }
    int32 Size() const { return mSize; }
    const std::vector<tPair>& Pairs() const { return mPairs; }

    // Pairs whose offset lies outside the block are not kept.
    void AddSourceLine(int32 line, int32 offset);
    bool Contains(const uint8* address) const;
    // The line of the first pair at or after the offset, once some pair
    // lies at or before it; 0 otherwise.
    int32 LineNumFromOffset(int32 offset) const;

private:
    cJXString mPath;
    const uint8* mpData;
    int32 mSize;
    std::vector<tPair> mPairs;
};
