#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <vector>

class cIHBWin;

// The children of a window, front (top of the z-order) first, each held by
// one reference of the list.
//
// Walks never see a change: a walk reads the list current when it began
// (cReader), and a change made while any walk reads that list goes to a copy,
// which takes its own reference to every child and becomes current. The
// superseded list keeps its references until its last reader finishes, so a
// child removed during a walk stays alive until then.
class cHBWinChildList
{
public:
    using tWindows = std::vector<cIHBWin*>;

    cHBWinChildList();
    ~cHBWinChildList();

private:
    struct cSnapshot
    {
        tWindows windows;
        uint32 readers = 0;
    };

public:
    cHBWinChildList(const cHBWinChildList&) = delete;
    cHBWinChildList& operator=(const cHBWinChildList&) = delete;

    // A walk over the list current when it was made.
    class cReader
    {
    public:
        explicit cReader(cHBWinChildList& list);
        ~cReader();
        cReader(const cReader&) = delete;
        cReader& operator=(const cReader&) = delete;

        tWindows::const_iterator begin() const { return mpSnapshot->windows.begin(); }
        tWindows::const_iterator end() const { return mpSnapshot->windows.end(); }
        tWindows::const_reverse_iterator rbegin() const { return mpSnapshot->windows.rbegin(); }
        tWindows::const_reverse_iterator rend() const { return mpSnapshot->windows.rend(); }

    private:
        cHBWinChildList& mList;
        cSnapshot* mpSnapshot;
    };

    // Looks without calling out: safe without a reader.
    const tWindows& Peek() const;
    bool Contains(const cIHBWin* window) const;

    // The current list, ready to change: copied first when a walk reads it.
    // The caller takes or drops the references of what it adds or removes.
    tWindows& Writable();
    // Takes the window out, keeping its reference for the caller; false
    // when it is not listed.
    bool Erase(const cIHBWin* window);

    // Empties the current list and hands its references to the caller.
    tWindows TakeAll();

private:
    void EndRead(cSnapshot* snapshot);

    cSnapshot* mpCurrent;
};
