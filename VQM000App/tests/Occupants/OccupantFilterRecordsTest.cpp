/*
 * Checks the byte records that occupant filters write and read: the exact bytes, the way back
 * through an empty filter, the refusal of bad records and the treatment of odd versions. Two
 * helpers run Write and Read over memory streams, and a keeper holds the filters of a test. A
 * record starts with a two-byte version, low byte first, and several filters put the record of
 * their base filter inside their own. The last test makes filters from the class table instead and
 * checks their class IDs and reference counts.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQM000App/App/VQMClassTables.h"
#include "VQMLib/Occupants/cVQMDefaultOccupantFilter.h"
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"
#include "VQMLib/Occupants/cVQMOccupantGroupOccupantFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypeFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilter.h"
#include "VQMLib/Occupants/cVQMOccupantTypesFilterHashed.h"
#include "VQMLib/Occupants/cVQMRealisticOccupantFilter.h"
#include "VQMLib/Occupants/cVQMStringSpecificationOccupantFilter.h"
#include "VQMLib/Occupants/cVQMViewLevelOccupantFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
using tRecordBytes = std::vector<uint8>;

// A failed Write is reported but does not stop the test, since a function that returns a value
// cannot use ASSERT; the bytes written so far are returned.
tRecordBytes FilterRecordOf(const cVQMOccupantFilter& filter)
{
    cJXMemOStream out;
    EXPECT_TRUE(filter.Write(out));
    return out.GetBytes();
}

bool ReadFilterRecord(cVQMOccupantFilter& filter, const tRecordBytes& bytes)
{
    cJXMemIStream in(bytes.data(), bytes.size());
    return filter.Read(in);
}

// Holds the filters a test makes until the test ends.
class cFilterKeeper
{
public:
    // The reference handed back stays valid when the vector grows, because the counted pointers
    // move and the filter does not.
    template <class T> T& operator()(T* filter)
    {
        mFilters.emplace_back(filter);
        return *filter;
    }

private:
    std::vector<cJXAutoRefCount<cIVQMOccupantFilter>> mFilters;
};
} // namespace

TEST(OccupantFilterRecords, EachFilterWritesItsRecordAndReadsItBack)
{
    cFilterKeeper keep;
    auto& type = keep(new cVQMOccupantTypeFilter(0x278128A0));
    auto& types = keep(new cVQMOccupantTypesFilter({0x11, 0x2233}));
    auto& network = keep(new cVQMNetworkOccupantFilter(0x48));
    auto& level = keep(new cVQMViewLevelOccupantFilter(3));
    auto& realistic = keep(new cVQMRealisticOccupantFilter);
    // This is the middle one of the three flag bytes in the expected record {4, 0, 0, 1, 0, ...}.
    realistic.SetKeepGroup5001(true);
    struct Case
    {
        cVQMOccupantFilter& filter;
        cVQMOccupantFilter& empty;
        tRecordBytes record;
    };
    // Numbers are stored low byte first: type 0x278128A0 becomes A0 28 81 27. The types record has
    // a four-byte count of 2, then 0x11 and 0x2233 in four bytes each. The group filter's record
    // is the version alone, so its group 7 is not in it.
    const Case cases[] = {
        {keep(new cVQMOccupantFilter), keep(new cVQMOccupantFilter), {3, 0}},
        {keep(new cVQMOccupantGroupOccupantFilter(7u)),
         keep(new cVQMOccupantGroupOccupantFilter(0u)),
         {3, 0}},
        {keep(new cVQMDefaultOccupantFilter), keep(new cVQMDefaultOccupantFilter), {3, 0, 3, 0}},
        {realistic, keep(new cVQMRealisticOccupantFilter), {4, 0, 0, 1, 0, 3, 0, 3, 0}},
        {type, keep(new cVQMOccupantTypeFilter), {3, 0, 3, 0, 0xA0, 0x28, 0x81, 0x27}},
        {types, keep(new cVQMOccupantTypesFilter), {3, 0, 3, 0, 2, 0, 0, 0, 0x11, 0, 0, 0, 0x33, 0x22, 0, 0}},
        {network, keep(new cVQMNetworkOccupantFilter), {1, 0, 0x48, 0, 0, 0}},
        {level, keep(new cVQMViewLevelOccupantFilter), {1, 0, 3}},
        {keep(new cVQMStringSpecificationOccupantFilter),
         keep(new cVQMStringSpecificationOccupantFilter),
         {1, 0}},
    };
    for (const Case& c : cases)
    {
        // Writing the filter that was just filled and comparing bytes checks the stored fields
        // without a getter for each.
        EXPECT_EQ(FilterRecordOf(c.filter), c.record) << std::hex << c.filter.GetHBCLSID();
        EXPECT_TRUE(ReadFilterRecord(c.empty, c.record)) << std::hex << c.filter.GetHBCLSID();
        EXPECT_EQ(FilterRecordOf(c.empty), c.record) << std::hex << c.filter.GetHBCLSID();
    }

    // The hashed filter writes the types filter's record and adds what it reads.
    auto& hashed = keep(new cVQMOccupantTypesFilterHashed);
    // With 5 already in the set, a Read that replaced the contents would leave {9}; the union {5,
    // 9} shows that it adds.
    hashed.Types() = {5};
    EXPECT_TRUE(ReadFilterRecord(hashed, {3, 0, 3, 0, 1, 0, 0, 0, 9, 0, 0, 0}));
    EXPECT_EQ(hashed.Types(), (std::unordered_set<uint32>{5, 9}));
    EXPECT_EQ(FilterRecordOf(keep(new cVQMOccupantTypesFilterHashed)),
              (tRecordBytes{3, 0, 3, 0, 0, 0, 0, 0}));
}

TEST(OccupantFilterRecords, WrongVersionsAndShortRecordsAreRefused)
{
    cFilterKeeper keep;
    struct Case
    {
        const char* what;
        cVQMOccupantFilter& filter;
        tRecordBytes record;
    };
    // The short records stop at different depths: "types cut short" promises 2 types and carries
    // 1, and "network without its mask" has one of the four mask bytes. The realistic records set
    // all their flags to 1, so flags kept from a refused record would show.
    const Case cases[] = {
        {"base of version 4", keep(new cVQMOccupantFilter), {4, 0}},
        {"default with a base of version 2", keep(new cVQMDefaultOccupantFilter), {3, 0, 2, 0}},
        {"realistic of version 2", keep(new cVQMRealisticOccupantFilter), {2, 0, 1, 1, 1, 3, 0, 3, 0}},
        {"realistic without its default record", keep(new cVQMRealisticOccupantFilter), {4, 0, 1, 1, 1}},
        {"type of version 2", keep(new cVQMOccupantTypeFilter), {2, 0, 3, 0, 1, 0, 0, 0}},
        {"types cut short", keep(new cVQMOccupantTypesFilter), {3, 0, 3, 0, 2, 0, 0, 0, 1, 0, 0, 0}},
        {"network of version 2", keep(new cVQMNetworkOccupantFilter), {2, 0, 1, 0, 0, 0}},
        {"network without its mask", keep(new cVQMNetworkOccupantFilter), {1, 0, 1}},
        {"view level of version 3", keep(new cVQMViewLevelOccupantFilter), {3, 0, 2}},
        {"specification of version 3", keep(new cVQMStringSpecificationOccupantFilter), {3, 0}},
        {"empty", keep(new cVQMOccupantFilter), {}},
    };
    for (const Case& c : cases)
    {
        // The state is compared through the written record, so a Read that fails late, as when the
        // default record is missing after the flags, must not leave the earlier fields changed.
        const tRecordBytes before = FilterRecordOf(c.filter);
        EXPECT_FALSE(ReadFilterRecord(c.filter, c.record)) << c.what;
        EXPECT_EQ(FilterRecordOf(c.filter), before) << c.what << ": nothing changes";
    }
}

TEST(OccupantFilterRecords, OlderAndOddVersionsReadAsTheyWereMeant)
{
    cFilterKeeper keep;
    // A version-3 realistic record predates keep-all-props, which follows
    // keep-group-0x5001.
    auto& realistic = keep(new cVQMRealisticOccupantFilter);
    // After version 3 come only two flags, 0 and 1, and then the default record at once. Read as
    // version 4, the following 3 would be taken for a third flag. Keep-all-props comes out true
    // because the group flag is 1.
    EXPECT_TRUE(ReadFilterRecord(realistic, {3, 0, 0, 1, 3, 0, 3, 0}));
    EXPECT_FALSE(realistic.GetKeepInactiveLotTextures());
    EXPECT_TRUE(realistic.GetKeepGroup5001());
    EXPECT_TRUE(realistic.GetKeepAllProps());

    // A type record whose base record has another version carries no type:
    // the filter keeps its own and the read succeeds.
    auto& type = keep(new cVQMOccupantTypeFilter(0x55));
    // The base version 4 makes Read stop with success before the type 1 that follows. The default
    // filter differs: a base of another version makes its Read fail.
    EXPECT_TRUE(ReadFilterRecord(type, {3, 0, 4, 0, 1, 0, 0, 0}));
    EXPECT_EQ(type.GetType(), 0x55u);
    auto& types = keep(new cVQMOccupantTypesFilter({0x55}));
    // The record ends right after the base version, so Read must not go on to look for a count.
    EXPECT_TRUE(ReadFilterRecord(types, {3, 0, 4, 0}));
    EXPECT_EQ(types.Types(), std::vector<uint32>{0x55});
}

TEST(OccupantFilterRecords, TheClassRegistryMakesEachSavedFilterUnderItsClassID)
{
    const uint32 savedFilters[] = {cVQMOccupantFilter::kClassID,
                                   cVQMDefaultOccupantFilter::kClassID,
                                   cVQMOccupantTypeFilter::kClassID,
                                   cVQMOccupantTypesFilter::kClassID,
                                   cVQMOccupantTypesFilterHashed::kClassID,
                                   cVQMRealisticOccupantFilter::kClassID,
                                   cVQMNetworkOccupantFilter::kClassID,
                                   cVQMViewLevelOccupantFilter::kClassID,
                                   cVQMStringSpecificationOccupantFilter::kClassID};
    // Kept in a local, because the row found below points into it.
    const auto table = VQMMainClassTable();
    for (const uint32 classID : savedFilters)
    {
        const auto row =
            std::find_if(table.begin(), table.end(),
                         [classID](const VQMClassTableEntry& entry) { return entry.classID == classID; });
        ASSERT_NE(row, table.end()) << std::hex << classID;
        // The creator is called next, so a null one has to end the test here.
        ASSERT_TRUE(row->creator) << row->className;
        cIHBUnknown* made = row->creator();
        cJXAutoRefCount<cIHBSerializable> serializable;
        ASSERT_TRUE(made->QueryInterface(cIHBSerializable::kIID, serializable.AsPPVoidParam()))
            << row->className;
        EXPECT_EQ(serializable->GetHBCLSID(), classID) << row->className;
        // The serializable pointer holds the only reference by now, so AddRef must give 2; an
        // object handed out already counted would give 3. The Release below takes this extra one
        // back.
        EXPECT_EQ(made->AddRef(), 2u) << row->className << " is made without a reference";
        made->Release();
    }
}
