#include "HBFrame/HBWWW/cHTMLDrawContext.h"

#include "HBFrame/HBWWW/cHTMLInlineElement.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <vector>

namespace
{
std::atomic<uint32> sHTMLLayoutPasses{0};

void AppendUntilY(std::vector<int32>& shape, int32 untilY, int32 y)
{
    shape.push_back(untilY == cHTMLDrawContext::kNoEnd ? 1 : 0);
    shape.push_back(untilY == cHTMLDrawContext::kNoEnd ? 0 : untilY - y);
}
} // namespace

void cHTMLDrawContext::InitForFreshPainting()
{
    mnLayoutPass = ++sHTMLLayoutPasses;
    // A pass that ended early (a page replaced mid-layout) must not leave
    // its elements or margins to the next one.
    ClearPendingState();
    mnLineHeight = mnLineAscent = 0;
    mnCurrentDrawX = mrPaintArea.left;
    mnCurrentDrawY = mrPaintArea.top - mrVisibleArea.top;
    mnLeftMargin = mnNextLineLeftMargin = mrPaintArea.left - mrVisibleArea.left;
    mnRightMargin = mrPaintArea.right - mrVisibleArea.left;
}

void cHTMLDrawContext::ClearPendingState()
{
    mLineElements.clear();
    mLeftMarginStack.clear();
    mRightMarginStack.clear();
}

bool cHTMLDrawContext::GetLayoutShape(std::vector<int32>& shape) const
{
    if (!mLineElements.empty() || std::abs(int64(mnCurrentDrawY)) > kNoEnd / 4 ||
        std::abs(int64(mnCurrentDrawX)) > kNoEnd / 4)
        return false;
    const int32 y = mnCurrentDrawY;
    // A margin that never ends (a table cell's) is never taken off again
    // while this context lives: no line reaches its end, and what is laid out
    // here takes off no more than it put on. Nothing under it can tell.
    const auto left = std::find_if(mLeftMarginStack.rbegin(), mLeftMarginStack.rend(),
                                   [](const tLeftMarginStackItem& item)
                                   { return item.mbUntilY && item.mnUntilY == kNoEnd; });
    const auto right =
        std::find_if(mRightMarginStack.rbegin(), mRightMarginStack.rend(),
                     [](const tRightMarginStackItem& item) { return item.mnUntilY == kNoEnd; });
    const int32 x = mnCurrentDrawX;
    shape = {mnLeftMargin - x,  mnNextLineLeftMargin - x,
             mnRightMargin - x, mnLineHeight,
             mnLineAscent,      int32(left - mLeftMarginStack.rbegin())};
    for (auto item = left.base(); item != mLeftMarginStack.end(); ++item)
    {
        shape.push_back(item->mbUntilY ? 1 : 0);
        AppendUntilY(shape, item->mbUntilY ? item->mnUntilY : kNoEnd, y);
        shape.push_back(item->mnLeftMargin - x);
        shape.push_back(item->mnNextLineLeftMargin - x);
    }
    for (auto item = right.base(); item != mRightMarginStack.end(); ++item)
    {
        AppendUntilY(shape, item->mnUntilY, y);
        shape.push_back(item->mnRightMargin - x);
    }
    return true;
}

void cHTMLDrawContext::AttachInlineElement(cHTMLInlineElement* element)
{
    // Every line has one alignment.
    if (!mLineElements.empty() && element->OutputStyle() != mLineElements.back()->OutputStyle())
        RenderLineElements(true);
    mLineElements.push_back(element);
    RenderLineElements(false);
}

bool cHTMLDrawContext::FloatNarrowsLine() const
{
    const bool leftFloat = !mLeftMarginStack.empty() && mLeftMarginStack.back().mbUntilY &&
                           mLeftMarginStack.back().mnUntilY < kNoEnd;
    const bool rightFloat = !mRightMarginStack.empty() && mRightMarginStack.back().mnUntilY < kNoEnd;
    return leftFloat || rightFloat;
}

bool cHTMLDrawContext::ComputeCurrentLineHeightAndWidth(int32& remaining)
{
    remaining = mnRightMargin - mnLeftMargin;
    bool first = true;
    for (cHTMLInlineElement* element : mLineElements)
    {
        int32 ascent = 0;
        int32 height = 0;
        element->GetHeight(ascent, height);
        mnLineAscent = std::max(mnLineAscent, ascent);
        mnLineHeight = std::max(mnLineHeight, height);
        int32 width = 0;
        const bool overflows = element->CalculateWidthThatFitsInLine(remaining, width, false);
        remaining -= width;
        // Beside a float a too-wide first element waits for the float to end.
        if (width == 0 && overflows && first && !FloatNarrowsLine())
        {
            element->CalculateWidthThatFitsInLine(remaining, width, true);
            remaining -= width;
        }
        if (overflows)
            return true;
        first = false;
    }
    return false;
}

void cHTMLDrawContext::AlignLine(int32 remaining)
{
    remaining = std::max(remaining, 0);
    switch (mLineElements.back()->OutputStyle())
    {
    case cHTMLInlineElement::kOutputCentered:
        mnCurrentDrawX = mnLeftMargin + remaining / 2;
        break;
    case cHTMLInlineElement::kOutputRight:
        mnCurrentDrawX = mnLeftMargin + remaining;
        break;
    default:
        mnCurrentDrawX = mnLeftMargin;
        break;
    }
}

void cHTMLDrawContext::DropSpentElements()
{
    while (!mLineElements.empty() && mLineElements.front()->SkipWhiteSpaces())
        mLineElements.pop_front();
}

bool cHTMLDrawContext::PlaceLine()
{
    bool progressed = false;
    for (auto it = mLineElements.begin(); it != mLineElements.end();)
    {
        if ((*it)->RenderOneLine(*this))
        {
            it = mLineElements.erase(it);
            progressed = true;
        }
        else
            ++it;
        if (mnCurrentDrawX >= mnRightMargin)
            break;
    }
    if (mnLineHeight > 0)
    {
        IncrementCurrentDrawY(mnLineHeight);
        mnCurrentDrawX = mnLeftMargin;
        progressed = true;
    }
    return progressed;
}

void cHTMLDrawContext::RenderLineElements(bool flush)
{
    while (!mLineElements.empty())
    {
        DropSpentElements();
        if (mLineElements.empty())
            return;
        int32 remaining = 0;
        if (!ComputeCurrentLineHeightAndWidth(remaining) && !flush)
            return;
        AlignLine(remaining);
        // An element that never finishes on a line of no height would
        // otherwise keep this loop turning.
        if (!PlaceLine())
            return;
    }
}

void cHTMLDrawContext::IncrementCurrentDrawY(int32 dy)
{
    mnCurrentDrawY += dy;
    mnLineHeight = mnLineAscent = 0;
    mnLeftMargin = mnNextLineLeftMargin;
    while (!mLeftMarginStack.empty() && mLeftMarginStack.back().mbUntilY &&
           mLeftMarginStack.back().mnUntilY <= mnCurrentDrawY)
    {
        mnLeftMargin = mLeftMarginStack.back().mnLeftMargin;
        mnNextLineLeftMargin = mLeftMarginStack.back().mnNextLineLeftMargin;
        mLeftMarginStack.pop_back();
    }
    while (!mRightMarginStack.empty() && mRightMarginStack.back().mnUntilY <= mnCurrentDrawY)
    {
        mnRightMargin = mRightMarginStack.back().mnRightMargin;
        mRightMarginStack.pop_back();
    }
}

int32 cHTMLDrawContext::BeginHangingIndent()
{
    int32 remaining = 0;
    ComputeCurrentLineHeightAndWidth(remaining);
    mnNextLineLeftMargin = mnRightMargin - remaining;
    return mnNextLineLeftMargin;
}

void cHTMLDrawContext::PushLeftMargin(int32 left)
{
    mLeftMarginStack.push_back({false, 0, mnLeftMargin, mnNextLineLeftMargin});
    mnLeftMargin = mnNextLineLeftMargin = left;
}

void cHTMLDrawContext::PopLeftMargin()
{
    if (mLeftMarginStack.empty())
        return;
    mnLeftMargin = mLeftMarginStack.back().mnLeftMargin;
    mnNextLineLeftMargin = mLeftMarginStack.back().mnNextLineLeftMargin;
    mLeftMarginStack.pop_back();
}

void cHTMLDrawContext::ChangeLeftMargin(int32 left, int32 untilY)
{
    mLeftMarginStack.push_back({true, untilY, mnLeftMargin, mnNextLineLeftMargin});
    mnLeftMargin = mnNextLineLeftMargin = left;
}

void cHTMLDrawContext::ChangeRightMargin(int32 right, int32 untilY)
{
    mRightMarginStack.push_back({untilY, mnRightMargin});
    mnRightMargin = right;
}

void cHTMLDrawContext::DocumentRectToScreenRect(const cJXRect& document, cJXRect& screen) const
{
    screen = {document.left + OffsetX(), document.top + OffsetY(), document.right + OffsetX(),
              document.bottom + OffsetY()};
}

void cHTMLDrawContext::DocumentPtToScreenPt(int32 x, int32 y, int32& sx, int32& sy) const
{
    sx = x + OffsetX();
    sy = y + OffsetY();
}

void cHTMLDrawContext::ScreenRectToDocumentRect(const cJXRect& screen, cJXRect& document) const
{
    document = {screen.left - OffsetX(), screen.top - OffsetY(), screen.right - OffsetX(),
                screen.bottom - OffsetY()};
}

bool cHTMLDrawContext::IsObjectVisible(const cJXRect& r, bool whole) const
{
    const cJXRect& v = mrVisibleArea;
    if (!(r.right > v.left && r.left < v.right && r.bottom > v.top && r.top < v.bottom))
        return false;
    if (!whole)
        return true;
    const cJXRect overlap{std::max(r.left, v.left), std::max(r.top, v.top), std::min(r.right, v.right),
                          std::min(r.bottom, v.bottom)};
    return overlap == r || overlap == v;
}
