#pragma once
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/HBWWW/cHTMLTextSegment.h"
#include "HBFrame/HBWWW/tests/FakeImageFactory.h"
#include "HBFrame/HBWWW/tests/FakeWebSystem.h"
#include "HBFrame/HBWWW/tests/FixedFontSystem.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/tests/JoinedDirector.h"

#include <memory>
#include <string>

// Pages laid out and drawn without a window: a document with the fixed
// font (8 pixels a character, lines as high as the size), a fake web system
// and image factory, and a draw context over a 16-bit memory buffer whose
// page area starts at its top left corner.
struct PageTestBed : ControlTestBed
{
    static constexpr int32 kAdvance = cWordWrapFixedFont::kAdvance;
    // The default size: lines 14 high, baseline 12 below their top.
    static constexpr int32 kLine = 14;

    void SetUp() override
    {
        ControlTestBed::SetUp();
        ASSERT_TRUE(framework.Start(fonts));
        cFakeImageFactory::The().Reset();
        document = new cHTMLDocument;
        document->Init(nullptr, web, cJXString("file:///pages/"));
    }
    void TearDown() override
    {
        document->Shutdown();
        document = nullptr;
        ControlTestBed::TearDown();
    }

    // A context over a page width x height pixels, scrolled to scrollY; 16
    // bits a pixel unless the screen's format is asked for.
    void Frame(int32 width, int32 height, int32 scrollY = 0, bool screenFormat = false)
    {
        buffer = new cHBBuffer;
        const cHBBufferColorType format = screenFormat
                                              ? graphics->GetScreenColorType()
                                              : cHBBufferColorType{cHBBufferColorType::kColorType565, 16};
        ASSERT_TRUE(buffer->Init(uint32(width), uint32(height), format));
        context.mpDocument = document;
        context.mpBuffer = buffer;
        context.mrPaintArea = {0, 0, width, height};
        context.mrVisibleArea = {0, scrollY, width, scrollY + height};
        context.mnFillColor = Native(0x808080);
    }
    uint32 Native(uint32 rgb)
    {
        return buffer->ConvertRGBValueToNative(uint8(rgb >> 16), uint8(rgb >> 8), uint8(rgb));
    }
    uint32 RGBAt(int32 x, int32 y)
    {
        uint8 r = 0, g = 0, b = 0;
        buffer->ConvertNativeValueToRGB(buffer->GetPixel(uint32(x), uint32(y)), r, g, b);
        return uint32(r) << 16 | uint32(g) << 8 | b;
    }

    tFontAttributes Font(uint32 size = kLine, bool preformatted = false)
    {
        tFontAttributes font;
        font.mnKind = tFontAttributes::kKindProportional;
        font.mnSize = size;
        font.mbPreformatted = preformatted;
        return font;
    }
    cHTMLTextSegment* Text(const char* text, const tFontAttributes& font)
    {
        return new cHTMLTextSegment(document, cJXString(text), font, cHTMLInlineElement::kOutputLeft);
    }
    cHTMLTextSegment* Text(const char* text) { return Text(text, Font()); }

    // A body of the elements, laid out on the context.
    template <class... tElements> std::unique_ptr<cHTMLBODY> Page(tElements*... elements)
    {
        auto body = std::make_unique<cHTMLBODY>(0, 0, 0);
        (body->Insert(elements), ...);
        body->Layout(context);
        body->PostLayout();
        return body;
    }

    cJXAutoRefCount<cFixedFontSystem> fonts{new cFixedFontSystem};
    cJXAutoRefCount<cFakeWebSystem> web{new cFakeWebSystem};
    cFakeImageFactoryDirector imageDirector;
    cJoinedDirector joinedImages{&imageDirector};
    cJXAutoRefCount<cHTMLDocument> document;
    cJXAutoRefCount<cHBBuffer> buffer;
    cHTMLDrawContext context;
};
