/*
 * Fills a grid with the messages of one watched window. Set-up builds the grid and installs a
 * filter that reports to CapturedMessage, which adds a row for each message that passes the type
 * test. The log's own paint checks that the watched window still exists, and the destructor takes
 * the filter off.
 */
#include "HBFrame/Tools/HBTools/cHBWinProcSpyMessages.h"

#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/HBWin/Window/cIHBWin.h"
#include "HBFrame/HBWin/Window/cIHBWinMgr.h"
#include "HBFrame/Jaxell/Objects/JXShortcuts.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Tools/HBTools/HBWinSpyMessageText.h"
#include "HBFrame/Tools/HBTools/HBWinSpyViewer.h"
#include "HBFrame/Tools/HBTools/cHBWinSpyMessageFilter.h"

#include <iterator>

namespace
{
constexpr int32 kColumnWidths[] = {28, 80, 200};
constexpr const char* kHeadings[] = {"#", "Type", "Data"};
constexpr cJXRect kLogArea{700, 400, 1024, 600};
} // namespace

cHBWinProcSpyMessages::cHBWinProcSpyMessages(cIHBWin* watched) : mpWatched(watched) {}

cHBWinProcSpyMessages::~cHBWinProcSpyMessages()
{
    // The filter was given a pointer to this object, so it must be detached before the object
    // goes.
    StopWatching();
}

bool cHBWinProcSpyMessages::DoWinMsg(cIHBWin* window, uint32 type, uint64 param1, uint64, uint64)
{
    switch (type)
    {
    case cIHBWinProc::kInit:
        // A general window whose procedure refuses its set-up fails to start.
        OnInit(window);
        return true;
    case cIHBWinProc::kPaintFirst:
        CheckWatched();
        return false;
    case cIHBWinProc::kLayoutDone:
        HBWinSpyViewer::FitGrid(mpGrid, reinterpret_cast<const void*>(param1));
        return false;
    default:
        return false;
    }
}

void cHBWinProcSpyMessages::OnInit(cIHBWin* window)
{
    mpWindow = window;
    mpGrid = HBWinSpyViewer::SetUp(window, "HBMessages: %p", mpWatched);
    if (mpGrid)
        for (int32 column = 0; column < int32(std::size(kColumnWidths)); ++column)
        {
            mpGrid->SetColumnWidth(column, 1, kColumnWidths[column]);
            HBWinSpyViewer::SetText(mpGrid, column, 0, kHeadings[column]);
        }
    window->SetArea(kLogArea);
    // The test of mpFilter keeps a repeated set-up from installing a second filter, which would
    // log each message twice.
    if (mpWatched && !mpFilter)
        mpFilter = new cHBWinSpyMessageFilter(mpWatched, this);
    window->PrivateBuffer(true);
}

void cHBWinProcSpyMessages::CapturedMessage(cIHBWin*, cHBMessage& message)
{
    if (!HBWinSpyMessageText::IsLogged(message.mType))
        return;
    // Counts before use because row 0 holds the headings: the first logged message gets number 1
    // and row 1. Types that are not logged have returned above and use up no number.
    const int32 row = int32(++mLogged);
    cJXString count;
    count.Sprintf("%d", row);
    HBWinSpyViewer::SetText(mpGrid, 0, row, count.ToChar());
    HBWinSpyViewer::SetText(mpGrid, 1, row, HBWinSpyMessageText::Label(message).ToChar());
    HBWinSpyViewer::SetText(mpGrid, 2, row, HBWinSpyMessageText::Data(message).ToChar());
}

void cHBWinProcSpyMessages::CheckWatched()
{
    cIHBWinMgr* windows = JX::WM();
    // The window manager is asked whether the pointer is still valid before anything is called
    // through it. Without a manager the window counts as gone.
    if (mpWatched && (!windows || !windows->IsWindowValid(mpWatched)))
    {
        // The window took its filters with it.
        mpFilter = nullptr;
        mpWatched = nullptr;
    }
}

void cHBWinProcSpyMessages::StopWatching()
{
    cIHBWinMgr* windows = JX::WM();
    // Detaching works on the watched window, so it is done only while that window is valid;
    // otherwise the reference is just dropped.
    if (mpFilter && mpWatched && windows && windows->IsWindowValid(mpWatched))
        mpFilter->Detach();
    mpFilter = nullptr;
    mpGrid = nullptr;
    mpWatched = nullptr;
}
