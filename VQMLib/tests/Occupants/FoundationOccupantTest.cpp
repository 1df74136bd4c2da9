/*
 * Checks the foundation occupant through its public calls: the box derived from position and size,
 * the limits on its facing, and its stream record. Each test starts from a fresh foundation, and
 * the record test goes through WrittenFoundation, so that comparing bytes also covers values no
 * getter is asked for.
 */
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "VQMLib/Occupants/cVQMFoundationOccupant.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
using Foundation = cJXAutoRefCount<cVQMFoundationOccupant>;

Foundation MakeFoundation()
{
    return Foundation(new cVQMFoundationOccupant);
}

std::vector<uint8> WrittenFoundation(const cVQMFoundationOccupant& foundation)
{
    cJXMemOStream out;
    EXPECT_TRUE(foundation.Write(out));
    return out.GetBytes();
}

TEST(FoundationOccupant, HangsItsBoxBelowItsPositionAndClampsItsFacing)
{
    auto foundation = MakeFoundation();
    EXPECT_EQ(foundation->GetType(), cIVQMOccupant::kTypeFoundation);
    EXPECT_EQ(foundation->GetHBCLSID(), cVQMFoundationOccupant::kCLSID);
    void* out = nullptr;
    ASSERT_TRUE(foundation->QueryInterface(cIVQMFoundationOccupant::kIID, &out));
    EXPECT_EQ(out, static_cast<cIVQMFoundationOccupant*>(foundation.operator->()));
    // Balances the reference that the successful QueryInterface handed out in `out`; the smart
    // pointer holds its own.
    foundation->Release();

    const float position[3] = {100, 50, 200}, size[3] = {32, 12, 16};
    foundation->SetPosition(position);
    ASSERT_TRUE(foundation->SetSize(size));
    float min[3], max[3];
    foundation->GetBoundingBox(min, max);
    // The position is the centre of the top face: x 100 ± 16 gives 84 to 116, z 200 ± 8 gives 192
    // to 208, and y runs from 50 down to 50 - 12 = 38.
    EXPECT_EQ(std::vector<float>(min, min + 3), (std::vector<float>{84, 38, 192}));
    EXPECT_EQ(std::vector<float>(max, max + 3), (std::vector<float>{116, 50, 208}));

    for (const auto& [asked, kept] : std::vector<std::pair<int, int>>{{-2, 0}, {7, 3}, {2, 2}})
    {
        EXPECT_TRUE(foundation->SetOrientation(asked));
        EXPECT_EQ(foundation->GetOrientation(), kept) << asked;
    }
}

TEST(FoundationOccupant, RecordsReadBackAndRefuseOtherVersions)
{
    auto foundation = MakeFoundation();
    const float position[3] = {1, 2, 3}, size[3] = {4, 5, 6};
    foundation->SetPosition(position);
    foundation->SetSize(size);
    foundation->SetFoundationType(0xABCD);
    foundation->SetMaxHeight(48.0f);
    foundation->SetUsage(-2);
    foundation->SetOrientation(1);
    const std::vector<uint8> bytes = WrittenFoundation(*foundation);
    EXPECT_EQ(bytes[0], 2);

    auto read = MakeFoundation();
    cJXMemIStream in(bytes.data(), bytes.size());
    ASSERT_TRUE(read->Read(in));
    EXPECT_EQ(in.GetPosition(), bytes.size());
    EXPECT_EQ(read->GetFoundationType(), 0xABCDu);
    EXPECT_EQ(read->GetMaxHeight(), 48.0f);
    EXPECT_EQ(read->GetUsage(), -2);
    EXPECT_EQ(read->GetOrientation(), 1);
    // Position and size were not compared above; writing the copy again and matching every byte
    // covers them as well.
    EXPECT_EQ(WrittenFoundation(*read), bytes);

    std::vector<uint8> other = bytes;
    other[0] = 3;
    cJXMemIStream otherIn(other.data(), other.size());
    EXPECT_FALSE(MakeFoundation()->Read(otherIn));
    // One byte short: the last field cannot be read whole, and Read has to report that.
    cJXMemIStream cut(bytes.data(), bytes.size() - 1);
    EXPECT_FALSE(MakeFoundation()->Read(cut));
}
} // namespace
