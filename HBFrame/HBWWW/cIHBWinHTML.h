/*
 * Gives a program the calls and constants to drive an HTML window without naming the class behind
 * it. All the methods are pure virtual, so an implementing class has to supply each of them before
 * it can be created. Methods that hand back a value through a reference return a bool beside it.
 */
#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

#include <string>

class cIHBBuffer;
class cIHBString;
class cIHBWWWSystem;
class cIHBWin;
class cJXString;
class cJXURL;
struct cJXSize;

// A window that shows one HTML page, loaded by address through the web
// system or given as text, and reports loading, keys and links to its
// notification target.
class cIHBWinHTML : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x4A11FD4A;
    static constexpr uint32 kCLSID = 0xAA12E5F5;

    // Messages to the notification target; the first parameter is the window.
    static constexpr uint32 kHTMLMsgKeyDown = 0xE4A85D8D;
    static constexpr uint32 kHTMLMsgLoadStatus = 0xE4A85D8F;
    static constexpr uint32 kHTMLMsgLinkJump = 0xE4A85D91;

    // There is no value for a load that failed, so a caller cannot read a failure from these three
    // alone.
    enum tLoadStatus : uint32
    {
        kHTMLLoadStatusNone = 0,
        kHTMLLoadStatusLoading = 1,
        kHTMLLoadStatusLoaded = 2,
    };

    // One bit each, so flags combine with a bitwise or.
    enum tFlag : uint32
    {
        kHTMLFlagHorizontalScrollbar = 0x04,
        kHTMLFlagVerticalScrollbar = 0x08,
        kHTMLFlagKeyboardScrolling = 0x10,
        kHTMLFlagFollowLinks = 0x20,
        kHTMLFlagOutline = 0x40,
        kHTMLFlagFillBackground = 0x80,
        // 0xFA is 0x80 + 0x40 + 0x20 + 0x10 + 0x08 + 0x02: the flags named above except the
        // horizontal scrollbar, and the bit 0x02, which has no name here.
        kHTMLFlagsDefault = 0xFA,
    };

    virtual cIHBWin* AsIHBWin() = 0;
    virtual bool SetWWWSystem(cIHBWWWSystem* web) = 0;
    virtual uint32 GetLoadStatus() = 0;
    virtual bool GetScrollPosition(int32& x, int32& y) = 0;
    virtual bool SetScrollPosition(int32 x, int32 y) = 0;
    virtual bool GetAnchorPosition(const cIHBString& name, cJXRect& rect) = 0;
    virtual bool ScrollToAnchor(const cIHBString& name) = 0;
    virtual bool GetDocumentSize(cJXSize& size) = 0;
    virtual bool SetScrollBarImageVertical(cIHBBuffer* image, const cJXRect& area) = 0;
    virtual bool SetScrollBarImageHorizontal(cIHBBuffer* image, const cJXRect& area) = 0;
    virtual bool GetScrollBarImageVertical(cIHBBuffer*& image, cJXRect& area) const = 0;
    virtual bool GetScrollBarImageHorizontal(cIHBBuffer*& image, cJXRect& area) const = 0;
    virtual bool GetURL(cJXString& out) = 0;
    virtual bool GetNewURL(cJXString& out) = 0;
    // An implementing class that overrides just one of the two SetURL forms hides the other from
    // callers who use that class directly.
    virtual bool SetURL(const cJXString& text, bool force) = 0;
    virtual bool SetBaseURL(const cJXString& text) = 0;
    virtual bool SetRelativeURL(const cJXString& text) = 0;
    virtual bool SetURL(cJXURL& url, bool force) = 0;
    virtual bool GetDocument(std::string& out) = 0;
    virtual bool SetDocument(const std::string& text, const cJXString& baseURL) = 0;
    virtual bool SetMissingBitmapPath(const cIHBString& path) = 0;
    virtual bool CancelCurrentLoadRequest() = 0;
    virtual bool DoLinkJump(const cIHBString& link) = 0;
    virtual bool SetFlag(int bits) = 0;
    virtual bool SetFlags(int flags) = 0;
    virtual bool ClearFlag(int bits) = 0;
    virtual bool IsFlagSet(int bits) = 0;
    virtual int GetFlags() = 0;
    virtual bool GetGutters(int32& left, int32& top, int32& right, int32& bottom) = 0;
    virtual bool SetGutters(int32 left, int32 top, int32 right, int32 bottom) = 0;
    // No count is passed, so caller and implementer must agree on the length of the table.
    virtual bool SetTextSizeTable(const uint32* sizes) = 0;
};
