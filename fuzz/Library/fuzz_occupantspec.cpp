// Arbitrary text read as an occupant specification, as one text split at
// blanks (first byte even) or as a list of tokens, one a line (first byte
// odd). The box the specification asks the occupant manager for holds only
// whole numbers, multiples of 16 for cells, or the open float bounds, and
// judging occupants gives back every interface it asks for.
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQMLib/Occupants/cVQMStringSpecificationOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Utility/BoxQueryRecorder.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <vector>

namespace fuzz_occupantspec
{
namespace
{
// The largest whole number a box keyword can give: a clamped int32 cell
// number plus one, times 16 m.
constexpr double kLargestBoxValue = (2147483648.0 + 1) * 16;

bool IsBoxValue(float value)
{
    return value == -FLT_MAX || value == FLT_MAX ||
           (std::floor(value) == value && std::fabs(double(value)) <= kLargestBoxValue);
}

std::vector<cJXString> Lines(std::string_view text)
{
    std::vector<cJXString> tokens;
    while (!text.empty())
    {
        const size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        cJXString token;
        token.FromChar(line.data(), uint32(line.size()));
        tokens.push_back(token);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    }
    return tokens;
}

cFilterTestOccupant Judged(uint32 type, std::set<uint32> groups, std::set<uint32> interfaces)
{
    cFilterTestOccupant occupant(type);
    occupant.mGroups = std::move(groups);
    occupant.mInterfaces = std::move(interfaces);
    return occupant;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    cBoxQueryRecorder manager;
    WL::spOccupantManager = &manager;
    cJXAutoRefCount<cVQMStringSpecificationOccupantFilter> filter(new cVQMStringSpecificationOccupantFilter);
    if (data[0] % 2 == 0)
    {
        cJXString specification;
        specification.FromChar(text.data(), uint32(text.size()));
        filter->BuildSpecification(specification);
    }
    else
    {
        filter->BuildSpecification(Lines(text));
    }

    ilist<cIVQMOccupant*> list;
    FuzzRequire(filter->GetOccupantsByBBox(list, 10));
    FuzzRequire(list.empty() && manager.mFilter == static_cast<cIVQMOccupantFilter*>(filter));
    for (const float value : manager.mBox)
        FuzzRequire(IsBoxValue(value));

    cFilterTestOccupant occupants[] = {
        Judged(cIVQMOccupant::kTypeBuilding, {}, {}),
        Judged(cIVQMOccupant::kTypeFlora, {0x5001}, {}),
        Judged(cIVQMOccupant::kTypeNetwork, {0x4217}, {0x49C05B9F}),
        Judged(cIVQMOccupant::kTypeProp, {0x1234}, {0xCA16374F}),
    };
    for (cFilterTestOccupant& occupant : occupants)
    {
        filter->IsOccupantIncluded(&occupant);
        FuzzRequire(occupant.mRefCount == 1);
    }
    WL::spOccupantManager = nullptr;
    return 0;
}
} // namespace fuzz_occupantspec

QM_FUZZ_ENTRY(occupantspec)
