#include "HBFrame/Jaxell/Files/JXRefPack.h"
#include "HBFrame/Jaxell/tests/RefPackReference.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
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

// Encodes, checks that the stream decodes to exactly the input within the
// worst-case room, and returns the stream.
ByteVector RoundTrip(const ByteVector& input, bool quick)
{
    const ByteVector stream = Encode(input, quick);
    EXPECT_LE(long(stream.size()), RefPackMaxEncodedLength(long(input.size())));
    ByteVector output;
    long consumed = -1;
    EXPECT_EQ(Decode(stream, output, long(input.size()), &consumed), long(input.size()));
    EXPECT_EQ(consumed, long(stream.size()));
    EXPECT_TRUE(output == input) << input.size() << " bytes, quick " << quick;
    return stream;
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

ByteVector Concat(std::initializer_list<ByteVector> parts)
{
    ByteVector out;
    for (const ByteVector& part : parts)
        out.insert(out.end(), part.begin(), part.end());
    return out;
}

// Bytes 0, 1, ..., count - 1: no three of them repeat.
ByteVector Distinct(size_t count)
{
    ByteVector out(count);
    for (size_t k = 0; k < count; ++k)
        out[k] = uint8(k);
    return out;
}

TEST(RefPack, EncodesTheKnownStreams)
{
    const std::string hello = "hello hello hello world";
    const ByteVector a2000(2000, 0x61);
    const ByteVector d115 = Distinct(115);
    const ByteVector d200 = Distinct(200);
    const auto part = [](const ByteVector& bytes, size_t from, size_t to)
    { return ByteVector(bytes.begin() + long(from), bytes.begin() + long(to)); };
    // quickStream empty: quick mode writes the same stream.
    const struct
    {
        const char* what;
        ByteVector input;
        ByteVector stream;
        ByteVector quickStream;
    } cases[] = {
        {"empty", {}, {0x10, 0xFB, 0, 0, 0, 0xFC}, {}},
        {"one byte", FromText("a"), {0x10, 0xFB, 0, 0, 1, 0xFD, 0x61}, {}},
        {"three bytes", FromText("abc"), {0x10, 0xFB, 0, 0, 3, 0xFF, 0x61, 0x62, 0x63}, {}},
        {"four bytes", FromText("abcd"), {0x10, 0xFB, 0, 0, 4, 0xE0, 0x61, 0x62, 0x63, 0x64, 0xFC}, {}},
        {"a run", FromText("aaaaaaaaaa"), {0x10, 0xFB, 0, 0, 0x0A, 0x19, 0x00, 0x61, 0xFC}, {}},
        {"a repeat",
         FromText("abcabcabcabc"),
         {0x10, 0xFB, 0, 0, 0x0C, 0x1B, 0x02, 0x61, 0x62, 0x63, 0xFC},
         {}},
        {"a copy longer than ten",
         FromText(hello),
         {0x10, 0xFB, 0,    0,    0x17, 0xE0, 0x68, 0x65, 0x6C, 0x6C, 0x88,
          0x80, 0x05, 0x6F, 0x20, 0xE0, 0x77, 0x6F, 0x72, 0x6C, 0xFD, 0x64},
         {}},
        // A three-byte copy from inside the first copy, which quick mode
        // leaves out of the chains.
        {"three bytes from inside a copy",
         FromText("aaaabaab"),
         {0x10, 0xFB, 0, 0, 8, 0x01, 0x00, 0x61, 0x01, 0x02, 0x62, 0xFC},
         {0x10, 0xFB, 0, 0, 8, 0x01, 0x00, 0x61, 0xE0, 0x62, 0x61, 0x61, 0x62, 0xFC}},
        // Pending literals: a run of 112, then what is left in the copy.
        {"115 pending literals",
         Concat({d115, part(d115, 0, 10)}),
         Concat(
             {{0x10, 0xFB, 0, 0, 125, 0xFB}, part(d115, 0, 112), {0x1F, 114}, part(d115, 112, 115), {0xFC}}),
         {}},
        {"200 pending literals",
         Concat({d200, part(d200, 0, 10)}),
         Concat({{0x10, 0xFB, 0, 0, 210, 0xFB},
                 part(d200, 0, 112),
                 {0xF5},
                 part(d200, 112, 200),
                 {0x1C, 199, 0xFC}}),
         {}},
        // The longest copy is 1028 bytes; the rest of the run is found
        // again, one byte back in normal mode and from the first copy's
        // start in quick mode, as the copied positions are left out.
        {"a run past the longest copy",
         a2000,
         {0x10, 0xFB, 0, 0x07, 0xD0, 0xCD, 0x00, 0x00, 0xFF, 0x61, 0xCC, 0x00, 0x00, 0xC6, 0xFC},
         {0x10, 0xFB, 0, 0x07, 0xD0, 0xCD, 0x00, 0x00, 0xFF, 0x61, 0xCC, 0x04, 0x03, 0xC6, 0xFC}},
    };
    for (const auto& c : cases)
        for (bool quick : {false, true})
        {
            const ByteVector& expected = quick && !c.quickStream.empty() ? c.quickStream : c.stream;
            EXPECT_EQ(Encode(c.input, quick), expected) << c.what << ", quick " << quick;
            EXPECT_EQ(ReferenceRefPack(c.input, quick), expected)
                << c.what << ", quick " << quick << ", model";
        }
}

// Walks the commands of a stream and checks that literals are grouped as
// the format expects: a literal run shorter than 112 bytes is never followed
// by another run, as its 0-3 leftover bytes ride on the next command.
void ExpectLiteralsGrouped(const ByteVector& stream)
{
    bool shortRun = false;
    for (size_t at = 5; at < stream.size();)
    {
        const uint32 first = stream[at];
        const bool run = first >= 0xE0 && first < 0xFC;
        ASSERT_FALSE(run && shortRun) << "at " << at;
        shortRun = run && first != 0xFB;
        if (first < 0x80)
            at += 2 + (first & 3);
        else if (first < 0xC0)
            at += 3 + (stream[at + 1] >> 6);
        else if (first < 0xE0)
            at += 4 + (first & 3);
        else if (run)
            at += 1 + ((first & 0x1F) + 1) * 4;
        else
            at += 1 + (first & 3);
    }
}

TEST(RefPack, GroupsPendingLiteralsIntoRuns)
{
    // 115 and 200 distinct bytes, then a repeat of their first ten: a full
    // run of 112 first, then what is left.
    for (size_t literals : {115u, 200u})
    {
        ByteVector input(literals);
        for (size_t k = 0; k < literals; ++k)
            input[k] = uint8(k);
        input.insert(input.end(), input.begin(), input.begin() + 10);
        const ByteVector stream = RoundTrip(input, false);
        EXPECT_EQ(stream[5], 0xFB);
        ExpectLiteralsGrouped(stream);
    }
    for (eKind kind : {eKind::kText, eKind::kMixed})
        for (bool quick : {false, true})
            ExpectLiteralsGrouped(RoundTrip(Sample(kind, 50000, 3), quick));
}

// Runs, a window's worth of other bytes, then the same runs again: chain
// slots reused after the window must not lead back to stale positions.
ByteVector RunsAroundAWindow()
{
    const ByteVector runs = Sample(eKind::kRuns, 40000, 5);
    ByteVector input = runs;
    const ByteVector filler = Sample(eKind::kRandom, 140000, 6);
    input.insert(input.end(), filler.begin(), filler.end());
    input.insert(input.end(), runs.begin(), runs.end());
    return input;
}

// A save's list of references: rising 64-bit object IDs, each with one of a
// few class IDs in turn. Keys that differ first in their class come from a
// few sorted runs at once, the shape that grows a search tree long paths.
ByteVector ReferencesToClasses(uint32 count, uint32 classes)
{
    ByteVector out;
    for (uint32 id = 1; id <= count; ++id)
    {
        const uint32 classID = 0x7EB50010 + (id - 1) % classes;
        for (uint32 k = 0; k < 8; ++k)
            out.push_back(k < 4 ? uint8(id >> (8 * k)) : 0);
        for (uint32 k = 0; k < 4; ++k)
            out.push_back(uint8(classID >> (8 * k)));
    }
    return out;
}

// A block seen once more, distance bytes after its start.
ByteVector RepeatedAfter(size_t distance, size_t blockSize, uint32 seed)
{
    const ByteVector block = Sample(eKind::kText, blockSize, seed);
    ByteVector input = Concat({block, Sample(eKind::kRandom, distance - blockSize, seed + 1), block});
    return input;
}

TEST(RefPack, WritesTheStreamOfTheFullSearch)
{
    // Every kind of input around the sizes where the limits bite: the
    // longest copy (1028), the window (131,071 back), runs longer than a
    // copy, and chains reused after the window.
    std::vector<std::pair<std::string, ByteVector>> inputs;
    const eKind kinds[] = {eKind::kText, eKind::kRandom, eKind::kRuns, eKind::kPatterns, eKind::kMixed};
    const char* const names[] = {"text", "random", "runs", "patterns", "mixed"};
    for (size_t k = 0; k < std::size(kinds); ++k)
    {
        for (size_t size : {5u, 7u, 8u, 9u, 33u, 200u, 1027u, 1028u, 1029u, 1033u, 5000u})
            for (uint32 seed : {1u, 2u, 3u})
                inputs.push_back(
                    {std::string(names[k]) + " " + std::to_string(size) + " seed " + std::to_string(seed),
                     Sample(kinds[k], size, seed * 977 + uint32(size))});
        inputs.push_back({std::string(names[k]) + " 140000", Sample(kinds[k], 140000, 40 + uint32(k))});
    }
    for (size_t distance : {131070u, 131071u, 131072u, 131073u})
        inputs.push_back(
            {"block again " + std::to_string(distance) + " bytes on", RepeatedAfter(distance, 1500, 8)});
    inputs.push_back({"runs around a window", RunsAroundAWindow()});
    inputs.push_back({"text 200000", Sample(eKind::kText, 200000, 1)});
    inputs.push_back({"mixed 300000", Sample(eKind::kMixed, 300000, 5)});
    for (uint32 classes : {1u, 4u})
        inputs.push_back(
            {"references to " + std::to_string(classes) + " classes", ReferencesToClasses(30000, classes)});
    // Tiny alphabets give long chains and many copies of equal gain.
    for (uint32 alphabet : {2u, 3u})
    {
        std::mt19937 random(alphabet);
        ByteVector bytes(60000);
        for (uint8& byte : bytes)
            byte = uint8('a' + random() % alphabet);
        inputs.push_back({"alphabet of " + std::to_string(alphabet), bytes});
    }
    for (const auto& [what, input] : inputs)
        for (bool quick : {false, true})
        {
            const ByteVector stream = RoundTrip(input, quick);
            const ByteVector model = ReferenceRefPack(input, quick);
            const size_t common = std::min(stream.size(), model.size());
            const auto differ = std::mismatch(stream.begin(), stream.begin() + long(common), model.begin());
            EXPECT_TRUE(stream == model)
                << what << ", quick " << quick << ": " << stream.size() << " bytes against " << model.size()
                << ", first difference at byte " << (differ.first - stream.begin());
        }
}

TEST(RefPack, ReachesTheFarthestDistance)
{
    // A block repeated 131,071 and 131,072 bytes later: the first repeat is
    // reachable, the second one byte too far.
    const ByteVector block = Sample(eKind::kRandom, 600, 7);
    std::vector<size_t> sizes;
    for (size_t gap : {131071u - 600u, 131072u - 600u})
    {
        ByteVector input = block;
        const ByteVector filler = Sample(eKind::kRandom, gap, 9);
        input.insert(input.end(), filler.begin(), filler.end());
        input.insert(input.end(), block.begin(), block.end());
        sizes.push_back(RoundTrip(input, false).size());
    }
    EXPECT_LT(sizes[0] + 550, sizes[1]);
}

TEST(RefPack, CompressesWhatFollowsIncompressibleBytes)
{
    // Text after a long random stretch must be found as soon as it starts
    // repeating, its chains undisturbed by the random bytes before it.
    const ByteVector random = Sample(eKind::kRandom, 200000, 11);
    const ByteVector text = Sample(eKind::kText, 100000, 12);
    ByteVector input = random;
    input.insert(input.end(), text.begin(), text.end());
    for (bool quick : {false, true})
    {
        const size_t apart = Encode(random, quick).size() + Encode(text, quick).size();
        EXPECT_LE(double(RoundTrip(input, quick).size()), double(apart) * 1.01) << "quick " << quick;
    }
}

TEST(RefPack, RoundTripsEveryKindAndSize)
{
    for (eKind kind : {eKind::kText, eKind::kRandom, eKind::kRuns, eKind::kPatterns, eKind::kMixed})
        for (size_t size : {0u, 1u, 2u, 3u, 4u, 5u, 112u, 113u, 1029u, 65536u, 131073u, 1u << 20})
            for (bool quick : {false, true})
            {
                SCOPED_TRACE(int(kind));
                RoundTrip(Sample(kind, size, uint32(size) + 1), quick);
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
