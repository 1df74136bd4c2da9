/*
 * Ties byte offsets in a data block to source lines, dropping pairs outside the block when they
 * are added.
 */
#include "HBFrame/Sound/CueMan/cSourceFileDebugInfo.h"

#include <functional>

void cSourceFileDebugInfo::AddSourceLine(int32 line, int32 offset)
{
    if (offset < 0 || offset >= mSize)
        return;
    mPairs.push_back({line, offset});
}

bool cSourceFileDebugInfo::Contains(const uint8* address) const
{
    // std::less orders unrelated pointers too, where the built-in comparison is unspecified.
    std::less_equal<const uint8*> atOrBefore;
    std::less<const uint8*> before;
    return mpData && atOrBefore(mpData, address) && before(address, mpData + mSize);
}

int32 cSourceFileDebugInfo::LineNumFromOffset(int32 offset) const
{
    bool below = false;
    bool above = false;
    for (const tPair& pair : mPairs)
    {
        // With offsets 0, 8 and 20, offset 9 answers the line of 20.
        below = below || pair.offset <= offset;
        above = above || pair.offset >= offset;
        if (below && above)
            return pair.line;
    }
    return 0;
}
