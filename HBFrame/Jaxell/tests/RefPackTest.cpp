#include "HBFrame/Jaxell/JXRefPack.h"
#include "HBFrame/Jaxell/tests/RefPackReference.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace
{
using ByteVector = std::vector<uint8>;

ByteVector Encode(const ByteVector& input, bool quick)
{
    ByteVector out(size_t(RefPackMaxEncodedLength(long(input.size()))));
    const int quickFlag = quick ? 1 : 0;
    const long written = encoderef(reinterpret_cast<const char*>(input.data()), long(input.size()),
                                   reinterpret_cast<char*>(out.data()), &quickFlag);
    out.resize(size_t(written));
    return out;
}

// Decodes into exactly the room given; -1 on failure, as decoderef reports.
long Decode(const ByteVector& stream, ByteVector& out, long capacity, long* consumed = nullptr)
{
    out.assign(size_t(capacity), 0);
    return decoderef(reinterpret_cast<const char*>(stream.data()), long(stream.size()), consumed,
                     reinterpret_cast<char*>(out.data()), capacity);
}

ByteVector FromText(const std::string& text)
{
    return ByteVector(text.begin(), text.end());
}

enum class eKind
{
    kText,
    kRandom,
    kRuns,
    kPatterns,
    kMixed
};

// Words from a small vocabulary give long hash chains; runs give overlapping
// copies; patterns repeat a few bytes for a while, as rows of pixels do;
// mixed data switches between text, random bytes, runs and structured records.
ByteVector Sample(eKind kind, size_t size, uint32 seed)
{
    static const char* const kWords[] = {"the ",   "city ", "road ", "zone ",        "power ",
                                         "water ", "of ",   "and ",  "residential ", "budget ",
                                         "\n",     "tax ",  "rate ", "0.25 ",        "park "};
    std::mt19937 random(seed);
    ByteVector out;
    out.reserve(size + 16);
    while (out.size() < size)
    {
        const eKind part = kind == eKind::kMixed ? eKind(random() % 3) : kind;
        if (part == eKind::kText)
        {
            const std::string word = kWords[random() % std::size(kWords)];
            out.insert(out.end(), word.begin(), word.end());
        }
        else if (part == eKind::kRandom)
            out.push_back(uint8(random()));
        else if (part == eKind::kPatterns)
        {
            const size_t period = random() % 8 + 1;
            const size_t length = random() % 3000 + 1;
            ByteVector pattern(period);
            for (uint8& byte : pattern)
                byte = uint8(random() % 3);
            for (size_t k = 0; k < length; ++k)
                out.push_back(pattern[k % period]);
        }
        else
            out.insert(out.end(), random() % 2000 + 1, uint8(random() % 4));
        if (kind == eKind::kMixed && random() % 7 == 0)
        {
            const uint32 id = random();
            const uint8 record[] = {0x01, 0x00, uint8(id), uint8(id >> 8), 0, 0, 0x80, 0x3F};
            out.insert(out.end(), std::begin(record), std::end(record));
        }
    }
    out.resize(size);
    return out;
}
} // namespace

TEST(RefPack, EncodesTheKnownStreams)
{
    const std::string hello = "hello hello hello world";
    const struct
    {
        ByteVector input;
        ByteVector stream;
    } cases[] = {
        {{}, {0x10, 0xFB, 0, 0, 0, 0xFC}},
        {FromText("a"), {0x10, 0xFB, 0, 0, 1, 0xFD, 0x61}},
        {FromText("abc"), {0x10, 0xFB, 0, 0, 3, 0xFF, 0x61, 0x62, 0x63}},
        {FromText("abcd"), {0x10, 0xFB, 0, 0, 4, 0xE0, 0x61, 0x62, 0x63, 0x64, 0xFC}},
        {FromText("aaaaaaaaaa"), {0x10, 0xFB, 0, 0, 0x0A, 0x19, 0x00, 0x61, 0xFC}},
        {FromText("abcabcabcabc"), {0x10, 0xFB, 0, 0, 0x0C, 0x1B, 0x02, 0x61, 0x62, 0x63, 0xFC}},
        {FromText(hello), {0x10, 0xFB, 0,    0,    0x17, 0xE0, 0x68, 0x65, 0x6C, 0x6C, 0x88,
                           0x80, 0x05, 0x6F, 0x20, 0xE0, 0x77, 0x6F, 0x72, 0x6C, 0xFD, 0x64}},
    };
    for (const auto& c : cases)
        for (bool quick : {false, true})
            EXPECT_EQ(Encode(c.input, quick), c.stream) << c.input.size() << " bytes, quick " << quick;
}

TEST(RefPack, GroupsPendingLiteralsIntoRuns)
{
    // 115 and 200 distinct bytes, then a repeat of their first ten.
    for (size_t literals : {115u, 200u})
    {
        ByteVector input(literals);
        for (size_t k = 0; k < literals; ++k)
            input[k] = uint8(k);
        input.insert(input.end(), input.begin(), input.begin() + 10);
        const ByteVector stream = Encode(input, false);
        ASSERT_EQ(stream, ReferenceRefPack(input, false));
        EXPECT_EQ(stream[5], 0xFB);
        EXPECT_EQ(stream[5 + 113], literals == 115 ? 0x1F : 0xF5);
    }
}

TEST(RefPack, MatchesThePlainSearchByteForByte)
{
    // Past the window, over every distance form, with long and short chains.
    const struct
    {
        eKind kind;
        size_t size;
    } cases[] = {{eKind::kText, 200000},
                 {eKind::kRandom, 20000},
                 {eKind::kRuns, 300000},
                 {eKind::kPatterns, 250000},
                 {eKind::kMixed, 180000}};
    for (const auto& c : cases)
    {
        const ByteVector input = Sample(c.kind, c.size, uint32(c.size));
        for (bool quick : {false, true})
            EXPECT_EQ(Encode(input, quick), ReferenceRefPack(input, quick))
                << "kind " << int(c.kind) << ", quick " << quick;
    }
}

TEST(RefPack, LongRepeatsAndTheFarthestDistance)
{
    // A block repeated 131,071 and 131,072 bytes later: the first repeat is
    // reachable, the second one byte too far. Long runs cap copies at 1028.
    ByteVector block = Sample(eKind::kRandom, 600, 7);
    for (size_t gap : {131071u - 600u, 131072u - 600u})
    {
        ByteVector input = block;
        const ByteVector filler = Sample(eKind::kRandom, gap, 9);
        input.insert(input.end(), filler.begin(), filler.end());
        input.insert(input.end(), block.begin(), block.end());
        input.insert(input.end(), 5000, 'z');
        EXPECT_EQ(Encode(input, false), ReferenceRefPack(input, false)) << gap;
    }
}

TEST(RefPack, MatchesThePlainSearchWhenRunsComeBackAfterTheWindow)
{
    // Runs, a window's worth of other bytes, then the same runs again: the
    // search must treat the runs the same both times.
    const ByteVector runs = Sample(eKind::kRuns, 40000, 5);
    ByteVector input = runs;
    const ByteVector filler = Sample(eKind::kRandom, 140000, 6);
    input.insert(input.end(), filler.begin(), filler.end());
    input.insert(input.end(), runs.begin(), runs.end());
    for (bool quick : {false, true})
        EXPECT_EQ(Encode(input, quick), ReferenceRefPack(input, quick)) << "quick " << quick;
}

TEST(RefPack, RoundTripsEveryKindAndSize)
{
    for (eKind kind : {eKind::kText, eKind::kRandom, eKind::kRuns, eKind::kPatterns, eKind::kMixed})
        for (size_t size : {0u, 1u, 2u, 3u, 4u, 5u, 112u, 113u, 1029u, 65536u, 131073u, 1u << 20})
            for (bool quick : {false, true})
            {
                const ByteVector input = Sample(kind, size, uint32(size) + 1);
                const ByteVector stream = Encode(input, quick);
                ASSERT_LE(long(stream.size()), RefPackMaxEncodedLength(long(size)));
                ByteVector output;
                long consumed = -1;
                ASSERT_EQ(Decode(stream, output, long(size), &consumed), long(size));
                EXPECT_EQ(consumed, long(stream.size()));
                EXPECT_TRUE(output == input)
                    << "kind " << int(kind) << ", " << size << " bytes, quick " << quick;
            }
}

TEST(RefPack, RefusesSizesTheHeaderCannotState)
{
    ByteVector out(16);
    for (long n : {-1l, kRefPackSizeLimit, kRefPackSizeLimit + 5})
        EXPECT_EQ(encoderef("", n, reinterpret_cast<char*>(out.data()), nullptr), 0) << n;
}

TEST(RefPack, ReadsBothHeaderForms)
{
    const ByteVector usual = {0x10, 0xFB, 0, 0, 3, 0xFF, 'a', 'b', 'c'};
    const ByteVector extended = {0x11, 0xFB, 9, 9, 9, 0, 0, 3, 0xFF, 'a', 'b', 'c'};
    for (const ByteVector& stream : {usual, extended})
    {
        EXPECT_EQ(sizeref(reinterpret_cast<const char*>(stream.data()), long(stream.size())), 3);
        ByteVector output;
        long consumed = 0;
        EXPECT_EQ(Decode(stream, output, 3, &consumed), 3);
        EXPECT_EQ(consumed, long(stream.size()));
        EXPECT_EQ(output, FromText("abc"));
    }
    long consumed = 5;
    EXPECT_EQ(decoderef(nullptr, 0, &consumed, nullptr, 0), 0);
    EXPECT_EQ(consumed, 0);
    EXPECT_EQ(sizeref(reinterpret_cast<const char*>(extended.data()), 7), -1);
}

TEST(RefPack, RefusesMalformedStreams)
{
    const struct
    {
        const char* what;
        ByteVector stream;
        long capacity;
    } cases[] = {
        {"copy before the output starts", {0x10, 0xFB, 0, 0, 4, 0x01, 0x01, 'a', 0xFC}, 64},
        {"far copy before the output starts",
         {0x10, 0xFB, 0, 0, 8, 0xE0, 1, 2, 3, 4, 0xC0, 0x00, 0x04, 0x00, 0xFC},
         64},
        {"output beyond the stated size", {0x10, 0xFB, 0, 0, 2, 0xFF, 'a', 'b', 'c'}, 64},
        {"output short of the stated size", {0x10, 0xFB, 0, 0, 4, 0xFF, 'a', 'b', 'c'}, 64},
        {"stated size beyond the room", {0x10, 0xFB, 0, 0, 3, 0xFF, 'a', 'b', 'c'}, 2},
        {"literal run past the input", {0x10, 0xFB, 0, 0, 8, 0xE1, 1, 2, 3, 4}, 64},
        {"copy command cut short", {0x10, 0xFB, 0, 0, 9, 0xE0, 1, 2, 3, 4, 0xC0, 0x00}, 64},
        {"no end command", {0x10, 0xFB, 0, 0, 4, 0xE0, 1, 2, 3, 4}, 64},
        {"header cut short", {0x10, 0xFB, 0, 0}, 64},
    };
    for (const auto& c : cases)
    {
        ByteVector output;
        EXPECT_EQ(Decode(c.stream, output, c.capacity), -1) << c.what;
    }
}

TEST(RefPack, FailsOnEveryTruncationOfAValidStream)
{
    const ByteVector input = Sample(eKind::kMixed, 3000, 3);
    const ByteVector stream = Encode(input, false);
    for (size_t cut = 1; cut < stream.size(); ++cut)
    {
        const ByteVector prefix(stream.begin(), stream.begin() + long(cut));
        ByteVector output;
        ASSERT_EQ(Decode(prefix, output, long(input.size())), -1) << cut;
    }
}
