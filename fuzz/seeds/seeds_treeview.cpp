// Seeds of the tree view target, in its step encoding: the tree of the tree
// view tests (a node with three children and a leaf) expanded, painted,
// clicked, keyed through and dragged onto each drop place; a long chain of
// sorted inserts, transfers and removals; and the folder layouts of the
// folders tests.
#include "fuzz/seeds/FuzzSeedsEntry.h"
#include "fuzz/seeds/cFuzzSeedFolder.h"

#include <cstdint>
#include <string>
#include <vector>

namespace seeds_treeview
{
namespace
{
// Picks for NodeID: the n-th ID handed out (0 is the root).
constexpr uint8_t kRoot = 0;
// The value is stored as the third byte of a step, so renumbering an entry changes the bytes of
// the seeds that use it. 1 is not assigned here.
enum tTreeOp : uint8_t
{
    kInsert = 0,
    kTransfer = 2,
    kRemove = 3,
    kExpand = 4,
    kSelect = 5,
    kDeselect = 6,
    kSizes = 7,
    kFlags = 8,
    kKey = 9,
    kClick = 10,
    kDrag = 11,
    kPaint = 12,
    kResize = 13,
    kWheel = 14,
    kShow = 15,
};

// Builds a seed by appending steps to one byte string. A step is x, y and the operation, followed
// by that operation's own arguments. Nothing marks where a step ends, so one argument too many or
// too few shifts the meaning of the bytes after it.
class cTreeSteps
{
public:
    // The leading 0 sets a tree seed apart from a folder layout, which Folders() starts with 1.
    cTreeSteps() { mBytes.push_back(0); }
    // Returns the object itself so that steps can be chained, even on the temporary from
    // TestTree(), which lives until the end of the full statement.
    cTreeSteps& Step(tTreeOp op, uint8_t x = 0, uint8_t y = 0, std::vector<uint8_t> more = {})
    {
        mBytes.insert(mBytes.end(), {x, y, op});
        mBytes.insert(mBytes.end(), more.begin(), more.end());
        return *this;
    }
    // Position kinds: 0 first, 1 last, 2 sorted, 3 before the picked ID.
    cTreeSteps& Insert(uint8_t parent, uint8_t kind, const std::string& text, uint8_t sibling = 0)
    {
        // Insert(1, 1, "B") becomes 0, 0, 0, 1, 1, 1, 'B': x, y, operation, parent, kind, text
        // length, text.
        std::vector<uint8_t> more{parent, kind};
        // The sibling byte exists only for kind 3; for the other kinds the argument is ignored and
        // the length follows the kind directly.
        if (kind == 3)
            more.push_back(sibling);
        // The length has one byte, so a text over 255 characters would store a wrapped length
        // ahead of its full text.
        more.push_back(uint8_t(text.size()));
        more.insert(more.end(), text.begin(), text.end());
        return Step(kInsert, 0, 0, more);
    }
    const std::vector<uint8_t>& Bytes() const { return mBytes; }

private:
    std::vector<uint8_t> mBytes;
};

// The order of the inserts fixes the picks used later: A is 1, its children B, C and D are 2 to 4,
// and E is 5.
cTreeSteps TestTree()
{
    cTreeSteps steps;
    steps.Insert(kRoot, 1, "A").Insert(1, 1, "B").Insert(1, 1, "C").Insert(1, 1, "D").Insert(kRoot, 1, "E");
    return steps;
}

// Folders(4, 67, {3, 4}) gives 1, 4, 67, 3, three 'x', 4, four 'x'. Lengths must lie between 0 and
// 255, as each is stored in one byte and also used as a repeat count.
std::vector<uint8_t> Folders(uint8_t imageHeight, uint8_t widthThirds, const std::vector<int>& nameLengths)
{
    std::vector<uint8_t> bytes{1, imageHeight, widthThirds};
    for (int length : nameLengths)
    {
        bytes.push_back(uint8_t(length));
        bytes.insert(bytes.end(), size_t(length), 'x');
    }
    return bytes;
}
} // namespace

void WriteSeeds(const cFuzzSeedFolder& folder)
{
    folder.Write("tree-built", TestTree().Bytes());
    folder.Write("tree-keys", TestTree()
                                  .Step(kPaint)
                                  .Step(kKey, 1, 7)
                                  .Step(kKey, 1, 3)
                                  .Step(kKey, 1, 6)
                                  .Step(kKey, 1, 6)
                                  .Step(kKey, 1, 4)
                                  .Step(kKey, 0, 13)
                                  .Step(kKey, 0, 27)
                                  .Bytes());
    folder.Write("tree-clicks", TestTree()
                                    .Step(kPaint)
                                    .Step(kClick, 8, 10)
                                    .Step(kPaint)
                                    .Step(kClick, 30, 27)
                                    .Step(kClick, 30, 27)
                                    .Step(kClick, 30, 29, {})
                                    .Step(kFlags, 0x10, 1)
                                    .Step(kClick, 30, 44)
                                    .Step(kWheel, 10, 10)
                                    .Bytes());
    // The five seeds differ only in the last byte of the drag step, which also names them.
    for (uint8_t place : {4, 12, 36, 44, 68})
        folder.Write("tree-drag-" + std::to_string(place), TestTree()
                                                               .Step(kExpand, 1, 0, {1})
                                                               .Step(kPaint)
                                                               .Step(kSelect, 0, 1, {5})
                                                               .Step(kDrag, 20, 11, {1, 5, 20, place})
                                                               .Bytes());
    // Each node goes under the one inserted just before it, giving picks 1 to 30 in a single line
    // of descent. Letters start again at 'a' when depth reaches 26.
    cTreeSteps chain;
    for (uint8_t depth = 0; depth < 30; ++depth)
        chain.Insert(depth, 2, std::string(1, char('a' + depth % 26)));
    // 30 is the deepest node. The two transfers name 5 and 20 in opposite orders, and 20 starts
    // fifteen levels below 5.
    chain.Step(kShow, 0, 0, {30})
        .Step(kTransfer, 0, 0, {5, 20, 1})
        .Step(kTransfer, 0, 0, {20, 5, 3, 6})
        .Step(kSizes, 0, 15)
        .Step(kResize, 40, 30)
        .Step(kPaint)
        .Step(kRemove, 0, 0, {10})
        .Step(kDeselect)
        .Step(kPaint);
    folder.Write("tree-chain", chain.Bytes());

    // Names n characters long make tabs of 3n + 18 pixels (half width 24).
    folder.Write("folders-two-rows", Folders(8, 67, {14, 14, 14, 14, 14}));
    // The tabs are 90, 21, 90, 21 and 90 pixels wide.
    folder.Write("folders-back-row", Folders(8, 67, {24, 1, 24, 1, 24}));
    folder.Write("folders-third-row", Folders(8, 67, {30, 30, 30}));
    // One tab of 108 pixels, with a width byte of 20 in place of 67.
    folder.Write("folders-too-wide", Folders(8, 20, {30}));
    folder.Write("folders-flat-image", Folders(4, 67, {3, 4}));
    // With no names the seed is just the three header bytes.
    folder.Write("folders-no-width", Folders(8, 0, {}));
}
} // namespace seeds_treeview

QM_FUZZ_SEEDS_ENTRY(treeview)
