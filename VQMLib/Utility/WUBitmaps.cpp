#include "VQMLib/Utility/WUBitmaps.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int32 kBitsPerMapWord = 32;

int64 MapWordCount(int32 side)
{
    return side > 0 ? int64(side) * side / kBitsPerMapWord : 0;
}

// Rows that start on a word, which the rectangle and growth functions need.
bool IsWordAlignedSide(int32 side)
{
    return side > 0 && side % kBitsPerMapWord == 0;
}

int64 CellBitIndex(int32 side, int32 x, int32 row)
{
    return int64(row) * side + x;
}

bool IsCellInMap(int32 side, int32 x, int32 row)
{
    return x >= 0 && x < side && row >= 0 && row < side &&
           CellBitIndex(side, x, row) / kBitsPerMapWord < MapWordCount(side);
}

// The part of an inclusive rectangle that lies in the map; false when none.
bool ClipRectToMap(int32 side, const cJXRect& rect, cJXRect& inside)
{
    inside = {std::max(rect.left, 0), std::max(rect.top, 0), std::min(rect.right, side - 1),
              std::min(rect.bottom, side - 1)};
    return inside.left <= inside.right && inside.top <= inside.bottom;
}

// Calls visit(word index, mask of the rectangle's bits in it) for every word
// the rectangle touches, row after row from the top, until visit answers
// true; answers whether it did.
template <class WordVisitor> bool VisitRectWords(int32 side, const cJXRect& rect, WordVisitor visit)
{
    cJXRect inside;
    if (!IsWordAlignedSide(side) || !ClipRectToMap(side, rect, inside))
        return false;
    const int64 wordsPerRow = side / kBitsPerMapWord;
    const int64 firstWord = inside.left / kBitsPerMapWord;
    const int64 lastWord = inside.right / kBitsPerMapWord;
    const uint32 startMask = ~0u << (inside.left % kBitsPerMapWord);
    // 2 << 31 is 0 in 32 bits, so a right edge at bit 31 keeps every bit.
    const uint32 endMask = (2u << (inside.right % kBitsPerMapWord)) - 1;
    for (int64 row = inside.top; row <= inside.bottom; ++row)
    {
        for (int64 word = firstWord; word <= lastWord; ++word)
        {
            const uint32 mask = (word == firstWord ? startMask : ~0u) & (word == lastWord ? endMask : ~0u);
            if (visit(row * wordsPerRow + word, mask))
                return true;
        }
    }
    return false;
}

// Growth works on two map words at a time where a row has an even number of
// them: the cells lie in the same order in one 64-bit word, little-endian,
// and a pair changes exactly when one of its words does.
template <class tWord> tWord LoadWord(const uint32* at)
{
    tWord word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

// Adds the masked spread to the selection's word at the address; true when
// the masked spread differs from the word, which also counts a selected cell
// outside the mask. Without a branch, so that a row's words go through in one
// stream.
template <class tWord> bool StoreGrowth(uint32* at, tWord old, tWord spread, tWord mask)
{
    const tWord grown = spread & mask;
    const tWord word = old | grown;
    std::memcpy(at, &word, sizeof word);
    return grown != old;
}

// The rows a growth step changed, kept in the caller's integers.
class ChangedRowRange
{
public:
    ChangedRowRange(int32 side, int32& first, int32& end) : mFirst(first), mEnd(end)
    {
        mFirst = side;
        mEnd = 0;
    }
    void Add(int32 row)
    {
        mFirst = std::min(mFirst, row);
        if (row >= mEnd)
            mEnd = row + 1;
    }
    bool Any() const { return mFirst < mEnd; }

private:
    int32& mFirst;
    int32& mEnd;
};

// One row, of that many words of type tWord, grown sideways from its words
// as they were before.
template <class tWord> bool GrowRowSideways(uint32* row, const uint32* maskRow, int64 words)
{
    constexpr int64 kStride = int64(sizeof(tWord) / sizeof(uint32));
    constexpr int kTopBit = int(sizeof(tWord)) * 8 - 1;
    bool changed = false;
    tWord previousOld = 0;
    for (int64 word = 0; word < words; ++word)
    {
        const tWord old = LoadWord<tWord>(row + word * kStride);
        const tWord fromRight =
            word + 1 < words ? tWord(LoadWord<tWord>(row + (word + 1) * kStride) << kTopBit) : 0;
        const tWord spread = old | old >> 1 | tWord(old << 1) | previousOld >> kTopBit | fromRight;
        changed = StoreGrowth(row + word * kStride, old, spread, LoadWord<tWord>(maskRow + word * kStride)) |
                  changed;
        previousOld = old;
    }
    return changed;
}

// Words of a row the vertical step takes at a time, keeping the row above
// as it was before on the stack.
constexpr int64 kBandChunkWords = 16;

// The words [column, column + count) of type tWord of the band [first, end)
// grown from the rows above and below within the band, as they were before,
// row by row; a row has wordsPerRow words of that type.
template <class tWord>
void GrowBandChunkUpDown(uint32* selection, const uint32* mask, int64 wordsPerRow, int64 column, int64 count,
                         int32 first, int32 end, ChangedRowRange& changed)
{
    constexpr int64 kStride = int64(sizeof(tWord) / sizeof(uint32));
    tWord aboveOld[kBandChunkWords] = {};
    for (int32 row = first; row < end; ++row)
    {
        uint32* words = selection + (row * wordsPerRow + column) * kStride;
        const uint32* maskWords = mask + (row * wordsPerRow + column) * kStride;
        const uint32* below = row + 1 < end ? words + wordsPerRow * kStride : nullptr;
        bool rowChanged = false;
        for (int64 word = 0; word < count; ++word)
        {
            const tWord old = LoadWord<tWord>(words + word * kStride);
            const tWord belowOld = below ? LoadWord<tWord>(below + word * kStride) : 0;
            rowChanged = StoreGrowth(words + word * kStride, old, tWord(aboveOld[word] | old | belowOld),
                                     LoadWord<tWord>(maskWords + word * kStride)) |
                         rowChanged;
            aboveOld[word] = old;
        }
        if (rowChanged)
            changed.Add(row);
    }
}

// The band's words taken as pairs where a row has an even number of words.
template <class tWord>
void GrowBandUpDown(uint32* selection, const uint32* mask, int64 wordsPerRow, int32 from, int32 to,
                    ChangedRowRange& changed)
{
    const int64 words = wordsPerRow / int64(sizeof(tWord) / sizeof(uint32));
    for (int64 column = 0; column < words; column += kBandChunkWords)
        GrowBandChunkUpDown<tWord>(selection, mask, words, column, std::min(kBandChunkWords, words - column),
                                   from, to, changed);
}

int32 RowAbove(int32 row)
{
    return row > 0 ? row - 1 : row;
}

int32 RowBelow(int32 row, int32 side)
{
    return row < side ? row + 1 : row;
}
} // namespace

void Bit1_PixelSet(uint32* words, int32 side, int32 x, int32 row)
{
    if (!IsCellInMap(side, x, row))
        return;
    const int64 bit = CellBitIndex(side, x, row);
    words[bit / kBitsPerMapWord] |= 1u << (bit % kBitsPerMapWord);
}

bool Bit1_PixelTest(const uint32* words, int32 side, int32 x, int32 row)
{
    if (!IsCellInMap(side, x, row))
        return false;
    const int64 bit = CellBitIndex(side, x, row);
    return (words[bit / kBitsPerMapWord] >> (bit % kBitsPerMapWord) & 1) != 0;
}

void Bit1_Clear(uint32* words, int32 side)
{
    const int64 count = MapWordCount(side);
    if (count > 0)
        std::memset(words, 0, size_t(count) * sizeof(uint32));
}

void Bit1_Xor(uint32* destination, const uint32* source, int32 side)
{
    const int64 count = MapWordCount(side);
    for (int64 word = 0; word < count; ++word)
        destination[word] ^= source[word];
}

void Bit1_RectSet(uint32* words, int32 side, const cJXRect& rect)
{
    VisitRectWords(side, rect,
                   [words](int64 index, uint32 mask)
                   {
                       words[index] |= mask;
                       return false;
                   });
}

void Bit1_RectClear(uint32* words, int32 side, const cJXRect& rect)
{
    VisitRectWords(side, rect,
                   [words](int64 index, uint32 mask)
                   {
                       words[index] &= ~mask;
                       return false;
                   });
}

bool Bit1_RectTestAny(const uint32* words, int32 side, const cJXRect& rect)
{
    return VisitRectWords(side, rect,
                          [words](int64 index, uint32 mask) { return (words[index] & mask) != 0; });
}

void Bit1_RectOr(uint32* destination, const uint32* source, int32 side, const cJXRect& rect)
{
    VisitRectWords(side, rect,
                   [destination, source](int64 index, uint32 mask)
                   {
                       destination[index] |= source[index] & mask;
                       return false;
                   });
}

bool Bit1_SelectionGrowHoriz(uint32* selection, const uint32* mask, int32 side, int32& first, int32& end)
{
    const int32 from = std::max(first, 0);
    const int32 to = std::min(end, side);
    ChangedRowRange changed(side, first, end);
    if (!IsWordAlignedSide(side))
        return false;
    const int64 wordsPerRow = side / kBitsPerMapWord;
    for (int32 row = from; row < to; ++row)
    {
        uint32* words = selection + row * wordsPerRow;
        const uint32* maskWords = mask + row * wordsPerRow;
        if (wordsPerRow % 2 == 0 ? GrowRowSideways<uint64>(words, maskWords, wordsPerRow / 2)
                                 : GrowRowSideways<uint32>(words, maskWords, wordsPerRow))
            changed.Add(row);
    }
    return changed.Any();
}

bool Bit1_SelectionGrowVert(uint32* selection, const uint32* mask, int32 side, int32& first, int32& end)
{
    const int32 from = std::max(first, 0);
    const int32 to = std::min(end, side);
    ChangedRowRange changed(side, first, end);
    // A band of one row has no neighbour to grow from.
    if (!IsWordAlignedSide(side) || to - from < 2)
        return false;
    const int64 wordsPerRow = side / kBitsPerMapWord;
    if (wordsPerRow % 2 == 0)
        GrowBandUpDown<uint64>(selection, mask, wordsPerRow, from, to, changed);
    else
        GrowBandUpDown<uint32>(selection, mask, wordsPerRow, from, to, changed);
    return changed.Any();
}

int32 Bit1_SelectionGrow(uint32* selection, const uint32* mask, int32 side, int32 maxPasses, int32& first,
                         int32& end)
{
    if (!IsWordAlignedSide(side) || maxPasses < 1)
        return 0;
    int32 sidewaysFirst = first;
    int32 sidewaysEnd = end;
    int32 bandFirst = RowAbove(first);
    int32 bandEnd = RowBelow(end, side);
    for (int32 pass = 1;; ++pass)
    {
        const bool grewSideways = Bit1_SelectionGrowHoriz(selection, mask, side, sidewaysFirst, sidewaysEnd);
        const bool grewUpDown = Bit1_SelectionGrowVert(selection, mask, side, bandFirst, bandEnd);
        const int32 changedFirst = std::min(sidewaysFirst, bandFirst);
        const int32 changedEnd = std::max(sidewaysEnd, bandEnd);
        first = std::min(first, changedFirst);
        end = std::max(end, changedEnd);
        if ((!grewSideways && !grewUpDown) || pass >= maxPasses)
            return pass;
        sidewaysFirst = changedFirst;
        sidewaysEnd = changedEnd;
        bandFirst = RowAbove(changedFirst);
        bandEnd = RowBelow(changedEnd, side);
    }
}
