/*
 * Saves a tank, edits the bytes of its record and loads them into a fresh tank to see which turret
 * and barrel it ends up with. SavedTank supplies the reference bytes, the helpers above the
 * fixture alter them, and Loaded reads them, renames the turret in the properties and calls Init.
 * The number of models and their places then tell restored models from newly loaded ones.
 */
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"
#include "VQMAutomata/tests/Vehicles/TankWorld.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// The tank's own bytes: its version first, the two model places last.
std::string WithPlaces(std::string bytes, int8 turret, int8 barrel)
{
    // Needs at least two bytes. The places are signed, so -1 and -5 can be written as well.
    bytes[bytes.size() - 2] = char(turret);
    bytes[bytes.size() - 1] = char(barrel);
    return bytes;
}

// Version 1 lacks the two places, so they are cut off along with lowering the version, which is
// stored low byte first.
std::string AsVersion1(const std::string& bytes)
{
    std::string older = bytes.substr(0, bytes.size() - 2);
    older[0] = 1;
    older[1] = 0;
    return older;
}

// The model's place among the tank's models, or -1.
int PlaceOf(const cTestTank& tank, const cIQ3DModelInstanceAnimated* model)
{
    for (size_t index = 0; index < tank.ModelCount(); ++index)
        if (tank.ModelAt(index) == model)
            return int(index);
    // A null model, as for a tank left without a turret, ends up here too.
    return -1;
}
} // namespace

// Tanks saved with their turret and barrel and loaded into tanks whose
// exemplar names another turret, so that a model loaded anew shows.
class TankRecordTest : public AutomatonRecordTest
{
protected:
    void TearDown() override
    {
        // Shut down while mTanks still holds a reference to each tank.
        for (auto& tank : mTanks)
            tank->Shutdown();
        mTanks.clear();
        AutomatonRecordTest::TearDown();
    }

    cJXAutoRefCount<cTestTank> Tank()
    {
        cJXAutoRefCount<cTestTank> tank(new cTestTank);
        // Kept here even if the read is later refused, so that TearDown reaches the tank.
        mTanks.push_back(tank);
        return tank;
    }
    std::string SavedTank()
    {
        auto saved = Tank();
        EXPECT_TRUE(saved->Init());
        bool written = false;
        const std::string bytes = Write(*saved, written);
        EXPECT_TRUE(written);
        // The length is given because the string holds a zero byte that would otherwise end it.
        // Places 1 and 2 follow the hull at 0.
        EXPECT_EQ(bytes.substr(0, 2), std::string("\x02\x00", 2));
        EXPECT_EQ(bytes.substr(bytes.size() - 2), std::string("\x01\x02", 2));
        return bytes;
    }
    // Read from the bytes and initialised; null when the record is refused.
    cJXAutoRefCount<cTestTank> Loaded(const std::string& bytes)
    {
        auto loaded = Tank();
        if (!Read(bytes, *loaded))
            return nullptr;
        // After the read, which brings back the saved tank's properties.
        loaded->NameAuxiliaryModels(cTestTank::kOtherTurret, cTestTank::kBarrel);
        EXPECT_TRUE(loaded->Init());
        return loaded;
    }

    std::vector<cJXAutoRefCount<cTestTank>> mTanks;
};

TEST_F(TankRecordTest, SavedPlacesBringBackTheSameTurretAndBarrel)
{
    struct tPlacesCase
    {
        const char* what;
        int8 turret;
        int8 barrel;
        // Places of the loaded turret and barrel, -1 for none.
        int expectedTurret;
        int expectedBarrel;
    };
    // Three models make 2 the highest usable place. One bad place costs the tank both models, and
    // nothing is loaded in their stead.
    const tPlacesCase cases[] = {
        {"as saved", 1, 2, 1, 2},           {"swapped", 2, 1, 2, 1},
        {"the hull's place", 0, 2, -1, -1}, {"the same place twice", 1, 1, -1, -1},
        {"past the list", 1, 3, -1, -1},    {"negative", -5, 2, -1, -1},
    };
    const std::string saved = SavedTank();
    for (const tPlacesCase& places : cases)
    {
        auto loaded = Loaded(WithPlaces(saved, places.turret, places.barrel));
        ASSERT_NE(loaded, nullptr) << places.what;
        EXPECT_EQ(loaded->ModelCount(), 3u) << places.what << ": nothing loaded anew";
        EXPECT_EQ(PlaceOf(*loaded, loaded->GetTurretModel()), places.expectedTurret) << places.what;
        EXPECT_EQ(PlaceOf(*loaded, loaded->GetBarrelModel()), places.expectedBarrel) << places.what;
        EXPECT_EQ(loaded->GetModelResourceKey(1).instance, cTestTank::kTurret) << places.what;
    }
}

TEST_F(TankRecordTest, WithoutBothPlacesTheModelsLoadAnew)
{
    const std::string saved = SavedTank();
    // A single -1 means that no place was saved, unlike the -5 above, and makes both models load
    // again. They join the three restored ones at places 3 and 4, hence five.
    for (const std::string& bytes : {AsVersion1(saved), WithPlaces(saved, 1, -1)})
    {
        auto loaded = Loaded(bytes);
        ASSERT_NE(loaded, nullptr);
        ASSERT_EQ(loaded->ModelCount(), 5u);
        EXPECT_EQ(loaded->GetTurretModel(), loaded->ModelAt(3));
        EXPECT_EQ(loaded->GetModelResourceKey(3).instance, cTestTank::kOtherTurret);
        EXPECT_EQ(loaded->GetBarrelModel(), loaded->ModelAt(4));
    }
}

TEST_F(TankRecordTest, ANewerVersionOrABadVehicleRecordIsRefusedAndKeepsThePlaces)
{
    const std::string saved = SavedTank();
    auto tank = Tank();
    // The swapped places differ from those in the refused records below, so a refused read that
    // still stored its places would show.
    ASSERT_TRUE(Read(WithPlaces(saved, 2, 1), *tank));

    std::string newer = saved;
    newer[0] = 3;
    std::string badVehicle = saved;
    // Byte 2 is the first one after the tank's version, where the vehicle's record begins.
    badVehicle[2] = 7;
    const std::string cut = saved.substr(0, saved.size() - 1);
    for (const std::string& bytes : {newer, badVehicle, cut})
        EXPECT_FALSE(Read(bytes, *tank));

    ASSERT_TRUE(tank->Init());
    EXPECT_EQ(PlaceOf(*tank, tank->GetTurretModel()), 2);
    EXPECT_EQ(PlaceOf(*tank, tank->GetBarrelModel()), 1);
}
