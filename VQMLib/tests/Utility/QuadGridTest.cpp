/*
 * Checks a square grid of quadrants in which each quadrant lists the elements that overlap it. A
 * float rectangle is first turned into quadrant indices held by the element; adding and removing
 * then go by those indices, and each listing holds one reference. The fixture keeps one further
 * reference, so a count shows how many quadrants list an element. The tests cover rounding,
 * clipping, output capacity, list order, flags and lifetime, and the last one compares random
 * changes with a simple model.
 */
#include "VQMLib/Utility/VQMGridElement.h"
#include "VQMLib/Utility/VQMQuadGrid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <vector>

namespace
{
// 8 by 8 quadrants of 32 units.
constexpr float kSize = 256.0f;
constexpr float kQuadrant = 32.0f;
// 256 / 32. The last quadrant has index 7, and index 8 stands for a position beyond the far edge.
constexpr int kSide = 8;
constexpr float kInf = std::numeric_limits<float>::infinity();
// NaN makes every ordered comparison false, so a check written only to reject bad values would let
// it through; the tables expect no quadrants for it.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

using QuadrantList = std::vector<std::pair<int, int>>;

// Counts its destructions, so that a test sees when the last reference went.
class cCountedElement : public VQMGridElement
{
public:
    explicit cCountedElement(int& destroyed) : mDestroyed(destroyed) {}
    ~cCountedElement() override { ++mDestroyed; }

private:
    // Refers to a counter of the test, which must therefore outlive the element and any grid that
    // still lists it.
    int& mDestroyed;
};

// Owns the grid and every element the test makes, so pointers stay valid for checks after an
// element has left the grid.
class QuadGridTest : public testing::Test
{
protected:
    // An element of the fixture, its rectangle set; the fixture keeps the
    // creator's reference.
    VQMGridElement* Make(const VQMRect<float>& rect)
    {
        // A new element starts with a count of 1, which is the fixture's. Tests therefore expect 1
        // plus the number of quadrants listing it.
        mElements.push_back(new cCountedElement(mDestroyed));
        // AddElement is given no rectangle and goes by the indices set here, so this has to come
        // first.
        grid.SetGridRectForElement(rect, mElements.back());
        return mElements.back();
    }
    // Only for rectangles that touch the grid, since an add that lists the element nowhere returns
    // false and fails the expectation.
    VQMGridElement* Add(const VQMRect<float>& rect, unsigned int flags = 0)
    {
        VQMGridElement* element = Make(rect);
        EXPECT_TRUE(grid.AddElement(element, flags));
        return element;
    }
    // Every (x, z) whose quadrant lists the element, x outer.
    QuadrantList Listing(const VQMGridElement* element)
    {
        QuadrantList where;
        for (int x = 0; x < grid.GetQuadrantsPerSide(); ++x)
            for (int z = 0; z < grid.GetQuadrantsPerSide(); ++z)
            {
                const auto& listed = grid.GetQuadrant(x, z).Elements();
                // Counts where a search would do, so that a quadrant listing the element twice is
                // caught.
                const auto times = std::count(listed.begin(), listed.end(), element);
                EXPECT_LE(times, 1) << "listed twice in " << x << ", " << z;
                if (times != 0)
                    where.emplace_back(x, z);
            }
        return where;
    }
    // Both ends are inclusive, and x2 below x1 gives an empty list, which the random test uses for
    // rectangles off the grid. The order must match that of Listing, because vectors compare entry
    // by entry.
    QuadrantList Quadrants(int x1, int z1, int x2, int z2)
    {
        QuadrantList all;
        for (int x = x1; x <= x2; ++x)
            for (int z = z1; z <= z2; ++z)
                all.emplace_back(x, z);
        return all;
    }
    uint16 FlagsOf(int x, int z) { return grid.GetQuadrant(x, z).GetFlags(); }

    void TearDown() override
    {
        // Taken before the grid lets go: emptying it must destroy nothing, as the fixture still
        // holds each element until the loop below.
        const int released = mDestroyed;
        grid.RemoveAllElements();
        EXPECT_EQ(mDestroyed, released) << "the fixture's references keep every element";
        for (VQMGridElement* element : mElements)
            element->Release();
    }

    // Declared before the grid and so destroyed after it, which leaves the counter valid for any
    // element that goes with the grid.
    int mDestroyed = 0;
    std::vector<VQMGridElement*> mElements;
    VQMQuadGrid grid{kSize, kQuadrant};
};

struct SizeCase
{
    float size, quadrant;
    int perSide;
};

struct IndexCase
{
    float position;
    int index;
};
} // namespace

TEST(QuadGridSizeTest, QuadrantsPerSideIsTheWholeNumberThatFits)
{
    // Both 100 / 33, about 3.03, and 95 / 32, about 2.97, are expected to give 3, so the quotient
    // goes to the nearest whole number and is not cut down. A zero quadrant, a negative size or a
    // NaN gives a grid without quadrants.
    const SizeCase cases[] = {
        {8192.0f, 32.0f, 256}, {100.0f, 33.0f, 3}, {99.9f, 33.3f, 3}, {95.0f, 32.0f, 3},
        {10.0f, 0.0f, 0},      {-64.0f, 32.0f, 0}, {kNaN, 32.0f, 0},  {64.0f, kNaN, 0},
    };
    for (const SizeCase& c : cases)
    {
        VQMQuadGrid grid(c.size, c.quadrant);
        EXPECT_EQ(grid.GetQuadrantsPerSide(), c.perSide) << c.size << " / " << c.quadrant;
        EXPECT_EQ(grid.GetElementCount(), 0);
    }
}

TEST_F(QuadGridTest, ExactMultiplesOfTheQuadrantSizeRoundToTheEvenQuadrant)
{
    // The expected values equal position / 32 - 0.5 rounded with halves going to even: 32 gives
    // 0.5 and so 0, 64 gives 1.5 and so 2, 96 gives 2.5 and so 2.
    const IndexCase cases[] = {
        // k * 32: k - 1 for odd k, k for even k.
        {0.0f, 0},
        {32.0f, 0},
        {64.0f, 2},
        {96.0f, 2},
        {128.0f, 4},
        {160.0f, 4},
        {224.0f, 6},
        // Anywhere else the quadrant the position lies in.
        {0.5f, 0},
        {33.0f, 1},
        {63.9f, 1},
        {100.0f, 3},
        {255.5f, 7},
        // Off the grid, however far, one quadrant beyond its side.
        {-10.0f, -1},
        {-1e30f, -1},
        {-kInf, -1},
        {300.0f, kSide},
        {1e30f, kSide},
        {kInf, kSide},
    };
    // One element serves all cases and is never added; computing the indices does not depend on
    // being listed.
    VQMGridElement* element = Make({});
    for (const IndexCase& c : cases)
    {
        grid.SetGridRectForElement({c.position, c.position, c.position, c.position}, element);
        EXPECT_EQ(element->GetGridRect(), (VQMRect<int>{c.index, c.index, c.index, c.index})) << c.position;
    }
}

TEST_F(QuadGridTest, ElementIsListedOnlyWhereItOverlapsTheGrid)
{
    // Four rectangles lie wholly beyond one side each and two contain a NaN. The last is inverted:
    // x1 of 40 is quadrant 1 but x2 of 10 is quadrant 0, so its range is empty.
    const VQMRect<float> outside[] = {
        {-90.0f, 10.0f, -5.0f, 200.0f}, {10.0f, -90.0f, 200.0f, -5.0f}, {300.0f, 10.0f, 400.0f, 20.0f},
        {10.0f, 260.0f, 20.0f, kInf},   {kNaN, 10.0f, 20.0f, 20.0f},    {10.0f, 10.0f, 20.0f, kNaN},
        {40.0f, 40.0f, 10.0f, 80.0f},
    };
    for (const VQMRect<float>& rect : outside)
    {
        VQMGridElement* element = Make(rect);
        EXPECT_FALSE(grid.AddElement(element, 1));
        // A refused add must take no reference, or the element would never be destroyed.
        EXPECT_EQ(element->RefCount(), 1u);
        EXPECT_FALSE(grid.RemoveElement(element));
    }
    EXPECT_EQ(grid.GetElementCount(), 0);

    // Cut to the grid: x from -100 to 40 becomes quadrants 0 to 1, and z from 200 to 1e38 becomes
    // 6 to 7. That makes four listings and four references.
    VQMGridElement* partly = Add({-100.0f, 200.0f, 40.0f, 1e38f}, 1);
    EXPECT_EQ(grid.GetElementCount(), 1);
    EXPECT_EQ(Listing(partly), Quadrants(0, 6, 1, 7));
    EXPECT_EQ(partly->RefCount(), 1u + 4u);
    EXPECT_EQ(FlagsOf(1, 7), 1);
    EXPECT_EQ(FlagsOf(2, 7), 0);
    for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z)
            EXPECT_EQ(grid.GetQuadrant(x, z).HasFlags(1), x <= 1 && z >= 6);
}

TEST_F(QuadGridTest, GetAllElementsReportsEachOnceAndLeavesNoMark)
{
    VQMGridElement* wide = Add({0.0f, 0.0f, 250.0f, 250.0f});
    // Set so that the end of the test can show that the walk removes only its own mark and keeps
    // the other flags.
    wide->SetFlags(0x8001);
    Add({40.0f, 40.0f, 50.0f, 50.0f});
    Add({100.0f, 10.0f, 150.0f, 90.0f});
    Add({200.0f, 200.0f, 210.0f, 210.0f});

    // Room to spare, an exact fit, too little and none. With room for 2 the walk ends early and
    // must still clear its marks, or the next walk would skip those elements.
    for (int capacity : {10, 4, 2, 0})
    {
        std::vector<VQMGridElement*> out(10, nullptr);
        // Goes in as the room in the array and comes back as the number written.
        int count = capacity;
        grid.GetAllElements(out.data(), count);
        EXPECT_EQ(count, std::min(capacity, 4));
        const std::set<VQMGridElement*> distinct(out.begin(), out.begin() + count);
        EXPECT_EQ(int(distinct.size()), count);
        EXPECT_EQ(distinct.count(nullptr), 0u);
        if (count > 0)
        {
            EXPECT_EQ(out[0], wide) << "quadrant (0, 0) is walked first";
        }
        for (VQMGridElement* element : mElements)
            EXPECT_FALSE(element->HasFlags(VQMGridElement::kGridMark));
    }
    EXPECT_EQ(wide->GetFlags(), 0x8001);
}

TEST_F(QuadGridTest, MoveWithinTheSameQuadrantsChangesNothing)
{
    VQMGridElement* element = Add({40.0f, 40.0f, 70.0f, 70.0f});
    VQMGridElement* other = Add({40.0f, 40.0f, 45.0f, 45.0f});
    const uint32 references = element->RefCount();

    // Both rectangles cover quadrants 1 to 2 on each axis: 33 / 32 is 1.03 and 95 / 32 is 2.97.
    // The move succeeds without relisting, so the flag passed here must not reach the quadrants.
    EXPECT_TRUE(grid.MoveElement(element, {33.0f, 50.0f, 90.0f, 95.0f}, 1));
    EXPECT_EQ(Listing(element), Quadrants(1, 1, 2, 2));
    EXPECT_EQ(element->RefCount(), references);
    EXPECT_EQ(FlagsOf(1, 1), 0);
    // Relisting would have put the element behind the other one, so the order shows that the lists
    // were left alone.
    EXPECT_EQ(grid.GetQuadrant(1, 1).Elements(), (std::vector<VQMGridElement*>{element, other}));
}

TEST_F(QuadGridTest, MoveRelistsTheElementOrDropsItWhenItLeavesTheGrid)
{
    VQMGridElement* element = Add({40.0f, 40.0f, 70.0f, 70.0f});
    // 130 and 140 both fall in x quadrant 4, while z from 0 to 40 spans 0 to 1, so four listings
    // become two.
    EXPECT_TRUE(grid.MoveElement(element, {130.0f, 0.0f, 140.0f, 40.0f}, 2));
    EXPECT_EQ(Listing(element), Quadrants(4, 0, 4, 1));
    EXPECT_EQ(FlagsOf(4, 1), 2);
    EXPECT_EQ(FlagsOf(1, 1), 0);
    EXPECT_EQ(element->RefCount(), 1u + 2u);
    EXPECT_EQ(grid.GetElementCount(), 1);

    // False here means that the element was dropped and not that the call was refused: x of 300
    // lies beyond the edge at 256, and the old listings are gone.
    EXPECT_FALSE(grid.MoveElement(element, {300.0f, 0.0f, 310.0f, 40.0f}, 0));
    EXPECT_TRUE(Listing(element).empty());
    EXPECT_EQ(element->RefCount(), 1u);
    EXPECT_EQ(grid.GetElementCount(), 0);

    // Not in the grid: refused, its rectangle kept.
    const VQMRect<int> kept = element->GetGridRect();
    EXPECT_FALSE(grid.MoveElement(element, {10.0f, 10.0f, 20.0f, 20.0f}, 0));
    EXPECT_EQ(element->GetGridRect(), kept);
    EXPECT_EQ(grid.GetElementCount(), 0);
}

TEST_F(QuadGridTest, RemovalFillsTheGapWithTheLastEntry)
{
    VQMGridElement* a = Add({10.0f, 10.0f, 20.0f, 20.0f});
    VQMGridElement* b = Add({10.0f, 10.0f, 20.0f, 20.0f});
    VQMGridElement* c = Add({10.0f, 10.0f, 40.0f, 20.0f});
    EXPECT_TRUE(grid.RemoveElement(a));
    // The list was a, b, c; c moves into the slot of a, so removal does not keep the order.
    EXPECT_EQ(grid.GetQuadrant(0, 0).Elements(), (std::vector<VQMGridElement*>{c, b}));
    EXPECT_EQ(grid.GetElementCount(), 2);
    EXPECT_EQ(a->RefCount(), 1u);
    // Removing twice: nothing is listed any more, and the count stays true.
    EXPECT_FALSE(grid.RemoveElement(a));
    EXPECT_EQ(grid.GetElementCount(), 2);
}

TEST(QuadGridLifetimeTest, ElementLivesUntilTheLastQuadrantDropsIt)
{
    // Declared before the grid, so it still exists when the grid's destructor releases its
    // elements.
    int destroyed = 0;
    VQMQuadGrid grid(kSize, kQuadrant);
    VQMGridElement* moved = new cCountedElement(destroyed);
    VQMGridElement* removed = new cCountedElement(destroyed);
    VQMGridElement* kept = new cCountedElement(destroyed);
    for (VQMGridElement* element : {moved, removed, kept})
    {
        grid.SetGridRectForElement({10.0f, 10.0f, 100.0f, 40.0f}, element);
        // Fatal on failure: releasing an element that no quadrant lists would destroy it, and the
        // later steps would use freed memory.
        ASSERT_TRUE(grid.AddElement(element, 0));
        // Now only the quadrants hold it, eight of them: x from 10 to 100 covers 0 to 3 and z from
        // 10 to 40 covers 0 to 1.
        element->Release();
    }
    EXPECT_EQ(destroyed, 0);

    // A move holds it across its removal from the old quadrants.
    EXPECT_TRUE(grid.MoveElement(moved, {200.0f, 200.0f, 210.0f, 210.0f}, 0));
    EXPECT_EQ(destroyed, 0);
    // 200 and 210 both lie in quadrant 6, so the single reference is that of quadrant (6, 6).
    EXPECT_EQ(moved->RefCount(), 1u);

    EXPECT_TRUE(grid.RemoveElement(removed));
    // The pointer dangles from here on and must not be used again.
    EXPECT_EQ(destroyed, 1);
    // Moving off the grid lets the last reference go.
    EXPECT_FALSE(grid.MoveElement(moved, {-50.0f, 10.0f, -20.0f, 40.0f}, 0));
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(grid.GetElementCount(), 1);

    // Resizing starts empty, releasing what was listed.
    grid.SetSize(512.0f, 64.0f);
    EXPECT_EQ(destroyed, 3);
    EXPECT_EQ(grid.GetElementCount(), 0);
    EXPECT_EQ(grid.GetQuadrantsPerSide(), 8);
}

TEST_F(QuadGridTest, ScreenRectanglesGiveTheQuadrantsUnderThem)
{
    int x1 = 0, z1 = 0, x2 = 0, z2 = 0;
    grid.GetQuadrantsOfScreenRect({-500.0f, 40.0f, 90.0f, 1e35f}, x1, z1, x2, z2);
    EXPECT_EQ((VQMRect<int>{x1, z1, x2, z2}), (VQMRect<int>{0, 1, 2, kSide - 1}));
    grid.GetQuadrantsOfScreenRect({300.0f, 40.0f, 400.0f, 50.0f}, x1, z1, x2, z2);
    // An empty result is reported as x2 below x1, so a loop from x1 to x2 runs zero times.
    EXPECT_LT(x2, x1);
    grid.GetQuadrantsOfScreenRect({kNaN, 40.0f, 90.0f, 50.0f}, x1, z1, x2, z2);
    EXPECT_LT(x2, x1);

    VQMQuadGridQuadrant* out[8] = {};
    int count = 8;
    grid.GetQuadrantsOfScreenRect({40.0f, 40.0f, 90.0f, 70.0f}, out, count);
    // Fatal on failure, because the entries read next would be null if fewer were written.
    ASSERT_EQ(count, 4);
    EXPECT_EQ(out[0], &grid.GetQuadrant(1, 1));
    EXPECT_EQ(out[1], &grid.GetQuadrant(1, 2));
    EXPECT_EQ(out[2], &grid.GetQuadrant(2, 1));
    EXPECT_EQ(out[3], &grid.GetQuadrant(2, 2));
    count = 3;
    // The rectangle covers all 64 quadrants but the caller has room for 3. With z running
    // innermost, the third one written is (0, 2).
    grid.GetQuadrantsOfScreenRect({0.0f, 0.0f, 250.0f, 250.0f}, out, count);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(out[2], &grid.GetQuadrant(0, 2));
}

TEST_F(QuadGridTest, QuadrantFlagsAreOredIntoTheElementsQuadrantsOnTheGrid)
{
    VQMGridElement* element = Make({-40.0f, 100.0f, 40.0f, 140.0f});
    grid.GetQuadrant(0, 3).AddFlags(4);
    // Works from the element's indices although it was never added: x is cut to 0 to 1, and z from
    // 100 to 140 gives 3 to 4.
    grid.SetQuadrantFlagsForElement(element, 1);
    for (int x = 0; x < kSide; ++x)
        for (int z = 0; z < kSide; ++z)
        {
            const bool covered = x <= 1 && z >= 3 && z <= 4;
            EXPECT_EQ(FlagsOf(x, z), (covered ? 1 : 0) | (x == 0 && z == 3 ? 4 : 0)) << x << ", " << z;
        }
    grid.SetQuadrantFlagsForAllQuadrants(8);
    EXPECT_EQ(FlagsOf(7, 7), 8);
    // 4 set directly, 1 through the element and 8 through all quadrants add up to 13, so no step
    // overwrote an earlier one.
    EXPECT_EQ(FlagsOf(0, 3), 13);
}

// Random adds, moves and removals against a plain model: each element's
// quadrants are the floors of its corners over the quadrant size, cut to
// the grid. Corners are never exact multiples, so the floors are the rule.
TEST_F(QuadGridTest, ListingsFollowAPlainModelThroughRandomChanges)
{
    // The seed is fixed, but the distributions may differ between standard libraries and the
    // choice from the model follows pointer order, so two runs need not take the same steps.
    std::mt19937 random(66);
    std::uniform_int_distribution<int> unit(-40, 300);
    std::uniform_int_distribution<int> extent(0, 90);
    auto randomRect = [&]
    {
        // Whole numbers plus 0.25 stay off the multiples of 32 even after a whole extent is added.
        const float x = float(unit(random)) + 0.25f, z = float(unit(random)) + 0.25f;
        return VQMRect<float>{x, z, x + float(extent(random)), z + float(extent(random))};
    };
    auto modelListing = [&](const VQMRect<float>& r)
    {
        // Indices are held to -1 and 8 before the cut. A rectangle wholly to the left gives x from
        // 0 to -1, and one wholly to the right gives 8 to 7, both of which list nothing.
        auto index = [](float v) { return std::clamp(int(std::floor(v / kQuadrant)), -1, kSide); };
        return Quadrants(std::max(index(r.x1), 0), std::max(index(r.z1), 0), std::min(index(r.x2), kSide - 1),
                         std::min(index(r.z2), kSide - 1));
    };

    std::map<VQMGridElement*, VQMRect<float>> model;
    for (int step = 0; step < 600; ++step)
    {
        const VQMRect<float> rect = randomRect();
        const bool onGrid = !modelListing(rect).empty();
        // The first 40 steps only add, so that moves and removals have elements to work on.
        const int action = step < 40 ? 0 : int(random() % 3);
        if (action == 0)
        {
            VQMGridElement* element = Make(rect);
            EXPECT_EQ(grid.AddElement(element, 0), onGrid);
            if (onGrid)
                model[element] = rect;
            continue;
        }
        if (model.empty())
            continue;
        auto chosen = std::next(model.begin(), long(random() % model.size()));
        // Read before the entry may be erased. The fixture keeps removed elements alive, so no
        // address is reused and a key never stands for two elements.
        VQMGridElement* element = chosen->first;
        if (action == 1)
        {
            // The chosen element is always listed, so the result depends only on whether the new
            // rectangle touches the grid.
            EXPECT_EQ(grid.MoveElement(element, rect, 0), onGrid);
            if (onGrid)
                chosen->second = rect;
            else
                model.erase(chosen);
        }
        else
        {
            EXPECT_TRUE(grid.RemoveElement(element));
            model.erase(chosen);
        }
    }
    EXPECT_EQ(grid.GetElementCount(), int(model.size()));
    for (VQMGridElement* element : mElements)
    {
        const auto found = model.find(element);
        // Goes through every element ever made; one that was refused, dropped or removed must be
        // listed nowhere and be down to the fixture's reference.
        EXPECT_EQ(Listing(element), found == model.end() ? QuadrantList{} : modelListing(found->second));
        EXPECT_EQ(element->RefCount(), 1u + Listing(element).size());
    }
}
