#pragma once

// Takes the entries of a pending list out one by one, front first, and
// hands each on; what the hand-on adds to the list is drained too.
template <class tList, class tApply> void SndDrainFront(tList& list, tApply apply)
{
    while (!list.empty())
    {
        auto entry = list.front();
        list.pop_front();
        apply(entry);
    }
}
