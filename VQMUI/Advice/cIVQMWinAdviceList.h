#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"

class cIHBString;
class cIHBWin;
class cIVQMAdvice;

// A control that lists advices as rows of an HTML page: an expand picture,
// the title (with the text below it while expanded) and a close picture.
// Its owner gives every row as finished HTML fragments and rebuilds the
// page once the rows are in.
class cIVQMWinAdviceList : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xCA1492A2;

    virtual cIHBWin* AsIHBWin() = 0;
    // Appends a row (the page is not rebuilt) and takes the background
    // picture for the page.
    virtual void AddEntry(const cIHBString& expandedPicture, const cIHBString& collapsedPicture,
                          const cIHBString& body, const cIHBString& title, bool expanded, cIVQMAdvice* advice,
                          const cIHBString& closePicture, bool noLinks, uint32 backgroundImage) = 0;
    virtual void RebuildHTML(bool keepScrollPosition) = 0;
    // 0: a plain background colour.
    virtual void SetbgImage(uint32 imageID) = 0;
    virtual void ClearList() = 0;
    virtual void SetGutters(int32 left, int32 top, int32 right, int32 bottom) = 0;
    virtual void ScrollToAnchor(const cIHBString& name) = 0;
    virtual void DisableVerticalScrollbar() = 0;
};
