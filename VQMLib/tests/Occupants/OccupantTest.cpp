/*
 * Checks the occupant base class and the families built on it: flags, removal locks, messages,
 * groups, city cells and saved records. The fixture's message server is installed for the length
 * of each test, so what an occupant announces lands in mMessages, where tests read it or clear it
 * between steps. Saved state goes through memory streams: Written turns an occupant into bytes,
 * and a stream over those bytes feeds Read. Tests that swap a WL global put it back before they
 * end.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Objects/cJXVariant.h"
#include "VQMLib/Occupants/cVQM3DPlaceableObject.h"
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMLib/Occupants/cVQMFloraOccupant.h"
#include "VQMLib/Occupants/cVQMFoundationOccupant.h"
#include "VQMLib/Occupants/cVQMLandfillOccupant.h"
#include "VQMLib/Occupants/cVQMOccupant.h"
#include "VQMLib/Occupants/cVQMPropOccupant.h"
#include "VQMLib/Occupants/cVQMPropOccupantAutomataController.h"
#include "VQMLib/Occupants/cVQMPropOccupantBurntBuilding.h"
#include "VQMLib/Occupants/cVQMPropOccupantTerrainDecal.h"
#include "VQMLib/Occupants/cVQMPylonOccupant.h"
#include "VQMLib/Occupants/cVQMSignpostOccupant.h"
#include "VQMLib/Occupants/cVQMTextDecalOccupant.h"
#include "VQMLib/Properties/cIKZExemplarPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/OccupantMessages.h"
#include "VQMLib/tests/Properties/FakeExemplar.h"
#include "VQMLib/tests/Utility/RecordingResourceManager.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using OccupantMessageTypes = std::vector<uint32>;
using GroupList = std::vector<uint32>;

// Counts the flag changes that reach SetAllFlags, and has a box.
class cFlagCountingOccupant : public cVQMOccupant
{
public:
    // Counts the call and then passes it on, so the flags still change as they would in the base
    // class.
    void SetAllFlags(uint32 flags) override
    {
        ++mSetAllFlagsCalls;
        cVQMOccupant::SetAllFlags(flags);
    }
    // The box comes straight from the two arrays. Both start at zero, so a test that sets just x
    // and z gets a flat box.
    void GetBoundingBox(float min[3], float max[3]) override
    {
        std::copy(mMin, mMin + 3, min);
        std::copy(mMax, mMax + 3, max);
    }

    int mSetAllFlagsCalls = 0;
    float mMin[3] = {};
    float mMax[3] = {};
};

// Reads the count without a getter: Release returns what is left after the pair, which is the
// count before it. The object must already hold a reference, or this Release would be its last.
template <class T> uint32 References(T& object)
{
    object.AddRef();
    return object.Release();
}

void SetOccupantGroups(cIKZPropertyHolder& holder, GroupList groups)
{
    // The size is given in bytes, four for each group, so three groups make 12.
    const cJXVariant value(groups.data(), uint32(groups.size() * 4), tagJXVariant::kUint32);
    holder.AddProperty(cIVQMOccupant::kOccupantGroupsProperty, &value, false);
}

class OccupantModel : public ::testing::Test
{
protected:
    // A new occupant has no reference yet. The smart pointer adds the first, so a freshly made
    // occupant counts 1.
    cJXAutoRefCount<cFlagCountingOccupant> Make()
    {
        return cJXAutoRefCount<cFlagCountingOccupant>(new cFlagCountingOccupant);
    }

    std::vector<uint8> Written(cVQMOccupant& occupant)
    {
        cJXMemOStream out;
        // Expected and not asserted, because the fatal gtest macros return without a value and so
        // do not compile in a function that has a result.
        EXPECT_TRUE(occupant.Write(out));
        return out.GetBytes();
    }

    // Made anew for each test and destroyed after the test body, so it outlives the occupants held
    // in local variables there.
    cOccupantMessages mMessages;
};

TEST_F(OccupantModel, StartVisibleUnfiledAndUninitialised)
{
    auto occupant = Make();
    uint8 box[4] = {1, 2, 3, 4};
    EXPECT_EQ(occupant->GetType(), cIVQMOccupant::kTypeOccupant);
    EXPECT_EQ(occupant->GetFlags(), cIVQMOccupant::kFlagVisible);
    EXPECT_FALSE(occupant->IsInitialized());
    EXPECT_FALSE(occupant->GetOccupantManagerBBox(box));
    EXPECT_EQ(box[0], 1) << "untouched without a box";
    const uint8 filed[4] = {7, 8, 9, 10};
    occupant->SetOccupantManagerBBox(filed);
    EXPECT_TRUE(occupant->GetOccupantManagerBBox(box));
    EXPECT_EQ(std::vector<uint8>(box, box + 4), std::vector<uint8>(filed, filed + 4));
}

TEST_F(OccupantModel, FlagTestsNeedEveryBitAndChangesReachSetAllFlagsOnlyWhenTheyChange)
{
    auto occupant = Make();
    // An empty mask asks for no bit, so the answer is true whatever the flags are.
    EXPECT_TRUE(occupant->IsFlagSet(0));
    // Of the two bits in 0x05 a new occupant has 0x04 but lacks 0x01, and one missing bit is
    // enough to fail.
    EXPECT_FALSE(occupant->IsFlagSet(0x05));
    occupant->SetFlag(0x04);
    EXPECT_EQ(occupant->mSetAllFlagsCalls, 0) << "already set";
    occupant->SetFlag(0x01);
    EXPECT_TRUE(occupant->IsFlagSet(0x05));
    occupant->ClearFlag(0x80);
    EXPECT_EQ(occupant->mSetAllFlagsCalls, 1) << "nothing to clear";
    occupant->ClearFlag(0x04);
    EXPECT_FALSE(occupant->IsFlagSet(0x05));
    EXPECT_EQ(occupant->mSetAllFlagsCalls, 2);
    occupant->SetAllFlags(0x1FF);
    EXPECT_EQ(occupant->GetFlags(), 0xFFu) << "flags are one byte";
}

TEST_F(OccupantModel, RemovalLocksAreTwoCountsAndKindOneDecidesWhenBothAreAsked)
{
    auto occupant = Make();
    // The argument is a mask: bit 1 adds a kind-1 lock and bit 2 a kind-2 lock. This adds one of
    // kind 2.
    occupant->SetRemovalFlags(2);
    EXPECT_TRUE(occupant->CanRemove(3)) << "only the kind-1 count is looked at";
    EXPECT_TRUE(occupant->CanRemove(1));
    EXPECT_FALSE(occupant->CanRemove(2));
    EXPECT_TRUE(occupant->CanRemove(4)) << "other bits ask nothing";
    // Bit 4 adds nothing, so this is one kind-1 lock. Asking about 3 now fails, where the kind-2
    // lock alone let it pass.
    occupant->SetRemovalFlags(1 | 4);
    EXPECT_FALSE(occupant->CanRemove(3));
    // Releases one lock of each kind, which balances the two calls above.
    occupant->UnsetRemovalFlags(3);
    EXPECT_TRUE(occupant->CanRemove(1));
    EXPECT_TRUE(occupant->CanRemove(2));
}

TEST_F(OccupantModel, RemovalLocksStopAtTheirLimitsInsteadOfWrapping)
{
    auto occupant = Make();
    // A count stops at 255, so the 256th lock is not counted and 255 releases bring it back to 0.
    // With a wrapping byte the 256th lock would have given 0 and freed the occupant.
    for (int i = 0; i < 256; ++i)
        occupant->SetRemovalFlags(2);
    EXPECT_FALSE(occupant->CanRemove(2)) << "the 256th lock does not free the occupant";
    for (int i = 0; i < 255; ++i)
        occupant->UnsetRemovalFlags(2);
    EXPECT_TRUE(occupant->CanRemove(2));

    // Released while the count is 0, where it has to stay. Had it wrapped to 255, the very next
    // check would find the occupant locked.
    occupant->UnsetRemovalFlags(1);
    EXPECT_TRUE(occupant->CanRemove(1));
    occupant->SetRemovalFlags(1);
    EXPECT_FALSE(occupant->CanRemove(1)) << "an unbalanced release did not wrap the count to 255";
    occupant->UnsetRemovalFlags(1);
    EXPECT_TRUE(occupant->CanRemove(1));
}

TEST_F(OccupantModel, InitAnnouncesCreationOnceAndShutdownDestruction)
{
    auto occupant = Make();
    // Hidden before Init so that the creation message has a visibility other than the default to
    // report.
    occupant->SetVisibility(false, false);
    EXPECT_TRUE(occupant->Init());
    // The repeated Init and Shutdown must succeed but post nothing more, so exactly two messages
    // are expected.
    EXPECT_TRUE(occupant->Init());
    EXPECT_TRUE(occupant->IsInitialized());
    EXPECT_TRUE(occupant->Shutdown());
    EXPECT_TRUE(occupant->Shutdown());
    ASSERT_EQ(mMessages.Types(),
              (OccupantMessageTypes{cIVQMOccupant::kMsgCreated, cIVQMOccupant::kMsgDestroyed}));
    const auto& created = mMessages.mMessages[0];
    EXPECT_FALSE(created.sent);
    // The cast matters because the class has several bases, whose subobjects can lie at different
    // addresses. Both pointers in the message must be the cIVQMOccupant one.
    EXPECT_EQ(created.void1, static_cast<cIVQMOccupant*>(occupant.operator->()));
    EXPECT_EQ(created.object, static_cast<cIVQMOccupant*>(occupant.operator->()));
    EXPECT_EQ(created.data2, 0u) << "not visible";
    EXPECT_EQ(created.data3, cIVQMOccupant::kTypeOccupant);
    EXPECT_EQ(created.data4, 0u);
    EXPECT_EQ(References(*occupant), 1u) << "the messages dropped their references";
}

TEST_F(OccupantModel, HighlightIsAnnouncedOnlyOnceInitialisedAndOnlyWhenItChanges)
{
    auto occupant = Make();
    // Before Init the highlight is stored but not announced.
    occupant->SetHighlight(3, false);
    EXPECT_EQ(occupant->GetHighlight(), 3);
    EXPECT_TRUE(mMessages.mMessages.empty());

    // Back to 0, so that setting 3 after Init is a real change.
    occupant->SetHighlight(0, false);
    occupant->Init();
    // Drops what Init posted, leaving just the highlight messages to compare.
    mMessages.mMessages.clear();
    occupant->SetHighlight(3, false);
    // The same value a second time must add no second message.
    occupant->SetHighlight(3, false);
    ASSERT_EQ(mMessages.Types(), OccupantMessageTypes{cIVQMOccupant::kMsgHighlight});
    // data2 carries the highlight before the change and data3 the one after it, here 0 and 3.
    EXPECT_EQ(mMessages.mMessages[0].data2, 0u);
    EXPECT_EQ(mMessages.mMessages[0].data3, 3u);
    EXPECT_FALSE(mMessages.mMessages[0].hasData4);

    // The second argument asks for a general change message as well, and that one comes last.
    occupant->SetHighlight(5, true);
    EXPECT_EQ(mMessages.Types().back(), cIVQMOccupant::kMsgChanged);
}

TEST_F(OccupantModel, VisibilityChangesAreAnnouncedOnlyWhenAsked)
{
    auto occupant = Make();
    // The occupant starts visible, so nothing changes here and nothing is announced although it
    // was asked for. The next call does change something but asks for silence.
    occupant->SetVisibility(true, true);
    occupant->SetVisibility(false, false);
    EXPECT_TRUE(mMessages.mMessages.empty());
    occupant->SetVisibility(true, true);
    EXPECT_TRUE(occupant->IsFlagSet(cIVQMOccupant::kFlagVisible));
    ASSERT_EQ(mMessages.Types(), OccupantMessageTypes{cIVQMOccupant::kMsgChanged});
    // data2 holds the new visibility, 1 for shown.
    EXPECT_EQ(mMessages.mMessages[0].data2, 1u);
    EXPECT_EQ(occupant->mSetAllFlagsCalls, 0) << "visibility is set directly";
}

TEST_F(OccupantModel, MovesOfOccupantsWithModelsAreDeliveredAtOnce)
{
    auto occupant = Make();
    // Without a placeable object a move is queued like other messages.
    occupant->PostOccupantMessage(cIVQMOccupant::kMsgMoved, 0);
    cJXAutoRefCount<cIVQM3DPlaceableObject> link(new cVQM3DPlaceableObject);
    occupant->SetPlaceableObject(link);
    // Setting the same link again must not add a reference: the count stays at 2, one held by the
    // test and one by the occupant.
    occupant->SetPlaceableObject(link);
    EXPECT_EQ(References(*link), 2u);
    EXPECT_EQ(occupant->GetOrCreatePlaceableObject(), link);
    occupant->PostOccupantMessage(cIVQMOccupant::kMsgMoved, 0);
    // The link makes a difference for moves alone. This change message is still queued.
    occupant->PostOccupantMessage(cIVQMOccupant::kMsgChanged, 0);
    ASSERT_EQ(mMessages.mMessages.size(), 3u);
    EXPECT_FALSE(mMessages.mMessages[0].sent);
    EXPECT_TRUE(mMessages.mMessages[1].sent);
    EXPECT_FALSE(mMessages.mMessages[2].sent);
    // Null makes the occupant give up its reference, which leaves the test's own.
    occupant->SetPlaceableObject(nullptr);
    EXPECT_EQ(References(*link), 1u);
}

TEST_F(OccupantModel, TheRendererLinkIsCreatedOnceAndHeld)
{
    auto occupant = Make();
    EXPECT_EQ(occupant->GetPlaceableObject(), nullptr);
    // The returned pointer carries no reference for the caller. The single one counted below is
    // the occupant's, so the link is good only while the occupant holds it.
    cIVQM3DPlaceableObject* link = occupant->GetOrCreatePlaceableObject();
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(occupant->GetOrCreatePlaceableObject(), link);
    EXPECT_EQ(occupant->GetPlaceableObject(), link);
    EXPECT_EQ(References(*link), 1u);
    EXPECT_FALSE(link->IsVisible());
}

TEST_F(OccupantModel, PostingWithoutAMessageServerDoesNothing)
{
    auto occupant = Make();
    // Taken away after the occupant was made, which shows that the server is looked up at each
    // post and not remembered from construction.
    WL::spMS2 = nullptr;
    EXPECT_TRUE(occupant->Init());
    // The group must be stored even though its message has nowhere to go.
    occupant->AddOccupantGroup(9);
    occupant->PostOccupantMessage(cIVQMOccupant::kMsgChanged, 0);
    EXPECT_TRUE(occupant->IsOccupantGroup(9));
    // Nothing went to the server the occupant met first, and nothing was
    // kept for later: the next post is the only one heard.
    WL::spMS2 = &mMessages;
    occupant->PostOccupantMessage(cIVQMOccupant::kMsgMoved, 0);
    EXPECT_EQ(mMessages.Types(), OccupantMessageTypes{cIVQMOccupant::kMsgMoved});
}

TEST_F(OccupantModel, GroupsComeFromTheExemplarAndAddedOnesStayLocal)
{
    cFakeExemplar exemplar; // outlives the occupant that holds it
    auto occupant = Make();
    // Starts with an entry to show that the set is emptied even when the answer is false.
    std::set<uint32> groups{77};
    EXPECT_FALSE(occupant->IsOccupantGroup(0));
    EXPECT_FALSE(occupant->GetOccupantGroups(groups));
    EXPECT_TRUE(groups.empty());

    SetOccupantGroups(exemplar.mProperties, {0, 0x1500, 0x2000});
    occupant->SetDefaultExemplar(&exemplar);
    EXPECT_TRUE(occupant->IsOccupantGroup(0x1500));
    EXPECT_TRUE(occupant->GetOccupantGroups(groups));
    EXPECT_EQ(groups, (std::set<uint32>{0x1500, 0x2000})) << "zero is no group";

    // The exemplar already lists this group, so the call must do nothing: no message and no local
    // copy of the list.
    occupant->AddOccupantGroup(0x2000);
    EXPECT_TRUE(mMessages.mMessages.empty());
    // The qualified call looks at the occupant's own properties and leaves out the exemplar, which
    // does hold this one.
    EXPECT_FALSE(occupant->cKZPropertyHolder::HasProperty(cIVQMOccupant::kOccupantGroupsProperty))
        << "no local property for a group already listed";

    // A local group property takes the place of the exemplar's when groups are read. The
    // exemplar's list therefore has to be copied with the new group, or 0x1500 would be lost.
    occupant->AddOccupantGroup(0x5001);
    ASSERT_EQ(mMessages.Types(), OccupantMessageTypes{cIVQMOccupant::kMsgGroupAdded});
    EXPECT_EQ(mMessages.mMessages[0].data4, 0x5001u);
    EXPECT_TRUE(occupant->IsOccupantGroup(0x5001));
    EXPECT_TRUE(occupant->IsOccupantGroup(0x1500)) << "the exemplar's groups were copied";
    // Read back from the exemplar itself, because other occupants may use it and must not gain the
    // group.
    GroupList shared;
    cKZPropertyHelp::GetPropertyValue(&exemplar.mProperties, cIVQMOccupant::kOccupantGroupsProperty, shared);
    EXPECT_EQ(shared, (GroupList{0, 0x1500, 0x2000})) << "the shared exemplar is unchanged";
}

TEST_F(OccupantModel, ExemplarGroupsAreJudgedByKeyBeforeAnyOccupantExists)
{
    cRecordingResourceManager resources;
    cFakeExemplar exemplar;
    SetOccupantGroups(exemplar.mProperties, {0, 0x1001});
    const cHBPersistResourceKey key{0x6534284A, 1, 2};
    resources.mObjects[key] = &exemplar;
    // The recording manager is a local of this test, so the earlier pointer has to return before
    // the test ends. The checks in between are EXPECTs, which do not leave the test early.
    auto* oldRM = WL::spRM;
    WL::spRM = &resources;

    GroupList groups{5};
    EXPECT_TRUE(cVQMOccupant::IsOccupantGroup(key, 0x1001));
    EXPECT_FALSE(cVQMOccupant::IsOccupantGroup(key, 0x1002));
    EXPECT_TRUE(cVQMOccupant::GetOccupantGroups(key, groups));
    // The form that takes a key returns the list as stored, whereas an occupant's own
    // GetOccupantGroups drops the zero.
    EXPECT_EQ(groups, (GroupList{0, 0x1001})) << "zeros included";
    // No object is stored under this key. That reads as belonging to no group, and the list is
    // emptied along with the false answer.
    EXPECT_FALSE(cVQMOccupant::IsOccupantGroup({0x6534284A, 1, 3}, 0x1001));
    EXPECT_FALSE(cVQMOccupant::GetOccupantGroups({0x6534284A, 1, 3}, groups));
    EXPECT_TRUE(groups.empty());
    WL::spRM = oldRM;
}

TEST_F(OccupantModel, CityCellsOfABoxStopShortOfBordersItOnlyTouches)
{
    auto occupant = Make();
    struct Case
    {
        float minX, minZ, maxX, maxZ;
        VQMRect<int> cells;
    };
    // A cell is 16 units wide. From 16 to 32 gives cell 1 alone, as 32 merely touches cell 2,
    // while 32.5 reaches into it. Negative positions round down, so -0.5 lies in cell -1. The last
    // row has no depth, yet z 40 still gives cell 2, from 40 / 16 = 2.5.
    const Case cases[] = {
        {16.0f, 0.0f, 32.0f, 16.0f, {1, 0, 1, 0}},
        {15.0f, -0.5f, 32.5f, 16.0f, {0, -1, 2, 0}},
        {-16.0f, 40.0f, -0.005f, 40.0f, {-1, 2, -1, 2}},
    };
    for (const Case& c : cases)
    {
        occupant->mMin[0] = c.minX;
        occupant->mMin[2] = c.minZ;
        occupant->mMax[0] = c.maxX;
        occupant->mMax[2] = c.maxZ;
        VQMRect<int> cells;
        occupant->GetBoundingCityCells(cells);
        EXPECT_EQ(cells, c.cells) << c.minX << " " << c.maxX;
    }
}

TEST_F(OccupantModel, RecordsKeepStateButNeverTheShownOrAnimatedFlags)
{
    auto occupant = Make();
    occupant->SetAllFlags(0xFF);
    // Together with the next call this makes two kind-1 locks and one kind-2 lock. The counts
    // differ so that a swap in the record would show.
    occupant->SetRemovalFlags(1);
    occupant->SetRemovalFlags(3);
    occupant->SetHighlight(6, false);
    const uint8 filed[4] = {10, 11, 12, 13};
    occupant->SetOccupantManagerBBox(filed);
    const std::vector<uint8> bytes = Written(*occupant);
    ASSERT_GE(bytes.size(), 14u);
    // The record opens with version 4 in two bytes, low byte first. Then come the kind-2 count 1,
    // the kind-1 count 2 and highlight 6. The flags are 0xDD, which is 0xFF without the bits 0x02
    // and 0x20 that are not saved. The last four bytes are the filed box.
    const std::vector<uint8> head{4, 0, 1, 2, 6, 0xDD, 0x25, 0x89, 0x75, 0x74, 10, 11, 12, 13};
    EXPECT_EQ(std::vector<uint8>(bytes.begin(), bytes.begin() + 14), head);

    auto read = Make();
    cJXMemIStream in(bytes.data(), bytes.size());
    EXPECT_TRUE(read->Read(in));
    EXPECT_EQ(read->GetFlags(), 0xDDu);
    EXPECT_EQ(read->GetHighlight(), 6);
    EXPECT_FALSE(read->IsInitialized());
    EXPECT_FALSE(read->CanRemove(1));
    EXPECT_FALSE(read->CanRemove(2));
    uint8 box[4];
    EXPECT_TRUE(read->GetOccupantManagerBBox(box));
    EXPECT_EQ(box[3], 13);
    // Writing the loaded occupant again must give the same bytes, which also covers the part of
    // the record after the 14 compared above.
    EXPECT_EQ(Written(*read), bytes);
}

TEST_F(OccupantModel, ALoadedOccupantStartsWithoutHighlightAndIsNotCreatedAgain)
{
    auto occupant = Make();
    occupant->SetHighlight(2, false);
    const std::vector<uint8> bytes = Written(*occupant);
    auto read = Make();
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(read->Read(in));
    // A loaded occupant counts as created already, so Init posts no creation. It resets the saved
    // highlight instead, announced as a change from 2 to 0.
    read->Init();
    read->Shutdown();
    // With the highlight already 0 and creation not due, this Init has nothing to announce.
    read->Init();
    ASSERT_EQ(mMessages.Types(),
              (OccupantMessageTypes{cIVQMOccupant::kMsgHighlight, cIVQMOccupant::kMsgDestroyed}));
    EXPECT_EQ(mMessages.mMessages[0].data2, 2u);
    EXPECT_EQ(mMessages.mMessages[0].data3, 0u);
}

TEST_F(OccupantModel, RecordsOfAnotherVersionOrCutShortFail)
{
    auto occupant = Make();
    std::vector<uint8> bytes = Written(*occupant);
    // Changes the low byte of the version from 4 to 3 and leaves the rest of the record intact.
    bytes[0] = 3;
    cJXMemIStream other(bytes.data(), bytes.size());
    EXPECT_FALSE(occupant->Read(other));
    EXPECT_EQ(other.GetPosition(), 2u) << "nothing read past the version";
    // The refused read must not have marked the occupant as loaded, or Init would post no creation
    // message.
    occupant->Init();
    EXPECT_EQ(mMessages.Types(), OccupantMessageTypes{cIVQMOccupant::kMsgCreated}) << "still a new occupant";

    bytes[0] = 4;
    // The version is right again and just the last byte is missing, so even the end of the record
    // has to be checked.
    cJXMemIStream cut(bytes.data(), bytes.size() - 1);
    EXPECT_FALSE(Make()->Read(cut));
}

// A local property's value is written only into a game's save, so a plain
// stream refuses the occupant's own record while reporting no error of its
// own: each family's save must still answer false, and write nothing of its
// own fields after the refused part.
TEST_F(OccupantModel, FamilySavesFailWhenTheOccupantRecordFails)
{
    struct tFamily
    {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing. Their
        // casts give them one common return type.
        cVQMOccupant* (*make)();
        // The versions written before the occupant's own record: the
        // family's, and a prop's too for the prop families.
        size_t versionBytes;
    };
    const tFamily families[] = {
        {"prop", [] { return static_cast<cVQMOccupant*>(new cVQMPropOccupant); }, 2},
        {"flora", [] { return static_cast<cVQMOccupant*>(new cVQMFloraOccupant); }, 2},
        {"pylon", [] { return static_cast<cVQMOccupant*>(new cVQMPylonOccupant); }, 2},
        {"construction site", [] { return static_cast<cVQMOccupant*>(new cVQMConstructionOccupant); }, 2},
        {"landfill", [] { return static_cast<cVQMOccupant*>(new cVQMLandfillOccupant(1, 0)); }, 2},
        {"foundation", [] { return static_cast<cVQMOccupant*>(new cVQMFoundationOccupant); }, 2},
        {"signpost", [] { return static_cast<cVQMOccupant*>(new cVQMSignpostOccupant); }, 4},
        {"burnt building", [] { return static_cast<cVQMOccupant*>(new cVQMPropOccupantBurntBuilding); }, 4},
        {"text decal", [] { return static_cast<cVQMOccupant*>(new cVQMTextDecalOccupant); }, 4},
        {"terrain decal", [] { return static_cast<cVQMOccupant*>(new cVQMPropOccupantTerrainDecal); }, 4},
        {"automata controller",
         [] { return static_cast<cVQMOccupant*>(new cVQMPropOccupantAutomataController); }, 4},
    };
    for (const tFamily& family : families)
    {
        cJXAutoRefCount<cVQMOccupant> occupant(family.make());
        // This local property is what makes the occupant's own record fail on a plain stream.
        SetOccupantGroups(*occupant, {7});
        cJXMemOStream plain;
        EXPECT_FALSE(occupant->Write(plain)) << family.name;

        cJXMemOStream base;
        // The qualified call writes the occupant's part alone, to measure how many bytes get out
        // before it fails. A family's output must be just that long plus its version bytes, so a
        // signpost writes 4 more.
        occupant->cVQMOccupant::Write(base);
        EXPECT_EQ(plain.GetBytes().size(), family.versionBytes + base.GetBytes().size()) << family.name;
    }
}

// A signpost whose prop record is of a later version cannot place its own
// fields after it.
TEST_F(OccupantModel, ASignpostWhosePropRecordIsRefusedIsRefused)
{
    cJXMemOStream out;
    out.SetUint16(cVQMSignpostOccupant::kRecordVersion);
    // One above the version the prop reads, while the signpost's own version before it is right.
    // The refusal can therefore come from the prop's part alone.
    out.SetUint16(cVQMPropOccupant::kRecordVersion + 1);
    // A name and three floats follow, so the stream does not simply end after the versions.
    out.SetHBStr(cJXString("Main Street"));
    for (int i = 0; i < 3; ++i)
        out.SetFloat32(1.0f);
    cJXMemIStream in(out.GetBytes().data(), out.GetBytes().size());
    cJXAutoRefCount<cVQMOccupant> signpost(static_cast<cVQMOccupant*>(new cVQMSignpostOccupant));
    EXPECT_FALSE(signpost->Read(in));
}

TEST_F(OccupantModel, AnswerTheirInterfacesAndTheHolderOnes)
{
    auto occupant = Make();
    void* out = nullptr;
    EXPECT_TRUE(occupant->QueryInterface(cIVQMOccupant::kIID, &out));
    EXPECT_EQ(out, static_cast<cIVQMOccupant*>(occupant.operator->()));
    EXPECT_TRUE(occupant->QueryInterface(cIHBSerializable::kIID, &out));
    EXPECT_EQ(out, static_cast<cIHBSerializable*>(occupant.operator->()));
    EXPECT_TRUE(occupant->QueryInterface(cIKZExemplarPropertyHolder::kIID, &out));
    // One reference from the smart pointer and one for each of the three successful queries make
    // 4. The interfaces share one count, so the loop can give all three back through the occupant
    // itself.
    EXPECT_EQ(References(*occupant), 4u);
    for (int i = 0; i < 3; ++i)
        occupant->Release();
    EXPECT_FALSE(occupant->QueryInterface(0x12345678, &out));
    EXPECT_EQ(occupant->GetHBCLSID(), cVQMOccupant::kCLSID);
    EXPECT_EQ(occupant->AsPropertyHolder(), static_cast<cIKZPropertyHolder*>(occupant.operator->()));
}
} // namespace
