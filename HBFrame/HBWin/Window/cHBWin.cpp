/*
 * Implements the base window, a reference-counted node in a tree of windows whose child lists run
 * from front (index 0) to back. Absolute areas, hit tests and drawing targets are passed down to
 * the children, while raising and invalidation climb to the parents. The window manager keeps the
 * valid windows, focus, capture and destruction, so calls that need it fail when there is none.
 * ChildAdd sets the parent, runs Init and then lists the child. The last Release runs Destroy,
 * which deletes the children, shuts the window down, clears the manager's references and frees the
 * object.
 */
#include "HBFrame/HBWin/Window/cHBWin.h"

#include "HBFrame/HBWin/Input/cIHBWinKeyAccelerator.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/System/cIHBCursorManager.h"

#include <algorithm>
#include <limits>

namespace
{
// A window whose edge would lie beyond the coordinate range has no place:
// such a move or size is refused and the window keeps its area.
bool AreaWithinCoordinates(int64 left, int64 top, int64 right, int64 bottom)
{
    constexpr int64 kLowest = std::numeric_limits<int32>::min();
    constexpr int64 kHighest = std::numeric_limits<int32>::max();
    // The edges arrive in 64 bits, so an overflow shows up here instead of wrapping. A left edge
    // of 2147483600 with a width of 100 gives 2147483700, above the int32 maximum, and is refused.
    for (const int64 edge : {left, top, right, bottom})
        if (edge < kLowest || edge > kHighest)
            return false;
    return true;
}

// The default order for SortChildren: lower IDs come first and so lie in front.
bool LessByID(cIHBWin* a, cIHBWin* b, void*)
{
    return a->GetID() < b->GetID();
}

// Left and top inclusive, right and bottom exclusive.
bool IsInside(const cJXRect& rect, int32 x, int32 y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}
} // namespace

cHBWin::cHBWin() : cHBWin(JX::WM(), nullptr)
{
    if (mpWindowManager)
        mpKeyboard = mpWindowManager->GetKeyboard();
}

cHBWin::cHBWin(cIHBWinMgr* manager, cIHBKeyboard* keyboard) : mpWindowManager(manager), mpKeyboard(keyboard)
{
    // Registered at construction because ChildAdd refuses a window the manager does not know as
    // valid.
    if (mpWindowManager)
        mpWindowManager->AddWindowToValidList(this);
}

cHBWin::~cHBWin()
{
    // Children whose destruction the manager still defers outlive this
    // window: they are let go rather than left pointing at it.
    for (cIHBWin* child : mChildren.TakeAll())
    {
        // A null parent does not make SetParentWin call ChildRemove, so this just clears the
        // pointer. The Release then drops the reference the list held.
        child->SetParentWin(nullptr);
        child->Release();
    }
}

// A request for cIHBUnknown gets the same pointer as one for cIHBWin. The caller owns the
// reference added on success; on failure out is left untouched.
bool cHBWin::QueryInterface(uint32 iid, void** out)
{
    if (iid == cIHBUnknown::kIID || iid == cIHBWin::kIID)
        *out = static_cast<cIHBWin*>(this);
    else if (iid == cIHBMessageTarget::kIID)
        *out = static_cast<cIHBMessageTarget*>(this);
    else
        return false;
    AddRef();
    return true;
}

uint32 cHBWin::AddRef()
{
    return ++mRefCount;
}

uint32 cHBWin::Release()
{
    // Code called during Destroy may still take and drop references. They are merely counted here,
    // so that they cannot start a second Destroy.
    if (mbDestroying)
    {
        if (mRefCount > 0)
            --mRefCount;
        return mRefCount;
    }
    // A count of 0 ends the window just as 1 does, so releasing a window that nobody has
    // referenced destroys it too.
    if (mRefCount < 2)
    {
        Destroy();
        return 0;
    }
    return --mRefCount;
}

// The window stays on the manager's valid list through Shutdown, so checks made on the way still
// accept it. It must have been created with new, as it deletes itself.
void cHBWin::Destroy()
{
    // Run here rather than in the destructor, so that a derived window's
    // Shutdown still runs as its own.
    mbDestroying = true;
    ChildDeleteAll();
    Shutdown();
    if (mpWindowManager)
    {
        mpWindowManager->CleanUpWindowReferences(this);
        mpWindowManager->RemoveWindowFromValidList(this);
    }
    delete this;
}

bool cHBWin::Init()
{
    if (GetFlag(Initialized))
        return true;
    mFlags |= Initialized;
    // Flags set before Init may already call for a private buffer, so it is asked for here.
    if (GetFlag(Visible) && GetFlag(PBuff))
        PrivateBuffer(true);
    SetBufferToDrawToRecursive();
    return true;
}

bool cHBWin::Shutdown()
{
    if (!GetFlag(Initialized))
        return true;
    // Cleared first, so that a nested or repeated Shutdown returns at once.
    mFlags &= ~Initialized;
    mpKeyAccelerator = nullptr;
    mMessageFilters.clear();
    mPendingFilterRemovals.clear();
    // For a visible window this also moves the keyboard focus away from it and its descendants and
    // invalidates the parent.
    HideWindow();
    PrivateBuffer(false);
    mParams.clear();
    return true;
}

bool cHBWin::SetWindowManager(cIHBWinMgr* manager)
{
    mpWindowManager = manager;
    return manager != nullptr;
}

bool cHBWin::SetKeyboard(cIHBKeyboard* keyboard)
{
    mpKeyboard = keyboard;
    return keyboard != nullptr;
}

cIHBWin* cHBWin::GetMainWindow()
{
    return mpWindowManager ? mpWindowManager->GetMainWindow() : nullptr;
}

// Changes the parent pointer and takes the window off the old parent's list, but does not put it
// on the new one's; ChildAdd does that. The notification target follows the parent if it was the
// old parent or unset, while one chosen separately stays.
bool cHBWin::SetParentWin(cIHBWin* parent)
{
    cIHBWin* const oldParent = mpParent;
    if (parent == oldParent)
        return true;
    if (parent && oldParent)
    {
        // ChildRemove calls back into SetParentWin with null, so mpParent is already clear when
        // the new parent is stored below.
        if (!oldParent->ChildRemove(this))
            return false;
        if (mpNotificationTarget == oldParent || !mpNotificationTarget)
            mpNotificationTarget = parent;
    }
    else if (!mpNotificationTarget)
        mpNotificationTarget = parent;
    mpParent = parent;
    return true;
}

uint32 cHBWin::GetChildCount()
{
    return uint32(mChildren.Peek().size());
}

bool cHBWin::ChildAdd(cIHBWin* child)
{
    if (!IsWindowValid(child) || IsChild(child))
        return false;
    // Moving a window from another parent drops that parent's reference
    // before this list takes its own.
    cJXAutoRefCount<cIHBWin> keep(child);
    if (!child->SetParentWin(this))
        return false;
    // A child is listed once Init has succeeded. After a failure it is left without a parent; one
    // that came from another window is not put back there.
    if (!child->Init())
    {
        child->Shutdown();
        child->SetParentWin(nullptr);
        return false;
    }
    return ChildAddInitialized(child);
}

bool cHBWin::ChildAddInitialized(cIHBWin* child)
{
    cHBWinChildList::tWindows& windows = mChildren.Writable();
    // New children go in front of their siblings.
    windows.insert(windows.begin(), child);
    child->AddRef();
    // The absolute area and the drawing target depend on the ancestors, so both are worked out
    // again under the new parent.
    child->CalcAbsoluteArea();
    child->SetBufferToDrawToRecursive();
    return true;
}

bool cHBWin::ChildRemove(cIHBWin* child)
{
    if (!IsChild(child))
        return false;
    // A child that is no longer valid must not be called, so its entry is erased without a
    // Release.
    if (!IsWindowValid(child))
        return mChildren.Erase(child);
    // The clean-up may reach handlers that remove the child themselves.
    cJXAutoRefCount<cIHBWin> keep(child);
    mpWindowManager->CleanUpWindowReferences(child);
    child->SetParentWin(nullptr);
    // The list's reference is dropped if the entry was still there; a handler that removed the
    // child during the clean-up has already dropped it.
    if (mChildren.Erase(child))
        child->Release();
    return true;
}

bool cHBWin::ChildDelete(cIHBWin* child)
{
    return mpWindowManager && mpWindowManager->DestroyWindow(child);
}

// Shuts the child down at once, even if the manager puts off destroying it. The result tells
// whether the child was listed and its Shutdown succeeded; what DestroyWindow returns is not
// counted.
bool cHBWin::ChildDeleteAbsolute(cIHBWin* child)
{
    const bool listed = IsChild(child);
    bool shutDown = true;
    cJXAutoRefCount<cIHBWin> keep;
    if (IsWindowValid(child))
    {
        // Keeps the child alive after ChildRemove drops the list's reference, so that
        // DestroyWindow still gets a live window.
        keep = child;
        shutDown = child->Shutdown();
    }
    ChildRemove(child);
    if (mpWindowManager)
        mpWindowManager->DestroyWindow(child);
    return listed && shutDown;
}

bool cHBWin::ChildDeleteAll()
{
    // Each child is asked for once. While the manager defers destruction a
    // condemned child stays listed; it is passed over, not asked again, so
    // the loop ends when only condemned children are left.
    std::vector<cIHBWin*> condemned;
    auto next = [&]() -> cIHBWin*
    {
        for (cIHBWin* child : mChildren.Peek())
            if (std::find(condemned.begin(), condemned.end(), child) == condemned.end())
                return child;
        return nullptr;
    };
    bool all = true;
    while (cIHBWin* child = next())
    {
        // Without a manager the children stay listed, and the destructor lets them go.
        if (!mpWindowManager)
            return false;
        // The call stands left of the && so that it is made even after an earlier child has
        // failed.
        all = mpWindowManager->DestroyWindow(child) && all;
        if (IsChild(child))
            condemned.push_back(child);
    }
    return all;
}

bool cHBWin::ChildExists(cIHBWin* child)
{
    return IsValidChild(child);
}

bool cHBWin::ChildExists(uint32 id)
{
    return FindChild(id) != nullptr;
}

bool cHBWin::IsValidChild(cIHBWin* child)
{
    return IsWindowValid(child) && IsChild(child);
}

cIHBWin* cHBWin::FindChild(uint32 id)
{
    cHBWinChildList::cReader children(mChildren);
    for (cIHBWin* child : children)
        if (child->GetID() == id)
            return child;
    return nullptr;
}

// The search starts at the parent, so a window is not in its own chain.
bool cHBWin::IsWinInParentChain(cIHBWin* window)
{
    for (cIHBWin* ancestor = mpParent; ancestor; ancestor = ancestor->GetParentWin())
        if (ancestor == window)
            return true;
    return false;
}

bool cHBWin::IsWinInChildChain(cIHBWin* window)
{
    cHBWinChildList::cReader children(mChildren);
    for (cIHBWin* child : children)
        if (child == window || child->IsWinInChildChain(window))
            return true;
    return false;
}

bool cHBWin::PullToFront()
{
    return mpParent && mpParent->ChildToFront(this);
}

bool cHBWin::SendToBack()
{
    return mpParent && mpParent->ChildToBack(this);
}

// Gives the size of the list for a window that is not in it, which MoveChild takes as nothing to
// move.
size_t cHBWin::IndexOfChild(cIHBWin* child)
{
    const cHBWinChildList::tWindows& windows = mChildren.Peek();
    return size_t(std::find(windows.begin(), windows.end(), child) - windows.begin());
}

// Position is the index the child ends up at and must lie within the list. The others keep their
// order: in A B C D, moving D to 0 gives D A B C, and moving A to 2 gives B C A D.
void cHBWin::MoveChild(cIHBWin* child, size_t position)
{
    const size_t from = IndexOfChild(child);
    if (from == position || from == mChildren.Peek().size())
        return;
    cHBWinChildList::tWindows& windows = mChildren.Writable();
    if (from < position)
        std::rotate(windows.begin() + from, windows.begin() + from + 1, windows.begin() + position + 1);
    else
        std::rotate(windows.begin() + position, windows.begin() + from, windows.begin() + from + 1);
}

// The climb reaches the top of the tree before anything moves. An ancestor that is not Raisable
// keeps its place, but those above it are still raised.
bool cHBWin::ChildToFront(cIHBWin* child)
{
    if (!IsValidChild(child))
        return false;
    // The whole chain rises, even when the child itself may not.
    if (mpParent)
        mpParent->ChildToFront(this);
    if (!child->GetFlag(Raisable))
        return false;
    MoveChild(child, 0);
    return true;
}

bool cHBWin::ChildToFront(uint32 id)
{
    return ChildToFront(GetChildWindowFromID(id));
}

bool cHBWin::ChildToBack(cIHBWin* child)
{
    if (!IsValidChild(child) || !child->GetFlag(Raisable))
        return false;
    // The child is known to be listed, so the size is at least 1 and the subtraction cannot wrap.
    MoveChild(child, mChildren.Peek().size() - 1);
    return true;
}

// Moves the child one place whether it is Raisable or not. A child already in front stays there,
// and the result is still true.
bool cHBWin::ChildStepFront(cIHBWin* child)
{
    if (!IsValidChild(child))
        return false;
    const size_t at = IndexOfChild(child);
    if (at > 0)
        MoveChild(child, at - 1);
    return true;
}

bool cHBWin::ChildStepBack(cIHBWin* child)
{
    if (!IsValidChild(child))
        return false;
    const size_t at = IndexOfChild(child);
    if (at + 1 < mChildren.Peek().size())
        MoveChild(child, at + 1);
    return true;
}

bool cHBWin::MoveRelativeTo(cIHBWin* reference, bool inFront)
{
    return mpParent && mpParent->ChildMoveRelative(this, reference, inFront);
}

// In A B C, putting C behind A gives A C B. No reference is taken or dropped, since the child
// leaves the list and returns to it.
bool cHBWin::ChildMoveRelative(cIHBWin* child, cIHBWin* reference, bool inFront)
{
    if (!IsChild(child) || !IsChild(reference))
        return false;
    if (child == reference)
        return true;
    mChildren.Erase(child);
    cHBWinChildList::tWindows& windows = mChildren.Writable();
    // Looked up after the erase, which may have shifted the reference window by one place.
    auto at = std::find(windows.begin(), windows.end(), reference);
    windows.insert(inFront ? at : at + 1, child);
    return true;
}

// A callback that returns false does not stop the walk; it makes the final result false. Children
// without the requested interface are passed over, and a window with no children gives false.
bool cHBWin::EnumChildren(uint32 iid, tEnumChildrenCallback callback, void* data)
{
    if (!callback || mChildren.Peek().empty())
        return false;
    bool all = true;
    cHBWinChildList::cReader children(mChildren);
    for (cIHBWin* child : children)
    {
        if (iid == cIHBWin::kIID)
        {
            all = callback(this, child->GetID(), child, data) && all;
            continue;
        }
        // Holds the queried reference just for the callback; one that wants to keep the pointer
        // must add its own.
        cJXAutoRefCount<cIHBUnknown> asked;
        if (child->QueryInterface(iid, asked.AsPPVoidParam()))
            all = callback(this, child->GetID(), static_cast<cIHBUnknown*>(asked), data) && all;
    }
    return all;
}

bool cHBWin::SortChildren(tSortChildrenLess less, void* data, bool force)
{
    // Kept to tell afterwards whether the comparisons changed the list. The sorting itself works
    // on a second copy.
    const cHBWinChildList::tWindows before = mChildren.Peek();
    if (before.size() < 2)
        return false;
    cHBWinChildList::tWindows order = before;
    {
        // The comparisons may call out; the children stay alive meanwhile.
        cHBWinChildList::cReader children(mChildren);
        SortWindows(order, less ? less : LessByID, data, force);
    }
    // A list changed by the comparisons themselves is left as they made it.
    if (order != before && mChildren.Peek() == before)
        mChildren.Writable() = order;
    return true;
}

void cHBWin::SortWindows(cHBWinChildList::tWindows& order, tSortChildrenLess less, void* data, bool force)
{
    // An insertion sort that restarts after every move; Raisable windows are
    // never picked up unless forced, though others may be put before them.
    size_t at = 1;
    // The comparison must be a strict order: if it said yes for a pair both ways round, the two
    // would swap places forever.
    while (at < order.size())
    {
        cIHBWin* window = order[at];
        if ((!force && window->GetFlag(Raisable)) || !less(window, order[at - 1], data))
        {
            ++at;
            continue;
        }
        order.erase(order.begin() + at);
        // With IDs 3 1 2, none Raisable, 1 is put before 3 to give 1 3 2, and after the restart 2
        // is put before 3 to give 1 2 3.
        const auto before = std::find_if(order.begin(), order.end(),
                                         [&](cIHBWin* other) { return less(window, other, data); });
        order.insert(before, window);
        at = 1;
    }
}

cIHBWin* cHBWin::GetChildWindowFromID(uint32 id)
{
    return FindChild(id);
}

// Descendants are searched before the window itself, so if an ID occurs twice on a branch the
// deeper window is found.
cIHBWin* cHBWin::GetChildWindowFromIDRecursive(uint32 id)
{
    {
        cHBWinChildList::cReader children(mChildren);
        for (cIHBWin* child : children)
            if (cIHBWin* found = child->GetChildWindowFromIDRecursive(id))
                return found;
    }
    return mID == id ? this : nullptr;
}

bool cHBWin::GetChildAs(uint32 id, uint32 iid, void** out)
{
    cIHBWin* found = GetChildWindowFromID(id);
    return found && found->QueryInterface(iid, out);
}

bool cHBWin::GetChildAsRecursive(uint32 id, uint32 iid, void** out)
{
    cIHBWin* found = GetChildWindowFromIDRecursive(id);
    return found && found->QueryInterface(iid, out);
}

cIHBWin* cHBWin::GetWindowFromPoint(int32 x, int32 y)
{
    return mpWindowManager ? mpWindowManager->GetWindowFromPoint(x, y) : nullptr;
}

// Children are asked from front to back and before the window itself, so the frontmost and deepest
// hit wins. The window's own bounds are tested last, so a child reaching outside its parent can
// still be hit.
cIHBWin* cHBWin::GetChildWindowFromPoint(int32 x, int32 y)
{
    {
        cHBWinChildList::cReader children(mChildren);
        for (cIHBWin* child : children)
            if (child->IsVisible())
                if (cIHBWin* hit = child->GetChildWindowFromPoint(x, y))
                    return hit;
    }
    // This window's own visibility was its parent's to test.
    return IsPointInWindowScreenCoordinates(x, y) ? this : nullptr;
}

// An IgnoreMouse child is passed over with its whole subtree, and the point goes to whatever lies
// behind it.
cIHBWin* cHBWin::GetChildWindowFromCursorPoint(int32 x, int32 y)
{
    {
        cHBWinChildList::cReader children(mChildren);
        for (cIHBWin* child : children)
            if (child->IsVisible() && !child->GetFlag(IgnoreMouse))
                if (cIHBWin* hit = child->GetChildWindowFromCursorPoint(x, y))
                    return hit;
    }
    return IsPointInWindowScreenCoordinates(x, y) ? this : nullptr;
}

// The right edge is added up in 64 bits so that an overflow reaches the range check. The other
// sizing and moving methods do the same.
bool cHBWin::SetW(int32 width)
{
    return SetAreaWithinCoordinates(mArea.left, mArea.top, int64(mArea.left) + width, mArea.bottom);
}

bool cHBWin::SetH(int32 height)
{
    return SetAreaWithinCoordinates(mArea.left, mArea.top, mArea.right, int64(mArea.top) + height);
}

bool cHBWin::SetSize(int32 width, int32 height)
{
    return SetAreaWithinCoordinates(mArea.left, mArea.top, int64(mArea.left) + width,
                                    int64(mArea.top) + height);
}

bool cHBWin::SetSize(const cJXPoint& size)
{
    return SetSize(size.x, size.y);
}

// Takes the edges as given, without the range check. A change of size asks for the private buffer
// anew, while a mere move keeps it. The absolute areas are updated before the drawing areas.
bool cHBWin::SetArea(int32 left, int32 top, int32 right, int32 bottom)
{
    const cJXRect area{left, top, right, bottom};
    const bool resized = area.Width() != mArea.Width() || area.Height() != mArea.Height();
    mArea = area;
    if (resized && GetFlag(PBuff))
        PrivateBuffer(true);
    CalcAbsoluteArea();
    SetAreaToDrawToRecursive();
    return true;
}

bool cHBWin::SetArea(const cJXRect& area)
{
    return SetArea(area.left, area.top, area.right, area.bottom);
}

bool cHBWin::HBWinMoveTo(int32 x, int32 y)
{
    return SetAreaWithinCoordinates(x, y, int64(x) + (int64(mArea.right) - mArea.left),
                                    int64(y) + (int64(mArea.bottom) - mArea.top));
}

bool cHBWin::HBWinOffset(int32 dx, int32 dy)
{
    return SetAreaWithinCoordinates(int64(mArea.left) + dx, int64(mArea.top) + dy, int64(mArea.right) + dx,
                                    int64(mArea.bottom) + dy);
}

bool cHBWin::SetAreaWithinCoordinates(int64 left, int64 top, int64 right, int64 bottom)
{
    if (!AreaWithinCoordinates(left, top, right, bottom))
        return false;
    return SetArea(int32(left), int32(top), int32(right), int32(bottom));
}

bool cHBWin::FitRectToWindow(cJXRect& rect, int32 margin)
{
    const int32 width = GetW();
    const int32 height = GetH();
    if (rect.left < 0)
        rect.left = margin;
    if (rect.top < 0)
        rect.top = margin;
    if (rect.right > width)
    {
        // In a window 100 wide with margin 5, a rectangle from 80 to 120 is shifted by 120 - 95 =
        // 25 and ends up from 55 to 95.
        const int32 shift = rect.right - (width - margin);
        rect.left -= shift;
        rect.right -= shift;
    }
    if (rect.bottom > height)
    {
        const int32 shift = rect.bottom - (height - margin);
        rect.top -= shift;
        rect.bottom -= shift;
    }
    // Tells whether the rectangle's size plus one margin fits the window. The rectangle has been
    // changed even when the answer is false.
    return int64(rect.right) + margin - rect.left <= width &&
           int64(rect.bottom) + margin - rect.top <= height;
}

bool cHBWin::CenterWindowInRect(const cJXRect* rect)
{
    return rect && CenterWindowInRect(*rect);
}

bool cHBWin::CenterWindowInRect(const cJXRect& rect)
{
    // A window 50 wide in a rectangle from 10 to 110 goes to 10 + 50 / 2 = 35. One 150 wide goes
    // to -15 and sticks out equally on both sides.
    return HBWinMoveTo(rect.left + (rect.Width() - GetW()) / 2, rect.top + (rect.Height() - GetH()) / 2);
}

// Adds the left and top of each ancestor to the window's own: a child at 20 in a parent at 100
// lies at 120. It must run after a change of area or parent, and it carries on through the subtree
// because the descendants move too.
bool cHBWin::CalcAbsoluteArea()
{
    int32 dx = mArea.left;
    int32 dy = mArea.top;
    for (cIHBWin* ancestor = mpParent; ancestor; ancestor = ancestor->GetParentWin())
    {
        dx += ancestor->GetL();
        dy += ancestor->GetT();
    }
    mAbsoluteArea = {dx, dy, dx + mArea.Width(), dy + mArea.Height()};
    cHBWinChildList::cReader children(mChildren);
    for (cIHBWin* child : children)
        child->CalcAbsoluteArea();
    return true;
}

bool cHBWin::ScreenToWindowCoordinates(int32& x, int32& y)
{
    x -= mAbsoluteArea.left;
    y -= mAbsoluteArea.top;
    return true;
}

bool cHBWin::WindowToScreenCoordinates(int32& x, int32& y)
{
    x += mAbsoluteArea.left;
    y += mAbsoluteArea.top;
    return true;
}

// Goes by way of screen coordinates. Without a target window x and y stay as they were.
bool cHBWin::WindowToWindowCoordinates(cIHBWin* other, int32& x, int32& y)
{
    if (!other)
        return false;
    WindowToScreenCoordinates(x, y);
    return other->ScreenToWindowCoordinates(x, y);
}

bool cHBWin::IsPointInWindowScreenCoordinates(int32 x, int32 y)
{
    if (!IsInside(mAbsoluteArea, x, y))
        return false;
    // The transparency test takes window coordinates, hence the subtraction, and is asked just for
    // points inside the area.
    return !GetFlag(MouseTrans) || !is_point_transparent(x - mAbsoluteArea.left, y - mAbsoluteArea.top);
}

bool cHBWin::IsPointInWindowWindowCoordinates(int32 x, int32 y)
{
    if (x < 0 || y < 0 || x >= GetW() || y >= GetH())
        return false;
    return !GetFlag(MouseTrans) || !is_point_transparent(x, y);
}

// Tests the plain rectangle; unlike the two tests above it takes no account of MouseTrans.
bool cHBWin::IsPointInWindowParentCoordinates(int32 x, int32 y)
{
    return IsInside(mArea, x, y);
}

bool cHBWin::SetInstanceID(uint32 id)
{
    mInstanceID = id;
    return true;
}

// The bit is stored before the side effects run, because they read the flags back. They run even
// if the flag already had this value, and they can change other bits in the returned set.
uint32 cHBWin::SetFlag(tWinFlag flag, bool on)
{
    if (on)
        mFlags |= flag;
    else
        mFlags &= ~uint32(flag);
    ApplyFlagSideEffects(flag, on);
    return mFlags;
}

void cHBWin::ApplyFlagSideEffects(tWinFlag flag, bool on)
{
    switch (flag)
    {
    case Visible:
        VisibilityChanged(on);
        break;
    case Enabled:
        if (!on)
        {
            // A disabled window gives up the mouse capture and the focus, or input would keep
            // coming to it.
            if (HBAmCapturing())
                HBReleaseCapture();
            PassFocusOn();
        }
        break;
    case FadeEffects:
        if (on)
            StartFade(0, mFadeInPeriod);
        else
            StartFade(255, 0);
        break;
    case PBuff:
        // The private buffer is asked for while the window is visible; for a hidden one that waits
        // until VisibilityChanged.
        PrivateBuffer(on && IsVisible());
        break;
    case PBuffTrans:
        // The colour key belongs to the private buffer, so without one there is nothing to change.
        if (GetFlag(PBuff))
        {
            SetPrivateBufferColorKey(on);
            InvalidateSelfAndParents();
        }
        break;
    case DelayedPlot:
        SetBufferToDrawToRecursive();
        SetAreaToDrawToRecursive();
        break;
    default:
        break;
    }
}

void cHBWin::VisibilityChanged(bool visible)
{
    // A window without its own buffer passes the change on to the private buffers of its children.
    if (GetFlag(PBuff))
        PrivateBuffer(visible);
    else
        UpdateChildrenPrivateBuffers(visible);
    if (!visible)
        PassFocusOutOfHiding();
    if (mpParent)
        mpParent->InvalidateSelfAndParents();
    mFlags &= ~uint32(PBuffPainted);
}

bool cHBWin::HasFocus()
{
    return mpWindowManager && mpWindowManager->HBGetFocus() == this;
}

void cHBWin::PassFocusOn()
{
    if (HasFocus())
        FocusToNotificationTarget();
}

// A control inside a window that goes out of sight would otherwise keep
// taking the keys unseen, and the player's shortcuts would stop acting.
void cHBWin::PassFocusOutOfHiding()
{
    cIHBWin* focus = mpWindowManager ? mpWindowManager->HBGetFocus() : nullptr;
    // IsWinInChildChain starts with the children, so the window itself needs its own test.
    if (focus && (focus == this || IsWinInChildChain(focus)))
        FocusToNotificationTarget();
}

void cHBWin::FocusToNotificationTarget()
{
    // A window passes this check only if there is a manager, so the pointer can be used below.
    // With no valid target the focus stays where it is.
    if (IsWindowValid(mpNotificationTarget))
        mpWindowManager->HBSetFocus(mpNotificationTarget);
}

bool cHBWin::ShowWindow()
{
    // Returning here keeps a repeated call from restarting the fade.
    if (IsVisible())
        return true;
    SetFlag(Visible, true);
    if (GetFlag(FadeEffects))
        StartFade(0, mFadeInPeriod);
    return true;
}

bool cHBWin::HideWindow()
{
    if (!IsVisible())
        return true;
    SetFlag(Visible, false);
    if (GetFlag(FadeEffects))
        StartFade(255, 0);
    return true;
}

bool cHBWin::SetCaption(const cIHBString& caption)
{
    mCaption.Copy(caption);
    return true;
}

bool cHBWin::SetKeyboardAccelerator(cIHBWinKeyAccelerator* table)
{
    mpKeyAccelerator = table;
    return true;
}

bool cHBWin::AccelerateKeyboardMsg(cHBMessage& message)
{
    return mpKeyAccelerator && mpKeyAccelerator->ProcessAccelerator(message);
}

uint32 cHBWin::MakeKeyEquivalent(uint32 key, uint32 modifiers)
{
    // The modifiers go in the upper 16 bits and the key in the lower: key 0x41 with modifiers 2
    // gives 0x00020041.
    return (modifiers << 16) | (key & 0xFFFF);
}

bool cHBWin::CheckKeyEquivalent(uint32 key, uint32 modifiers)
{
    return MakeKeyEquivalent(key, modifiers) == mKeyEquivalent;
}

// Looks at direct children and gives the frontmost match.
cIHBWin* cHBWin::IsChildKeyEquivalent(uint32 key, uint32 modifiers)
{
    cHBWinChildList::cReader children(mChildren);
    for (cIHBWin* child : children)
        if (child->CheckKeyEquivalent(key, modifiers))
            return child;
    return nullptr;
}

// With show false the cursor is merely stored. A null cursor makes the next UpdateCursor fall back
// to the manager's cursor 1.
bool cHBWin::SetCursor(cIHBCursor* cursor, bool show)
{
    mpCursor = cursor;
    return !show || UpdateCursor();
}

bool cHBWin::UpdateCursor()
{
    cIHBCursorManager* cursors = GetCursorManager();
    if (!cursors)
        return false;
    if (!mpCursor)
        mpCursor = cursors->GetCursor(1);
    return mpCursor && cursors->SetCursor(mpCursor);
}

// The caller gets a reference of its own and must release it. For an unknown ID out is left
// untouched.
bool cHBWin::GetParam(uint32 id, cIHBVariant** out)
{
    const auto found = mParams.find(id);
    if (found == mParams.end())
        return false;
    *out = found->second;
    (*out)->AddRef();
    return true;
}

bool cHBWin::SetParam(uint32 id, cIHBVariant* value)
{
    // Assigning takes the new reference before the old one goes, so storing
    // the value already held is safe.
    if (value)
        mParams[id] = value;
    else
        mParams.erase(id);
    return true;
}

bool cHBWin::EnumParams(tEnumParamsCallback callback, void* data)
{
    if (!callback)
        return false;
    // Found again by ID after each call: the callback may change parameters.
    for (auto entry = mParams.begin(); entry != mParams.end();)
    {
        const uint32 id = entry->first;
        // This reference keeps the value alive if the callback replaces or erases the parameter.
        const cJXAutoRefCount<cIHBVariant> value = entry->second;
        if (!callback(this, id, value, data))
            return false;
        // Goes on with the next higher ID, so a parameter the callback adds below the current one
        // is not visited.
        entry = mParams.upper_bound(id);
    }
    return true;
}

// Runs the target's handler before returning, whereas PostMsg hands the message to the manager.
bool cHBWin::SendMsg(cIHBWin* target, cHBMessage& message)
{
    return IsWindowValid(target) && target->DoMessage(message);
}

bool cHBWin::SendMsg(cIHBWin* target, uint32 type, uint64 data1, uint64 data2, uint64 data3)
{
    cHBMessage message{type, data1, data2, data3};
    return SendMsg(target, message);
}

bool cHBWin::PostMsg(cIHBWin* target, cHBMessage& message)
{
    return mpWindowManager && mpWindowManager->PostMessageToTarget(target, message);
}

bool cHBWin::PostMsg(cIHBWin* target, uint32 type, uint64 data1, uint64 data2, uint64 data3)
{
    cHBMessage message{type, data1, data2, data3};
    return PostMsg(target, message);
}

cIHBWin* cHBWin::GetFocus()
{
    return mpWindowManager ? mpWindowManager->HBGetFocus() : nullptr;
}

bool cHBWin::SetFocus()
{
    // Succeeds if the focus really ended up here, as the manager reports the window that has it.
    return mpWindowManager && mpWindowManager->HBSetFocus(this) == this;
}

bool cHBWin::SetFocusTo(cIHBWin* window)
{
    return IsWindowValid(window) && mpWindowManager->HBSetFocus(window) == window;
}

bool cHBWin::HBAmCapturing()
{
    return mpWindowManager && mpWindowManager->HBGetCapture() == this;
}

bool cHBWin::HBSetCapture()
{
    return mpWindowManager && mpWindowManager->HBSetCapture(this);
}

bool cHBWin::HBReleaseCapture()
{
    return mpWindowManager && mpWindowManager->HBReleaseCapture(this);
}

// False without a manager, so code that has passed this check may use mpWindowManager without
// testing it again.
bool cHBWin::IsWindowValid(cIHBWin* window)
{
    return mpWindowManager && mpWindowManager->IsWindowValid(window);
}

cIHBCursorManager* cHBWin::GetCursorManager()
{
    return mpWindowManager ? mpWindowManager->GetCursorManager() : nullptr;
}

void cHBWin::set_mouse_down_offset(int32 x, int32 y)
{
    mMouseDownOffset = {x, y};
}
