#pragma once
#include "HBFrame/Graphic/HBDraw/cIHBBuffer.h"
#include "HBFrame/HBWWW/cHTMLContainerElement.h"
#include "HBFrame/HBWWW/cHTMLImageRequester.h"
#include "HBFrame/HBWWW/cHTMLShared.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Types/cJXColor.h"

#include <optional>

// The root of a page: its size after layout, its background and the
// colours of its links.
class cHTMLBODY : public cHTMLContainerElement, public cHTMLImageRequester
{
public:
    // Native colours.
    cHTMLBODY(uint32 link, uint32 visitedLink, uint32 activeLink);

    // Each parses a colour attribute into the native link colour.
    void SetLINK(const cJXString& text) { mnLinkColor = cHTMLShared::NativeColor(text); }
    void SetVLINK(const cJXString& text) { mnVisitedLinkColor = cHTMLShared::NativeColor(text); }
    void SetALINK(const cJXString& text) { mnActiveLinkColor = cHTMLShared::NativeColor(text); }
    uint32 GetLinkColor() const { return mnLinkColor; }
    uint32 GetVisitedLinkColor() const { return mnVisitedLinkColor; }
    uint32 GetActiveLinkColor() const { return mnActiveLinkColor; }

    // Keeps the image as the background; never asks for a new layout.
    bool SetBitmap(cIHBBuffer* bitmap) override;
    // From the top of the window's page area, with the scroll applied.
    bool Layout(cHTMLDrawContext& context) override;
    // The page's size is where its content ends.
    bool PostLayout() override;

    int32 mnWidth = 0;
    int32 mnHeight = 0;
    // As the page wrote it, 0xAARRGGBB: not a native value.
    std::optional<cJXColor> mBackgroundColor;
    cJXAutoRefCount<cIHBBuffer> mpBackgroundImage;
    // "BGPROPERTIES": the background stays while the text scrolls.
    bool mbFixedBackground = false;

private:
    uint32 mnLinkColor;
    uint32 mnVisitedLinkColor;
    uint32 mnActiveLinkColor;
};
