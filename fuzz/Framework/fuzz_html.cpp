// Arbitrary bytes as the text of an HTML page, parsed with a fixed base
// address, laid out at two widths and drawn into a 16-bit memory buffer
// with a fixed-metric font, its images served at once and every second one
// failing to decode, then asked for anchors and picked over a grid of
// points. The parse must end, stay within the text and the nesting limit,
// and leave a tree that is laid out, drawn, walked and freed without fault.
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/HBWWW/tests/FakeImageFactory.h"
#include "HBFrame/HBWWW/tests/FakeWebSystem.h"
#include "HBFrame/HBWWW/tests/FixedFontSystem.h"
#include "HBFrame/Halberd/cHBFramework.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"

#include <algorithm>
#include <cstdint>

namespace fuzz_html
{
namespace
{
const char* const kFixedBase = "vqm://tips/page.html";
const char* const kAnchorNames[] = {"top", "Top", "", "a"};
constexpr int32 kGridStep = 37;
constexpr int32 kGridEnd = 700;
constexpr int32 kPageWidths[] = {640, 37};
constexpr int32 kPageHeight = 480;
// What every image address serves.
const char* const kServedImage = "IMAGE 16 8 00FF00";

// The fixed font and the fake image factory, installed once.
void InstallServices()
{
    static const bool sInstalled = []
    {
        auto* framework = new cHBFramework();
        cHBFramework::sSetFrameWork(framework);
        auto* fonts = new cFixedFontSystem;
        framework->AddSystemService(fonts);
        fonts->Init();
        static cFakeImageFactoryDirector sImages;
        JXGetCOMDllDirector()->AddDirector(&sImages);
        cFakeImageFactory::The().mbFailEverySecond = true;
        return true;
    }();
    (void)sInstalled;
}

void LayOutAndDraw(cHTMLDocument& document, cHTMLBODY& body, int32 width)
{
    cJXAutoRefCount<cHBBuffer> buffer(new cHBBuffer);
    FuzzRequire(buffer->Init(uint32(width), kPageHeight, {cHBBufferColorType::kColorType565, 16}));
    cHTMLDrawContext context;
    context.mpDocument = &document;
    context.mpBuffer = buffer;
    context.mrPaintArea = {0, 0, width, kPageHeight};
    context.mrVisibleArea = {0, 0, width, kPageHeight};
    context.InitForFreshPainting();
    body.Layout(context);
    body.PostLayout();
    FuzzRequire(body.mnWidth >= 0 && body.mnHeight >= 0);
    context.InitForFreshPainting();
    body.Draw(context);
}

// How many levels the tree has.
uint32 Depth(cHTMLElement& element)
{
    if (!element.IsContainer())
        return 1;
    auto& container = static_cast<cHTMLContainerElement&>(element);
    uint32 deepest = 0;
    for (size_t index = 0; index < container.GetChildCount(); ++index)
        deepest = std::max(deepest, Depth(*container.GetChild(index)));
    return deepest + 1;
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cJXString text;
    text.FromChar(reinterpret_cast<const char*>(data), uint32(size));
    InstallServices();
    cJXAutoRefCount<cFakeWebSystem> web(new cFakeWebSystem);
    web->mImmediate = true;
    web->mImmediateText = kServedImage;
    cJXAutoRefCount<cHTMLDocument> document(new cHTMLDocument);
    document->Init(nullptr, web, cJXString(kFixedBase));
    if (!document->ParseSGMLElements(text))
    {
        FuzzRequire(document->Body() == nullptr);
        return 0;
    }
    cHTMLBODY* body = document->Body();
    FuzzRequire(body != nullptr);
    // The body, the levels the limit allows (a table opens three: the
    // table, its row and its cell), and a leaf.
    FuzzRequire(Depth(*body) <= 3 * cHTMLDocument::kMaxNesting + 2);
    for (const char* name : kAnchorNames)
        document->FindAnchor(cJXString(name));

    for (int32 width : kPageWidths)
        LayOutAndDraw(*document, *body, width);
    for (int32 y = -kGridStep; y < kGridEnd; y += kGridStep)
        for (int32 x = -kGridStep; x < kGridEnd; x += kGridStep)
        {
            cHTMLElement* hit = nullptr;
            const int32 answer = body->Pick(hit, x, y);
            FuzzRequire(answer >= cHTMLElement::kPickMissed && answer <= cHTMLElement::kPickHit);
            FuzzRequire((answer == cHTMLElement::kPickHit) == (hit != nullptr));
        }
    document->Shutdown();
    return 0;
}
} // namespace fuzz_html

QM_FUZZ_ENTRY(html)
