/*
 * Checks the stream operators for values, grids, iterators, transforms, variants and occupant
 * lists, and the block reader and writer that batch small values. The fixture keeps one segment
 * open per test and reuses a single record: Write returns the bytes a callback produced, and Read
 * puts given bytes in the record and hands a stream over them to a callback. Tests either compare
 * these bytes with a layout spelled out by hand, or read them back and compare the values. Damaged
 * counts and short records are fed in through Read to see what the target and the stream look like
 * afterwards.
 */
#include "HBFrame/Jaxell/Files/cJXMemOStream.h"
#include "HBFrame/Jaxell/Memory/RandomIterator.h"
#include "HBFrame/Jaxell/Memory/ScanningIterator.h"
#include "HBFrame/Jaxell/Text/BoundaryIterator.h"
#include "Q3DLib/cQ3DBoundingBox.h"
#include "Q3DLib/cQ3DMatrix4.h"
#include "Q3DLib/cQ3DTransform.h"
#include "Q3DLib/cQ3DVector2.h"
#include "VQMLib/Saving/VQMQ3DStreamOperators.h"
#include "VQMLib/Saving/VQMStreamOperators.h"
#include "VQMLib/Saving/cVQMStreamBlockReader.h"
#include "VQMLib/Saving/cVQMStreamBlockWriter.h"
#include "VQMLib/tests/Saving/SaveTest.h"

#include <functional>
#include <vector>

namespace
{
using BitGrid = std::vector<std::vector<bool>>;
using ByteGrid = std::vector<std::vector<uint8>>;
using Occupants = std::list<cIVQMOccupant*>;

// Writes and reads through game streams on one record of a save-mode
// segment, where references come back as the objects they were written for.
class StreamOperators : public SaveTest
{
protected:
    void SetUp() override
    {
        SaveTest::SetUp();
        mSegment = Open("operators.vqm", false, true);
    }
    void TearDown() override
    {
        // The segment is closed and released before the base fixture tears down, the reverse of
        // the order in SetUp.
        mSegment->Close();
        mSegment = nullptr;
        SaveTest::TearDown();
    }

    // The record's bytes after write.
    std::string Write(const std::function<void(cIHBOStream&)>& write)
    {
        // The record is shared by every call in a test, so the bytes of an earlier call are
        // removed first.
        mSegment->DeleteRecord(kRootKey);
        OStream out;
        EXPECT_TRUE(mSegment->OpenOStream(kRootKey, Slot(out), true));
        write(*out);
        EXPECT_FALSE(out->GetError());
        // The bytes are fetched only after the stream is closed, when the record is complete.
        EXPECT_TRUE(mSegment->CloseOStream(out));
        return Get(*mSegment, kRootKey);
    }

    // A stream over a record of these bytes; read lets go of it.
    void Read(const std::string& bytes, const std::function<void(cIHBIStream&)>& read)
    {
        mSegment->DeleteRecord(kRootKey);
        ASSERT_TRUE(Put(*mSegment, kRootKey, bytes));
        IStream in;
        ASSERT_TRUE(mSegment->OpenIStream(kRootKey, Slot(in)));
        // The callback may leave the stream in error, as several tests intend, so the error state
        // is not checked here.
        read(*in);
        mSegment->CloseIStream(in);
    }

    Segment mSegment;
};

TEST_F(StreamOperators, EveryValueTypeReadsBackAsItWasWritten)
{
    // The iterators are part way through a walk or freshly reset when they are written, so their
    // position has to survive and not just their bounds.
    RandomIterator listWalk({1, 2, 9, 7}, false);
    listWalk.Reset(true);
    RandomIterator strideWalk({0, 0, 63, 63}, true);
    strideWalk.Reset(true);
    int32 x, z;
    strideWalk.Next(x, z);
    ScanningIterator scan({0, 0, 5, 5}, 2);
    scan.Next(x, z);
    BoundaryIterator border({-1, -1, 64, 64});
    cQ3DTransform transform;
    transform.rotation[0][1] = 0.5f;
    transform.translation = {1, 2, 3};
    // The scale must not be 1: reading drops a scale of one from the mask, and the bytes written
    // again would then be shorter than the first ones.
    transform.scale = 2.0f;
    // Assigning the fields does not touch the mask, and the operator writes only the parts the
    // mask names, so all three are set by hand.
    transform.partMask = cQ3DTransform::kRotation | cQ3DTransform::kTranslation | cQ3DTransform::kScale;
    cQ3DMatrix4 matrix;
    // Each cell gets its own value, so swapped rows and columns would show: m[1][2] is 6 while
    // m[2][1] is 9.
    for (int i = 0; i < 16; ++i)
        matrix.m[i / 4][i % 4] = float(i);
    // Neither grid is square, 2 by 3 and 3 by 2, so that exchanged dimensions cannot go unnoticed.
    const BitGrid bits{{true, false, true}, {false, false, true}};
    const ByteGrid bytes{{1, 2}, {3, 4}, {5, 6}};

    // Each value written, then read into a fresh one, which writes the same bytes.
    const auto writeAll = [&](cIHBOStream& out, const auto&... values) { (out << ... << values); };
    const std::string written = Write(
        [&](cIHBOStream& out)
        {
            // The order here, in the chain of reads and in the second write must stay the same,
            // because each value is found only by its position in the stream. The legacy transform
            // comes last in all three.
            writeAll(out, true, false, cJXRect{-1, 2, 300, 4}, Key{7, 8, 9}, listWalk, strideWalk, scan,
                     border, bits, bytes, std::vector<float>{1.5f, -2.0f}, std::vector<uint8>{9, 8},
                     std::vector<uint32>{70000}, cQ3DVector2{1, 2}, cQ3DVector3{3, 4, 5},
                     cQ3DBoundingBox{{0, 1, 2}, {3, 4, 5}}, matrix, transform);
            Q3DTransformLegacySave(out, transform);
        });
    // Both start as the opposite of what was written, so a read that changes nothing fails the
    // test.
    bool yes = false, no = true;
    cJXRect rect;
    Key key;
    RandomIterator list, stride;
    ScanningIterator scanRead;
    BoundaryIterator borderRead;
    BitGrid bitsRead;
    ByteGrid bytesRead;
    std::vector<float> floats;
    std::vector<uint8> small;
    std::vector<uint32> words;
    cQ3DVector2 v2;
    cQ3DVector3 v3;
    cQ3DBoundingBox box;
    cQ3DMatrix4 matrixRead;
    cQ3DTransform transformRead, legacy;
    Read(written,
         [&](cIHBIStream& in)
         {
             in >> yes >> no >> rect >> key >> list >> stride >> scanRead >> borderRead >> bitsRead >>
                 bytesRead >> floats >> small >> words >> v2 >> v3 >> box >> matrixRead >> transformRead;
             EXPECT_TRUE(Q3DTransformLegacyLoad(in, legacy));
             EXPECT_FALSE(in.GetError());
         });
    EXPECT_TRUE(yes);
    EXPECT_FALSE(no);
    EXPECT_EQ(bitsRead, bits);
    EXPECT_EQ(bytesRead, bytes);
    EXPECT_EQ(box, (cQ3DBoundingBox{{0, 1, 2}, {3, 4, 5}}));
    EXPECT_EQ(matrixRead, matrix);
    EXPECT_EQ(legacy.translation, transform.translation);
    // Reading counts changes; the saved counter is the only field that differs.
    legacy.changeCounter = transform.changeCounter;
    // The iterators, the plain vectors and several other values are not compared one by one.
    // Writing what was read and getting the same bytes covers them all at once.
    const std::string rewritten = Write(
        [&](cIHBOStream& out)
        {
            writeAll(out, yes, no, rect, key, list, stride, scanRead, borderRead, bitsRead, bytesRead, floats,
                     small, words, v2, v3, box, matrixRead, transformRead);
            Q3DTransformLegacySave(out, legacy);
        });
    EXPECT_EQ(rewritten, written);
}

TEST_F(StreamOperators, ABitGridIsItsShapeThenOneBytePerCell)
{
    BitGrid grid(3, std::vector<bool>(5, false));
    grid[1][4] = true;
    // Cells are stored row by row, so row 1, column 4 is byte 1 * 5 + 4 = 9.
    std::string cells(15, '\0');
    cells[9] = 1;
    EXPECT_EQ(Write([&](cIHBOStream& out) { out << grid; }), Words({3, 5}) + cells);
    Read(Words({3, 5}) + cells,
         [&](cIHBIStream& in)
         {
             BitGrid read;
             in >> read;
             EXPECT_EQ(read, grid);
         });

    // Row 2 starts at byte 10 and now has only two cells. Its columns 2 to 4, bytes 12 to 14, must
    // still be written as zeros so that the shape stays 3 by 5.
    grid[2].resize(2);
    cells[12] = 0;
    EXPECT_EQ(Write([&](cIHBOStream& out) { out << grid; }), Words({3, 5}) + cells)
        << "a shorter row is padded, never read past its end";
}

TEST_F(StreamOperators, CountsOverTheirBoundReadNothingMore)
{
    // A count of 1000000 is above the operator's bound. Only the count is consumed, the vector
    // keeps its value and the stream stays good, so the next read returns the 7 that follows.
    Read(Words({1000000, 7}),
         [](cIHBIStream& in)
         {
             std::vector<float> values{1.5f};
             uint32 next = 0;
             in >> values;
             EXPECT_EQ(values, std::vector<float>{1.5f});
             EXPECT_TRUE(in.GetUint32(next));
             EXPECT_EQ(next, 7u);
         });
}

// Counts within their bounds but beyond the record: nothing is allocated,
// the target stays and the stream fails as a read past the end would.
TEST_F(StreamOperators, CountsPastTheRecordsEndFailTheStreamAndChangeNothing)
{
    struct Case
    {
        const char* what;
        std::string bytes;
        std::function<bool(cIHBIStream&)> readUnchanged;
    };
    // Builds a check from a start value: it keeps a copy, reads into the target and tells whether
    // the two still match. The lambda is mutable because the read needs a target it may change.
    const auto unchanged = [](auto target)
    {
        return [target](cIHBIStream& in) mutable
        {
            const auto before = target;
            in >> target;
            return target == before;
        };
    };
    // Each count claims far more than follows it. The vector wants 4000 bytes and has 8, and the
    // bit grid wants 2000 * 2000 one-byte cells and has 4. The byte grid's 999999 * 999999 cells
    // do not even fit in 32 bits.
    const Case cases[] = {
        {"a vector", Words({1000, 1, 2}), unchanged(std::vector<uint32>{5})},
        {"a byte grid", Words({999999, 999999, 1}), unchanged(ByteGrid{{1}})},
        {"a bit grid", Words({2000, 2000, 1}), unchanged(BitGrid{{true}})},
        {"random cell entries", std::string(19, '\0') + Words({0, 100000, 1, 2}),
         [](cIHBIStream& in)
         {
             // The count of 100000 has only two words behind it. The value 42 is a marker that
             // shows whether the walk was altered before the read gave up.
             RandomIterator walk({0, 0, 3, 3}, false);
             walk.mCellCount = 42;
             in >> walk;
             return walk.mCellCount == 42;
         }},
        {"an occupant list", Words({9000000, 0, 0}),
         [](cIHBIStream& in)
         {
             // The list must stay empty: neither null entries nor a partial list may remain from
             // the 9000000 announced.
             Occupants occupants;
             in >> occupants;
             return occupants.empty();
         }},
    };
    // Each case gets a stream of its own, so the error one case causes cannot make the next one
    // pass.
    for (const Case& c : cases)
        Read(c.bytes,
             [&](cIHBIStream& in)
             {
                 EXPECT_TRUE(c.readUnchanged(in)) << c.what;
                 EXPECT_TRUE(in.GetError()) << c.what;
             });
}

TEST_F(StreamOperators, TransformsReadFromIdentityAndDropAScaleOfOne)
{
    // The mask asks for the scale, so it is written although it is 1: one mask byte, then 00 00 80
    // 3F, which is 1.0f. Reading it back removes the part from the mask, since a scale of one
    // changes nothing.
    cQ3DTransform scaled;
    scaled.partMask = cQ3DTransform::kScale;
    const std::string bytes = Write([&](cIHBOStream& out) { out << scaled; });
    EXPECT_EQ(bytes, std::string("\x02\x00\x00\x80\x3F", 5));
    Read(bytes,
         [](cIHBIStream& in)
         {
             cQ3DTransform read;
             in >> read;
             EXPECT_EQ(read.partMask, 0);
             EXPECT_EQ(read.scale, 1.0f);
             EXPECT_EQ(read.changeCounter, 1);
         });

    // A zero mask means that no part follows. The old translation must still vanish, because the
    // read starts from identity, but the change counter is carried on and goes from 9 to 10.
    Read(std::string(1, '\0'),
         [](cIHBIStream& in)
         {
             cQ3DTransform moved;
             moved.translation = {4, 5, 6};
             moved.partMask = cQ3DTransform::kTranslation;
             moved.changeCounter = 9;
             in >> moved;
             cQ3DTransform identity;
             identity.changeCounter = 10;
             EXPECT_EQ(moved, identity);
         });

    // The mask is left at zero on purpose: the legacy form ignores it and writes all 13 floats and
    // the counter, 56 bytes in total.
    cQ3DTransform old;
    old.translation = {1, 0, 0};
    old.changeCounter = 200;
    const std::string legacy = Write([&](cIHBOStream& out) { Q3DTransformLegacySave(out, old); });
    EXPECT_EQ(legacy.size(), 13u * 4 + 4) << "every part, whatever the mask";
    Read(legacy,
         [](cIHBIStream& in)
         {
             cQ3DTransform read;
             EXPECT_TRUE(Q3DTransformLegacyLoad(in, read));
             // The legacy read sets rotation and translation whatever the saved transform's mask
             // was, and leaves out the scale because it is 1. The counter comes from the record,
             // unlike in the masked form above.
             EXPECT_EQ(read.partMask, cQ3DTransform::kRotation | cQ3DTransform::kTranslation);
             EXPECT_EQ(read.changeCounter, 200);
             EXPECT_EQ(read.translation, (cQ3DVector3{1, 0, 0}));
         });
}

TEST_F(StreamOperators, OccupantListsKeepAnEmptyEntryForWhatIsNotAnOccupant)
{
    Node occupant = MakeNode(kOccupantClass, 1);
    Node notAnOccupant = MakeNode(kClassA, 2);
    // The cast compiles because every node derives from the occupant class, but this node's
    // QueryInterface denies the interface. The list must go by that answer and not by the
    // pointer's type.
    const Occupants written{static_cast<cIVQMOccupant*>(occupant.operator->()),
                            static_cast<cIVQMOccupant*>(notAnOccupant.operator->())};
    const std::string bytes = Write([&](cIHBOStream& out) { out << written; });
    Read(bytes,
         [&](cIHBIStream& in)
         {
             Node held = MakeNode(kOccupantClass, 3);
             // A list of raw pointers owns one reference per entry. This one stands for the list's
             // share, so a count of 1 after the read means that just that share was released.
             held->AddRef();
             Occupants read{static_cast<cIVQMOccupant*>(held.operator->())};
             in >> read;
             EXPECT_EQ(held->RefCount(), 1u) << "what the list held was released";
             // In this segment a reference comes back as the very object written, so pointers can
             // be compared. The second entry is kept as null, and the list's length does not
             // change.
             EXPECT_EQ(read, (Occupants{written.front(), nullptr}));
             // The entries read carry references that the list does not release on its own. The
             // null entry has none.
             for (cIVQMOccupant* entry : read)
                 if (entry)
                     entry->Release();
         });
}

TEST_F(StreamOperators, VariantsAndOccupantListsLeaveOtherStreamsAlone)
{
    cJXMemOStream memory;
    cJXAutoRefCount<cIHBVariant> variant(new cJXVariant(1.0f));
    // Nothing at all may reach a stream that is not a game stream, not even the zero count of the
    // empty list.
    memory << *variant << Occupants{};
    EXPECT_TRUE(memory.GetBytes().empty());

    // One byte for the bool and four 32-bit sides for the rectangle make the 17 bytes.
    memory << true << cJXRect{1, 2, 3, 4};
    EXPECT_EQ(memory.GetBytes().size(), 17u) << "the other forms go to any stream";
}
} // namespace

// Values gathered in blocks are the bytes the typed writes give, and read
// back from a block and from the stream alike.
TEST_F(StreamOperators, BlocksOfValuesAreTheBytesOfTypedValues)
{
    // The typed calls set the reference layout: 1 + 2 + 4 + 4 + 8 + 8 = 27 bytes with no padding
    // between them.
    const auto typed = Write(
        [](cIHBOStream& out)
        {
            out.SetUint8(0xA5);
            out.SetSint16(-2);
            out.SetUint32(0x01020304);
            out.SetFloat32(1.5f);
            out.SetSint64(-7);
            out.SetFloat64(0.25);
        });
    const auto blocked = Write(
        [](cIHBOStream& out)
        {
            cVQMStreamBlockWriter block(out);
            // The argument's type decides how many bytes Put adds. Without the cast this literal
            // would be an int and take four bytes instead of one.
            block.Put(uint8(0xA5));
            block.Put(int16(-2));
            block.Put(uint32(0x01020304));
            // Flushing half way shows that a block can be used again and that nothing separates
            // two blocks in the record.
            EXPECT_TRUE(block.Flush());
            block.Put(1.5f);
            block.Put(int64(-7));
            block.Put(0.25);
            EXPECT_TRUE(block.Flush());
        });
    EXPECT_EQ(blocked, typed);
    Read(typed,
         [](cIHBIStream& in)
         {
             cVQMStreamBlockReader block;
             uint8 byte = 0;
             int16 small = 0;
             uint32 word = 0;
             float single = 0.0f;
             int64 wide = 0;
             double twice = 0.0;
             // The block covers exactly the first three values, 7 bytes, so the later reads find
             // it empty.
             ASSERT_TRUE(block.Fill(in, 1 + 2 + 4));
             block.Read(in, byte);
             block.Read(in, small);
             block.Read(in, word);
             // The block is used up: the rest comes from the stream.
             block.Read(in, single);
             block.Read(in, wide);
             block.Read(in, twice);
             // Falling back to the stream is not a failure: the block stays good after it has run
             // out.
             EXPECT_TRUE(block.Ok());
             EXPECT_FALSE(in.GetError());
             EXPECT_EQ(byte, 0xA5);
             EXPECT_EQ(small, -2);
             EXPECT_EQ(word, 0x01020304u);
             EXPECT_EQ(single, 1.5f);
             EXPECT_EQ(wide, -7);
             EXPECT_EQ(twice, 0.25);
         });
}

// A block the record cannot hold is refused before anything is read, and a
// value that runs past a block's end reads as zero and fails the block.
TEST_F(StreamOperators, BlocksPastTheRecordsEndOrTheirOwnFail)
{
    Read(Words({1, 2}),
         [](cIHBIStream& in)
         {
             cVQMStreamBlockReader block;
             // The record has 8 bytes and 9 are asked for. Since nothing is consumed, all 8 are
             // still left below.
             EXPECT_FALSE(block.Fill(in, 9));
             EXPECT_FALSE(block.Ok());
             EXPECT_FALSE(block.Holds());
             EXPECT_EQ(VQMStreamBytesLeft(in), 8u);
         });
    Read(Words({1, 2}),
         [](cIHBIStream& in)
         {
             cVQMStreamBlockReader block;
             // Six bytes hold one word and half of another. Unlike Read, Take does not turn to the
             // stream, so the second word fails even though its last two bytes are still there.
             ASSERT_TRUE(block.Fill(in, 6));
             uint32 word = 0;
             block.Take(word);
             // The start value of 99 proves that a failed Take writes a zero instead of leaving
             // its target alone.
             uint32 past = 99;
             block.Take(past);
             EXPECT_EQ(word, 1u);
             EXPECT_EQ(past, 0u);
             EXPECT_FALSE(block.Ok());
         });
}

// A block may read ahead only as far as it was allowed: a value falling
// across the end of what it holds is read whole, and the stream is left just
// past the values taken.
TEST_F(StreamOperators, ABlockReadsAheadNoFurtherThanItMay)
{
    Read(Words({1, 2, 3, 4, 5}),
         [](cIHBIStream& in)
         {
             const auto record = VQMStreamRecord(in);
             cVQMStreamBlockReader block;
             // Six bytes are one and a half words, so the second word falls across the end of what
             // the block holds.
             block.AllowAhead(6);
             uint32 words[5] = {};
             block.Get(in, record, words[0]);
             EXPECT_EQ(VQMStreamBytesLeft(in), 14u) << "six bytes read at once";
             // The bytes left count what the stream still has and what the block has not handed
             // out: 14 + 2 = 16.
             EXPECT_EQ(block.BytesLeft(record), 16u);
             // Two bytes of this word are in the block and two come from the stream, which goes
             // from 14 to 12.
             block.Get(in, record, words[1]);
             EXPECT_EQ(VQMStreamBytesLeft(in), 12u) << "the rest of the second word, no more";
             EXPECT_FALSE(block.Holds());
             // Nothing more is allowed: the third word comes from the stream.
             block.Get(in, record, words[2]);
             EXPECT_EQ(VQMStreamBytesLeft(in), 8u);
             // Hold makes sure that the last 8 bytes are in the block, which is what allows the
             // two Take calls after it.
             ASSERT_TRUE(block.Hold(in, record, 8));
             block.Take(words[3]);
             block.Take(words[4]);
             EXPECT_TRUE(block.Ok());
             EXPECT_EQ(std::vector<uint32>(words, words + 5), (std::vector<uint32>{1, 2, 3, 4, 5}));
             EXPECT_FALSE(in.GetError());
         });
    Read(Words({1, 2}),
         [](cIHBIStream& in)
         {
             const auto record = VQMStreamRecord(in);
             cVQMStreamBlockReader block;
             // Allowed past the record's end, a block reads what is there.
             block.AllowAhead(100);
             // The first Get pulls in all 8 bytes of the record and hands out 4, so the stream is
             // empty while the block still has one word.
             uint32 word = 0;
             block.Get(in, record, word);
             EXPECT_EQ(word, 1u);
             EXPECT_EQ(VQMStreamBytesLeft(in), 0u);
             // Too large an allowance is harmless, but Hold is a demand: 5 bytes with 4 in the
             // block and none in the stream fails the block.
             EXPECT_FALSE(block.Hold(in, record, 5)) << "one byte more than the record holds";
             EXPECT_FALSE(block.Ok());
         });
}
