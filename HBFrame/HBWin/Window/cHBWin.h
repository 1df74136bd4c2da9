#pragma once
#include "HBFrame/HBWin/Window/cHBWinChildList.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMessageFilter.h"
#include "HBFrame/Jaxell/Objects/cIHBVariant.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"

#include <map>
#include <vector>

class cIHBCursorManager;
class cIHBDrawContextAsBuffer;

// The base window: a node of the window tree with its geometry, flags,
// parameters and key bindings. Every control and panel derives from it.
//
// A window registers itself with its window manager when made and leaves it
// when destroyed; operations on windows the manager does not know answer
// false and change nothing.
class cHBWin : public cIHBWin
{
public:
    // Takes the window manager service and its keyboard.
    cHBWin();
    cHBWin(cIHBWinMgr* manager, cIHBKeyboard* keyboard);
    cHBWin(const cHBWin&) = delete;
    cHBWin& operator=(const cHBWin&) = delete;

    // Counts by hand: the last release destroys the window; releases while it goes only count down.
    bool QueryInterface(uint32 iid, void** out) override;
    uint32 AddRef() override;
    // Below a count of 2 the window is destroyed, and the answer is 0.
    uint32 Release() override;
    bool DoMessage(cHBMessage& message) override;

    bool Init() override;
    bool Shutdown() override;

    cIHBWinMgr* GetWindowManager() override { return mpWindowManager; }
    bool SetWindowManager(cIHBWinMgr* manager) override;
    cIHBKeyboard* GetKeyboard() override { return mpKeyboard; }
    bool SetKeyboard(cIHBKeyboard* keyboard) override;
    cIHBWin* GetMainWindow() override;

    cIHBWin* GetParentWin() override { return mpParent; }
    bool SetParentWin(cIHBWin* parent) override;

    uint32 GetChildCount() override;
    bool ChildAdd(cIHBWin* child) override;
    bool ChildRemove(cIHBWin* child) override;
    bool ChildDelete(cIHBWin* child) override;
    bool ChildDeleteAbsolute(cIHBWin* child) override;
    bool ChildDeleteAll() override;
    bool ChildExists(cIHBWin* child) override;
    bool ChildExists(uint32 id) override;

    bool IsWinInParentChain(cIHBWin* window) override;
    bool IsWinInChildChain(cIHBWin* window) override;

    bool PullToFront() override;
    bool SendToBack() override;
    bool ChildToFront(cIHBWin* child) override;
    bool ChildToFront(uint32 id) override;
    bool ChildToBack(cIHBWin* child) override;
    bool ChildStepFront(cIHBWin* child) override;
    bool ChildStepBack(cIHBWin* child) override;
    bool MoveRelativeTo(cIHBWin* reference, bool inFront) override;
    bool ChildMoveRelative(cIHBWin* child, cIHBWin* reference, bool inFront) override;

    bool EnumChildren(uint32 iid, tEnumChildrenCallback callback, void* data) override;
    bool SortChildren(tSortChildrenLess less, void* data, bool force) override;

    cIHBWin* GetChildWindowFromID(uint32 id) override;
    cIHBWin* GetChildWindowFromIDRecursive(uint32 id) override;
    bool GetChildAs(uint32 id, uint32 iid, void** out) override;
    bool GetChildAsRecursive(uint32 id, uint32 iid, void** out) override;
    cIHBWin* GetWindowFromPoint(int32 x, int32 y) override;
    cIHBWin* GetChildWindowFromPoint(int32 x, int32 y) override;
    cIHBWin* GetChildWindowFromCursorPoint(int32 x, int32 y) override;

    int32 GetW() override { return mArea.Width(); }
    int32 GetH() override { return mArea.Height(); }
    int32 GetL() override { return mArea.left; }
    int32 GetT() override { return mArea.top; }
    int32 GetR() override { return mArea.right; }
    int32 GetB() override { return mArea.bottom; }
    const cJXRect& GetArea() override { return mArea; }
    void GetArea(cJXRect& area) override { area = mArea; }
    const cJXRect& GetAreaAbsolute() override { return mAbsoluteArea; }
    void GetAreaAbsolute(cJXRect& area) override { area = mAbsoluteArea; }

    bool SetW(int32 width) override;
    bool SetH(int32 height) override;
    bool SetSize(int32 width, int32 height) override;
    bool SetArea(int32 left, int32 top, int32 right, int32 bottom) override;
    bool SetArea(const cJXRect& area) override;
    bool HBWinMoveTo(int32 x, int32 y) override;
    bool HBWinOffset(int32 dx, int32 dy) override;
    bool FitRectToWindow(cJXRect& rect, int32 margin) override;

    bool ScreenToWindowCoordinates(int32& x, int32& y) override;
    bool WindowToScreenCoordinates(int32& x, int32& y) override;
    bool WindowToWindowCoordinates(cIHBWin* other, int32& x, int32& y) override;
    bool IsPointInWindowScreenCoordinates(int32 x, int32 y) override;

    uint32 GetID() override { return mID; }
    void SetID(uint32 id) override { mID = id; }
    uint32 GetInstanceID() override { return mInstanceID; }
    bool SetInstanceID(uint32 id) override;

    bool GetFlag(tWinFlag flag) override { return (mFlags & flag) != 0; }
    uint32 SetFlag(tWinFlag flag, bool on) override;
    bool ShowWindow() override;
    bool HideWindow() override;
    bool IsVisible() override { return GetFlag(Visible); }
    bool IsEnabled() override { return GetFlag(Enabled); }

    cIHBString& GetCaption() override { return mCaption; }
    bool SetCaption(const cIHBString& caption) override;

    cIHBWinKeyAccelerator* GetKeyboardAccelerator() override { return mpKeyAccelerator; }
    bool SetKeyboardAccelerator(cIHBWinKeyAccelerator* table) override;
    bool AccelerateKeyboardMsg(cHBMessage& message) override;
    uint32 GetKeyEquivalent() override { return mKeyEquivalent; }
    void SetKeyEquivalent(uint32 keyEquivalent) override { mKeyEquivalent = keyEquivalent; }
    bool CheckKeyEquivalent(uint32 key, uint32 modifiers) override;
    uint32 MakeKeyEquivalent(uint32 key, uint32 modifiers) override;
    cIHBWin* IsChildKeyEquivalent(uint32 key, uint32 modifiers) override;

    bool ProcessCursorMessage(cHBMessage& message) override;
    bool UpdateCursor() override;
    bool SetCursor(cIHBCursor* cursor, bool show) override;

    void SetNotificationTarget(cIHBWin* target) override { mpNotificationTarget = target; }
    cIHBWin* GetNotificationTarget() override { return mpNotificationTarget; }

    bool HBPaint() override;
    bool Plot() override;
    bool CalcAbsoluteArea() override;
    bool InvalidateSelf() override;
    bool InvalidateSelfAndParents() override;
    cIHBDrawContext* GetDrawContext() override { return mpDrawContext; }
    cIHBBuffer* GetBufferToDrawTo() override { return mpBufferToDrawTo; }
    bool SetBufferToDrawTo() override;
    bool SetBufferToDrawToRecursive() override;
    bool SetAreaToDrawTo() override;
    bool SetAreaToDrawToRecursive() override;
    const cJXRect& GetAreaToDrawTo() override { return mAreaToDrawTo; }
    bool PrivateBuffer(bool create) override;
    cIHBBuffer* GetPrivateBuffer() override { return mpPrivateBuffer; }

    void GetFillColor(uint8& red, uint8& green, uint8& blue) override;
    void SetFillColor(uint8 red, uint8 green, uint8 blue) override;
    uint32 GetFillColor() override;
    void SetFillColor(uint32 native) override;
    void GetFillColor(cJXColor& color) override { color = mFillColor; }
    void SetFillColor(cJXColor color) override { mFillColor = color; }
    uint32 MakeFillColor(uint8 red, uint8 green, uint8 blue) override;
    void SetFadeEffectPeriod(int32 fadeIn, int32 fadeOut) override;
    void GetFadeEffectPeriod(int32& fadeIn, int32& fadeOut) override;
    void SetShadeColor(cJXColor color) override { mShadeColor = color; }
    void GetShadeColor(cJXColor& color) override { color = mShadeColor; }

    bool GetParam(uint32 id, cIHBVariant** out) override;
    bool SetParam(uint32 id, cIHBVariant* value) override;
    bool EnumParams(tEnumParamsCallback callback, void* data) override;
    bool AddMessageFilter(cIHBWinMessageFilter* filter) override;
    bool RemoveMessageFilter(cIHBWinMessageFilter* filter) override;

    bool SetSize(const cJXPoint& size) override;
    bool CenterWindowInRect(const cJXRect* rect) override;
    bool CenterWindowInRect(const cJXRect& rect) override;
    bool IsPointInWindowWindowCoordinates(int32 x, int32 y) override;
    bool IsPointInWindowParentCoordinates(int32 x, int32 y) override;

    bool PlotComposite() override;
    bool PlotPresent() override;
    void SetFillColorRGB(uint32 packed) override { mFillColor = cJXColor(packed); }
    uint32 GetFillColorRGB() override { return mFillColor.value; }
    uint32 ConvertPackedRGBToNative(uint32 packed) override;
    uint32 ConvertNativeToPackedRGB(uint32 native) override;

    bool HBOnCharacter(char character) override;
    bool HBOnKeyDown(uint32 key, uint32 flags) override;
    bool HBOnKeyUp(uint32 key, uint32 flags) override;
    bool HBOnSetFocus(cIHBWin* lostFrom) override;
    bool HBOnKillFocus(cIHBWin* gainedBy) override;
    bool HBOnMouseDownL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseDownR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpL(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseUpR(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseMove(int32 x, int32 y, uint32 modifiers) override;
    bool HBOnMouseWheel(int32 x, int32 y, uint32 modifiers, int32 delta) override;
    bool HBOnCaptureChanged(cIHBWin* lost, cIHBWin* gained) override;
    bool HBOnMouseEnter(cIHBWin* from) override;
    bool HBOnMouseExit(cIHBWin* to) override;
    bool HBOnCommand(uint32 id, uint64 value) override;

    bool SendMsg(cIHBWin* target, cHBMessage& message) override;
    bool SendMsg(cIHBWin* target, uint32 type, uint64 data1, uint64 data2, uint64 data3) override;
    bool PostMsg(cIHBWin* target, cHBMessage& message) override;
    bool PostMsg(cIHBWin* target, uint32 type, uint64 data1, uint64 data2, uint64 data3) override;

    // Focus and capture through the window manager.
    cIHBWin* GetFocus();
    bool SetFocus();
    bool SetFocusTo(cIHBWin* window);
    bool HBAmCapturing();
    bool HBSetCapture();
    bool HBReleaseCapture();
    bool IsWindowValid(cIHBWin* window);
    cIHBCursorManager* GetCursorManager();

    void set_mouse_down_offset(int32 x, int32 y);

protected:
    ~cHBWin() override;

    // Whether the private buffer shows its colour key at the point, given in
    // window coordinates.
    virtual bool is_point_transparent(int32 x, int32 y);
    virtual bool create_private_buffer(int32 width, int32 height);

    // The window's rectangle in its target buffer: the origin and clip for
    // painting straight into the buffer.
    const cJXRect& GetDrawArea() const { return mDrawArea; }
    // The window's rectangle in the coordinates everything it paints takes,
    // text included: a draw context is already moved to the window, so from
    // (0, 0); a bare buffer is drawn in its own coordinates. A font drawing
    // on a buffer with a draw context goes through that context too.
    const cJXRect& GetPaintArea() const { return mpDrawContext ? mAreaToDrawTo : mDrawArea; }

    // For stand-ins that take over another window's image: the flag bits
    // set as they stand, without what changing a flag does.
    uint32 GetRawFlags() const { return mFlags; }
    void SetRawFlags(uint32 flags) { mFlags = flags; }
    // Holds the buffer (with a reference of its own) as the private buffer.
    void AdoptPrivateBuffer(cIHBBuffer* buffer);
    // Fade state exists only with both PBuff and FadeEffects.
    void StartFade(uint8 startAlpha, int32 period);
    bool IsFadeInProgress();

private:
    // The area when every edge is a coordinate; false and unchanged else.
    bool SetAreaWithinCoordinates(int64 left, int64 top, int64 right, int64 bottom);

    // Children, parent and ancestors.
    bool IsChild(cIHBWin* child) { return mChildren.Contains(child); }
    bool IsValidChild(cIHBWin* child);
    cIHBWin* FindChild(uint32 id);
    // The child's place from the front; the child count when it is none.
    size_t IndexOfChild(cIHBWin* child);
    void MoveChild(cIHBWin* child, size_t position);
    bool ChildAddInitialized(cIHBWin* child);
    static void SortWindows(cHBWinChildList::tWindows& order, tSortChildrenLess less, void* data, bool force);

    // What changing a flag does besides the bit.
    void ApplyFlagSideEffects(tWinFlag flag, bool on);
    void VisibilityChanged(bool visible);
    bool HasFocus();
    void PassFocusOn();
    void PassFocusOutOfHiding();
    void FocusToNotificationTarget();

    // The filters see a message first; true when one took it. Removals asked
    // for meanwhile take effect when the outermost offer ends.
    bool OfferToFilters(cHBMessage& message);
    void DropPendingFilters();
    bool DispatchToHandler(cHBMessage& message);

    // Painting state the flags drive.
    void UpdateChildrenPrivateBuffers(bool on);
    void SetPrivateBufferColorKey(bool on);

    // Plotting.
    void ErasePrivateBuffer();
    void PaintSelf();
    void PlotChildren();
    bool PresentThroughContext(cIHBDrawContextAsBuffer* target, const cJXRect& destination);
    cIHBBuffer* NearestAncestorBuffer();
    // The buffer the window paints into, of it alone or of its whole tree,
    // without the areas that depend on it.
    void ChooseBufferToDrawTo();
    void ChooseBuffersToDrawTo();
    bool MakePrivateBuffer();
    bool DropPrivateBuffer();
    void HandBufferToFadeWindow();
    void ReleasePrivateBuffer();

    // Fades: the state lives in the window's parameters.
    int32 FadePeriod();
    void AdvanceFade();
    void SetPrivateBufferAlpha(uint8 alpha);

    void Destroy();

    cIHBWinMgr* mpWindowManager;
    cIHBKeyboard* mpKeyboard;
    uint32 mRefCount = 0;
    uint32 mID = 0;
    cJXRect mAbsoluteArea;
    cJXRect mAreaToDrawTo;
    cJXRect mDrawArea;
    cHBWinChildList mChildren;
    cIHBWin* mpParent = nullptr;
    cIHBWin* mpNotificationTarget = nullptr;
    cJXString mCaption;
    cIHBBuffer* mpPrivateBuffer = nullptr;
    cIHBBuffer* mpBufferToDrawTo = nullptr;
    cIHBDrawContext* mpDrawContext = nullptr;
    bool mbNeedsPaint = true;
    bool mbDrawsIntoPrivateBuffer = false;
    cIHBCursor* mpCursor = nullptr;
    cJXAutoRefCount<cIHBWinKeyAccelerator> mpKeyAccelerator;
    std::map<uint32, cJXAutoRefCount<cIHBVariant>> mParams;
    std::vector<cJXAutoRefCount<cIHBWinMessageFilter>> mMessageFilters;
    std::vector<cJXAutoRefCount<cIHBWinMessageFilter>> mPendingFilterRemovals;
    bool mbInFilterDispatch = false;
    int32 mFadeInPeriod = 500;
    int32 mFadeOutPeriod = 500;
    uint32 mKeyEquivalent = 0;
    cJXPoint mMouseDownOffset;
    cJXRect mArea;
    cJXRect mBlitArea;
    uint32 mFlags = kDefaultFlags;
    uint32 mInstanceID = 0;
    cJXColor mShadeColor{0xFFFFFFFF};
    cJXColor mFillColor;
    // Set while the window tears itself down, so releases made meanwhile do
    // not destroy it twice.
    bool mbDestroying = false;
};
