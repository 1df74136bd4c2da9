/*
 * Checks which occupants a complex view filter lets through and how its saved record is read back.
 * The tests build filters from a view definition, pass occupants or bytes to them and compare the
 * results. The fixture puts a fake city in the global WL::spCity, and that city's network manager
 * counts the filters it hands out, so a test can tell when Read fetched a new one.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQM000App/DataViews/cVQMComplexViewOccupantFilter.h"
#include "VQM000App/DataViews/cVQMDataViewDefinition.h"
#include "VQMLib/Occupants/cVQMDefaultOccupantFilter.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMNetworkManager.h"

#include <gtest/gtest.h>

namespace
{
constexpr uint32 kUserSignpost = 0xAB72FBB3;

// Hands out a new filter with a reference on every call, as the game's
// network manager does.
class cFilteringNetworks : public cUncounted<cNullVQMNetworkManager>
{
public:
    cIVQMOccupantFilter* GetWaterOccupantFilter() override { return Made(); }
    cIVQMOccupantFilter* GetSubwayOccupantFilter() override { return Made(); }
    // Both getters end here, so mMade counts water and subway filters together. The new object
    // gets one reference before it is returned, and that reference belongs to the caller.
    cIVQMOccupantFilter* Made()
    {
        ++mMade;
        auto* filter = new cVQMDefaultOccupantFilter;
        filter->AddRef();
        return filter;
    }
    int mMade = 0;
};

class ComplexViewFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        mCity.mpNetworkManager = &mNetworks;
        WL::spCity = &mCity;
        mpFilter = new cVQMComplexViewOccupantFilter;
    }
    // Clears the global before mCity is destroyed with the fixture. mpFilter is the last member,
    // so it is released first, while mNetworks and mCity still exist.
    void TearDown() override { WL::spCity = nullptr; }

    // Level 3 picks the pipe networks and any other level the surface ones. hideSigns is the
    // reverse of the definition's signsAndLabels.
    cJXAutoRefCount<cVQMComplexViewOccupantFilter> Configured(bool hideSigns, uint32 level = 1)
    {
        cVQMDataViewDefinition view;
        view.types = {0x12345678};
        view.inversion = false;
        view.signsAndLabels = !hideSigns;
        view.networkSet = level == 3 ? cVQMDataViewDefinition::eNetworkSet::Pipe
                                     : cVQMDataViewDefinition::eNetworkSet::Surface;
        cJXAutoRefCount<cVQMComplexViewOccupantFilter> filter(new cVQMComplexViewOccupantFilter);
        filter->Configure(view);
        return filter;
    }
    std::vector<uint8> Written(const cVQMComplexViewOccupantFilter& filter)
    {
        cJXMemOStream out;
        EXPECT_TRUE(filter.Write(out));
        return out.GetBytes();
    }

    cFakeCity mCity;
    cFilteringNetworks mNetworks;
    cJXAutoRefCount<cVQMComplexViewOccupantFilter> mpFilter;
};
} // namespace

TEST_F(ComplexViewFilterTest, SignpostsPassUnlessTheViewHidesThem)
{
    cJXAutoRefCount<cVQMPropOccupant> sign(new cVQMPropOccupant);
    sign->SetPropType(kUserSignpost);
    cJXAutoRefCount<cVQMPropOccupant> prop(new cVQMPropOccupant);
    prop->SetPropType(0x1);
    EXPECT_TRUE(Configured(false)->IsOccupantIncluded(sign));
    EXPECT_FALSE(Configured(false)->IsOccupantIncluded(prop));
    EXPECT_FALSE(Configured(true)->IsOccupantIncluded(sign));
}

TEST_F(ComplexViewFilterTest, TheRecordRoundTripsAndTakesTheNetworkFiltersAgain)
{
    cJXAutoRefCount<cVQMComplexViewOccupantFilter> pipes = Configured(true, 3);
    ASSERT_TRUE(pipes->HasWaterFilter());
    const std::vector<uint8> bytes = Written(*pipes);
    EXPECT_EQ(bytes[0], 2);

    // Taken after Configured has fetched its own filter, so the difference of one below comes from
    // Read alone.
    const int made = mNetworks.mMade;
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(mpFilter->Read(in));
    EXPECT_EQ(mNetworks.mMade, made + 1);
    EXPECT_TRUE(mpFilter->HasWaterFilter());
    EXPECT_FALSE(mpFilter->HasSubwayFilter());
    EXPECT_EQ(mpFilter->GetTypes(), std::vector<uint32>{0x12345678});
    EXPECT_EQ(mpFilter->GetNetworkTypes(), std::vector<uint32>{7});
    EXPECT_TRUE(mpFilter->GetNetworkInversion());
    EXPECT_FALSE(mpFilter->GetSignsAndLabels());
    EXPECT_EQ(Written(*mpFilter), bytes);
}

TEST_F(ComplexViewFilterTest, ARecordWithImpossibleCountsOrAnotherVersionChangesNothing)
{
    const std::vector<uint8> good = Written(*Configured(false));
    auto refused = [this](std::vector<uint8> bytes)
    {
        // Starts with signs hidden while the good record shows them, so a Read that fails but has
        // already stored that flag is caught.
        cJXAutoRefCount<cVQMComplexViewOccupantFilter> filter = Configured(true);
        cJXMemIStream in(bytes.data(), bytes.size());
        EXPECT_FALSE(filter->Read(in));
        EXPECT_EQ(filter->GetTypes(), std::vector<uint32>{0x12345678});
        EXPECT_FALSE(filter->GetSignsAndLabels());
    };
    std::vector<uint8> version = good;
    version[0] = 3;
    refused(version);
    std::vector<uint8> negative = good;
    // All four bytes of the 32-bit count become 0xFF, which reads as -1. The next case changes
    // byte 5 alone, the high byte in little-endian order, and so asks for far more entries than
    // the record holds.
    negative[2] = negative[3] = negative[4] = negative[5] = 0xFF;
    refused(negative);
    std::vector<uint8> huge = good;
    huge[5] = 0x7F;
    refused(huge);
    refused(std::vector<uint8>(good.begin(), good.begin() + 9));
}
