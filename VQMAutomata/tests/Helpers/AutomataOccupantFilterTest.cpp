/*
 * Checks that the filter takes occupants of four automata types and refuses four other types and
 * null, while the type test alone accepts all eight.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/tests/Uncounted.h"
#include "VQMAutomata/Helpers/cAutomataOccupantFilter.h"
#include "VQMLib/tests/Occupants/FakeOccupant.h"

#include <gtest/gtest.h>

namespace
{
using cTypedAutomataFilterOccupant = cUncounted<cFakeOccupant>;
} // namespace

TEST(AutomataOccupantFilterTest, KeepsExactlyTheFourAutomataTypes)
{
    const std::pair<uint32, bool> cases[] = {
        {cIVQMOccupant::kTypeVehicle, true},   {cIVQMOccupant::kTypePedestrian, true},
        {cIVQMOccupant::kTypeAircraft, true},  {cIVQMOccupant::kTypeWatercraft, true},
        {cIVQMOccupant::kTypeBuilding, false}, {cIVQMOccupant::kTypeProp, false},
        {cIVQMOccupant::kTypeNetwork, false},  {cIVQMOccupant::kTypeAutomaton, false},
    };
    cJXAutoRefCount<cAutomataOccupantFilter> filter(new cAutomataOccupantFilter);
    for (const auto& [type, kept] : cases)
    {
        // A fresh occupant for each case, so only the type set next can decide the answer.
        cTypedAutomataFilterOccupant occupant;
        occupant.mType = type;
        EXPECT_EQ(filter->IsOccupantIncluded(&occupant), kept) << std::hex << type;
        // The type and property tests stay the base's.
        EXPECT_TRUE(filter->IsOccupantTypeIncluded(type));
    }
    // Null must be refused before its type is read.
    EXPECT_FALSE(filter->IsOccupantIncluded(nullptr));
    EXPECT_EQ(filter->GetHBCLSID(), cVQMOccupantFilter::kClassID);
}
