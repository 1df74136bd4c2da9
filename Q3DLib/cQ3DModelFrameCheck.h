#pragma once
#include "Q3DLib/cQ3DModelContents.h"

#include <map>

// Whether a mesh's frame entry can be drawn and walked safely: every block and
// the material exist, every group has a known primitive type and lies inside
// its index block (or vertex block), and every index it reaches names a
// vertex of the vertex block. What a pair of index and primitive blocks
// reaches is worked out once.
class cQ3DModelFrameCheck
{
public:
    explicit cQ3DModelFrameCheck(const cQ3DModelContents& contents) : mContents(contents) {}

    bool IsSound(const cQ3DModelFrameEntry& entry);

private:
    static constexpr int64 kUnsound = -1;

    // Vertices the groups reach, or kUnsound.
    int64 ReachedVertices(int16 indexBlock, int16 primitiveBlock);
    int64 WorkOutReachedVertices(const cQ3DIndexArray* indices, const cQ3DPrimitiveArray& groups) const;

    const cQ3DModelContents& mContents;
    std::map<uint32, int64> mReached;
};
