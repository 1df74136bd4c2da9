#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <initializer_list>
#include <unordered_map>
#include <vector>

// Constraints of one kind in insertion order, each also filed under the
// vertices it names, so an update of one vertex visits only its own
// constraints, still in insertion order. Removed constraints stay in place,
// marked, until the list is cleared.
template <class tRecord> class cVQMVertexConstraintList
{
public:
    uint32 Append(const tRecord& record, std::initializer_list<int> vertices)
    {
        const uint32 index = uint32(mRecords.size());
        mRecords.push_back(record);
        mRemoved.push_back(false);
        for (int vertex : vertices)
            mByVertex[vertex].push_back(index);
        return index;
    }

    tRecord& Get(uint32 index) { return mRecords[index]; }
    void Remove(uint32 index) { mRemoved[index] = true; }

    void Clear()
    {
        mRecords.clear();
        mRemoved.clear();
        mByVertex.clear();
    }

    // visit(index, record copy) → bool for every live constraint naming the
    // vertex, including those appended while the walk runs; stops at the
    // first false and returns it.
    template <class tVisit> bool ForEachNaming(int vertex, tVisit visit)
    {
        auto it = mByVertex.find(vertex);
        if (it == mByVertex.end())
            return true;
        // Elements of an unordered_map stay put when it grows, so the list
        // may be extended by the visit.
        const std::vector<uint32>& indices = it->second;
        for (size_t i = 0; i < indices.size(); ++i)
        {
            const uint32 index = indices[i];
            if (!mRemoved[index] && !visit(index, tRecord(mRecords[index])))
                return false;
        }
        return true;
    }

    // The first live constraint naming the vertex that satisfies the test, or -1.
    template <class tTest> int64 FindNaming(int vertex, tTest test)
    {
        int64 found = -1;
        ForEachNaming(vertex,
                      [&](uint32 index, const tRecord& record)
                      {
                          if (!test(record))
                              return true;
                          found = index;
                          return false;
                      });
        return found;
    }

private:
    std::vector<tRecord> mRecords;
    std::vector<bool> mRemoved;
    std::unordered_map<int, std::vector<uint32>> mByVertex;
};
