/*
 * Carries the life of a script view pane, from initialising to shutdown. Init builds the window,
 * Setup hands over the view and thread, and the set-up message leads to PostInit, which finds the
 * grid, prepares it and fills it through the derived pane's RefreshView. Later messages are sorted
 * into close requests, grid notices and the rest.
 */
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewGeneral.h"

#include "HBFrame/HBWin/Grid/cIHBWinGrid.h"
#include "HBFrame/Halberd/cHBMessage.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "HBFrame/Script/HBLua5/cIHBLuaScriptServer.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptGrid.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptWindows.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptView.h"

using namespace nHBLuaScriptWindows;

cHBWinLuaScriptViewGeneral::cHBWinLuaScriptViewGeneral(uint32 gridID, int32 columns)
    : mGridID(gridID), mColumns(columns)
{
}

cHBWinLuaScriptViewGeneral::~cHBWinLuaScriptViewGeneral() = default;

bool cHBWinLuaScriptViewGeneral::QueryInterface(uint32 iid, void** out)
{
    if (iid != kIID)
        return cHBWinGen::QueryInterface(iid, out);
    if (!out)
        return false;
    *out = static_cast<cIHBWin*>(this);
    // The caller receives a counted reference and has to release it.
    AddRef();
    return true;
}

bool cHBWinLuaScriptViewGeneral::Init()
{
    if (mbPaneInitialised)
        return true;
    *reinterpret_cast<cIHBLuaScriptServer**>(mpService.AsPPVoidParam()) = AcquireScriptServer();
    // A failed start leaves the flag false, so a later Init tries again, while one after a success
    // returns at once.
    mbPaneInitialised = InitScriptWindow(*this);
    return mbPaneInitialised;
}

bool cHBWinLuaScriptViewGeneral::Shutdown()
{
    // The view counts references to its panes and each pane counts one to its view, so letting go
    // of the view here breaks that ring.
    if (mbPaneInitialised)
    {
        mpGrid = nullptr;
        mpThread = nullptr;
        mpView = nullptr;
        mpService = nullptr;
        mbPaneInitialised = false;
    }
    return cHBWinGen::Shutdown();
}

// Nothing is redrawn here. Called after PostInit, it needs a RefreshView to show the new thread.
void cHBWinLuaScriptViewGeneral::Setup(cHBWinLuaScriptView* view, cIHBLua5Thread* thread)
{
    mpView = view;
    mpThread = thread;
}

void cHBWinLuaScriptViewGeneral::PostInit()
{
    // Runs its set-up once: a grid already held ends it. If the child is not found, a later call
    // may try again.
    if (mpGrid || !GetChildAs(mGridID, cIHBWinGrid::kIID, mpGrid.AsPPVoidParam()))
        return;
    mpGrid->ActLikeAListbox(mColumns, 0, true);
    mpGrid->ClearFlag(cIHBWinGrid::kHorizontalScrollBar);
    SetupGrid(*mpGrid);
    nHBLuaScriptGrid::SetFixedPitchFont(*mpGrid);
    // Comes last because RefreshView reaches the grid through GetGrid and writes into the columns
    // set up above.
    RefreshView();
}

void cHBWinLuaScriptViewGeneral::DoRequestClose()
{
    // The view may let go of the last other reference.
    cJXAutoRefCount<cHBWinLuaScriptViewGeneral> keep(this);
    if (mpView)
        mpView->ClosePane(this);
}

bool cHBWinLuaScriptViewGeneral::DoMessage(cHBMessage& message)
{
    if (message.mType == kSetUpMessage)
    {
        PostInit();
        return true;
    }
    if (message.mType == cHBMessage::Command)
    {
        if (message.mData1 == kCommandNotice && uint32(message.mData2) == kCloseCommand)
            DoRequestClose();
        // Commands stop here whether or not they were the close button's.
        return true;
    }
    // A notice names its sender by address in mData1; one the derived pane declines falls through
    // to cHBWinGen.
    if (mpGrid && message.mData1 == uint64(static_cast<cIHBWinGrid*>(mpGrid)) && DoGridNotice(message))
        return true;
    return cHBWinGen::DoMessage(message);
}
