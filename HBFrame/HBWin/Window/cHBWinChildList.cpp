#include "HBFrame/HBWin/Window/cHBWinChildList.h"

#include "HBFrame/HBWin/Window/cIHBWin.h"

#include <algorithm>

namespace
{
void ReleaseAll(const cHBWinChildList::tWindows& windows)
{
    for (cIHBWin* window : windows)
        window->Release();
}
} // namespace

cHBWinChildList::cHBWinChildList() : mpCurrent(new cSnapshot) {}

cHBWinChildList::~cHBWinChildList()
{
    // Walks still reading a superseded list free it themselves; this one is
    // never read once its owner is gone.
    ReleaseAll(mpCurrent->windows);
    delete mpCurrent;
}

cHBWinChildList::cReader::cReader(cHBWinChildList& list) : mList(list), mpSnapshot(list.mpCurrent)
{
    ++mpSnapshot->readers;
}

cHBWinChildList::cReader::~cReader()
{
    mList.EndRead(mpSnapshot);
}

void cHBWinChildList::EndRead(cSnapshot* snapshot)
{
    if (--snapshot->readers != 0 || snapshot == mpCurrent)
        return;
    // Released after it is unlinked: a window destroyed here may look at
    // nothing of this list again.
    const tWindows windows = std::move(snapshot->windows);
    delete snapshot;
    ReleaseAll(windows);
}

const cHBWinChildList::tWindows& cHBWinChildList::Peek() const
{
    return mpCurrent->windows;
}

bool cHBWinChildList::Contains(const cIHBWin* window) const
{
    const tWindows& windows = mpCurrent->windows;
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

cHBWinChildList::tWindows& cHBWinChildList::Writable()
{
    if (mpCurrent->readers != 0)
    {
        auto* copy = new cSnapshot{mpCurrent->windows, 0};
        for (cIHBWin* window : copy->windows)
            window->AddRef();
        // The superseded list now belongs to its readers.
        mpCurrent = copy;
    }
    return mpCurrent->windows;
}

bool cHBWinChildList::Erase(const cIHBWin* window)
{
    if (!Contains(window))
        return false;
    tWindows& windows = Writable();
    windows.erase(std::find(windows.begin(), windows.end(), window));
    return true;
}

cHBWinChildList::tWindows cHBWinChildList::TakeAll()
{
    tWindows windows;
    std::swap(windows, Writable());
    return windows;
}
