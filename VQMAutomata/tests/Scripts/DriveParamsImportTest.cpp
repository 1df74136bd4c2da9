/*
 * Checks how Lua tables are read into the drive parameter records for aircraft, watercraft and
 * player driving. A test defines a global table, pushes it and passes its stack index and a record
 * to one of the importers, which must leave the stack as it was. The aircraft and watercraft
 * layouts share one record type, an array of slots whose meaning depends on the importer used.
 * Conversions of odd numbers and exact key spellings are covered as well.
 */
#include "HBFrame/Script/HBLua5/HBLua5Numbers.h"
#include "VQMAutomata/Scripts/VQMDriveParamsImport.h"
#include "VQMAutomata/Scripts/tAutomataDriveParams.h"
#include "VQMAutomata/Scripts/tAutomataPlayerDriveParams.h"
#include "VQMAutomata/tests/Scripts/ScriptTablesFixture.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

namespace
{
using DriveParamsImport = cScriptTablesFixture;

// A record made in storage full of other bytes, as a reused allocation is.
template <class tRecord> struct tDirtyRecord
{
    tDirtyRecord()
    {
        std::memset(mStorage, 0xA5, sizeof mStorage);
        // Without parentheses, new runs just the record's own initialisation, so a field that this
        // leaves out would still hold the 0xA5 bytes and fail the test.
        mpRecord = new (mStorage) tRecord;
    }
    // Placement new needs storage aligned for the record, which a plain byte array does not
    // promise.
    alignas(tRecord) unsigned char mStorage[sizeof(tRecord)];
    tRecord* mpRecord;
};
} // namespace

TEST_F(DriveParamsImport, ANewRecordIsZeroedBeforeItsLayoutIsRead)
{
    tDirtyRecord<tAutomataDriveParams> flight;
    tDirtyRecord<tAutomataPlayerDriveParams> driven;
    for (float slot : flight.mpRecord->mSlots)
        ASSERT_EQ(slot, 0.0f);
    EXPECT_EQ(driven.mpRecord->mOffRoadTurnAngleRangeLow, 0.0f);
    EXPECT_EQ(driven.mpRecord->mMaxTrim, 0.0f);

    Define("plane = {Mass = 1200}");
    VQMDriveParamsImport::ImportAirplaneParams(Lua(), PushGlobal("plane"), flight.mpRecord);
    EXPECT_EQ(flight.mpRecord->mSlots[tAutomataDriveParams::kAirplaneMass], 1200.0f);
    // Mass is slot 0 and was checked above, so the loop starts at 1 and expects zeros in the rest.
    for (uint32 slot = 1; slot < tAutomataDriveParams::kSlotCount; ++slot)
        EXPECT_EQ(flight.mpRecord->mSlots[slot], 0.0f) << "slot " << slot;
}

// One table holds keys of all three layouts, each with its own value, so a slot filled from the
// wrong key shows up by its number.
TEST_F(DriveParamsImport, EachLayoutReadsItsOwnKeysExactlyAsWritten)
{
    Define("craft = {Mass = 1, Power = 2, PitchMultiplier = 3, WingArea = 4, LiftFactorFullStall = 5,"
           " DecelPerSecond = 6, CrashClimableTerrainAngleThreshold = 7,"
           " FerryMaxDockingPositionChangePerMillisecond = 8, CrashClimbableTerrainAngleThreshold = 9,"
           " mass = 10}");
    const int table = PushGlobal("craft");
    tAutomataDriveParams airplane, helicopter, watercraft;
    VQMDriveParamsImport::ImportAirplaneParams(Lua(), table, &airplane);
    VQMDriveParamsImport::ImportHelicopterParams(Lua(), table, &helicopter);
    VQMDriveParamsImport::ImportWatercraftParams(Lua(), table, &watercraft);

    const struct
    {
        const tAutomataDriveParams& mRecord;
        uint32 mSlot;
        float mValue;
    } cases[] = {
        {airplane, tAutomataDriveParams::kAirplaneMass, 1},
        {airplane, tAutomataDriveParams::kAirplaneWingArea, 4},
        {airplane, tAutomataDriveParams::kAirplaneLiftFactorFullStall, 5},
        {helicopter, tAutomataDriveParams::kHelicopterMass, 1},
        {helicopter, tAutomataDriveParams::kHelicopterPower, 2},
        {helicopter, tAutomataDriveParams::kHelicopterPitchMultiplier, 3},
        {helicopter, tAutomataDriveParams::kHelicopterPitchMultiplier + 1, 0},
        {watercraft, tAutomataDriveParams::kWatercraftDecelPerSecond, 6},
        {watercraft, tAutomataDriveParams::kWatercraftCrashClimableTerrainAngleThreshold, 7},
        {watercraft, tAutomataDriveParams::kWatercraftFerryMaxDockingPositionChangePerMillisecond, 8},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.mRecord.mSlots[c.mSlot], c.mValue) << "slot " << c.mSlot;
    // The sum covers the slots that are not listed above: 6 + 7 + 8 = 21 leaves no room for the
    // correctly spelled key with 9 or the lower-case mass with 10.
    float sum = 0;
    for (float slot : watercraft.mSlots)
        sum += slot;
    EXPECT_EQ(sum, 6.0f + 7.0f + 8.0f) << "neither other spellings nor other layouts' keys";
    EXPECT_EQ(Lua()->GetTop(), table);
}

// Zooms lose their fraction towards zero: 3.7 gives 3 and -2.5 gives -2. A NaN or 1e12, which does
// not fit 32 bits, gives the fixed out-of-range value. Float fields let NaN through, and 1e300
// becomes infinity.
TEST_F(DriveParamsImport, PlayerDriveZoomsAreIntegersAndOtherValuesStayInRange)
{
    Define(
        "drive = {MinZoom = 3.7, StartingZoom = -2.5, MaxSpeed = 1e300, MinSpeed = 0/0, ClimbRate = 'fast',"
        " TurnAngleThreshhold = 5, TurnAngleThreshold = 6, OffRoadSpeedModifier = 0.5, MaxTrim = 9}"
        " nanzoom = {MinZoom = 0/0, StartingZoom = 1e12}");
    tAutomataPlayerDriveParams drive, nanZoom;
    VQMDriveParamsImport::ImportPlayerDriveParams(Lua(), PushGlobal("drive"), &drive);
    VQMDriveParamsImport::ImportPlayerDriveParams(Lua(), PushGlobal("nanzoom"), &nanZoom);

    EXPECT_EQ(drive.mMinZoom, 3);
    EXPECT_EQ(drive.mStartingZoom, -2);
    EXPECT_EQ(drive.mMaxSpeed, std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(drive.mMinSpeed));
    EXPECT_EQ(drive.mTurnAngleThreshhold, 5.0f) << "the key's own spelling";
    EXPECT_EQ(drive.mOffRoadSpeedModifier, 0.5f);
    EXPECT_EQ(drive.mMaxTrim, 9.0f);
    EXPECT_EQ(drive.mClimbRate, 0.0f) << "a text that is no number";
    EXPECT_EQ(nanZoom.mMinZoom, nHBLua5Numbers::kSint32OutOfRange);
    EXPECT_EQ(nanZoom.mStartingZoom, nHBLua5Numbers::kSint32OutOfRange);
}

// The low end takes the first element or a lone number, and the high end needs a second element.
// Ends without a value stay 0, so {10} gives 10 and 0.
TEST_F(DriveParamsImport, OffRoadTurnAngleRangeSetsTheElementsItHas)
{
    Define("ranges = {{OffRoadTurnAngleRange = {10, 40}}, {OffRoadTurnAngleRange = {10}},"
           " {OffRoadTurnAngleRange = 7}, {OffRoadTurnAngleRange = {}}, {}}");
    const float expected[][2] = {{10, 40}, {10, 0}, {7, 0}, {0, 0}, {0, 0}};
    const int ranges = PushGlobal("ranges");
    for (int i = 0; i < 5; ++i)
    {
        // Lua lists count from 1. The entry is popped again in the same round, which keeps the
        // index of ranges valid.
        Lua()->RawGetI(ranges, i + 1);
        // A fresh record each round keeps values of an earlier case from hiding a missing one.
        tAutomataPlayerDriveParams drive;
        VQMDriveParamsImport::ImportPlayerDriveParams(Lua(), Lua()->GetTop(), &drive);
        Lua()->Pop(1);
        EXPECT_EQ(drive.mOffRoadTurnAngleRangeLow, expected[i][0]) << "case " << i;
        EXPECT_EQ(drive.mOffRoadTurnAngleRangeHigh, expected[i][1]) << "case " << i;
    }
    EXPECT_EQ(Lua()->GetTop(), ranges);
}
