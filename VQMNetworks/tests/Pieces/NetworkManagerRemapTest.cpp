/*
 * Feeds ini text to a network manager's remap tables and checks the texture, shadow and path ids
 * that come out, together with the rotation and mirror byte that texture lookups update in place.
 * An entry gives a key, a mask, an amount to add and the id bits to keep, then optional fields for
 * turn, mirror, continuing and bits to subtract. A lookup walks its table in the order of the
 * lines, so moving a line in the text can change the result.
 */
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cVQMNetworkManager.h"
#include "VQMNetworks/tests/Pieces/NetworkDataFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
using Manager = cJXAutoRefCount<cVQMNetworkManager>;

constexpr uint32 kHighwayFlag = kFlagForNetworkType[cIVQMNetworkManager::kHighway];
constexpr uint32 kMonorailFlag = kFlagForNetworkType[cIVQMNetworkManager::kMonorail];

// A manager without a network ini, its tables read from text.
class NetworkManagerRemaps : public NetworkDataFixture
{
protected:
    void Read(const std::string& text) { mManager->ReadRemapTables(*Ini(text)); }

    uint32 Preview(uint32 id, uint8& rotationFlip) { return mManager->MapPreviewTexture(id, rotationFlip); }

    Manager mManager{new cVQMNetworkManager};
};
} // namespace

TEST_F(NetworkManagerRemaps, WithoutTheIniEveryIdMapsToItself)
{
    // Starting from a turn of one with the mirror bit set shows that a lookup without a match
    // leaves the byte alone, which a zero could not.
    uint8 rotationFlip = 0x81;
    EXPECT_EQ(Preview(0x1234, rotationFlip), 0x1234u);
    EXPECT_EQ(mManager->MapShadowTexture(0x1234, rotationFlip, kHighwayFlag, 7), 0x1234u);
    EXPECT_EQ(rotationFlip, 0x81);
    EXPECT_EQ(mManager->MapPath(0x1234), 0x1234u);
}

TEST_F(NetworkManagerRemaps, AMatchingEntryMapsAndStopsUnlessItContinues)
{
    Read("[Texture remapping]\n"
         "a=0, 0, 5, ffffffff\n"
         "b=0, 0, 100, ffffffff\n");
    // Key 0 under mask 0 matches every id, and the sum wraps at 32 bits: 0xFFFFFFFF + 5 gives 4.
    for (uint32 id : {0u, 0x1234u, 0xFFFFFFFFu})
    {
        uint8 rotationFlip = 0;
        EXPECT_EQ(Preview(id, rotationFlip), id + 5) << id;
    }

    Read("[Texture remapping]\n"
         "a=0x100, 0xF00, 0x10, 0xFF, 1, 0, 1, 0x0F\n"
         "b=0x10, 0xF0, 0x1000, 0xFFFF\n"
         "c=0, 0, 0xDEAD, 0\n");
    // (0x1F3 & 0xFF) + 0x10 - (0x1F3 & 0x0F) = 0xF3 + 0x10 - 3; then the
    // second entry sees 0x100 and does not match, the third maps it.
    uint8 rotationFlip = 2;
    EXPECT_EQ(Preview(0x1F3, rotationFlip), 0xDEADu);
    EXPECT_EQ(rotationFlip, 3);
    rotationFlip = 0;
    // 0x13 & 0xF00 is 0, so a is passed over; 0x13 & 0xF0 is 0x10, so b adds 0x1000 and, having no
    // continue field, ends the walk before c.
    EXPECT_EQ(Preview(0x13, rotationFlip), 0x1013u);
}

TEST_F(NetworkManagerRemaps, RotationsAddAndAMirrorTurnsTheOtherWay)
{
    // The low two bits hold the turn and bit 7 the mirror. A plain entry adds its turn, so 3 + 1
    // wraps to 0. A mirroring entry takes the old turn from its own and toggles bit 7: 2 - 1 turns
    // 1 into 0x81, and 0 - 1 turns 0x81 into 3. A turn of 5 counts as 1, and a mirror field of 7
    // as set.
    struct
    {
        const char* entry;
        uint8 before;
        uint8 after;
    } cases[] = {
        {"0, 0, 0, ffffffff, 1, 0", 3, 0x00}, {"0, 0, 0, ffffffff, 2, 0", 0x81, 0x83},
        {"0, 0, 0, ffffffff, 2, 1", 1, 0x81}, {"0, 0, 0, ffffffff, 0, 1", 0x81, 0x03},
        {"0, 0, 0, ffffffff, 5, 7", 0, 0x81},
    };
    for (const auto& c : cases)
    {
        Read(std::string("[Texture remapping]\ne=") + c.entry + "\n");
        uint8 rotationFlip = c.before;
        Preview(1, rotationFlip);
        EXPECT_EQ(rotationFlip, c.after) << c.entry << " from " << int(c.before);
    }
}

TEST_F(NetworkManagerRemaps, ShadowEntriesWithoutAnAddTakeTheEdgeEntryOfTheRaisedType)
{
    Read("[Shadow remapping]\n"
         "a=0x100, 0xF00, 0, 0xFF, 1, 0, 0\n"
         "b=0x100, 0xF00, 0x50000, 0xFFFF\n"
         "[Shadow edge remapping]\n"
         "e1=monorail, 0x22, 0x7000, 0xF\n"
         "e2=Highway, 0x22, 0x9000, 0xF, 2, 1\n"
         "e3=Highway, 0x23, 0xA000, 0xF\n"
         "e4=Causeway, 0x22, 0xB000, 0xF\n"
         "e5=Rail, 0x22\n");
    // The highway's edge entry under the key, composed with the shadow entry.
    uint8 rotationFlip = 3;
    // The flags choose e2 over e1, although both have the key 0x22: 0x9000 + (0x123 & 0xF).
    EXPECT_EQ(mManager->MapShadowTexture(0x123, rotationFlip, kHighwayFlag | 0x1, 0x22), 0x9003u);
    EXPECT_EQ(rotationFlip, 0x83);
    rotationFlip = 0;
    // Type names match whatever their case, so "monorail" serves this flag.
    EXPECT_EQ(mManager->MapShadowTexture(0x123, rotationFlip, kMonorailFlag, 0x22), 0x7003u);
    EXPECT_EQ(rotationFlip, 1);
    // No edge entry for the key or the flags: the next entry maps it.
    for (auto [flags, key] : {std::pair{kHighwayFlag, 0x24u}, std::pair{0x1u, 0x22u}})
    {
        rotationFlip = 0;
        EXPECT_EQ(mManager->MapShadowTexture(0x123, rotationFlip, flags, key), 0x50123u) << key;
        // The turn of one in entry a must not leak out when that entry is given up for b.
        EXPECT_EQ(rotationFlip, 0);
    }
}

TEST_F(NetworkManagerRemaps, LinesWithTooFewFieldsAreSkipped)
{
    Read("[Texture remapping]\n"
         "a=0, 0, 5\n"
         "b=0 0 5 ffffffff\n"
         "c=0, 0, 7, ffffffff\n"
         "[Shadow remapping]\n"
         "a=0, 0, 9\n");
    uint8 rotationFlip = 0;
    // Without commas line b is a single field, so c is the first usable entry: 1 + 7 = 8.
    EXPECT_EQ(Preview(1, rotationFlip), 8u);
    EXPECT_EQ(mManager->MapShadowTexture(1, rotationFlip, 0, 0), 1u);

    // Reading again replaces the tables.
    Read("[Texture remapping]\n");
    EXPECT_EQ(Preview(1, rotationFlip), 1u);
}

TEST_F(NetworkManagerRemaps, PathsMapOnlyWhereTrafficDrivesOnTheLeft)
{
    Read("[UK path remapping]\n"
         "a=0x10, 0xF0, 0x5000, 0xF\n");
    // The entry matches 0x13 and would give 0x5003, so an unchanged id shows that the table is not
    // applied, here or after Init.
    EXPECT_EQ(mManager->MapPath(0x13), 0x13u);
    mManager->Init();
    EXPECT_EQ(mManager->MapPath(0x13), 0x13u);
    mManager->Shutdown();
}
