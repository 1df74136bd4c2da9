#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <vector>

// Visits every cell of an inclusive rectangle once per pass, in a random
// order. In stride mode it steps through the cell indices by a prime that
// does not divide their count, from a random start; in list mode it keeps the
// cells packed as x << 8 | z (so its rectangle lies within 0 .. 255) and
// shuffles them at each reset. A new iterator, or one whose rectangle or
// mode changed, recounts at its next reset and is finished until then. The
// fields are public because saved simulators store every one of them.
class RandomIterator
{
public:
    enum : int8
    {
        kRunning = 1,
        kFinished = 2,
    };
    // The most cells one pass visits.
    static constexpr int32 kMaxCells = 130444;

    RandomIterator() = default;
    RandomIterator(const cJXRect& rect, bool strideMode) : mbStrideMode(strideMode), mRect(rect) {}

    void SetRect(const cJXRect& rect);
    void SetStrideMode(bool strideMode);
    // Starts a pass; shuffle picks a new random start (stride mode) or order
    // (list mode), otherwise the previous one is kept.
    void Reset(bool shuffle);
    // The next cell of the pass; false once every cell was visited. A cell
    // outside the rectangle (from a damaged saved state) ends the pass.
    bool Next(int32& x, int32& z);

    int8 mState = kFinished;
    int8 mbStrideMode = 1;
    uint8 mbNeedsRebuild = 1;
    cJXRect mRect;
    int32 mCellCount = 0;
    std::vector<uint16> mCells;
    int32 mPosition = 0; // cells visited in this pass
    int32 mCurrent = 0;  // stride mode: the index visited last
    int32 mStride = 0;

private:
    int32 CountCells() const;
    void Rebuild();
    void FillList();
    void ShuffleList();
};
