// The box and cell queries against a plain scan of the live occupants, on a
// city of occupants over one or many cells that have been moved and removed.
#include "VQM000App/tests/Occupants/OccupantManagerFixture.h"

#include <algorithm>
#include <random>
#include <set>
#include <utility>

namespace
{
struct PlacedOccupant
{
    Occupant occupant;
    float x1, z1, x2, z2;
};

bool CollectOffered(cIVQMOccupant* occupant, void* data)
{
    static_cast<OccupantPointers*>(data)->push_back(occupant);
    return true;
}

class OccupantQueryModel : public OccupantManagerFixture
{
protected:
    void TearDown() override
    {
        mCity.clear();
        OccupantManagerFixture::TearDown();
    }

    // Edges on whole metres, query edges on half metres: an overlap is
    // never thinner than the inset the manager files wide boxes by.
    void Place(PlacedOccupant& placed)
    {
        std::uniform_int_distribution<int> at(0, mSpread), small(1, 8), large(10, 150);
        const float x = float(at(mRandom)), z = float(at(mRandom));
        const bool wide = at(mRandom) % 4 == 0;
        placed.x1 = x;
        placed.z1 = z;
        placed.x2 = x + float(wide ? large(mRandom) : small(mRandom));
        placed.z2 = z + float(wide ? large(mRandom) : small(mRandom));
        placed.occupant->SetBox(placed.x1, placed.z1, placed.x2, placed.z2);
    }

    // Many placed, a fifth moved, a tenth removed.
    void BuildCity()
    {
        for (int i = 0; i < 400; ++i)
        {
            PlacedOccupant placed{Make(0, 0, 1, 1), 0, 0, 0, 0};
            Place(placed);
            ASSERT_TRUE(mManager->InsertOccupant(placed.occupant, 0));
            mCity.push_back(std::move(placed));
        }
        for (size_t i = 0; i < mCity.size(); i += 5)
        {
            Place(mCity[i]);
            ASSERT_TRUE(mManager->MoveOccupant(mCity[i].occupant, false));
        }
        for (size_t i = 3; i < mCity.size(); i += 9)
            ASSERT_TRUE(mManager->RemoveOccupant(mCity[i].occupant, false, 0));
        std::erase_if(mCity, [](const PlacedOccupant& placed)
                      { return !placed.occupant->IsFlagSet(cIVQMOccupant::kFlagFiled); });
    }

    // Heights as the occupants have them now.
    std::set<cIVQMOccupant*> Overlapping(const float* min, const float* max) const
    {
        std::set<cIVQMOccupant*> found;
        for (const PlacedOccupant& placed : mCity)
        {
            float low[3], high[3];
            placed.occupant->GetBoundingBox(low, high);
            if (placed.x1 < max[0] && min[0] < placed.x2 && placed.z1 < max[2] && min[2] < placed.z2 &&
                low[1] < max[1] && min[1] < high[1])
                found.insert(placed.occupant);
        }
        return found;
    }

    // Every box form answers the scan, the walks in the list's order.
    void ExpectBoxFormsAnswerTheScan(const float* min, const float* max, int query)
    {
        ilist<cIVQMOccupant*> list;
        ASSERT_TRUE(mManager->GetOccupantsByBBox(list, min, max, uint32(0), 100000));
        const OccupantPointers listed = Take(list);
        EXPECT_EQ(Distinct(listed), Overlapping(min, max)) << "query " << query;

        OccupantPointers iterated;
        EXPECT_TRUE(mManager->IterateOccupantsByBBox(&CollectOffered, &iterated, min, max,
                                                     static_cast<cIVQMOccupantFilter*>(nullptr)));
        EXPECT_EQ(iterated, listed) << "query " << query;
        OccupantPointers lent;
        EXPECT_TRUE(mManager->LendOccupantsByBBox(&CollectOffered, &lent, min, max,
                                                  static_cast<cIVQMOccupantFilter*>(nullptr)));
        EXPECT_EQ(lent, listed) << "query " << query;
    }

    // Query boxes through every height, their near corners from..to along x
    // and z.
    void ExpectRandomBoxesAnswerTheScan(int queries, int from, int to, int longestSide)
    {
        std::uniform_int_distribution<int> at(from, to), side(0, longestSide);
        for (int query = 0; query < queries; ++query)
        {
            const float x = float(at(mRandom)) + 0.5f, z = float(at(mRandom)) + 0.5f;
            const float min[3] = {x, -100.0f, z};
            const float max[3] = {x + float(side(mRandom)) + 0.5f, 100.0f, z + float(side(mRandom)) + 0.5f};
            ExpectBoxFormsAnswerTheScan(min, max, query);
        }
    }

    // Occupants filed in any of the world cells, as their stored boxes say.
    std::set<cIVQMOccupant*> FiledIn(const int* min, const int* max) const
    {
        std::set<cIVQMOccupant*> found;
        for (const PlacedOccupant& placed : mCity)
        {
            uint8 box[4];
            EXPECT_TRUE(placed.occupant->GetOccupantManagerBBox(box));
            if (box[0] <= max[0] && min[0] <= box[2] && box[1] <= max[1] && min[1] <= box[3])
                found.insert(placed.occupant);
        }
        return found;
    }

    static std::set<cIVQMOccupant*> Distinct(const OccupantPointers& occupants)
    {
        const std::set<cIVQMOccupant*> distinct(occupants.begin(), occupants.end());
        EXPECT_EQ(distinct.size(), occupants.size()) << "an occupant offered twice";
        return distinct;
    }

    std::mt19937 mRandom{17};
    std::vector<PlacedOccupant> mCity;
    // Where occupants are placed, from 0 along x and z.
    int mSpread = 600;
};

// Every form offers each occupant once, the same ones in the same order.
TEST_F(OccupantQueryModel, BoxFormsOfferWhatAScanFindsOnceEachInOneOrder)
{
    BuildCity();
    ExpectRandomBoxesAnswerTheScan(200, -50, 650, 400);
}

// Cells crowded past what a walk picks in one run of entries.
TEST_F(OccupantQueryModel, BoxFormsAnswerTheScanInCrowdedCells)
{
    mSpread = 100;
    BuildCity();
    ExpectRandomBoxesAnswerTheScan(100, -30, 130, 200);
}

// Between the queries occupants are raised or lowered in place, moved,
// removed and added; the queries cut through their heights or not. A cell's
// entries are all taken untested only while every box there still passes.
TEST_F(OccupantQueryModel, BoxFormsFollowTheCityBetweenQueriesInHeightAsOnTheGround)
{
    BuildCity();
    std::uniform_int_distribution<int> at(-50, 650), side(0, 400), height(0, 30);
    for (int query = 0; query < 200; ++query)
    {
        for (int change = 0; change < 10; ++change)
        {
            const size_t i = mRandom() % mCity.size();
            PlacedOccupant& placed = mCity[i];
            switch (mRandom() % 4)
            {
            case 0:
            {
                const float y = float(height(mRandom));
                placed.occupant->SetBox(placed.x1, placed.z1, placed.x2, placed.z2, y, y + 5.0f);
                ASSERT_TRUE(mManager->MoveOccupant(placed.occupant, false));
                break;
            }
            case 1:
                Place(placed);
                ASSERT_TRUE(mManager->MoveOccupant(placed.occupant, false));
                break;
            case 2:
                ASSERT_TRUE(mManager->RemoveOccupant(placed.occupant, false, 0));
                if (i + 1 != mCity.size())
                    placed = std::move(mCity.back());
                mCity.pop_back();
                break;
            default:
                mCity.push_back({Make(0, 0, 1, 1), 0, 0, 0, 0});
                Place(mCity.back());
                ASSERT_TRUE(mManager->InsertOccupant(mCity.back().occupant, 0));
            }
        }
        const float x = float(at(mRandom)) + 0.5f, z = float(at(mRandom)) + 0.5f;
        const bool tall = query % 2 == 0;
        const float y = tall ? -100.0f : float(height(mRandom)) + 0.5f;
        const float min[3] = {x, y, z};
        const float max[3] = {x + float(side(mRandom)) + 0.5f, tall ? 100.0f : y + 10.0f,
                              z + float(side(mRandom)) + 0.5f};
        ExpectBoxFormsAnswerTheScan(min, max, query);
    }
}

TEST_F(OccupantQueryModel, CellFormsOfferEveryOccupantFiledThereOnce)
{
    BuildCity();
    std::uniform_int_distribution<int> at(62, 74), side(0, 5);
    for (int query = 0; query < 100; ++query)
    {
        const int min[2] = {at(mRandom), at(mRandom)};
        const int max[2] = {min[0] + side(mRandom), min[1] + side(mRandom)};
        ilist<cIVQMOccupant*> list;
        ASSERT_TRUE(mManager->GetOccupantsByOccupantManagerCells(list, min, max, uint32(0), 100000));
        const OccupantPointers listed = Take(list);
        EXPECT_EQ(Distinct(listed), FiledIn(min, max)) << "query " << query;

        const int from[3] = {min[0], 0, min[1]}, to[3] = {max[0], 0, max[1]};
        OccupantPointers iterated;
        EXPECT_TRUE(mManager->IterateOccupants(&CollectOffered, &iterated, from, to, uint32(0)));
        EXPECT_EQ(iterated, listed) << "query " << query;
    }
}
} // namespace
