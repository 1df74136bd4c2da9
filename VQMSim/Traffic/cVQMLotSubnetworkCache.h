#pragma once
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "VQMLib/Properties/cIKZProperty.h"

#include <cstddef>
#include <utility>
#include <vector>

// The subnetwork numbers last written to each lot, by the lot's origin cell,
// with the property object that holds them. A pass that finds the same
// numbers for a lot whose property is still that object leaves the property
// alone instead of writing it again: the lots' properties lie all over
// memory, and most lots keep their numbers from pass to pass. The object is
// held, so a new property (of a new lot, or one read from a record) never
// takes its place unseen. The simulator is the only writer of the numbers.
class cVQMLotSubnetworkCache
{
public:
    // Forgets every lot; the cells are laid out for a city of that size.
    void Reset(int cellCountX, int cellCountZ);
    // True when the lot at the cell still holds these numbers in the object
    // written last.
    bool IsCurrent(int x, int z, const cIKZProperty* property, const std::vector<uint32>& numbers) const;
    void Remember(int x, int z, cIKZProperty* property, const std::vector<uint32>& numbers);
    void Forget(int x, int z);

private:
    // Room for the numbers of all but the largest lots; a longer list is
    // not kept and is written every pass.
    static constexpr size_t kKeptNumbers = 6;
    struct Entry
    {
        cJXAutoRefCount<cIKZProperty> mpProperty;
        uint8 mCount = 0;
        uint16 mNumbers[kKeptNumbers] = {};
    };
    // Row by row, in the order the passes walk the cells; null outside the
    // city.
    const Entry* EntryAt(int x, int z) const;
    Entry* EntryAt(int x, int z) { return const_cast<Entry*>(std::as_const(*this).EntryAt(x, z)); }

    std::vector<Entry> mEntries;
    int mCellCountX = 0;
    int mCellCountZ = 0;
};
