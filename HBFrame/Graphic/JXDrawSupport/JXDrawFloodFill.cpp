#include "HBFrame/Graphic/HBDraw/cBufferPixelLock.h"
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/Graphic/JXDrawSupport/JXDrawSupport.h"

#include <vector>

namespace
{
// A run of pixels found on a row; the row to scan next is row + direction.
struct cSeedRun
{
    int32 row;
    int32 first;
    int32 last;
    int32 direction;
};

class cSeedFill
{
public:
    cSeedFill(cIHBBuffer* buffer, uint32 oldValue, uint32 newValue, uint32 matchMask)
        : mpBuffer(buffer), mWidth(int32(buffer->Width())), mHeight(int32(buffer->Height())), mOld(oldValue),
          mNew(newValue), mMask(matchMask)
    {
    }

    void Run(int32 x, int32 y)
    {
        Push({y, x, x, 1});
        Push({y + 1, x, x, -1});
        while (!mRuns.empty())
        {
            const cSeedRun run = mRuns.back();
            mRuns.pop_back();
            ScanRow(run);
        }
    }

private:
    bool Matches(int32 x, int32 y) const
    {
        return (mpBuffer->GetPixel(uint32(x), uint32(y)) & mMask) == mOld;
    }
    void Set(int32 x, int32 y) const { mpBuffer->SetPixel(uint32(x), uint32(y), mNew); }

    // A run whose next row lies outside the buffer is never kept, so no row
    // above or below the buffer is read.
    void Push(const cSeedRun& run)
    {
        const int64 next = int64(run.row) + run.direction;
        if (next >= 0 && next < mHeight)
            mRuns.push_back(run);
    }

    // Fills the matching pixels of the row the run leads to that touch the
    // run, keeping the runs to scan from them.
    void ScanRow(const cSeedRun& run)
    {
        const int32 y = run.row + run.direction;
        int32 x = run.first;
        while (x >= 0 && Matches(x, y))
            Set(x--, y);
        if (x < run.first)
        {
            const int32 start = x + 1;
            // Leaking past the run's start: look back at the row it came from.
            if (start < run.first)
                Push({y, start, run.first - 1, -run.direction});
            x = FillRightwards(run, start, run.first + 1, y);
        }
        for (;;)
        {
            x = SkipToMatch(x + 1, run.last, y);
            if (x > run.last)
                break;
            x = FillRightwards(run, x, x, y);
        }
    }

    // Fills from x on; returns the first column not filled.
    int32 FillRightwards(const cSeedRun& run, int32 start, int32 x, int32 y)
    {
        while (x < mWidth && Matches(x, y))
            Set(x++, y);
        Push({y, start, x - 1, run.direction});
        if (x > run.last + 1)
            Push({y, run.last + 1, x - 1, -run.direction});
        return x;
    }

    int32 SkipToMatch(int32 x, int32 last, int32 y) const
    {
        while (x <= last && !Matches(x, y))
            ++x;
        return x;
    }

    cIHBBuffer* mpBuffer;
    int32 mWidth;
    int32 mHeight;
    uint32 mOld;
    uint32 mNew;
    uint32 mMask;
    std::vector<cSeedRun> mRuns;
};

// The bits of a pixel that carry its colour.
uint32 ColorMask(uint32 bitsPerPixel)
{
    switch (bitsPerPixel)
    {
    case 8:
        return 0xFF;
    case 16:
        return 0xFFFF;
    case 24:
    case 32:
        return 0xFFFFFF;
    default:
        return 0;
    }
}
} // namespace

bool JXDrawFloodFill(cIHBBuffer* buffer, int32 x, int32 y, uint32 color)
{
    if (!buffer)
        return false;
    const uint32 bits = buffer->GetBitsPerPixel();
    const uint32 mask = ColorMask(bits);
    if (mask == 0)
        return false;
    const cBufferPixelLock lock(buffer);
    if (!lock.IsHeld())
        return false;
    if (x < 0 || y < 0 || uint32(x) >= buffer->Width() || uint32(y) >= buffer->Height())
        return true;
    const uint32 oldValue = buffer->GetPixel(uint32(x), uint32(y)) & mask;
    if ((color & mask) == oldValue)
        return true;
    cSeedFill(buffer, oldValue, bits == 32 ? color : color & mask, mask).Run(x, y);
    return true;
}
