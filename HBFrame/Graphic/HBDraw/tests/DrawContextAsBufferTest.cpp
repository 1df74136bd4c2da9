/*
 * Checks the wrapper that lets a draw context be used through the buffer interface. Each test
 * builds a fresh buffer, context and wrapper, draws or queries through the wrapper, and then looks
 * at the wrapped buffer's pixels and at the state of the context. The rule behind many of the
 * checks is that the context rests suspended, with the buffer unlocked, and is resumed while a
 * lock is held or a drawing call runs. Colour conversion, shade colours, interface queries and
 * transparency are checked on the same fixture.
 */
#include "HBFrame/Graphic/HBDraw/cHBDrawContext.h"
#include "HBFrame/Graphic/HBDraw/cHBDrawContextAsBuffer.h"
#include "HBFrame/Graphic/HBDraw/cIHBBufferShader.h"
#include "HBFrame/Graphic/HBDraw/tests/DrawTestBuffer.h"

#include <gtest/gtest.h>

#include <array>

namespace
{

// A wrapper over a fresh buffer with its own draw context, as the draw
// system's private buffers are made.
struct WrapperFixture
{
    // The in-class initialisers have created the context and the wrapper by the time the body
    // connects them. Destruction runs the other way round: the wrapper goes first, then the
    // context, then the buffer.
    explicit WrapperFixture(cHBBufferColorType type = kDrawType8888, uint32 size = 8)
        : buffer(MakeDrawBuffer(size, size, type))
    {
        wrapper->Init(context, buffer);
    }

    cJXAutoRefCount<cHBBuffer> buffer;
    cJXAutoRefCount<cHBDrawContext> context{new cHBDrawContext};
    cJXAutoRefCount<cHBDrawContextAsBuffer> wrapper{new cHBDrawContextAsBuffer};
};

TEST(DrawContextAsBuffer, ConvertsColoursByTheWrappedBuffersType)
{
    WrapperFixture w565(kDrawType565), w1555(kDrawType1555), w8888;
    EXPECT_EQ(w565.wrapper->ConvertRGBValueToNative(255, 0, 0), 0xF800u);
    // Five bits of red at bit 10 make 0x7C00, and the alpha bit is set as well, which gives
    // 0xFC00. In 565 the red field starts at bit 11 and there is no alpha, hence 0xF800 above.
    EXPECT_EQ(w1555.wrapper->ConvertRGBValueToNative(255, 0, 0), 0xFC00u);
    EXPECT_EQ(w8888.wrapper->ConvertRGBValueToNative(1, 2, 3), 0xFF010203u);
    uint8 r = 0, g = 0, b = 0;
    w565.wrapper->ConvertNativeValueToRGB(0x07E0, r, g, b);
    EXPECT_EQ((std::array<uint8, 3>{r, g, b}), (std::array<uint8, 3>{0, 255, 0}));
    EXPECT_EQ(w565.wrapper->GetColorType(), kDrawType565);
    EXPECT_EQ(w565.wrapper->GetBitsPerPixel(), 16u);
    // The conversion with alpha gives 0 on this 565 wrapper, whatever the colour.
    EXPECT_EQ(w565.wrapper->ConvertRGBAValueToNative(1, 2, 3, 4), 0u);
}

TEST(DrawContextAsBuffer, TheContextIsSuspendedAgainOnlyWhenTheLastLockEnds)
{
    WrapperFixture f;
    // Init alone does not attach the target; the context takes it up when it is first needed.
    EXPECT_FALSE(f.context->IsTargetAttached());
    f.wrapper->Lock(cIHBBuffer::kLockWrite);
    f.wrapper->Lock(cIHBBuffer::kLockWrite);
    // The engine holds the wrapped buffer while the context is resumed.
    EXPECT_TRUE(f.buffer->IsLocked());
    // One of two locks ends, so the count is still 1 and the context has to stay resumed.
    // Suspending it here would take the target away from the holder of the other lock.
    f.wrapper->Unlock(cIHBBuffer::kLockWrite);
    EXPECT_TRUE(f.buffer->IsLocked());
    EXPECT_FALSE(f.context->IsSuspended());
    f.wrapper->Unlock(cIHBBuffer::kLockWrite);
    EXPECT_TRUE(f.context->IsSuspended());
    EXPECT_FALSE(f.buffer->IsLocked());
    // One unlock more than there were locks. It must be ignored and not push the count below zero,
    // or the next lock would fail to resume the context.
    f.wrapper->Unlock(cIHBBuffer::kLockWrite);
    EXPECT_FALSE(f.wrapper->IsLocked());
}

TEST(DrawContextAsBuffer, DrawsThroughItsContextAndLeavesItSuspended)
{
    WrapperFixture f;
    // The caller holds no lock here, so the wrapper has to resume and suspend the context around
    // the call. Right and bottom edges are exclusive: {1, 1, 3, 3} is 2 by 2, four pixels.
    EXPECT_TRUE(f.wrapper->Fill(0xFF00FF00, {1, 1, 3, 3}, nullptr));
    EXPECT_EQ(CountColor(*f.buffer, 0xFF00FF00), 4);
    EXPECT_EQ(f.wrapper->GetPixel(1, 1), 0xFF00FF00u);
    // Reading outside the 8 by 8 buffer gives 0.
    EXPECT_EQ(f.wrapper->GetPixel(100, 1), 0u);
    // The alpha of the given value is 0, but the stored pixel is opaque.
    f.wrapper->SetPixel(7, 7, 0x00123456);
    EXPECT_EQ(f.buffer->GetPixel(7, 7), 0xFF123456u);
    EXPECT_TRUE(f.context->IsSuspended());
    EXPECT_FALSE(f.buffer->IsLocked());
    f.wrapper->Fill(0xFF0000FF, nullptr);
    EXPECT_EQ(CountColor(*f.buffer, 0xFF0000FF), 64);
}

TEST(DrawContextAsBuffer, AFillWithAClipLeavesTheContextsClipAsItWas)
{
    WrapperFixture f;
    // Keeps the context resumed across the fill, so that the clip before and after can be compared
    // on the same live context. It has to be paired with the UnlockContext at the end.
    cIHBDrawContext* context = f.wrapper->LockContext();
    const cJXRect before = context->GetClipRect();
    cJXRect clip{0, 0, 2, 2};
    f.wrapper->Fill(0xFFFFFFFF, {0, 0, 8, 8}, &clip);
    // The clip passed to Fill applies to that call alone: it limits the fill to 2 by 2 pixels, yet
    // neither the context's clip nor its transform stack keeps a trace of it.
    EXPECT_EQ(context->GetClipRect(), before);
    EXPECT_EQ(context->GetTransformStackDepth(), 0);
    EXPECT_EQ(CountColor(*f.buffer, 0xFFFFFFFF), 4);
    f.wrapper->UnlockContext();
}

TEST(DrawContextAsBuffer, AThickLineIsCentredOnTheGivenOne)
{
    WrapperFixture f;
    f.wrapper->DrawLine(0, 2, 5, 2, 0xFFFFFFFF, 1);
    f.wrapper->DrawLine(0, 4, 5, 4, 0xFF0000FF, 3);
    const std::vector<std::string> white = {"........", "........", "#####...", "........",
                                            "........", "........", "........", "........"};
    const std::vector<std::string> blue = {"........", "........", "........", "........",
                                           "........", "#####...", "........", "........"};
    // Each picture marks the pixels of one colour, so the two lines are compared independently.
    // Both run from x 0 to 5 and light columns 0 to 4, as the end pixel is left out.
    EXPECT_EQ(Picture(*f.buffer, 0xFFFFFFFF), white);
    EXPECT_EQ(Picture(*f.buffer, 0xFF0000FF), blue);
}

TEST(DrawContextAsBuffer, ACopyTakesTheSourcesShadeColourAndTheDestinationsSize)
{
    WrapperFixture f;
    auto source = MakeDrawBuffer(4, 4);
    source->Fill(0xFF112233, nullptr);
    // The destination decides the size: 2 columns by 3 rows give six pixels, although the source
    // is 4 by 4.
    EXPECT_TRUE(f.wrapper->Blt(source, {0, 0, 4, 4}, {2, 2, 4, 5}, nullptr));
    EXPECT_EQ(CountColor(*f.buffer, 0xFF112233), 6);
    // The shade colour becomes the drawing colour; without one, white.
    source->SetShadeColor(10, 20, 30, 40);
    cIHBDrawContext* context = f.wrapper->LockContext();
    // Red 10, green 20 and blue 30 become 0x0A, 0x14 and 0x1E in the drawing colour. The fill
    // comes out opaque, so the shade's alpha of 40 does not show in the pixel.
    f.wrapper->SetBltShader(source);
    context->Fill({0, 0, 1, 1});
    EXPECT_EQ(f.buffer->GetPixel(0, 0), 0xFF0A141Eu);
    f.wrapper->SetBltShader(nullptr);
    context->Fill({0, 0, 1, 1});
    EXPECT_EQ(f.buffer->GetPixel(0, 0), 0xFFFFFFFFu);
    f.wrapper->UnlockContext();
    EXPECT_FALSE(f.buffer->IsLocked());
}

TEST(DrawContextAsBuffer, AnswersItsOwnFacesAndPassesOtherInterfacesToTheWrappedBuffer)
{
    WrapperFixture f;
    void* out = nullptr;
    // A successful query hands out a reference, which is why each one here is paired with a
    // Release.
    ASSERT_TRUE(f.wrapper->QueryInterface(cIHBDrawContextAsBuffer::kIID, &out));
    auto* face = static_cast<cIHBDrawContextAsBuffer*>(out);
    EXPECT_EQ(face->AsIHBBuffer(), static_cast<cIHBBuffer*>(f.wrapper));
    // Asking for the context attaches its target but leaves it suspended, so a caller who wants to
    // draw still has to lock it.
    EXPECT_EQ(face->GetContext(), static_cast<cIHBDrawContext*>(f.context));
    EXPECT_TRUE(f.context->IsTargetAttached());
    EXPECT_TRUE(f.context->IsSuspended());
    face->Release();
    ASSERT_TRUE(f.wrapper->QueryInterface(cIHBBufferShader::kIID, &out));
    // The pointer belongs to the wrapped buffer and not to the wrapper, so a shade set through it
    // lands on the buffer. An id that neither of them knows gives false.
    EXPECT_EQ(out, static_cast<cIHBBufferShader*>(f.buffer));
    static_cast<cIHBBufferShader*>(out)->Release();
    EXPECT_FALSE(f.wrapper->QueryInterface(0x12345678, &out));
}

TEST(DrawContextAsBuffer, APixelIsTransparentWhenItsColourBitsEqualTheKey)
{
    WrapperFixture f(kDrawType1555);
    EXPECT_FALSE(f.wrapper->IsPixelTransparent(0, 0));
    // The key has no alpha bit while the pixels written below have it. 0x801F and 0x001F agree in
    // their lower 15 bits and match; 0x801E differs in blue and does not. Column 8 is outside the
    // buffer and counts as not transparent.
    f.wrapper->SetTransparency(0x001F);
    EXPECT_TRUE(f.wrapper->GetTransparency());
    f.wrapper->Lock(cIHBBuffer::kLockWrite);
    f.buffer->SetPixel(0, 0, 0x801F);
    f.buffer->SetPixel(1, 0, 0x801E);
    EXPECT_TRUE(f.wrapper->IsPixelTransparent(0, 0));
    EXPECT_FALSE(f.wrapper->IsPixelTransparent(1, 0));
    EXPECT_FALSE(f.wrapper->IsPixelTransparent(8, 0));
    f.wrapper->Unlock(cIHBBuffer::kLockWrite);
    f.wrapper->RemoveTransparency();
    // The pixel still holds 0x801F; with the key removed nothing is transparent any more.
    EXPECT_FALSE(f.wrapper->IsPixelTransparent(0, 0));
}
} // namespace
