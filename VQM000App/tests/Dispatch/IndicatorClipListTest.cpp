/*
 * Checks how cVQMIndicatorClipList lays out 42-pixel icons inside a view: the circle around a
 * building, the pinning to the edges, and the search for a free place. Each placement test resets
 * a list to a view, adds windows as blocked areas, then places icons one after another. Every
 * placed icon stays in the list and blocks later ones of its own priority, so the order of calls
 * decides the results. The last test runs whole crowds through PlaceAll and compares each corner
 * with a fixed table.
 */
#include "HBFrame/Jaxell/Types/cJXRandom.h"
#include "VQM000App/Dispatch/cVQMIndicatorClipList.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

namespace
{
// An 800 x 600 view: the inner area runs from (32, 32) to (768, 568).
const cJXRect kView{0, 0, 800, 600};

// A 42 x 42 icon centred on the point: IconAt(53, 300) runs from x 32 to 74, so its left edge lies
// exactly on the inner edge of kView.
cJXRect IconAt(int32 x, int32 y)
{
    return {x - 21, y - 21, x + 21, y + 21};
}

// The edges are summed as integers but halved as floats, so a rectangle of odd width keeps its
// half pixel.
float CentreX(const cJXRect& rect)
{
    return float(rect.left + rect.right) / 2.0f;
}

float CentreY(const cJXRect& rect)
{
    return float(rect.top + rect.bottom) / 2.0f;
}
} // namespace

TEST(IndicatorClipList, SpreadsABuildingsIconsOnACircleFromTheTop)
{
    // The angles go in steps of 72 degrees from the top at -90, so k = 1 gives -90 + 72 = -18. As
    // y grows downwards, positive angles lie below the centre and the icons run clockwise on
    // screen.
    const struct
    {
        int k;
        float degrees;
    } cases[] = {{1, -18.0f}, {2, 54.0f}, {3, 126.0f}};
    for (const auto& c : cases)
    {
        const cJXRect icon = cVQMIndicatorClipList::BuildingIcon(400.0f, 300.0f, c.k);
        const float dx = CentreX(icon) - 400.0f;
        const float dy = CentreY(icon) - 300.0f;
        EXPECT_EQ(icon.Width(), 42) << c.k;
        // Icon corners are whole pixels, so the centre can miss the exact circle slightly. At
        // radius 50 one pixel is about 1.15 degrees, which the angle tolerance of 1.5 below
        // covers.
        EXPECT_NEAR(std::hypot(dx, dy), 50.0f, 1.0f) << c.k;
        EXPECT_NEAR(std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>, c.degrees, 1.5f) << c.k;
    }
}

TEST(IndicatorClipList, PinsRectanglesThirtyTwoPixelsInsideTheViewEdges)
{
    cVQMIndicatorClipList clips;
    clips.Reset(kView);
    bool moved = false;
    // Pinning shifts the rectangle and keeps its size: the 64-pixel width goes from -900..-836 to
    // 32..96, while y, already inside, stays as it is.
    EXPECT_EQ(clips.PinInside({-900, 280, -836, 344}, moved), (cJXRect{32, 280, 96, 344}));
    EXPECT_TRUE(moved);
    // Both axes are corrected in one call: the 40 x 40 rectangle ends with its right edge at 768
    // and its bottom at 568.
    EXPECT_EQ(clips.PinInside({780, 700, 820, 740}, moved), (cJXRect{728, 528, 768, 568}));
    EXPECT_TRUE(moved);
    EXPECT_EQ(clips.PinInside({100, 100, 164, 164}, moved), (cJXRect{100, 100, 164, 164}));
    // The flag still holds true from the call before, so this passes only if PinInside also writes
    // false when nothing moves.
    EXPECT_FALSE(moved);
}

TEST(IndicatorClipList, StepsAnIconAsideFromOneOfItsPriorityOrSlidesItInwards)
{
    // The second icon at (200, 300), with windows where the earlier choices
    // would go.
    const struct
    {
        // Each case blocks one more neighbour than the last, which fixes the order of choice:
        // lower, higher, right, left. The offset 43 is the icon's 42 pixels plus one, so
        // neighbours never touch.
        const char* name;
        std::vector<cJXRect> windows;
        int32 dx;
        int32 dy;
    } cases[] = {
        {"lower", {}, 0, 43},
        {"higher", {IconAt(200, 343)}, 0, -43},
        {"right", {IconAt(200, 343), IconAt(200, 257)}, 43, 0},
        {"left", {IconAt(200, 343), IconAt(200, 257), IconAt(243, 300)}, -43, 0},
    };
    for (const auto& c : cases)
    {
        // A fresh list for each case, since windows and icons from an earlier one would block
        // places here.
        cVQMIndicatorClipList clips;
        clips.Reset(kView);
        for (const cJXRect& window : c.windows)
            clips.AddWindow(window);
        // The first icon keeps its place even with windows around it: the lower one starts at y
        // 322 and the icon ends at 321. It then blocks that spot for the second.
        EXPECT_EQ(clips.PlaceIcon(IconAt(200, 300), 1), IconAt(200, 300)) << c.name;
        EXPECT_EQ(clips.PlaceIcon(IconAt(200, 300), 1), IconAt(200 + c.dx, 300 + c.dy)) << c.name;
    }

    // Boxed in on all four sides, it slides towards the centre (400, 300)
    // until a step aside is free.
    cVQMIndicatorClipList clips;
    clips.Reset(kView);
    for (const cJXRect& window : {IconAt(200, 343), IconAt(200, 257), IconAt(243, 300), IconAt(157, 300)})
        clips.AddWindow(window);
    // Only there to occupy the centre of the cross; without it the next call would get (200, 300)
    // itself and never slide.
    clips.PlaceIcon(IconAt(200, 300), 1);
    const cJXRect slid = clips.PlaceIcon(IconAt(200, 300), 1);
    // The exact stop is left open here; the icon just has to lie strictly between its start and
    // the view's centre.
    EXPECT_GT(CentreX(slid), 200.0f);
    EXPECT_LT(CentreX(slid), 400.0f);
}

TEST(IndicatorClipList, LetsOtherPrioritiesOverlapAndKeepsTheRectangleWhenNothingIsFree)
{
    cVQMIndicatorClipList clips;
    clips.Reset(kView);
    clips.PlaceIcon(IconAt(200, 300), 1);
    EXPECT_EQ(clips.PlaceIcon(IconAt(200, 300), 2), IconAt(200, 300));
    // Stops the test on a wrong size, because the next line reads the second entry.
    ASSERT_EQ(clips.GetRects().size(), 2u);
    EXPECT_EQ(clips.GetRects()[1].priority, 2);

    // A window over the whole inner area leaves no free place at all.
    cVQMIndicatorClipList covered;
    covered.Reset(kView);
    covered.AddWindow(kView);
    // When the search fails the caller gets its own rectangle back, overlap and all, and no error
    // value.
    EXPECT_EQ(covered.PlaceIcon(IconAt(100, 100), 1), IconAt(100, 100));
}

namespace
{
// Where an icon asks to go, before the search moves it, and the priority it competes in.
struct tIconStart
{
    cJXRect rect;
    uint8 priority;
};

struct tCrowdedLayout
{
    const char* name;
    cJXRect view;
    std::vector<cJXRect> windows;
    std::vector<tIconStart> icons;
    // The placed icons' top-left corners, in placing order.
    std::vector<std::array<int32, 2>> placed;
};

// Icons piled on one spot, the priorities taking turns.
std::vector<tIconStart> PileAt(int32 x, int32 y, int count, int priorities)
{
    std::vector<tIconStart> icons;
    // With two priorities the icons go 1, 2, 1, 2, so each pair can share one place; this is why
    // the expected corners of the two-corner layout come in twos.
    for (int index = 0; index < count; ++index)
        icons.push_back({IconAt(x, y), uint8(1 + index % priorities)});
    return icons;
}

// Icons of occupants off screen on every side, pinned to the edges as the
// view pins them; most share priority 1.
std::vector<tIconStart> PinnedAroundTheEdges(const cJXRect& view, int count)
{
    cVQMIndicatorClipList pins;
    pins.Reset(view);
    // The fixed seed makes the starts the same on every run; the expected table depends on it.
    cJXRandom random(11);
    std::vector<tIconStart> icons;
    for (int index = 0; index < count; ++index)
    {
        // Side, x and y are drawn in this order for every icon, though only one of x and y is
        // used. Skipping or reordering a draw would shift all later icons and no longer match the
        // table.
        const int32 side = int32(random.RandomUint32Uniform(4));
        const int32 x = int32(random.RandomUint32Uniform(uint32(view.Width())));
        const int32 y = int32(random.RandomUint32Uniform(uint32(view.Height())));
        const cJXRect offScreen = side == 0   ? IconAt(-500, y)
                                  : side == 1 ? IconAt(view.right + 500, y)
                                  : side == 2 ? IconAt(x, -500)
                                              : IconAt(x, view.bottom + 500);
        bool moved = false;
        icons.push_back({pins.PinInside(offScreen, moved), uint8(index % 4 == 3 ? 2 : 1)});
    }
    return icons;
}

// Windows go in before any icon, as the search only avoids what is already in the list. Only the
// top-left corners are kept, so a change of size would not show here.
std::vector<std::array<int32, 2>> PlaceAll(const tCrowdedLayout& layout)
{
    cVQMIndicatorClipList clips;
    clips.Reset(layout.view);
    for (const cJXRect& window : layout.windows)
        clips.AddWindow(window);
    std::vector<std::array<int32, 2>> placed;
    for (const tIconStart& icon : layout.icons)
    {
        const cJXRect at = clips.PlaceIcon(icon.rect, icon.priority);
        placed.push_back({at.left, at.top});
    }
    return placed;
}
} // namespace

// Crowded layouts placed icon by icon: the places are those the search has
// always given, so a faster search must find exactly the same ones.
TEST(IndicatorClipList, PlacesCrowdedIconsWhereTheyHaveAlwaysGone)
{
    const cJXRect wide{0, 0, 1280, 1024};
    // Where places run out, the expected corner returns to the start: the boxed-in pile finds six
    // places and its last four icons get (32, 79) again, and the long pile finds 46 and leaves 14
    // at (32, 32).
    const tCrowdedLayout layouts[] = {
        {"pile at the left edge",
         kView,
         {},
         PileAt(53, 300, 14, 1),
         {{32, 279},
          {32, 322},
          {32, 236},
          {75, 279},
          {74, 322},
          {74, 236},
          {117, 279},
          {116, 322},
          {116, 236},
          {159, 279},
          {158, 322},
          {158, 236},
          {201, 279},
          {200, 322}}},
        {"piles in two corners between windows",
         kView,
         {{0, 0, 250, 150}, {600, 450, 800, 600}, {330, 250, 470, 350}},
         []
         {
             // Bottom left first, then top right: 53 - 21 = 32 and 547 + 21 = 568 put the first
             // pile exactly in the inner corner.
             std::vector<tIconStart> icons = PileAt(53, 547, 12, 2);
             const std::vector<tIconStart> more = PileAt(747, 53, 12, 2);
             icons.insert(icons.end(), more.begin(), more.end());
             return icons;
         }(),
         {{32, 526},  {32, 526},  {32, 483},  {32, 483},  {75, 526}, {75, 526}, {74, 453},  {74, 453},
          {117, 496}, {117, 496}, {117, 423}, {117, 423}, {726, 32}, {726, 32}, {726, 75},  {726, 75},
          {683, 32},  {683, 32},  {684, 105}, {684, 105}, {641, 62}, {641, 62}, {641, 135}, {641, 135}}},
        {"boxed in until nothing is free",
         {0, 0, 300, 200},
         {{100, 60, 200, 140}},
         PileAt(53, 100, 10, 1),
         {{32, 79},
          {32, 122},
          {32, 36},
          {200, 79},
          {200, 122},
          {200, 36},
          {32, 79},
          {32, 79},
          {32, 79},
          {32, 79}}},
        {"a long pile in a corner of a wide view",
         wide,
         {{0, 0, 300, 120}},
         PileAt(53, 53, 60, 1),
         {{145, 121}, {145, 164}, {188, 121}, {102, 121},  {188, 197},  {231, 154},  {231, 230}, {274, 187},
          {273, 263}, {316, 220}, {316, 297}, {359, 254},  {358, 330},  {401, 287},  {401, 363}, {444, 320},
          {443, 397}, {486, 354}, {486, 430}, {529, 387},  {528, 463},  {571, 420},  {571, 496}, {614, 453},
          {613, 530}, {656, 487}, {656, 563}, {699, 520},  {698, 596},  {741, 553},  {741, 629}, {784, 586},
          {784, 663}, {827, 620}, {826, 696}, {869, 653},  {869, 729},  {912, 686},  {911, 762}, {954, 719},
          {954, 796}, {997, 753}, {996, 829}, {1039, 786}, {1039, 862}, {1082, 819}, {32, 32},   {32, 32},
          {32, 32},   {32, 32},   {32, 32},   {32, 32},    {32, 32},    {32, 32},    {32, 32},   {32, 32},
          {32, 32},   {32, 32},   {32, 32},   {32, 32}}},
        {"pinned around the edges of a wide view",
         wide,
         {{0, 0, 300, 120}, {980, 0, 1280, 200}, {400, 900, 880, 1024}},
         PinnedAroundTheEdges(wide, 90),
         {{32, 865},   {917, 32},   {32, 602},   {32, 557},   {636, 858},  {1206, 429}, {32, 690},
          {624, 32},   {702, 858},  {301, 93},   {1206, 482}, {32, 950},   {1206, 765}, {32, 547},
          {145, 121},  {1206, 776}, {982, 950},  {394, 32},   {1206, 200}, {162, 950},  {300, 38},
          {32, 747},   {720, 814},  {32, 399},   {962, 907},  {32, 792},   {1206, 550}, {32, 774},
          {1206, 283}, {32, 204},   {920, 950},  {1206, 833}, {489, 32},   {929, 75},   {247, 950},
          {167, 907},  {1163, 498}, {32, 454},   {1206, 886}, {32, 871},   {75, 642},   {452, 75},
          {992, 200},  {1206, 520}, {32, 267},   {951, 243},  {149, 950},  {92, 950},   {875, 73},
          {180, 907},  {1206, 366}, {1206, 248}, {1163, 289}, {461, 858},  {74, 686},   {992, 200},
          {883, 116},  {518, 75},   {548, 32},   {301, 88},   {75, 558},   {833, 42},   {1206, 630},
          {1206, 304}, {767, 858},  {32, 931},   {921, 865},  {506, 858},  {1046, 950}, {499, 814},
          {32, 125},   {992, 243},  {75, 780},   {668, 814},  {75, 171},   {145, 121},  {1206, 950},
          {938, 189},  {118, 589},  {630, 858},  {300, 139},  {75, 950},   {938, 138},  {597, 815},
          {350, 32},   {343, 107},  {1056, 200}, {442, 858},  {1164, 546}, {886, 907}}},
    };
    for (const tCrowdedLayout& layout : layouts)
    {
        const auto placed = PlaceAll(layout);
        // Compares the whole lists, so a missing icon fails as well as a moved one, and the name
        // tells which layout differs.
        EXPECT_EQ(placed, layout.placed) << layout.name;
    }
}
