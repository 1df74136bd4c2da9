#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <functional>
#include <vector>

// Visits the indices 0 .. size - 1 once each per pass, in a random order. In
// stride mode it steps through them by a prime that does not divide the size,
// from a random start; in list mode it shuffles a list of them. Set the mode
// and the size, then Reset before the first pass. The fields are public
// because the simulators that keep one save them.
class LinearRandomIterator
{
public:
    enum : uint8
    {
        kRunning = 1,
        kFinished = 2,
    };
    // Stride mode visits at most this many indices.
    static constexpr int32 kMaxStrideSize = 130444;
    // A uniform number in [0, n).
    using tDraw = std::function<uint32(uint32 n)>;

    // Draws from a generator of its own, seeded from the clock.
    LinearRandomIterator();
    explicit LinearRandomIterator(tDraw draw);

    void SetStrideMode(bool strideMode) { mbStrideMode = strideMode; }
    void SetSize(int32 size) { mSize = size; }
    // Starts a pass; shuffle picks a new start (stride mode) or order (list
    // mode), otherwise the previous one is kept.
    void Reset(bool shuffle);
    // The next index of the pass; false once every index was visited.
    bool Next(int32& index);

    uint8 mState = kFinished;
    bool mbStrideMode = true;
    bool mbListStale = true;
    std::vector<uint32> mIndices;
    int32 mSize = 0;
    int32 mPosition = 0; // indices visited in this pass
    int32 mCurrent = 0;  // stride mode: the index visited last
    int32 mStride = 0;

private:
    void ResetList(bool shuffle);

    tDraw mDraw;
};
