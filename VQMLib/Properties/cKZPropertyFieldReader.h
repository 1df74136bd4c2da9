#pragma once
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <bitset>
#include <vector>

// Reads properties into the fields of a record, one call per field, for
// records that list their fields once for reading and writing alike. A
// missing property leaves its field as it was.
class cKZPropertyFieldReader
{
public:
    explicit cKZPropertyFieldReader(const cIKZPropertyHolder* holder) : mpHolder(holder) {}

    template <class T> void operator()(uint32 id, T& field)
    {
        cKZPropertyHelp::GetPropertyValue(mpHolder, id, field);
    }
    // Sets are stored as the list of their set indices; indices past the set
    // are ignored and bits already set stay set.
    template <size_t tCount> void operator()(uint32 id, std::bitset<tCount>& set)
    {
        std::vector<uint8> indices;
        cKZPropertyHelp::GetPropertyValue(mpHolder, id, indices);
        for (const uint8 index : indices)
            if (index < tCount)
                set.set(index);
    }

protected:
    const cIKZPropertyHolder* Holder() const { return mpHolder; }

private:
    const cIKZPropertyHolder* mpHolder;
};
