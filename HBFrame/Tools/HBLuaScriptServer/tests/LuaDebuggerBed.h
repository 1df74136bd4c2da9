/*
 * Sets up an environment in which the Lua debugger's windows run against a working script service
 * and interpreter. The director makes the interpreter and command generator by class ID, the
 * layout service builds the windows in code, and the bed starts these servers on top of the
 * control test bed. A test writes a script, runs it, then alternates presses and clicks with
 * Settle, which delivers posted messages, or Pass, which also runs the scripts. The chosen file
 * and the held keys are static state shared between tests, so SetUp clears both.
 */
#pragma once
#include "HBFrame/Game/HBUIScript/cIHBUIScriptService.h"
#include "HBFrame/Graphic/HBDraw/cHBBuffer.h"
#include "HBFrame/HBWin/Controls/cHBWinText.h"
#include "HBFrame/HBWin/Files/cHBWinFolders.h"
#include "HBFrame/HBWin/Grid/cHBWinGrid.h"
#include "HBFrame/HBWin/Window/cHBWinCOMDirector.h"
#include "HBFrame/HBWin/tests/ControlTestBed.h"
#include "HBFrame/Halberd/cHBCommandServer.h"
#include "HBFrame/Halberd/cHBMessageServer2.h"
#include "HBFrame/Halberd/cJXCOMDllDirector.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Jaxell/Objects/cJXSystemService.h"
#include "HBFrame/Jaxell/System/JXInputShell.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Script/HBLua5/cHBLua5.h"
#include "HBFrame/Script/HBLua5/cHBLua5CommandGenerator.h"
#include "HBFrame/Script/HBLua5/cHBLuaScriptServer.h"
#include "HBFrame/Script/HBLua5/cIHBLua5.h"
#include "HBFrame/Script/HBLua5/cIHBLua5Thread.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptGrid.h"
#include "HBFrame/Tools/HBLuaScriptServer/HBLuaScriptWindows.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptConsole.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptView.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewBreakpoints.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewCallStack.h"
#include "HBFrame/Tools/HBLuaScriptServer/cHBWinLuaScriptViewVariables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

// The interpreter and the command generator the script service makes by
// class ID.
class cLuaDebuggerTestDirector : public cJXCOMDllDirector
{
public:
    cLuaDebuggerTestDirector()
    {
        // The new object goes through its named interface before it becomes a cIHBUnknown pointer,
        // which settles which base subobject the registry gets.
        AddCls(cHBLuaScriptServer::kInterpreterClassID,
               []() -> cIHBUnknown* { return static_cast<cIHBLua5*>(new cHBLua5); });
        AddCls(cHBLua5CommandGenerator::kCLSID,
               []() -> cIHBUnknown*
               { return static_cast<cIHBLua5CommandGenerator*>(new cHBLua5CommandGenerator); });
    }
    uint32 GetDirectorID() const override { return 0x7E57D1B6; }
};

// A console whose file chooser answers the file the test set.
class cChoosingConsole : public cHBWinLuaScriptConsole
{
public:
    // Static because the layout service makes the console out of the test's sight, so a test can
    // set the answer before the window exists.
    static inline std::string sChosen;
    // An empty sChosen answers false, as if nothing had been chosen; path is written in both cases
    // and the first argument is ignored.
    bool GetOpenFilePath(const cJXString&, cJXString& path) override
    {
        path = cJXString(sChosen.c_str());
        return !sChosen.empty();
    }

protected:
    // Protected, so outside code can neither delete the console directly nor put one on the stack.
    ~cChoosingConsole() override = default;
};

// The layout service the debugger builds its windows through, making each
// of the five layouts in code with the children the windows look for.
class cDebuggerLayouts : public cJXSystemService, public cIHBUIScriptService
{
public:
    cDebuggerLayouts() : cJXSystemService(cIHBUIScriptService::kServiceID, 1) {}

    // Answers the layout interface itself and leaves other IDs to the system service base. The
    // AddRef gives the caller a reference it has to release.
    bool QueryInterface(uint32 iid, void** out) override
    {
        if (iid != cIHBUIScriptService::kIID)
            return cJXSystemService::QueryInterface(iid, out);
        *out = static_cast<cIHBUIScriptService*>(this);
        AddRef();
        return true;
    }
    // Both bases declare AddRef and Release. Forwarding both to the system service keeps one
    // count, whichever interface a caller holds.
    uint32 AddRef() override { return cJXSystemService::AddRef(); }
    uint32 Release() override { return cJXSystemService::Release(); }

    // The window gets its ID and area before it joins the parent, and its own children after that.
    // A layout Make doesn't know, or a parent that refuses the child, gives null. The parent is
    // used unchecked, so it must not be null.
    cIHBWin* CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id) override
    {
        cIHBWin* window = Make(key.instance);
        if (!window)
            return nullptr;
        window->SetID(id);
        window->SetArea(0, 0, 400, 300);
        if (!parent->ChildAdd(window))
            return nullptr;
        AddChildren(key.instance, *window);
        // The returned pointer carries a reference for the caller; the overload below relies on
        // that.
        window->AddRef();
        return window;
    }
    bool CreateWindowFromScript(const cHBPersistResourceKey& key, cIHBWin* parent, uint32 id, uint32 iid,
                                void** out) override
    {
        // Writing through AsPPVoidParam stores the pointer without a further AddRef, so the
        // destructor gives back the reference the first overload handed out, and the caller keeps
        // the one from QueryInterface. If no window was made, the result is false and out is left
        // untouched.
        cJXAutoRefCount<cIHBWin> window;
        *reinterpret_cast<cIHBWin**>(window.AsPPVoidParam()) = CreateWindowFromScript(key, parent, id);
        return window && window->QueryInterface(iid, out);
    }
    cIHBScriptableControlSet* ExecuteScriptString(const cIHBString&) override { return nullptr; }
    cIHBScriptableControlSet* ExecuteScriptFile(const cIHBString&) override { return nullptr; }
    cIHBScriptableControlSet* ExecuteScriptResource(const cHBPersistResourceKey&) override { return nullptr; }
    cIHBScriptTerp* GetScriptInterpreter() override { return nullptr; }
    cIHBUIScriptServiceResourceFactory* GetResourceFactory() override { return nullptr; }
    void SetResourceFactory(cIHBUIScriptServiceResourceFactory*) override {}

    // What the folders draw their tabs with; without both they lay out no
    // tab and select none.
    cJXAutoRefCount<cIHBFont> mpTabFont;
    cJXAutoRefCount<cIHBBuffer> mpTabImage;

private:
    // The layouts handled here and in AddChildren must match: one missing here makes creation
    // fail, while one missing there gives a window without the grid or text it looks up.
    static cIHBWin* Make(uint32 layout)
    {
        switch (layout)
        {
        case cHBWinLuaScriptConsole::kLayout:
            return new cChoosingConsole;
        case cHBWinLuaScriptView::kLayout:
            return new cHBWinLuaScriptView;
        case 0xEBD5251B:
            return new cHBWinLuaScriptViewCallStack;
        case 0xCBD5251D:
            return new cHBWinLuaScriptViewVariables;
        case 0x6BD5251E:
            return new cHBWinLuaScriptViewBreakpoints;
        default:
            return nullptr;
        }
    }
    // Gives the child a common area that suits a single grid filling the window; a caller wanting
    // another area sets it afterwards, as the folders do.
    static void Add(cIHBWin& parent, cIHBWin* child, uint32 id)
    {
        child->SetID(id);
        child->SetArea(10, 30, 390, 290);
        parent.ChildAdd(child);
    }
    void AddChildren(uint32 layout, cIHBWin& window)
    {
        switch (layout)
        {
        case cHBWinLuaScriptConsole::kLayout:
            Add(window, new cHBWinGrid, cHBWinLuaScriptConsole::kGridID);
            break;
        case cHBWinLuaScriptView::kLayout:
            Add(window, new cHBWinText, cHBWinLuaScriptView::kStatusTextID);
            {
                auto* folders = new cHBWinFolders;
                // The font and image come from the bed, which fills them in before it starts this
                // service. They are set before the folders join the window.
                folders->SetFont(mpTabFont);
                folders->SetOutlineBmp(mpTabImage);
                Add(window, folders, cHBWinLuaScriptView::kFoldersID);
                // Replaces the common area Add has just set with a shallow strip at the top, above
                // the grid.
                folders->SetArea(10, 4, 390, 28);
                Add(window, new cHBWinGrid, cHBWinLuaScriptView::kTemplateGridID);
                break;
            }
        case 0xEBD5251B:
            Add(window, new cHBWinGrid, cHBWinLuaScriptViewCallStack::kGridID);
            break;
        case 0xCBD5251D:
            Add(window, new cHBWinGrid, cHBWinLuaScriptViewVariables::kGridID);
            break;
        case 0x6BD5251E:
            Add(window, new cHBWinGrid, cHBWinLuaScriptViewBreakpoints::kGridID);
            break;
        default:
            break;
        }
    }
};

// The keys the platform reports down.
struct HeldKeys
{
    // Static because the input shell takes a plain function pointer, which carries no object to
    // read the keys from.
    static inline std::set<uint32> sDown;
    // A held key answers 0xFFFF8000, which is -32768: bit 15 is set and the value is negative both
    // as int32 and when cut to int16. A key not in the set answers 0.
    static int32 Async(uint32 key) { return sDown.count(key) ? int32(0xFFFF8000) : 0; }
};

// The control test bed with message server 2, a command server, the real
// script service on a real interpreter, and the debugger's layouts; script
// files are written to a folder of the test's own.
struct LuaDebuggerBed : ControlTestBed
{
    void SetUp() override
    {
        // The directors go into a process-wide list, so the static initialiser adds them once,
        // however many tests run. sDirector is static too, which keeps the pointer valid after
        // SetUp returns.
        static const bool sDirectorsAdded = []
        {
            static cLuaDebuggerTestDirector sDirector;
            JXGetCOMDllDirector()->AddDirector(&sDirector);
            JXGetCOMDllDirector()->AddDirector(GetHBWinCOMDllDirector());
            return true;
        }();
        (void)sDirectorsAdded;
        // The base comes first: framework, graphics and font, used below, belong to it.
        ControlTestBed::SetUp();
        ASSERT_TRUE(framework.Start(messages));
        ASSERT_TRUE(framework.Start(commands));
        ASSERT_TRUE(framework.Start(scripts));
        // The tab image and font are handed over before the layout service starts, so they are in
        // place for the first view it builds.
        cJXAutoRefCount<cHBBuffer> tabs(new cHBBuffer);
        tabs->Init(40, 20, graphics->GetScreenColorType());
        layouts->mpTabImage = tabs;
        layouts->mpTabFont = font;
        ASSERT_TRUE(framework.Start(layouts));
        HeldKeys::sDown.clear();
        // Key state now comes from HeldKeys instead of the real keyboard; TearDown puts a default
        // shell back.
        sJXInputShell shell;
        shell.getAsyncKeyState = &HeldKeys::Async;
        JXSetInputShell(shell);
        const char* base = std::getenv("TMPDIR");
        // An unset or empty TMPDIR falls back to /tmp. mkdtemp replaces the six X characters in
        // place, so pattern itself holds the new folder's path afterwards.
        std::string pattern = std::string(base && *base ? base : "/tmp") + "/qm-luadbg-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        folder = pattern + "/";
        cChoosingConsole::sChosen.clear();
    }
    void TearDown() override
    {
        JXSetInputShell({});
        // The windows go while the script service still runs, then the service shuts down before
        // its script files are removed. The base, which owns the main window, is torn down last.
        main->ChildDeleteAll();
        scripts->Shutdown();
        std::filesystem::remove_all(folder);
        ControlTestBed::TearDown();
    }

    std::string WriteScript(const std::string& name, const std::string& text)
    {
        // Binary mode keeps line endings exactly as the test wrote them. The temporary stream
        // closes at the end of this statement, so the file is complete before its path is
        // returned.
        std::ofstream(folder + name, std::ios::binary) << text;
        return folder + name;
    }
    // Returns the service's script ID; the view tests take a value above 0 as a successful start.
    int RunFile(const std::string& path)
    {
        return scripts->RunScriptFile(cJXString(path.c_str()), cJXString(""));
    }
    // One pass of the script service, then what it and the windows posted.
    void Pass()
    {
        scripts->OnTick(0);
        Settle();
    }
    void Settle()
    {
        // Messages are pumped on both sides of the windows' turn: the first tick delivers what is
        // already queued, and the second delivers what the windows sent while handling their
        // posted messages.
        messages->OnTick(0);
        windows->ProcessPostedMessages();
        messages->OnTick(0);
    }

    // Null means either that no window has the ID or that the window found is of another class.
    template <class tWindow> tWindow* Find(uint32 id)
    {
        return dynamic_cast<tWindow*>(main->GetChildWindowFromIDRecursive(id));
    }
    // Showing the console may leave work in the queues, so they are settled before the window is
    // looked up.
    cHBWinLuaScriptConsole* OpenConsole()
    {
        cHBWinLuaScriptConsole::ShowLuaScriptConsole(true);
        Settle();
        return Find<cHBWinLuaScriptConsole>(cHBWinLuaScriptConsole::kWindowID);
    }
    cHBWinLuaScriptView* OpenView(int id)
    {
        cHBWinLuaScriptView::ShowLuaScriptView(id, true);
        Settle();
        return cHBWinLuaScriptView::FindLuaScriptViewWindow(id);
    }
    // Calls the window directly, so the command has been handled on return. Whatever it posts
    // still waits for Settle or Pass.
    static void Press(cIHBWin* window, uint32 control)
    {
        cHBMessage command{cHBMessage::Command, nHBLuaScriptWindows::kCommandNotice, control, 0};
        window->DoMessage(command);
    }
    static void ClickCell(cIHBWin* target, cIHBWinGrid* grid, int32 column, int32 row)
    {
        // The message carries the address of this local, so the click must be delivered directly:
        // a queued message would outlive it.
        cIHBWinGrid::CellHit hit{cIHBWinGrid::kHitCell, column, row};
        cHBMessage click{cIHBWinGrid::kNoticeClick, uint64(grid), uint64(&hit), 0};
        target->DoMessage(click);
    }
    // The result of the read is ignored, so a row that isn't there is not reported as such; the
    // tests just see the text left in the string.
    static std::string Cell(cIHBWinGrid* grid, int32 column, int32 row)
    {
        cJXString text;
        grid->GetCellTextValue(column, row, text);
        return text.ToChar();
    }
    static uint32 Background(cIHBWinGrid* grid, int32 column, int32 row)
    {
        cIHBWinGrid::CellFormat format;
        grid->GetCellFormat(column, row, format);
        return format.mnBackColor;
    }
    // Needs the status text child that the view layout adds; its pointer is not checked.
    static std::string Status(cHBWinLuaScriptView* view)
    {
        return view->GetChildWindowFromID(cHBWinLuaScriptView::kStatusTextID)->GetCaption().ToChar();
    }
    // The global as "tostring" gives it.
    std::string Global(const char* name)
    {
        // Pushes tostring and the global, and the call replaces both with one result. The text is
        // copied before the pop, which leaves the stack as it was found. A global that was never
        // set reads "nil".
        cIHBLua5Thread& lua = *scripts->GetLua()->AsIHBLua5Thread();
        lua.GetGlobal("tostring");
        lua.GetGlobal(name);
        lua.Call(1, 1);
        std::string text = lua.ToString(-1);
        lua.Pop(1);
        return text;
    }
    int PauseCount(int id)
    {
        // Stays -1 if the service doesn't write a count, which keeps a failed lookup apart from a
        // running script's 0.
        int count = -1;
        scripts->GetScriptInfo(id, nullptr, nullptr, nullptr, &count, nullptr, nullptr);
        return count;
    }
    bool Alive(int id)
    {
        return scripts->GetScriptInfo(id, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }

    cJXAutoRefCount<cHBMessageServer2> messages{new cHBMessageServer2};
    cJXAutoRefCount<cHBCommandServer> commands{new cHBCommandServer};
    cJXAutoRefCount<cHBLuaScriptServer> scripts{new cHBLuaScriptServer};
    cJXAutoRefCount<cDebuggerLayouts> layouts{new cDebuggerLayouts};
    // Ends in a slash, so WriteScript can append a bare file name.
    std::string folder;
};
