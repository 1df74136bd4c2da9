/*
 * Writes a vehicle of each kind to bytes and reads them back, to pin the version number, the
 * length of any tail and the refusal of neighbouring versions. A table pairs each kind with a
 * factory, and the fixture's two helpers turn an entry into bytes and the bytes into a fresh
 * vehicle. The path parameter is the witness: it is 2.5 when written and 9.0 before reading, so
 * its value afterwards shows whether the record was loaded.
 */
#include "VQMAutomata/Vehicles/cVQMBus.h"
#include "VQMAutomata/Vehicles/cVQMCarjackedVehicle.h"
#include "VQMAutomata/Vehicles/cVQMGetawayVan.h"
#include "VQMAutomata/Vehicles/cVQMMayorLimo.h"
#include "VQMAutomata/tests/Fixtures/AutomatonRecordFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using tMakeVehicleKind = cVQMVehicle* (*)();

struct tVehicleKindRecord
{
    const char* kind;
    tMakeVehicleKind make;
    uint16 version;
    // The bytes after the vehicle's record.
    size_t tailBytes;
};

// Gives each kind the same plain function signature, so that the table can hold unrelated
// constructors as pointers.
template <class tKind> cVQMVehicle* MakeVehicleKind()
{
    return new tKind(nullptr, cHBPersistResourceKey{});
}

// The van must stay at index 1, because the last test picks it by position.
const std::vector<tVehicleKindRecord> kVehicleKindRecords = {
    {"bus", &MakeVehicleKind<cVQMBus>, 2, 0},
    {"getaway van", &MakeVehicleKind<cVQMGetawayVan>, 3, 1 + 4},
    {"carjacked vehicle", &MakeVehicleKind<cVQMCarjackedVehicle>, 1, 0},
    {"limousine", &MakeVehicleKind<cVQMMayorLimo>, 1, 0},
};
} // namespace

class VehicleKindRecordTest : public AutomatonRecordTest
{
protected:
    std::string Written(const tVehicleKindRecord& kind)
    {
        cJXAutoRefCount<cVQMVehicle> vehicle(kind.make());
        vehicle->SetPathParameter(2.5f);
        bool written = false;
        const std::string bytes = Write(*vehicle, written);
        EXPECT_TRUE(written) << kind.kind;
        return bytes;
    }
    // Whether the bytes read into a fresh vehicle of the kind, and its
    // path parameter afterwards.
    bool ReadsBack(const tVehicleKindRecord& kind, const std::string& bytes, float& parameter)
    {
        cJXAutoRefCount<cVQMVehicle> read(kind.make());
        // A value unlike the written one, so that a refused read is seen to leave the vehicle
        // untouched.
        read->SetPathParameter(9.0f);
        const bool sound = Read(bytes, *read);
        parameter = read->GetPathParameter();
        return sound;
    }
};

TEST_F(VehicleKindRecordTest, EachKindReadsBackItsOwnVersionOnly)
{
    for (const tVehicleKindRecord& kind : kVehicleKindRecords)
    {
        const std::string bytes = Written(kind);
        ASSERT_GE(bytes.size(), 2 + kind.tailBytes) << kind.kind;
        // Compares the version in the host's byte order, low byte first on a little-endian
        // machine.
        EXPECT_EQ(bytes.substr(0, 2), std::string(reinterpret_cast<const char*>(&kind.version), 2))
            << kind.kind;
        float parameter = 0.0f;
        EXPECT_TRUE(ReadsBack(kind, bytes, parameter)) << kind.kind;
        EXPECT_FLOAT_EQ(parameter, 2.5f) << kind.kind;

        for (const uint16 other : {uint16(kind.version - 1), uint16(kind.version + 1)})
        {
            std::string spoilt = bytes;
            // Changing the low byte is enough, as the versions are small: the bus's 2 becomes 1,
            // then 3.
            spoilt[0] = char(other);
            EXPECT_FALSE(ReadsBack(kind, spoilt, parameter)) << kind.kind << " read version " << other;
            EXPECT_FLOAT_EQ(parameter, 9.0f) << kind.kind;
        }
    }
}

// The van's record keeps a flag and a word after the vehicle's record that
// it always writes empty and never looks at.
TEST_F(VehicleKindRecordTest, VanIgnoresWhatFollowsTheVehicleRecord)
{
    const tVehicleKindRecord& van = kVehicleKindRecords[1];
    const std::string bytes = Written(van);
    ASSERT_EQ(bytes.substr(bytes.size() - 5), std::string(5, '\0'));
    // Swaps the five empty bytes for a set flag and a non-zero word, leaving the length as it was.
    const std::string filled = bytes.substr(0, bytes.size() - 5) + std::string("\x01\x7F\x7F\x7F\x7F", 5);
    float parameter = 0.0f;
    EXPECT_TRUE(ReadsBack(van, filled, parameter));
    EXPECT_FLOAT_EQ(parameter, 2.5f);
}
