// Arbitrary bytes as the text of an HTML page, parsed with a fixed base
// address, laid out, then asked for anchors and picked over a grid of
// points. The parse must end, stay within the text and the nesting limit,
// and leave a tree that is walked and freed without fault.
#include "HBFrame/HBWWW/cHTMLBODY.h"
#include "HBFrame/HBWWW/cHTMLDocument.h"
#include "HBFrame/HBWWW/cHTMLDrawContext.h"
#include "HBFrame/Jaxell/cJXAutoRefCount.h"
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
    cJXAutoRefCount<cHTMLDocument> document(new cHTMLDocument);
    document->Init(nullptr, nullptr, cJXString(kFixedBase));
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

    cHTMLDrawContext context;
    context.mrPaintArea = {0, 0, 640, 480};
    context.mrVisibleArea = {0, 0, 640, 480};
    context.InitForFreshPainting();
    body->Layout(context);
    body->PostLayout();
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
