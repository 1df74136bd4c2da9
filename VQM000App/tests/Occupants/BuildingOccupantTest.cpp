/*
 * Checks building occupants through their public calls, the messages they post and the bytes they
 * write. The fixture makes reference-counted buildings, while its message recorder collects what
 * they announce, so tests compare message types, order and slots by index. Record tests write a
 * building to memory, read it into a second one and then damage the bytes. Tests that need names
 * or profiles put a stub simulator behind the global accessor or attach an exemplar, and those
 * objects must outlast their use by the building.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "VQM000App/Occupants/cVQMBuildingOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/OccupantMessages.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/NullVQMBuildingDevelopmentSimulator.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace
{
using HeldBuilding = cJXAutoRefCount<cVQMBuildingOccupant>;
using BuildingMessageTypes = std::vector<uint32>;

// Knows one building type, with a name and a profile.
class cOneBuildingTypeSimulator : public cNullVQMBuildingDevelopmentSimulator
{
public:
    static constexpr uint32 kKnownType = 0x5000;

    bool QueryInterface(uint32, void**) override { return false; }
    // The count is constant and Release never deletes, so the simulator can live on the stack.
    uint32 AddRef() override { return 1; }
    uint32 Release() override { return 1; }
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    const cIVQMBuildingOccupant::BuildingProfile& GetBuildingProfile(uint32 type) override
    {
        return type == kKnownType ? mProfile : cNullVQMBuildingDevelopmentSimulator::GetBuildingProfile(type);
    }
    const cIHBString& GetBuildingName(uint32 type) override
    {
        return type == kKnownType ? mName : cNullVQMBuildingDevelopmentSimulator::GetBuildingName(type);
    }

    cIVQMBuildingOccupant::BuildingProfile mProfile;
    cJXString mName{"Town Hall"};
};

class BuildingOccupants : public ::testing::Test
{
protected:
    static HeldBuilding Make() { return HeldBuilding(new cVQMBuildingOccupant); }

    // Takes vectors so that tests can pass brace lists; each needs three floats, in x, y, z order,
    // because only the data pointer is handed on.
    static void SetBox(cIVQMBuildingOccupant& building, std::vector<float> min, std::vector<float> max)
    {
        building.SetBoundingBox(min.data(), max.data());
    }

    static std::vector<float> Box(cVQMBuildingOccupant& building)
    {
        float min[3], max[3];
        building.GetBoundingBox(min, max);
        return {min[0], min[1], min[2], max[0], max[1], max[2]};
    }

    static std::vector<uint8> Written(const cVQMBuildingOccupant& building)
    {
        cJXMemOStream out;
        EXPECT_TRUE(building.Write(out));
        return out.GetBytes();
    }

    // GoogleTest builds a new fixture object for each test, so message indexes count from the
    // start of the current test.
    cOccupantMessages mMessages;
};

TEST_F(BuildingOccupants, AreBuildingsThatStartCompleteFacingZeroAndDark)
{
    auto building = Make();
    EXPECT_EQ(building->GetType(), cIVQMOccupant::kTypeBuilding);
    EXPECT_EQ(building->GetCompletionPercent(), kVQMPercentageOneHundred);
    EXPECT_EQ(building->GetOrientation(), 0);
    EXPECT_FALSE(building->IsLit());
    EXPECT_EQ(building->AsOccupant(), static_cast<cIVQMOccupant*>(building.operator->()));
    void* out = nullptr;
    ASSERT_TRUE(building->QueryInterface(cIVQMBuildingOccupant::kIID, &out));
    // The out pointer is void, so this compares raw addresses: the building interface must be
    // returned as its own subobject, not just as some pointer to the same building.
    EXPECT_EQ(out, static_cast<cIVQMBuildingOccupant*>(building.operator->()));
    // QueryInterface added a reference through a raw pointer that no holder releases, so it is
    // given back by hand.
    building->Release();
    ASSERT_TRUE(building->QueryInterface(cIVQMOccupant::kIID, &out));
    building->Release();
    EXPECT_EQ(building->GetHBCLSID(), cVQMBuildingOccupant::kCLSID);
}

TEST_F(BuildingOccupants, FacingIsClampedToTheFourSides)
{
    auto building = Make();
    // Values past either end go to the nearest side, 7 to 3 and -1 to 0, instead of wrapping
    // round, and the setter still returns true.
    for (const auto& [asked, stored] : {std::pair{7, 3}, {-1, 0}, {2, 2}})
    {
        EXPECT_TRUE(building->SetOrientation(asked));
        EXPECT_EQ(building->GetOrientation(), stored) << asked;
    }
}

TEST_F(BuildingOccupants, LightsAreAnnouncedOnlyWhenTheyChange)
{
    auto building = Make();
    building->SetLit(true);
    // The repeat leaves the state as it was, so the list below must still hold a single message.
    building->SetLit(true);
    EXPECT_TRUE(building->IsLit());
    ASSERT_EQ(mMessages.Types(), BuildingMessageTypes{cVQMBuildingOccupant::kMsgLightsChanged});
    const auto& lights = mMessages.mMessages[0];
    EXPECT_EQ(lights.object, static_cast<cIVQMOccupant*>(building.operator->()));
    EXPECT_EQ(lights.void1, nullptr) << "only the object slot is set";
    EXPECT_FALSE(lights.hasData2);
    building->SetLit(false);
    EXPECT_EQ(mMessages.mMessages.size(), 2u);
}

TEST_F(BuildingOccupants, InsertionAndRemovalAreAnnouncedAgainAsBuildingMessages)
{
    auto building = Make();
    building->PostOccupantMessage(cIVQMOccupant::kMsgInserted, 7);
    // A change has no building counterpart. The five expected messages are therefore two for the
    // insertion, one for the change and two for the removal, with each building message right
    // after the general one.
    building->PostOccupantMessage(cIVQMOccupant::kMsgChanged, 0);
    building->PostOccupantMessage(cIVQMOccupant::kMsgRemoved, 9);
    EXPECT_EQ(mMessages.Types(),
              (BuildingMessageTypes{cIVQMOccupant::kMsgInserted, cVQMBuildingOccupant::kMsgBuildingInserted,
                                    cIVQMOccupant::kMsgChanged, cIVQMOccupant::kMsgRemoved,
                                    cVQMBuildingOccupant::kMsgBuildingRemoved}));
    const auto& inserted = mMessages.mMessages[1];
    EXPECT_EQ(inserted.void1, static_cast<cIVQMOccupant*>(building.operator->()));
    EXPECT_EQ(inserted.data2, 1u);
    EXPECT_EQ(inserted.data3, cIVQMOccupant::kTypeBuilding);
    // The value passed to PostOccupantMessage travels on in the fourth slot: 7 for the insertion
    // here, 9 for the removal at index 4.
    EXPECT_EQ(inserted.data4, 7u);
    EXPECT_EQ(mMessages.mMessages[4].data4, 9u);
}

TEST_F(BuildingOccupants, PositionIsTheBottomCentreAndMovingKeepsTheBoxSize)
{
    auto building = Make();
    SetBox(*building, {10, 0, 20}, {30, 12, 40});
    float pos[3];
    building->GetPosition(pos);
    // The centre is taken along x and z only, (10 + 30) / 2 = 20 and (20 + 40) / 2 = 30, while y
    // is the bottom of the box.
    EXPECT_EQ(std::vector<float>(pos, pos + 3), (std::vector<float>{20, 0, 30}));
    const float to[3] = {0, 5, 0};
    building->SetPosition(to);
    // The box is 20 by 12 by 20, so around (0, 5, 0) it runs from -10 to 10 along x and z and from
    // 5 up to 17.
    EXPECT_EQ(Box(*building), (std::vector<float>{-10, 5, -10, 10, 17, 10}));
    VQMRect<int> cells;
    building->GetBoundingCityCells(cells);
    // Cells are rounded down, so -10 lies in cell -1; cutting towards zero would put it in cell 0
    // with the other edge.
    EXPECT_EQ(cells, (VQMRect<int>{-1, -1, 0, 0}));
}

TEST_F(BuildingOccupants, ZoneTypesGiveTheirDensity)
{
    // Indexed by zone type. Types 1 to 3 and 4 to 6 each step through densities 1 to 3, types 7 to
    // 9 are all 3, and 0 and 10 have none.
    const uint32 density[] = {0, 1, 2, 3, 1, 2, 3, 3, 3, 3, 0};
    for (int zone = 0; zone <= 10; ++zone)
        EXPECT_EQ(cVQMBuildingOccupant::ConvertZoneToDensity(zone), density[zone]) << zone;
    EXPECT_EQ(cVQMBuildingOccupant::ConvertZoneToDensity(-1), 0u);
}

TEST_F(BuildingOccupants, RecordsReadBackAndRefuseOtherVersions)
{
    auto building = Make();
    building->SetBuildingType(0x1234);
    building->SetLit(true);
    SetBox(*building, {1, 2, 3}, {4, 5, 6});
    building->SetOrientation(2);
    building->SetCompletionPercent(VQMPercentage(0.25f));
    // Sets three flag bits, of which 0x02 must not survive the record, so 0x07 comes back as 0x05.
    building->SetAllFlags(0x07);
    const std::vector<uint8> bytes = Written(*building);
    EXPECT_EQ(bytes[0], 2);

    auto read = Make();
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(read->Read(in));
    // Reading must use up the whole record, or whatever follows it in a stream would be read from
    // the wrong place.
    EXPECT_EQ(in.GetPosition(), bytes.size());
    EXPECT_EQ(read->GetBuildingType(), 0x1234u);
    EXPECT_TRUE(read->IsLit());
    EXPECT_EQ(Box(*read), (std::vector<float>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(read->GetOrientation(), 2);
    EXPECT_EQ(read->GetCompletionPercent(), VQMPercentage(0.25f));
    EXPECT_EQ(read->GetFlags(), 0x05u) << "the shown flag is not saved";
    // Writing the copy again also covers saved fields not compared above. The copy has flags 0x05
    // and the first building 0x07, so equal bytes show that the flag is dropped on writing.
    EXPECT_EQ(Written(*read), bytes);

    // Each of these offsets holds a version of its own, and changing either one to 3 must be
    // enough to refuse the record.
    for (const size_t at : {size_t(0), size_t(2)})
    {
        std::vector<uint8> other = bytes;
        other[at] = 3;
        cJXMemIStream otherIn(other.data(), other.size());
        EXPECT_FALSE(Make()->Read(otherIn)) << "version at " << at;
    }
    // A record one byte short must fail, not leave its last field unread and report success.
    cJXMemIStream cut(bytes.data(), bytes.size() - 1);
    EXPECT_FALSE(Make()->Read(cut));
}

TEST_F(BuildingOccupants, ADamagedFacingIsReadIntoRange)
{
    auto building = Make();
    std::vector<uint8> bytes = Written(*building);
    // The facing is the fifth byte from the end, so a change to the record's tail moves this
    // offset. The byte 0xFD has to be read as signed -3 and clamped to 0; read as 253 it would
    // clamp to 3.
    bytes[bytes.size() - 5] = uint8(-3);
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(building->Read(in));
    EXPECT_EQ(building->GetOrientation(), 0);
}

TEST_F(BuildingOccupants, NamesAndProfilesComeFromTheSimulatorWhenThereIsOne)
{
    auto building = Make();
    building->SetBuildingType(cOneBuildingTypeSimulator::kKnownType);
    // With no simulator set, the getters still return usable empty values.
    EXPECT_TRUE(building->GetBuildingName().Strlen() == 0);
    EXPECT_TRUE(building->GetExemplarName().Strlen() == 0);
    EXPECT_EQ(building->GetBuildingProfile().mPurpose, 0);

    cOneBuildingTypeSimulator simulator;
    simulator.mProfile.mPurpose = 2;
    WL::spBuildingDevelopmentSim = &simulator;
    EXPECT_STREQ(building->GetBuildingName().ToChar(), "Town Hall");
    EXPECT_EQ(building->GetBuildingProfile().mPurpose, 2);
    // The stub overrides only the profile and the building name, so the exemplar name still comes
    // from the empty base.
    EXPECT_TRUE(building->GetExemplarName().Strlen() == 0);
    // The global points at a local object and must be cleared before that goes out of scope. The
    // checks above are EXPECTs, which carry on after a failure, so this line is still reached.
    WL::spBuildingDevelopmentSim = nullptr;
}

TEST_F(BuildingOccupants, ThePlayersNameWinsAndStaysWithTheBuilding)
{
    cFakeExemplar exemplar; // outlives the buildings that hold it
    cJXString name;
    auto building = Make();
    // With neither a given name nor an exemplar there is nothing to answer with, and GetName
    // reports false.
    EXPECT_FALSE(building->GetName(name));

    exemplar.mProperties.AddProperty(cVQMBuildingOccupant::kExemplarNameProperty, cJXString("Corner Shop"),
                                     false);
    exemplar.mProperties.AddProperty(cVQMBuildingOccupant::kNameProperty, cJXString("Shared"), false);
    // Both buildings share this one exemplar, so a given name stored there would show up on the
    // neighbour too.
    building->SetDefaultExemplar(&exemplar);
    auto neighbour = Make();
    neighbour->SetDefaultExemplar(&exemplar);

    cJXString given("Ada's");
    building->SetName(given);
    EXPECT_EQ(mMessages.Types(), BuildingMessageTypes{cIVQMOccupant::kMsgChanged});
    ASSERT_TRUE(building->GetName(name));
    EXPECT_STREQ(name.ToChar(), "Ada's");
    ASSERT_TRUE(neighbour->GetName(name));
    EXPECT_STREQ(name.ToChar(), "Shared") << "the other building of the type keeps its name";

    // Removing the shared name uncovers the last step of the lookup: given name, then name
    // property, then exemplar name.
    exemplar.mProperties.RemoveProperty(cVQMBuildingOccupant::kNameProperty, false);
    ASSERT_TRUE(neighbour->GetName(name));
    EXPECT_STREQ(name.ToChar(), "Corner Shop") << "the exemplar's name comes last";
}

// A family derived from buildings that is larger than a building.
class cLargerBuilding : public cVQMBuildingOccupant
{
public:
    cLargerBuilding() { std::fill(mExtra, mExtra + sizeof mExtra, uint8(0xAB)); }
    uint8 mExtra[512];
};

// Allocation has to follow the size of the derived class. A block sized for the base would end
// before mExtra does, and index 511 is its last byte.
TEST_F(BuildingOccupants, LargerDerivedObjectsGetAllTheMemoryTheyAskFor)
{
    cJXAutoRefCount<cLargerBuilding> larger(new cLargerBuilding);
    EXPECT_EQ(larger->mExtra[511], 0xAB);
}

TEST_F(BuildingOccupants, ReferencesComeAndGoOnAnyThread)
{
    // This holder keeps one reference throughout, so the paired calls below never bring the count
    // to zero.
    auto building = Make();
    auto churn = [&]
    {
        for (int i = 0; i < 20000; ++i)
        {
            building->AddRef();
            building->Release();
        }
    };
    // Both threads run the same 20000 pairs at once; a count that was not atomic could lose
    // updates and end up off.
    std::thread other(churn);
    churn();
    other.join();
    building->AddRef();
    // Read after the join, when no other thread touches the count: one held plus one added, less
    // this release, leaves exactly 1.
    EXPECT_EQ(building->Release(), 1u);
}
} // namespace
