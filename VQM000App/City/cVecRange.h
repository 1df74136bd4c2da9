#pragma once
#include "VQM000App/City/cVQMHistoryNode.h"

#include <list>

// Consecutive samples of one series dated from..to, both included. Widening
// takes in the neighbours a trend needs, so that the range of a series with
// samples is never empty: the nearest end sample when every sample lies on
// one side, the two samples around an empty gap, and a lone sample's
// neighbours when a later sample exists.
class cVecRange
{
public:
    using Nodes = std::list<cVQMHistoryNode>;

    cVecRange(Nodes& nodes, uint32 from, uint32 to, bool widen);

    bool Empty() const { return mFirst == mEnd; }
    Nodes::iterator begin() const { return mFirst; }
    Nodes::iterator end() const { return mEnd; }
    // The day that x counts from.
    uint32 StartDate() const { return mStartDate; }

private:
    void Widen(Nodes::iterator first, Nodes::iterator after);

    Nodes& mNodes;
    Nodes::iterator mFirst;
    Nodes::iterator mEnd;
    uint32 mStartDate;
};
