#pragma once
#include "VQM000App/Renderer/cVQMModelSortElement.h"

#include <cstddef>
#include <utility>
#include <vector>

// The draw lists' quicksort: the middle element as pivot, moved to the
// front, one forward partition, recursion into the left part and a loop
// over the right one. Not stable; equal keys end in the order it leaves them.
class cModelSort
{
public:
    // Largest key first: nearest first.
    struct cSortModelsFrontToBack
    {
        bool operator()(const cVQMModelSortElement& a, const cVQMModelSortElement& b) const
        {
            return a.mKey > b.mKey;
        }
    };
    // Smallest key first: farthest first.
    struct cSortModelsBackToFront
    {
        bool operator()(const cVQMModelSortElement& a, const cVQMModelSortElement& b) const
        {
            return a.mKey < b.mKey;
        }
    };

    template <class Before> static void Sort(std::vector<cVQMModelSortElement>& list, Before before)
    {
        Sort(list.data(), list.size(), before);
    }

    template <class Before> static void Sort(cVQMModelSortElement* first, size_t count, Before before)
    {
        while (count > 1)
        {
            std::swap(first[0], first[(count - 1) / 2]);
            size_t last = 0;
            for (size_t i = 1; i < count; ++i)
                if (before(first[i], first[0]))
                    std::swap(first[++last], first[i]);
            std::swap(first[0], first[last]);
            Sort(first, last, before);
            first += last + 1;
            count -= last + 1;
        }
    }
};
