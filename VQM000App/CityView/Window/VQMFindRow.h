#pragma once
#include <algorithm>
#include <iterator>

// The first row of a table whose key, as the projection reads it (a member
// pointer or a function of the row), equals the key; null when none does.
template <class tRows, class tKey, class tProjection>
auto VQMFindRow(const tRows& rows, const tKey& key, tProjection projection)
{
    const auto found = std::ranges::find(rows, key, projection);
    return found == std::ranges::end(rows) ? nullptr : &*found;
}
