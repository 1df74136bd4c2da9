#pragma once
#include "VQMLib/Properties/cKZPropertyHelp.h"

#include <bitset>
#include <vector>

// Writes the fields of a record as properties, one call per field: the
// counterpart of cKZPropertyFieldReader.
class cKZPropertyFieldWriter
{
public:
    explicit cKZPropertyFieldWriter(cIKZPropertyHolder* holder) : mpHolder(holder) {}

    template <class T> void operator()(uint32 id, const T& field)
    {
        cKZPropertyHelp::SetPropertyValue(mpHolder, id, field);
    }
    // Sets as the list of their set indices, ascending.
    template <size_t tCount> void operator()(uint32 id, const std::bitset<tCount>& set)
    {
        std::vector<uint8> indices;
        for (size_t index = 0; index < tCount; ++index)
            if (set.test(index))
                indices.push_back(uint8(index));
        cKZPropertyHelp::SetPropertyValue(mpHolder, id, indices);
    }

protected:
    cIKZPropertyHolder* Holder() const { return mpHolder; }

private:
    cIKZPropertyHolder* mpHolder;
};
