#include "VQM000App/City/cVecRange.h"

#include <algorithm>
#include <iterator>

cVecRange::cVecRange(Nodes& nodes, uint32 from, uint32 to, bool widen)
    : mNodes(nodes), mFirst(nodes.end()), mEnd(nodes.end()), mStartDate(from)
{
    const auto first = std::find_if(nodes.begin(), nodes.end(),
                                    [from](const cVQMHistoryNode& node) { return node.date >= from; });
    const auto after =
        std::find_if(first, nodes.end(), [to](const cVQMHistoryNode& node) { return node.date > to; });
    if (first != after)
    {
        mFirst = first;
        mEnd = after;
    }
    if (widen && !nodes.empty())
        Widen(first, after);
}

void cVecRange::Widen(Nodes::iterator first, Nodes::iterator after)
{
    if (first == mNodes.end())
    {
        // Every sample is older than the stretch.
        mFirst = std::prev(mNodes.end());
        mEnd = mNodes.end();
    }
    else if (first == after && first == mNodes.begin())
    {
        // Every sample is newer than the stretch.
        mFirst = first;
        mEnd = std::next(first);
    }
    else if (first == after)
    {
        // An empty gap between samples.
        mFirst = std::prev(first);
        mEnd = std::next(after);
    }
    else if (std::next(first) == after && after != mNodes.end())
    {
        // A lone sample with a later neighbour.
        mFirst = first == mNodes.begin() ? first : std::prev(first);
        mEnd = std::next(after);
    }
}
