/*
 * Drives the driver with small draws and compares, as text, the device calls that come out. The
 * fixture binds a known vertex array and remembers a log position; Submitted flushes the queue and
 * returns the draws logged since then. Draws that may be merged come back as one line, so the
 * expected strings pin down merging, buffer placement and index rewriting together. Tests that run
 * several cases reset the primitive manager and move the mark before each one.
 */
#include "HBFrame/Graphic/KorGLDriverDX7/cPrimitiveManager.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/DriverTest.h"
#include "HBFrame/Graphic/KorGLDriverDX7/tests/TestVertex.h"

#include <cstring>
#include <numeric>

namespace
{
class Queue : public DriverTest
{
protected:
    // The mode is set before the array is bound, and the mark it returns is the log position from
    // which Submitted reads.
    Queue()
    {
        // Gives every vertex its own position and colour: vertex 5 is (5, 10, 0.5) with colour
        // 0xFF000005.
        for (int i = 0; i < int(std::size(mVertices)); ++i)
            mVertices[i] = {float(i), float(2 * i), 0.5f, 0xFF000000u | uint32(i)};
        mMark = SetMode();
        mDriver->InterleavedArrays(kGDVertexFormatV3F_C4UB, 0, mVertices);
    }

    // The device calls of everything drawn since the mark, after a Flush.
    std::vector<std::string> Submitted()
    {
        // Without the Flush, draws still waiting in the queue to be merged would be absent from
        // the log.
        mDriver->Flush();
        return Draws(mMark);
    }

    TestVertex mVertices[64];
    size_t mMark = 0;
};

// Reads as type 4 (a triangle list), first vertex 0, 6 vertices, then the indices. The second
// draw's vertices follow the first's three, so its indices are 3 4 5.
TEST_F(Queue, TwoIndexedTriangleListsWithoutAStateChangeMakeOneDeviceCall)
{
    const uint16 first[] = {0, 1, 2};
    const uint16 second[] = {3, 4, 5};
    mDriver->DrawElements(kGDPrimTriangles, 3, kGDTypeUnsignedShort, first);
    mDriver->DrawElements(kGDPrimTriangles, 3, kGDTypeUnsignedShort, second);
    EXPECT_EQ(Submitted(), std::vector<std::string>{"DrawIndexedPrimitiveVB 4 0 6 : 0 1 2 3 4 5"});
    EXPECT_EQ(mDriver->GetError(), 0u);
}

TEST_F(Queue, TheDrawCountTellsWhetherAnythingWasDrawnBetweenTwoReadings)
{
    const auto count = [this]
    {
        // Starts at -1 so that a GetInteger that writes nothing cannot pass for a real reading;
        // rowLength below does the same.
        int32 value = -1;
        mDriver->GetInteger(kGDDrawCount, &value);
        return value;
    };
    const int32 before = count();
    mDriver->DepthFunc(kGDTestLess);
    mDriver->DrawArrays(kGDPrimTriangles, 0, 0);
    EXPECT_EQ(count(), before) << "a state change or an empty draw draws nothing";
    mDriver->DrawArrays(kGDPrimTriangles, 0, 3);
    const uint16 indices[] = {0, 1, 2};
    mDriver->DrawElements(kGDPrimTriangles, 3, kGDTypeUnsignedShort, indices);
    // One DrawArrays and one DrawElements add two, with no Flush called in between.
    EXPECT_EQ(count(), before + 2);
    int32 rowLength = -1;
    mDriver->GetInteger(kGDUnpackRowLength, &rowLength);
    EXPECT_EQ(rowLength, 0);
}

// The first draw must reach the device under the old depth function, so DepthFunc itself submits
// it; the log is read before the second draw and without a Flush.
TEST_F(Queue, AStateChangeBetweenDrawsSubmitsTheFirstOneFirst)
{
    mDriver->DrawArrays(kGDPrimTriangles, 0, 3);
    const size_t beforeState = mWorld.Mark();
    mDriver->DepthFunc(kGDTestLess);
    EXPECT_EQ(Draws(beforeState), std::vector<std::string>{"DrawPrimitiveVB 4 0 3"});
    mDriver->DrawArrays(kGDPrimTriangles, 3, 3);
    EXPECT_EQ(Submitted(), (std::vector<std::string>{"DrawPrimitiveVB 4 0 3", "DrawPrimitiveVB 4 3 3"}));
}

// In the strip every second triangle swaps its first two vertices, 2 1 3 instead of 1 2 3, to keep
// the winding. A quad strip's first quad runs round 0 1 3 2, hence 0 1 3 and 0 3 2, and its fifth
// vertex adds no triangle.
TEST_F(Queue, StripsFansQuadsAndQuadStripsBecomeTriangleLists)
{
    struct Case
    {
        eGDPrimType kind;
        int32 count;
        const char* call;
    };
    const Case cases[] = {
        {kGDPrimTriangleFan, 5, "DrawIndexedPrimitiveVB 4 0 5 : 0 1 2 0 2 3 0 3 4"},
        {kGDPrimTriangleStrip, 5, "DrawIndexedPrimitiveVB 4 0 5 : 0 1 2 2 1 3 2 3 4"},
        {kGDPrimQuads, 8, "DrawIndexedPrimitiveVB 4 0 8 : 0 1 2 0 2 3 4 5 6 4 6 7"},
        // Only whole quads: the odd vertex and the part quad add nothing.
        {kGDPrimQuads, 6, "DrawIndexedPrimitiveVB 4 0 6 : 0 1 2 0 2 3"},
        {kGDPrimQuadStrip, 5, "DrawIndexedPrimitiveVB 4 0 5 : 0 1 3 0 3 2"},
    };
    for (const Case& test : cases)
    {
        // Puts the next case at vertex 0 again, as each expected call has it; otherwise its
        // vertices would follow those of the case before.
        mDriver->GetPrimitiveManager().Reset();
        mMark = mWorld.Mark();
        mDriver->DrawArrays(test.kind, 0, test.count);
        EXPECT_EQ(Submitted(), std::vector<std::string>{test.call}) << test.kind << " of " << test.count;
    }
}

// Source vertices 4 to 8 land at 0 to 4 for the strip and 5 to 9 for the fan, so the indices are
// renumbered to the buffer, not passed through.
TEST_F(Queue, IndexedStripsAndFansOfEveryIndexWidthDrawTheSameTriangles)
{
    const uint8 bytes[] = {4, 5, 6, 7, 8};
    const uint16 shorts[] = {4, 5, 6, 7, 8};
    const uint32 words[] = {4, 5, 6, 7, 8};
    const std::pair<eGDType, const void*> arrays[] = {
        {kGDTypeUnsignedByte, bytes}, {kGDTypeUnsignedShort, shorts}, {kGDTypeUnsignedInt, words}};
    for (const auto& [type, indices] : arrays)
    {
        mDriver->GetPrimitiveManager().Reset();
        mMark = mWorld.Mark();
        mDriver->DrawElements(kGDPrimTriangleStrip, 5, type, indices);
        mDriver->DrawElements(kGDPrimTriangleFan, 5, type, indices);
        // The fan merges with the strip: its vertices follow the strip's.
        EXPECT_EQ(Submitted(), std::vector<std::string>{"DrawIndexedPrimitiveVB 4 0 10 : 0 1 2 2 1 3 2 3 4 "
                                                        "5 6 7 5 7 8 5 8 9"})
            << type;
    }
}

// Joined line strips would gain a line from the end of one to the start of the next. The list and
// the strip also stay apart, because a strip is turned into an indexed list while the plain list
// has no indices. Indices count from the call's start vertex: 0 1 2 at start 9 are vertices 9 to
// 11.
TEST_F(Queue, LineStripsNeverMergeNorDoListsWithAndWithoutIndices)
{
    mDriver->DrawArrays(kGDPrimLineStrip, 0, 3);
    mDriver->DrawArrays(kGDPrimLineStrip, 0, 3);
    mDriver->DrawArrays(kGDPrimTriangles, 0, 3);
    mDriver->DrawArrays(kGDPrimTriangleStrip, 0, 3);
    EXPECT_EQ(Submitted(),
              (std::vector<std::string>{"DrawPrimitiveVB 3 0 3", "DrawPrimitiveVB 3 3 3",
                                        "DrawPrimitiveVB 4 6 3", "DrawIndexedPrimitiveVB 4 9 3 : 0 1 2"}));
}

// Too few vertices, a negative count and an unknown kind are ignored without an error. 32769 is a
// whole number of triangles, 10923, but one vertex more than the buffer's 32768, so it gives error
// 2.
TEST_F(Queue, CountsThatMakeNoWholePrimitiveOrDoNotFitDrawNothing)
{
    struct Case
    {
        eGDPrimType kind;
        int32 count;
        uint32 error;
    };
    const Case cases[] = {
        {kGDPrimTriangleStrip, 2, 0}, {kGDPrimTriangleFan, 1, 0},       {kGDPrimQuadStrip, 3, 0},
        {kGDPrimQuads, 3, 0},         {kGDPrimTriangles, 0, 0},         {kGDPrimTriangles, -3, 0},
        {eGDPrimType(8), 3, 0},       {kGDPrimTriangleStrip, 40000, 2}, {kGDPrimTriangles, 32769, 2},
    };
    for (const Case& test : cases)
    {
        mDriver->DrawArrays(test.kind, 0, test.count);
        EXPECT_EQ(mDriver->GetError(), test.error) << test.kind << " of " << test.count;
    }
    EXPECT_TRUE(Submitted().empty());
}

TEST_F(Queue, ThirtyTwoBitIndicesAboveTheSixteenBitRangeAreRefused)
{
    const uint32 indices[] = {0, 1, 70000};
    mDriver->DrawElements(kGDPrimTriangles, 3, kGDTypeUnsignedInt, indices);
    EXPECT_EQ(mDriver->GetError(), 2u);
    // 40000 would fit in sixteen bits, but the vertices from 0 to 40000 are 40001, more than the
    // buffer's 32768.
    const uint32 spread[] = {0, 1, 40000};
    mDriver->DrawElements(kGDPrimTriangles, 3, kGDTypeUnsignedInt, spread);
    EXPECT_EQ(mDriver->GetError(), 2u);
    EXPECT_TRUE(Submitted().empty());
}

// The indices of 0 to count - 1, as the recording device logs them.
std::string Sequence(int count, int offset = 0)
{
    // Each number has a space before it, so the text goes straight behind the colon: Sequence(3)
    // is " 0 1 2".
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " " + std::to_string(i + offset);
    return text;
}

TEST_F(Queue, AFullBufferStartsOverWithTheNewIndicesFirstInThePool)
{
    std::vector<TestVertex> many(30000);
    mDriver->InterleavedArrays(kGDVertexFormatV3F_C4UB, 0, many.data());
    std::vector<uint16> indices(30000);
    std::iota(indices.begin(), indices.end(), uint16(0));
    mDriver->DrawElements(kGDPrimTriangles, 30000, kGDTypeUnsignedShort, indices.data());
    // Keeps the next draw from merging with the first, so three vertices are still queued at 30000
    // when the buffer runs out.
    mDriver->DepthFunc(kGDTestLess);
    mDriver->DrawElements(kGDPrimTriangles, 3, kGDTypeUnsignedShort, indices.data());
    const size_t startOver = mWorld.Mark();
    // 3000 more vertices do not fit behind the 30003 written.
    mDriver->DrawElements(kGDPrimTriangles, 3000, kGDTypeUnsignedShort, indices.data());
    // 30003 + 3000 is 33003, above 32768, so the buffer is locked once, with the flags that the
    // start-over in the extension test shows too.
    EXPECT_EQ(mWorld.Since(startOver, "Lock"), std::vector<std::string>{"Lock 2021"});
    // Merges with the 3000 before it: its vertices sit at 3000 to 3002, which makes one call of
    // 3003.
    mDriver->DrawElements(kGDPrimTriangles, 3, kGDTypeUnsignedShort, indices.data());
    EXPECT_EQ(Submitted(), (std::vector<std::string>{"DrawIndexedPrimitiveVB 4 0 30000 :" + Sequence(30000),
                                                     "DrawIndexedPrimitiveVB 4 30000 3 : 0 1 2",
                                                     "DrawIndexedPrimitiveVB 4 0 3003 :" + Sequence(3003)}));
}

TEST_F(Queue, TheExtensionHandsOutAtMostTheWholeBufferAndStartsItOver)
{
    cJXAutoRefCount<cIHBGDriverVertexBufferExtension> extension;
    ASSERT_TRUE(mDriver->QueryInterface(cIHBGDriverVertexBufferExtension::kIID, extension.AsPPVoidParam()));
    cJXAutoRefCount<cIHBGDriverVertexBufferExtension> same;
    ASSERT_TRUE(extension->QueryInterface(cIHBUnknown::kIID, same.AsPPVoidParam()));
    EXPECT_EQ(same.operator->(), extension.operator->());
    // One vertex more than the buffer holds is refused with null; the full 32768 are granted
    // further down.
    EXPECT_EQ(extension->GetVertices(0, 32769), nullptr);
    ASSERT_NE(extension->GetVertices(0, 100), nullptr);
    extension->ReleaseVertices(0);
    // With null indices and a count of 0 the vertices handed out are drawn as they are. The draws
    // are later read without a Flush, so this call does not leave them queued.
    extension->DrawPrims(0, kGDPrimTriangles, nullptr, 0);
    const size_t mark = mWorld.Mark();
    ASSERT_NE(extension->GetVertices(0, 32768), nullptr);
    extension->ReleaseVertices(0);
    EXPECT_EQ(mWorld.Since(mark, "Lock"), std::vector<std::string>{"Lock 2021"});
    extension->DrawPrims(0, kGDPrimTriangles, nullptr, 0);
    EXPECT_EQ(Draws(mMark),
              (std::vector<std::string>{"DrawPrimitiveVB 4 0 100", "DrawPrimitiveVB 4 0 32768"}));
}

TEST_F(Queue, TheFirstFrameOfAModeIsDrawn)
{
    mDriver->SetVideoMode(-1, nullptr, false, false);
    SetMode(); // flushes once, which starts the queue
    mDriver->SetVideoMode(-1, nullptr, false, false);
    const uint32 count = mDriver->CountVideoModes();
    sGDMode mode;
    for (uint32 index = 0; index < count; ++index)
    {
        mDriver->GetVideoModeInfo(index, mode);
        if (!mode.fullScreen)
        {
            // Unlike SetMode, this is not followed by a flush, so the draw below meets the queue
            // just as a new mode leaves it.
            mDriver->SetVideoMode(int32(index), nullptr, false, false);
            break;
        }
    }
    mMark = mWorld.Mark();
    mDriver->InterleavedArrays(kGDVertexFormatV3F_C4UB, 0, mVertices);
    mDriver->DrawArrays(kGDPrimTriangles, 0, 3);
    EXPECT_EQ(Submitted(), std::vector<std::string>{"DrawPrimitiveVB 4 0 3"});
    EXPECT_EQ(mDriver->GetError(), 0u);
}
} // namespace

namespace
{
// Position, normal, colour and two coordinate sets: 44 bytes a vertex.
struct WideVertex
{
    // 12 bytes of position, 12 of normal, 4 of colour and 16 of coordinates.
    float position[3];
    float normal[3];
    // Red, green, blue, alpha: the driver's word is 0xAARRGGBB.
    uint8 colour[4];
    float coordinates[4];
};

TEST_F(Queue, WideFormatsAreConvertedByElementAndUnknownOnesDrawNothing)
{
    const WideVertex wide[3] = {{{1, 2, 3}, {9, 9, 9}, {0x10, 0x20, 0x30, 0xFF}, {0.25f, 0.5f, 0.75f, 1}},
                                {{4, 5, 6}, {9, 9, 9}, {0x40, 0x50, 0x60, 0xFF}, {0, 0, 0, 0}},
                                {{7, 8, 9}, {9, 9, 9}, {0x70, 0x80, 0x90, 0xFF}, {0, 0, 0, 0}}};
    mDriver->InterleavedArrays(kGDVertexFormatV3F_N3F_C4UB_2T2F, 0, wide);
    mDriver->DrawArrays(kGDPrimTriangles, 0, 3);
    EXPECT_EQ(Submitted(), std::vector<std::string>{"DrawPrimitiveVB 4 0 3"});
    ASSERT_EQ(mWorld.vertexBuffers.size(), 1u);
    // A converted vertex is 8 floats: position at 0 to 2, colour at 3, both coordinate sets at 4
    // to 7. The normal is dropped, so index 8 + 2 is the second vertex's z, 6.
    const auto* written = reinterpret_cast<const float*>(mWorld.vertexBuffers[0]->mVertices.data());
    const auto colourOf = [&](int vertex)
    {
        uint32 colour;
        // The colour is a packed word in a float's place, so its bits are copied rather than
        // converted. Vertex 2 has bytes 70 80 90 FF, which become 0xFF708090.
        std::memcpy(&colour, written + 8 * vertex + 3, sizeof colour);
        return colour;
    };
    EXPECT_EQ(written[0], 1.0f);
    EXPECT_EQ(written[8 + 2], 6.0f);
    EXPECT_EQ(colourOf(2), 0xFF708090u);
    EXPECT_EQ(written[4], 0.25f);
    EXPECT_EQ(written[7], 1.0f);

    mMark = mWorld.Mark();
    // A format value the driver does not know leaves error 1, and the draw after it submits
    // nothing, although an array was bound before.
    mDriver->InterleavedArrays(eGDVertexFormat(4), 16, mVertices);
    mDriver->DrawArrays(kGDPrimTriangles, 0, 3);
    EXPECT_EQ(mDriver->GetError(), 1u);
    EXPECT_TRUE(Submitted().empty());
}
} // namespace
