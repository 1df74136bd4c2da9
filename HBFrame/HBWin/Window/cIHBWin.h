/*
 * Sets the abstract contract through which the windows of a tree are linked, placed, painted and
 * sent input. Child calls shape the tree and its front-to-back order, area calls place each window
 * in it, and the flag word switches its behaviour. For painting, cHBWinSurface asks the window for
 * its draw context, target buffer and area, then draws through whichever target it got. Messages
 * come in by the inherited DoMessage, while the HBOn methods take input events as typed arguments.
 */
#pragma once
#include "HBFrame/HBWin/Window/cIHBMessageTarget.h"
#include "HBFrame/Jaxell/Types/cJXColor.h"
#include "HBFrame/Jaxell/Types/cJXPoint.h"
#include "HBFrame/Jaxell/Types/cJXRect.h"

// Named here just through pointers and references, so declarations are enough; code that calls
// into one of these types must include its full header.
class cIHBBuffer;
class cIHBCursor;
class cIHBDrawContext;
class cIHBKeyboard;
class cIHBString;
class cIHBVariant;
class cIHBWinKeyAccelerator;
class cIHBWinMessageFilter;
class cIHBWinMgr;

// A window of the window tree: every panel and control is one. Windows hold
// their children by reference; parent, notification target, window manager,
// keyboard and cursor pointers are not counted. Window pointers handed out by
// lookups are lent, without a reference.
class cIHBWin : public cIHBMessageTarget
{
public:
    // Hides the kIID of cIHBMessageTarget. An interface derived from this one needs its own value,
    // or its name would yield this one and ask for a plain cIHBWin.
    static constexpr uint32 kIID = 0x22BA0121;

    // Single bits of one flag word, so a new flag must take a bit that is still free. Joining two
    // with | gives an integer, not a tWinFlag, and needs a cast before it can go to GetFlag or
    // SetFlag.
    enum tWinFlag : uint32
    {
        Visible = 0x1,
        Enabled = 0x2,
        AlphaBlend = 0x4,
        Shaded = 0x8,
        FadeEffects = 0x20,
        Moveable = 0x100,
        Sizeable = 0x200,
        Raisable = 0x800,
        Modal = 0x1000,
        Initialized = 0x4000,
        AcceptFocus = 0x8000,
        PBuff = 0x10000,
        PBuffTrans = 0x20000,
        PBuffErase = 0x40000,
        MouseTrans = 0x80000,
        PBuffVid = 0x100000,
        IgnoreMouse = 0x200000,
        PBuffPainted = 0x400000,
        DelayedPlotPending = 0x4000000,
        DelayedPlot = 0x8000000,
    };
    // Adds up to 0x8903: 0x1 + 0x2 + 0x100 + 0x800 + 0x8000. Blending, fading, sizing and private
    // buffer flags start off and have to be asked for.
    static constexpr uint32 kDefaultFlags = Visible | Enabled | Moveable | Raisable | AcceptFocus;

    using tEnumChildrenCallback = bool (*)(cIHBWin* parent, uint32 childID, void* childAsIID, void* data);
    using tSortChildrenLess = bool (*)(cIHBWin* a, cIHBWin* b, void* data);
    using tEnumParamsCallback = bool (*)(cIHBWin* window, uint32 id, cIHBVariant* value, void* data);

    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    virtual cIHBWinMgr* GetWindowManager() = 0;
    virtual bool SetWindowManager(cIHBWinMgr* manager) = 0;
    virtual cIHBKeyboard* GetKeyboard() = 0;
    virtual bool SetKeyboard(cIHBKeyboard* keyboard) = 0;
    virtual cIHBWin* GetMainWindow() = 0;

    virtual cIHBWin* GetParentWin() = 0;
    // The child's pointer to its parent is not counted because the parent already holds the child;
    // counting both ways would make a cycle that keeps both alive.
    virtual bool SetParentWin(cIHBWin* parent) = 0;

    virtual uint32 GetChildCount() = 0;
    // The reference the window holds is its own. A caller that got the control from CreateCtrl
    // still has the one made for it, and must release that separately.
    virtual bool ChildAdd(cIHBWin* child) = 0;
    virtual bool ChildRemove(cIHBWin* child) = 0;
    virtual bool ChildDelete(cIHBWin* child) = 0;
    virtual bool ChildDeleteAbsolute(cIHBWin* child) = 0;
    virtual bool ChildDeleteAll() = 0;
    virtual bool ChildExists(cIHBWin* child) = 0;
    // A literal 0 fits this overload and the pointer one equally well and does not compile; cast
    // it to uint32 to look up the ID 0. ChildToFront has the same pair.
    virtual bool ChildExists(uint32 id) = 0;

    virtual bool IsWinInParentChain(cIHBWin* window) = 0;
    virtual bool IsWinInChildChain(cIHBWin* window) = 0;

    virtual bool PullToFront() = 0;
    virtual bool SendToBack() = 0;
    virtual bool ChildToFront(cIHBWin* child) = 0;
    virtual bool ChildToFront(uint32 id) = 0;
    virtual bool ChildToBack(cIHBWin* child) = 0;
    virtual bool ChildStepFront(cIHBWin* child) = 0;
    virtual bool ChildStepBack(cIHBWin* child) = 0;
    virtual bool MoveRelativeTo(cIHBWin* reference, bool inFront) = 0;
    virtual bool ChildMoveRelative(cIHBWin* child, cIHBWin* reference, bool inFront) = 0;

    // The callback gets the child as a bare void*, which must be cast to exactly the interface
    // named by iid, since another base may lie at another address. Callbacks are plain function
    // pointers, so a lambda with captures does not fit; pass its state through data.
    virtual bool EnumChildren(uint32 iid, tEnumChildrenCallback callback, void* data) = 0;
    virtual bool SortChildren(tSortChildrenLess less, void* data, bool force) = 0;

    // The result is lent, so it can dangle once the child is removed or deleted; take a reference
    // first if it must outlast that.
    virtual cIHBWin* GetChildWindowFromID(uint32 id) = 0;
    virtual cIHBWin* GetChildWindowFromIDRecursive(uint32 id) = 0;
    // The compiler cannot check out against iid: pass the address of a pointer to the very
    // interface that iid names.
    virtual bool GetChildAs(uint32 id, uint32 iid, void** out) = 0;
    virtual bool GetChildAsRecursive(uint32 id, uint32 iid, void** out) = 0;
    virtual cIHBWin* GetWindowFromPoint(int32 x, int32 y) = 0;
    virtual cIHBWin* GetChildWindowFromPoint(int32 x, int32 y) = 0;
    virtual cIHBWin* GetChildWindowFromCursorPoint(int32 x, int32 y) = 0;

    virtual int32 GetW() = 0;
    virtual int32 GetH() = 0;
    virtual int32 GetL() = 0;
    virtual int32 GetT() = 0;
    virtual int32 GetR() = 0;
    virtual int32 GetB() = 0;
    // A reference kept from here may show later moves or resizes; use the overload that fills a
    // cJXRect to keep the old position for comparison.
    virtual const cJXRect& GetArea() = 0;
    virtual void GetArea(cJXRect& area) = 0;
    virtual const cJXRect& GetAreaAbsolute() = 0;
    virtual void GetAreaAbsolute(cJXRect& area) = 0;

    virtual bool SetW(int32 width) = 0;
    virtual bool SetH(int32 height) = 0;
    virtual bool SetSize(int32 width, int32 height) = 0;
    // Right and bottom lie one past the last pixel, as cHBWinSurface draws them: for 10, 20, 110,
    // 70 its outline runs from column 10 to 109 and from row 20 to 69.
    virtual bool SetArea(int32 left, int32 top, int32 right, int32 bottom) = 0;
    virtual bool SetArea(const cJXRect& area) = 0;
    virtual bool HBWinMoveTo(int32 x, int32 y) = 0;
    virtual bool HBWinOffset(int32 dx, int32 dy) = 0;
    virtual bool FitRectToWindow(cJXRect& rect, int32 margin) = 0;

    // Both coordinates are passed by reference and serve as input and result, so copy them first
    // if the originals are still needed.
    virtual bool ScreenToWindowCoordinates(int32& x, int32& y) = 0;
    virtual bool WindowToScreenCoordinates(int32& x, int32& y) = 0;
    virtual bool WindowToWindowCoordinates(cIHBWin* other, int32& x, int32& y) = 0;
    virtual bool IsPointInWindowScreenCoordinates(int32 x, int32 y) = 0;

    virtual uint32 GetID() = 0;
    virtual void SetID(uint32 id) = 0;
    virtual uint32 GetInstanceID() = 0;
    virtual bool SetInstanceID(uint32 id) = 0;

    // GetFlag answers whether any of the given bits is set; SetFlag answers
    // the new flag word.
    virtual bool GetFlag(tWinFlag flag) = 0;
    // The result is not a success code: turning Visible off in the default word 0x8903 answers
    // 0x8902, and clearing the last set bit answers 0.
    virtual uint32 SetFlag(tWinFlag flag, bool on) = 0;
    virtual bool ShowWindow() = 0;
    virtual bool HideWindow() = 0;
    virtual bool IsVisible() = 0;
    virtual bool IsEnabled() = 0;

    virtual cIHBString& GetCaption() = 0;
    virtual bool SetCaption(const cIHBString& caption) = 0;

    virtual cIHBWinKeyAccelerator* GetKeyboardAccelerator() = 0;
    virtual bool SetKeyboardAccelerator(cIHBWinKeyAccelerator* table) = 0;
    virtual bool AccelerateKeyboardMsg(cHBMessage& message) = 0;
    virtual uint32 GetKeyEquivalent() = 0;
    // One number stands for key and modifiers together; build it with MakeKeyEquivalent instead of
    // passing a bare key.
    virtual void SetKeyEquivalent(uint32 keyEquivalent) = 0;
    virtual bool CheckKeyEquivalent(uint32 key, uint32 modifiers) = 0;
    virtual uint32 MakeKeyEquivalent(uint32 key, uint32 modifiers) = 0;
    virtual cIHBWin* IsChildKeyEquivalent(uint32 key, uint32 modifiers) = 0;

    virtual bool ProcessCursorMessage(cHBMessage& message) = 0;
    virtual bool UpdateCursor() = 0;
    virtual bool SetCursor(cIHBCursor* cursor, bool show) = 0;

    // Since the target is not counted, it must be replaced here before it is destroyed, or the
    // window is left with a dangling pointer.
    virtual void SetNotificationTarget(cIHBWin* target) = 0;
    virtual cIHBWin* GetNotificationTarget() = 0;

    virtual bool HBPaint() = 0;
    virtual bool Plot() = 0;
    virtual bool CalcAbsoluteArea() = 0;
    virtual bool InvalidateSelf() = 0;
    virtual bool InvalidateSelfAndParents() = 0;
    // May be null, as may GetBufferToDrawTo; cHBWinSurface tries the context first, then the
    // buffer. It reads both once, when constructed, so make a new surface for each paint rather
    // than keep one across a change of target.
    virtual cIHBDrawContext* GetDrawContext() = 0;
    virtual cIHBBuffer* GetBufferToDrawTo() = 0;
    virtual bool SetBufferToDrawTo() = 0;
    virtual bool SetBufferToDrawToRecursive() = 0;
    virtual bool SetAreaToDrawTo() = 0;
    virtual bool SetAreaToDrawToRecursive() = 0;
    // Belongs with the draw context: cHBWinSurface uses it when there is one, and otherwise takes
    // the rectangle its caller gives in the buffer's own coordinates.
    virtual const cJXRect& GetAreaToDrawTo() = 0;
    virtual bool PrivateBuffer(bool create) = 0;
    virtual cIHBBuffer* GetPrivateBuffer() = 0;

    virtual void GetFillColor(uint8& red, uint8& green, uint8& blue) = 0;
    virtual void SetFillColor(uint8 red, uint8 green, uint8 blue) = 0;
    virtual uint32 GetFillColor() = 0;
    // Takes a native pixel value. A packed 0xRRGGBB number also compiles here but would be read as
    // native; give that to SetFillColorRGB.
    virtual void SetFillColor(uint32 native) = 0;
    virtual void GetFillColor(cJXColor& color) = 0;
    virtual void SetFillColor(cJXColor color) = 0;
    virtual uint32 MakeFillColor(uint8 red, uint8 green, uint8 blue) = 0;
    virtual void SetFadeEffectPeriod(int32 fadeIn, int32 fadeOut) = 0;
    virtual void GetFadeEffectPeriod(int32& fadeIn, int32& fadeOut) = 0;
    virtual void SetShadeColor(cJXColor color) = 0;
    virtual void GetShadeColor(cJXColor& color) = 0;

    virtual bool GetParam(uint32 id, cIHBVariant** out) = 0;
    virtual bool SetParam(uint32 id, cIHBVariant* value) = 0;
    virtual bool EnumParams(tEnumParamsCallback callback, void* data) = 0;
    virtual bool AddMessageFilter(cIHBWinMessageFilter* filter) = 0;
    virtual bool RemoveMessageFilter(cIHBWinMessageFilter* filter) = 0;

    // A derived class that overrides one SetSize hides the other from callers using the derived
    // type, unless it adds a using declaration.
    virtual bool SetSize(const cJXPoint& size) = 0;
    virtual bool CenterWindowInRect(const cJXRect* rect) = 0;
    virtual bool CenterWindowInRect(const cJXRect& rect) = 0;
    virtual bool IsPointInWindowWindowCoordinates(int32 x, int32 y) = 0;
    virtual bool IsPointInWindowParentCoordinates(int32 x, int32 y) = 0;

    virtual bool PlotComposite() = 0;
    virtual bool PlotPresent() = 0;
    virtual void SetFillColorRGB(uint32 packed) = 0;
    virtual uint32 GetFillColorRGB() = 0;
    virtual uint32 ConvertPackedRGBToNative(uint32 packed) = 0;
    // Going to native and back can lose low bits, so compare colours after the same trip and
    // masked with 0xFFFFFF. With five bits of blue, 0xFF and 0xFE both become 31 but 0xF7 becomes
    // 30, which is why cHBWinSurface tries a step of 8 after a step of 1 to leave a key colour.
    virtual uint32 ConvertNativeToPackedRGB(uint32 native) = 0;

    virtual bool HBOnCharacter(char character) = 0;
    virtual bool HBOnKeyDown(uint32 key, uint32 flags) = 0;
    virtual bool HBOnKeyUp(uint32 key, uint32 flags) = 0;
    virtual bool HBOnSetFocus(cIHBWin* lostFrom) = 0;
    virtual bool HBOnKillFocus(cIHBWin* gainedBy) = 0;
    virtual bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) = 0;
    virtual bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) = 0;
    virtual bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) = 0;
    virtual bool HBOnMouseUpR(int32 x, int32 y, uint32 modifiers) = 0;
    virtual bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) = 0;
    virtual bool HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta) = 0;
    virtual bool HBOnCaptureChanged(cIHBWin* lost, cIHBWin* gained) = 0;
    virtual bool HBOnMouseEnter(cIHBWin* from) = 0;
    virtual bool HBOnMouseExit(cIHBWin* to) = 0;
    virtual bool HBOnCommand(uint32 id, uint64 value) = 0;

    virtual bool SendMsg(cIHBWin* target, cHBMessage& message) = 0;
    // The compiler does not check what the three values mean; sender and receiver must agree on
    // them for each type.
    virtual bool SendMsg(cIHBWin* target, uint32 type, uint64 data1, uint64 data2, uint64 data3) = 0;
    virtual bool PostMsg(cIHBWin* target, cHBMessage& message) = 0;
    virtual bool PostMsg(cIHBWin* target, uint32 type, uint64 data1, uint64 data2, uint64 data3) = 0;
};
