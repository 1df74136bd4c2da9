/*
 * Checks which occupants two filters let through: one hides a building group, certain props and
 * the ground textures of empty lots unless told to keep them, and the other compares a piece's
 * networks with a mask. The first is tested against a fake city and lot manager that the fixture
 * installs in the WL globals, because the filter looks up a texture's lot through them. Tests
 * build occupants on the stack with chosen types, groups and interfaces, ask the filter, then
 * change a setting and ask again. The network filter needs no globals, so its test stands outside
 * the fixture.
 */
#include "VQMLib/Occupants/cVQMNetworkOccupantFilter.h"
#include "VQMLib/Occupants/cVQMRealisticOccupantFilter.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMLib/tests/Occupants/FilterTestOccupant.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"
#include "VQMLib/tests/Occupants/NullVQMNetworkOccupant.h"
#include "VQMLib/tests/Utility/FakeCity.h"
#include "VQMLib/tests/Utility/NullVQMLot.h"
#include "VQMLib/tests/Utility/NullVQMLotManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <utility>

namespace
{
constexpr uint32 kSignpostInterface = 0x4B44FBE2;
constexpr uint32 kTextDecalInterface = 0x2B3B7D86;
constexpr uint32 kLotBaseTextureInterface = 0x097F6D98;

// A city of 16 m cells, whatever its size.
class cCellCity : public cFakeCity
{
public:
    void PositionToCell(float x, float z, int& cellX, int& cellZ) const override
    {
        // Floor rather than a plain cast, so that positions below zero fall in negative cells: -1
        // / 16 gives cell -1, where truncation would give 0.
        cellX = int(std::floor(x / 16));
        cellZ = int(std::floor(z / 16));
    }
};

class cStateLot : public cUncounted<cNullVQMLot>
{
public:
    explicit cStateLot(HabitationState state) : mState(state) {}
    HabitationState GetState() const override { return mState; }
    HabitationState mState;
};

class cCellLots : public cUncounted<cNullVQMLotManager>
{
public:
    bool Init() override { return true; }
    bool Shutdown() override { return true; }
    cIVQMLot* GetLot(int x, int z, bool) override
    {
        // Looked up with find, so that asking about a cell without a lot gives null and adds no
        // entry to the map.
        const auto found = mLots.find({x, z});
        return found == mLots.end() ? nullptr : found->second;
    }
    std::map<std::pair<int, int>, cIVQMLot*> mLots;
};

class RealisticOccupantFilter : public testing::Test
{
protected:
    void SetUp() override
    {
        // A new filter for each test, so that the keep switches start from their defaults.
        mFilter = new cVQMRealisticOccupantFilter;
        WL::spCity = &mCity;
        WL::spLotManager = &mLots;
    }
    void TearDown() override
    {
        // The globals point at members of this fixture, so they are cleared before it is
        // destroyed; otherwise they would dangle into the next test.
        WL::spCity = nullptr;
        WL::spLotManager = nullptr;
    }

    // A lot base texture standing in the middle of city cell (x, z).
    static cFilterTestOccupant TextureAt(int x, int z)
    {
        cFilterTestOccupant texture(cIVQMOccupant::kTypeLotBaseTexture);
        texture.mInterfaces = {kLotBaseTextureInterface};
        // Minimum and maximum are equal, so the box is a single point. Cell 3 gives 16 * 3 + 8 =
        // 56, which PositionToCell turns back into 3.
        texture.mMin[0] = texture.mMax[0] = 16.0f * x + 8;
        texture.mMin[2] = texture.mMax[2] = 16.0f * z + 8;
        return texture;
    }

    cCellCity mCity;
    cCellLots mLots;
    cJXAutoRefCount<cVQMRealisticOccupantFilter> mFilter;
};
} // namespace

TEST_F(RealisticOccupantFilter, HidesGroup5001UnlessKept)
{
    cFilterTestOccupant hidden(cIVQMOccupant::kTypeBuilding);
    hidden.mGroups = {0x5001};
    cFilterTestOccupant underground(cIVQMOccupant::kTypeBuilding);
    underground.mGroups = {0x5001, 0x4217};
    EXPECT_FALSE(mFilter->IsOccupantIncluded(&hidden));
    mFilter->SetKeepGroup5001(true);
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&hidden));
    EXPECT_FALSE(mFilter->IsOccupantIncluded(&underground)) << "what the default filter excludes stays out";
}

TEST_F(RealisticOccupantFilter, HidesSignpostsAndTextDecalsUnlessAllPropsAreKept)
{
    cFilterTestOccupant prop(cIVQMOccupant::kTypeProp);
    cFilterTestOccupant signpost(cIVQMOccupant::kTypeProp);
    signpost.mInterfaces = {kSignpostInterface};
    cFilterTestOccupant label(cIVQMOccupant::kTypeProp);
    label.mInterfaces = {kTextDecalInterface};
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&prop));
    EXPECT_FALSE(mFilter->IsOccupantIncluded(&signpost));
    EXPECT_FALSE(mFilter->IsOccupantIncluded(&label));
    // A count still at 1 shows that a reference gained while asking for an interface was given
    // back.
    EXPECT_EQ(signpost.mRefCount, 1u);
    mFilter->SetKeepAllProps(true);
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&signpost));
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&label));
}

TEST_F(RealisticOccupantFilter, HidesTheGroundTexturesOfEmptyLots)
{
    cStateLot empty(cIVQMLot::kEmpty);
    cStateLot occupied(cIVQMLot::kOccupied);
    mLots.mLots[{3, 4}] = &empty;
    mLots.mLots[{5, 4}] = &occupied;
    cFilterTestOccupant onEmpty = TextureAt(3, 4);
    cFilterTestOccupant onOccupied = TextureAt(5, 4);
    cFilterTestOccupant withoutLot = TextureAt(9, 9);
    // Same type and cell as onEmpty but without the texture interface, so the interface alone
    // accounts for the different answer.
    cFilterTestOccupant notATexture = TextureAt(3, 4);
    notATexture.mInterfaces.clear();

    EXPECT_FALSE(mFilter->IsOccupantIncluded(&onEmpty));
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&onOccupied));
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&withoutLot));
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&notATexture));
    mFilter->SetKeepInactiveLotTextures(true);
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&onEmpty));

    // Without a city or its lots there is no lot to ask.
    mFilter->SetKeepInactiveLotTextures(false);
    // The switch is off again at this point, so only the missing lot manager can explain why the
    // texture on the empty lot is now included.
    WL::spLotManager = nullptr;
    EXPECT_TRUE(mFilter->IsOccupantIncluded(&onEmpty));
}

TEST(NetworkOccupantFilter, IncludesPiecesSharingANetworkWithTheMask)
{
    constexpr uint32 kRoad = 1 << 0;
    constexpr uint32 kRail = 1 << 1;
    constexpr uint32 kStreet = 1 << 3;
    cFilterTestPiece roadAndRail(kRoad | kRail);
    cFilterTestPiece street(kStreet);
    cFilterTestOccupant building(cIVQMOccupant::kTypeBuilding);

    cJXAutoRefCount<cVQMNetworkOccupantFilter> filter(new cVQMNetworkOccupantFilter);
    // The default mask sets the low 13 bits, which covers the three network bits used here.
    EXPECT_EQ(filter->GetNetworkMask(), 0x1FFFu);
    EXPECT_TRUE(filter->IsOccupantIncluded(&roadAndRail));
    EXPECT_TRUE(filter->IsOccupantIncluded(&street));
    EXPECT_FALSE(filter->IsOccupantIncluded(&building));
    // One shared network is enough: road and rail is 3, the mask is 2 | 8 = 10, and 3 & 10 leaves
    // the rail bit.
    filter->SetNetworkMask(kRail | kStreet);
    EXPECT_TRUE(filter->IsOccupantIncluded(&roadAndRail));
    // Street is 8 and the mask is now 1, so no bit is shared and the piece is refused.
    filter->SetNetworkMask(kRoad);
    EXPECT_FALSE(filter->IsOccupantIncluded(&street));
    EXPECT_EQ(roadAndRail.mRefCount, 1u);
    EXPECT_EQ(street.mRefCount, 1u);
}
