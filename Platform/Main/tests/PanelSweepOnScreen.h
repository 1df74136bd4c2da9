#pragma once
#include "HBFrame/Jaxell/Types/cJXRect.h"
#include "Platform/Main/tests/GameNotice.h"
#include "Platform/Main/tests/GameProcess.h"
#include "Platform/Main/tests/GameRunFolder.h"
#include "Platform/Main/tests/PauseBorderOnScreen.h"
#include "Platform/Main/tests/QuitDialog.h"
#include "Platform/Main/tests/ScreenChanges.h"
#include "Platform/Main/tests/StarterPanelOnScreen.h"
#include "Platform/Main/tests/X11Window.h"
#include "Platform/StarterData/Interface/GameDataDialogs.h"
#include "Platform/StarterData/Interface/GameDataPanelButtons.h"

#include <X11/X.h>
#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <iterator>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Every button of the town's control panel, of the panels its tabs open and
// of the menus their buttons open, pressed with the mouse while the town
// stands paused: each opens a window, starts a tool, shows something on the
// screen, or stands disabled with a tip that says why. What it did is put
// back before the next one. The debug listener only counts the shown
// windows, names the view's tool and says whether a button is enabled.
namespace PanelSweepOnScreen
{
struct sGame
{
    cX11Window& window;
    // A line to the debug listener; its answer.
    std::function<std::string(const std::string&)> ask;
    std::filesystem::path folder;
    cGameProcess& game;
    std::function<void(const cX11Window::Picture&, const std::string&)> save;
};

// The panels' buttons that open a menu, with the menu's layout.
inline constexpr std::pair<uint32, uint32> kMenuOpeners[] = {
    {54, 0xAAA44448},         {0x6991EE42, 0x899302FC}, {0xE991EE2F, 0x4992F764}, {0xA994824D, 0xE99237FF},
    {0x0991EE39, 0xC9930681}, {0xAB9537B7, 0xCB95403E}, {0xA9ED5617, 0xAA356502}, {0xABB27A7A, 0x6BB27447}};
// The day and night menu picks one mode of three: walked from its last
// entry, each differs from the one before, and the mode the town had comes
// back last.
inline constexpr uint32 kOneOfThreeMenu = 0xAA356502;
inline constexpr uint32 kControlPanelWindow = 0x0987B48F;
// The panel's Hide button; the button that brings the panel back lies in
// the view's bottom left corner, 12 pixels in and 28 up, 24 pixels a side.
inline constexpr uint32 kHideButton = 68;
inline constexpr cJXRect kRestoreFromBottomLeft{12, -28, 36, -4};
// Region and Quit ask before they leave; Cancel keeps the town.
inline constexpr uint32 kLeavingButtons[] = {0xC98F4F48, 0x26C10A3E};
// Each undone by the other.
inline constexpr std::pair<uint32, uint32> kOpposites[] = {
    {0x4992046A, 0xE9920494}, {0xE9920494, 0x4992046A}, {0x2A4FBB08, 0x8A4FBAEA}, {0x8A4FBAEA, 0x2A4FBB08}};
// Undone by a second press: showing or hiding the signs, and the mission
// signs over the vehicles.
inline constexpr uint32 kToggles[] = {0xEB9541EB, 0xEBFAC720};
// The buttons that show a state of the game by being toggled on: the signs'
// Show, the vehicles' Missions and the day and night modes. A town with no
// signs, no vehicle on a mission, or already in the mode, may show no other
// change.
inline constexpr uint32 kStateButtons[] = {0xEB9541EB, 0xEBFAC720, 0xCA35CB74, 0xCA35CB76, 0xCA35CB78};
// Options' Save and Snapshot answer once the city is written or the
// picture taken, which a loaded machine takes seconds for.
inline constexpr uint32 kSlowButtons[] = {0x26C10A3D, 0x8A1DA655};
inline constexpr auto kSlowAnswer = std::chrono::seconds(4);
// The game and graphics options cover the screen and keep the keys: their
// Close button puts them away.
inline constexpr uint32 kOptionsDialogButtons[] = {0xCA58EBB7, 0x098F4F6C};
inline constexpr uint32 kOptionsDialogClose = 0x6A57DA48;
// The news ticker's lines, which flip to the next news by themselves.
inline constexpr uint32 kNewsTickerLines = 0xCA2AEEC0;
// The panels the tabs open, in the tabs' order: in a founded town the Land
// tab opens the founded town's landscape panel.
inline constexpr size_t kPanelOfTab[] = {4, 1, 2, 3};

// Changed pixels outside the pressed button that show a change: a line of
// the message line's text is some hundreds.
inline constexpr long kSomePixels = 150;
// A pressed button's own look reaches a few pixels past its area: the
// outline of the button that has the keys.
inline constexpr int kButtonEdge = 4;
// Below this, a change that only the screen shows is looked at again.
inline constexpr long kLastingPixels = 5000;
// A tool tip's box with a short line.
inline constexpr long kTipPixels = 100;
inline constexpr int kTipReachX = 320;
inline constexpr int kTipReachY = 90;
inline constexpr auto kSettle = std::chrono::milliseconds(200);
inline constexpr auto kSlowSettle = std::chrono::milliseconds(500);
inline constexpr auto kTipTimeout = std::chrono::milliseconds(2500);

// What the sweep looks at before and after a press.
struct sLook
{
    // The shown windows; kNotCounted where the screen said enough.
    static constexpr long kNotCounted = -2;
    long shown = kNotCounted;
    long tool = -1;
    cX11Window::Picture screen;
};

inline bool IsOneOf(std::span<const uint32> ids, uint32 id)
{
    return std::ranges::find(ids, id) != ids.end();
}

inline std::string Hex(uint32 value)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", unsigned(value));
    return text;
}

// The answer's numbers, its status last.
inline std::vector<long> Numbers(const std::string& answer)
{
    std::istringstream words(answer);
    std::vector<long> numbers;
    for (long number = 0; words >> number;)
        numbers.push_back(number);
    return numbers;
}

class cPanelSweep
{
public:
    explicit cPanelSweep(const sGame& game) : mGame(game) {}

    // Walks the row of small buttons, then each tab with its panel and the
    // panel's menus; the buttons that did nothing, one a line.
    std::string Run()
    {
        const cX11Window::Picture screen = mGame.window.Grab();
        EnsurePaused(screen);
        mRest = {screen.width * 3 / 4, screen.height / 3};
        RestThePointer();
        LearnTheNoise();
        mNoiseWithoutPanels = mNoise;
        mNow = Look();
        for (const GameDataFolder::sPanelButton& button : GameDataFolder::ControlPanelTools())
            PressATool(button);
        const auto tabs = GameDataFolder::ControlPanelTabs();
        for (size_t index = 0; index < tabs.size(); ++index)
            PressATab(tabs[index], GameDataFolder::ButtonColumns()[kPanelOfTab[index]]);
        std::string nothing;
        for (const std::string& line : mNothing)
            nothing += line + "\n";
        return nothing;
    }

    size_t Pressed() const { return mPressed; }
    // The questions to the listener, and how long their answers took.
    size_t Asked() const { return mAsked; }
    long AskedMilliseconds() const
    {
        return long(std::chrono::duration_cast<std::chrono::milliseconds>(mAskedFor).count());
    }

private:
    void Sleep(std::chrono::milliseconds time) { std::this_thread::sleep_for(time); }

    long Ask(const std::string& line, size_t index = 0)
    {
        const auto asked = std::chrono::steady_clock::now();
        const std::vector<long> numbers = Numbers(mGame.ask(line));
        ++mAsked;
        mAskedFor += std::chrono::steady_clock::now() - asked;
        return index < numbers.size() ? numbers[index] : -1;
    }

    sLook Look()
    {
        sLook look;
        look.shown = Ask("HBWinCountShownWindows 0");
        look.tool = Ask("GetViewInputControl");
        look.screen = mGame.window.Grab();
        return look;
    }

    void RestThePointer() { mGame.window.Move(mRest.first, mRest.second, 0); }

    void ClickIn(const cJXRect& area)
    {
        const int x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
        mGame.window.Move(x, y, 0);
        Sleep(std::chrono::milliseconds(50));
        mGame.window.Button(Button1, true, x, y);
        Sleep(std::chrono::milliseconds(40));
        mGame.window.Button(Button1, false, x, y);
        RestThePointer();
    }

    void PressKey(KeySym key) { mGame.window.PressKey(key); }

    // The screens are compared on a grid of every third pixel of every third
    // row, each point counting for nine: quick enough to look after every
    // press.
    static constexpr int kGrid = 3;

    static size_t GridColumns(int width) { return size_t((width + kGrid - 1) / kGrid); }

    // The grid's points that change by themselves in a still town (the
    // water, a ticker), from a few grabs over most of a second, grown by a
    // point each way.
    void LearnTheNoise()
    {
        const cX11Window::Picture first = mGame.window.Grab();
        const size_t columns = GridColumns(first.width), rows = GridColumns(first.height);
        std::vector<uint8_t> noisy(columns * rows, 0);
        for (int look = 0; look < 3; ++look)
        {
            Sleep(std::chrono::milliseconds(200));
            const cX11Window::Picture next = mGame.window.Grab();
            if (next.pixels.size() != first.pixels.size())
                continue;
            for (size_t row = 0; row < rows; ++row)
                for (size_t column = 0; column < columns; ++column)
                {
                    const size_t at = row * kGrid * size_t(first.width) + column * kGrid;
                    noisy[row * columns + column] |= ColourDiffers(first.pixels[at], next.pixels[at]) ? 1 : 0;
                }
        }
        mNoise.assign(noisy.size(), 0);
        mNoiseColumns = columns;
        for (size_t row = 0; row < rows; ++row)
            for (size_t column = 0; column < columns; ++column)
                if (noisy[row * columns + column])
                    for (size_t near = row > 0 ? row - 1 : 0; near <= std::min(row + 1, rows - 1); ++near)
                        for (size_t beside = column > 0 ? column - 1 : 0;
                             beside <= std::min(column + 1, columns - 1); ++beside)
                            mNoise[near * columns + beside] = 1;
        IgnoreTheWindow(kNewsTickerLines, first);
    }

    // The grid's points over the window, while it shows, count as noise.
    void IgnoreTheWindow(uint32 id, const cX11Window::Picture& screen)
    {
        const std::vector<long> state =
            Numbers(mGame.ask("HBWinGetWindowState " + std::to_string(id) + " 0"));
        if (state.size() < 7 || state[1] != 1)
            return;
        for (long y = std::max(state[4], 0L); y < std::min(state[6], long(screen.height)); ++y)
            for (long x = std::max(state[3], 0L); x < std::min(state[5], long(screen.width)); ++x)
                mNoise[size_t(y / kGrid) * mNoiseColumns + size_t(x / kGrid)] = 1;
    }

    // Pixels of the area, the button's own left out, that changed and do
    // not change by themselves.
    long ChangedAround(const cX11Window::Picture& before, const cX11Window::Picture& after,
                       const cJXRect& button, const cJXRect& area) const
    {
        if (before.width != after.width || before.height != after.height)
            return long(after.width) * after.height;
        const auto firstOnGrid = [](int from) { return (std::max(from, 0) + kGrid - 1) / kGrid * kGrid; };
        long changed = 0;
        mChangedIn = {after.width, after.height, 0, 0};
        for (int y = firstOnGrid(area.top); y < std::min(int(area.bottom), after.height); y += kGrid)
            for (int x = firstOnGrid(area.left); x < std::min(int(area.right), after.width); x += kGrid)
            {
                const size_t at = size_t(y) * size_t(after.width) + size_t(x);
                const size_t point = size_t(y / kGrid) * mNoiseColumns + size_t(x / kGrid);
                const bool inButton = x >= button.left - kButtonEdge && x < button.right + kButtonEdge &&
                                      y >= button.top - kButtonEdge && y < button.bottom + kButtonEdge;
                if (!inButton && !(point < mNoise.size() && mNoise[point]) &&
                    ColourDiffers(before.pixels[at], after.pixels[at]))
                {
                    changed += kGrid * kGrid;
                    mChangedIn = {std::min(mChangedIn.left, x), std::min(mChangedIn.top, y),
                                  std::max(mChangedIn.right, x + 1), std::max(mChangedIn.bottom, y + 1)};
                }
            }
        return changed;
    }

    long ChangedOutside(const cX11Window::Picture& before, const cX11Window::Picture& after,
                        const cJXRect& button) const
    {
        return ChangedAround(before, after, button, {0, 0, after.width, after.height});
    }

    static bool DidSomething(const sLook& before, const sLook& after, long pixels)
    {
        const bool counted = before.shown != sLook::kNotCounted && after.shown != sLook::kNotCounted;
        return (counted && after.shown != before.shown) || after.tool != before.tool || pixels >= kSomePixels;
    }

    // The tool and the screen; the windows counted only when those two show
    // no change, since each question to the listener waits for its poll.
    sLook LookAfter(const sLook& before, const cJXRect& area)
    {
        sLook after;
        after.tool = Ask("GetViewInputControl");
        after.screen = mGame.window.Grab();
        if (!DidSomething(before, after, ChangedOutside(before.screen, after.screen, area)))
            after.shown = Ask("HBWinCountShownWindows 0");
        return after;
    }

    // The screen once what the press did is put back: the counts kept when
    // it looks as before and no tool came, asked again otherwise.
    sLook LookAgain(const sLook& before, const sLook& after)
    {
        Sleep(kSettle);
        sLook now = before;
        now.screen = mGame.window.Grab();
        if (ChangedOutside(before.screen, now.screen, {}) >= kSomePixels ||
            before.shown == sLook::kNotCounted || after.tool != before.tool)
            now = Look();
        return now;
    }

    // The button pressed and looked at once it had time to answer, again a
    // little later when nothing showed yet (the slow ones for some seconds);
    // when nothing did, whether it is
    // disabled and its tip shows. The look afterwards.
    sLook Press(const std::string& name, uint32 id, const cJXRect& area, std::span<const uint32> ancestors)
    {
        const sLook before = mNow;
        const long onBefore = IsOneOf(kStateButtons, id) ? ToggledOn(id, ancestors) : -1;
        ClickIn(area);
        ++mPressed;
        // The listener answers on its next poll, after the click.
        sLook after = LookAfter(before, area);
        long pixels = ChangedOutside(before.screen, after.screen, area);
        const auto deadline = std::chrono::steady_clock::now() + kSlowAnswer;
        const auto answering = [&]
        { return IsOneOf(kSlowButtons, id) && std::chrono::steady_clock::now() < deadline; };
        for (int look = 0; !DidSomething(before, after, pixels) && (look == 0 || answering()); ++look)
        {
            Sleep(kSlowSettle);
            after = Look();
            pixels = ChangedOutside(before.screen, after.screen, area);
        }
        if (!DidSomething(before, after, 0) && pixels >= kSomePixels && pixels < kLastingPixels)
        {
            const cX11Window::Picture later = LookALittleLater();
            pixels = std::min(pixels, ChangedOutside(before.screen, later, area));
            mGame.save(later, "sweep-small-change-" + Hex(id));
        }
        std::string measured = "shown windows " + Counted(before.shown) + " to " + Counted(after.shown) +
                               ", tool " + Hex(uint32(before.tool)) + " to " + Hex(uint32(after.tool)) +
                               ", " + std::to_string(pixels) + " pixels changed outside it" + Where(pixels);
        bool did = DidSomething(before, after, pixels);
        if (!did && onBefore >= 0)
        {
            const long onAfter = ToggledOn(id, ancestors);
            measured += ", toggled on " + std::to_string(onBefore) + " to " + std::to_string(onAfter);
            did = onAfter >= 0 && onAfter != onBefore;
        }
        if (!did)
            did = IsDisabledWithATip(id, area, ancestors, after.screen, measured);
        ::testing::Test::RecordProperty("sweep_" + Hex(id), measured);
        if (!did)
        {
            mGame.save(after.screen, "sweep-nothing-" + Hex(id));
            mNothing.push_back(name + " (" + Hex(id) + "): " + measured);
        }
        return after;
    }

    // A small change alone may be the pressed button's own tip fading out:
    // it counts when it lasts.
    cX11Window::Picture LookALittleLater()
    {
        Sleep(kSlowSettle);
        return mGame.window.Grab();
    }

    std::string Where(long pixels) const
    {
        if (pixels == 0)
            return "";
        return " within (" + std::to_string(mChangedIn.left) + ", " + std::to_string(mChangedIn.top) + ")-(" +
               std::to_string(mChangedIn.right) + ", " + std::to_string(mChangedIn.bottom) + ")";
    }

    static std::string Counted(long shown)
    {
        return shown == sLook::kNotCounted ? std::string("not counted") : std::to_string(shown);
    }

    // Whether the button, shown under one of the ancestors, is toggled on: 1
    // or 0; -1 when none shows it.
    long ToggledOn(uint32 id, std::span<const uint32> ancestors)
    {
        for (uint32 ancestor : ancestors)
        {
            const std::vector<long> state = Numbers(
                mGame.ask("HBWinGetWindowState " + std::to_string(id) + " " + std::to_string(ancestor)));
            if (state.size() >= 8 && state[1] == 1)
                return state[7];
        }
        return -1;
    }

    // Whether the window of that ID shows: a menu's entry rather than the
    // menu, since two menus share one window ID.
    bool Shows(uint32 id)
    {
        const std::vector<long> state =
            Numbers(mGame.ask("HBWinGetWindowState " + std::to_string(id) + " 0"));
        return state.size() >= 2 && state[1] == 1;
    }

    // A disabled button does nothing when pressed; its tip says why when the
    // pointer rests on it.
    bool IsDisabledWithATip(uint32 id, const cJXRect& area, std::span<const uint32> ancestors,
                            const cX11Window::Picture& still, std::string& measured)
    {
        long enabled = -1;
        for (uint32 ancestor : ancestors)
        {
            const std::vector<long> state = Numbers(
                mGame.ask("HBWinGetWindowState " + std::to_string(id) + " " + std::to_string(ancestor)));
            if (state.size() >= 3 && state[0] == 1 && (state[1] == 1 || enabled < 0))
                enabled = state[2];
            if (state.size() >= 3 && state[1] == 1)
                break;
        }
        measured += ", enabled " + std::to_string(enabled);
        if (enabled != 0)
            return false;
        const int x = (area.left + area.right) / 2, y = (area.top + area.bottom) / 2;
        const cJXRect around{area.left - kTipReachX, area.top - kTipReachY, area.right + kTipReachX,
                             area.bottom + kTipReachY};
        mGame.window.Move(x, y, 0);
        const cX11Window::Picture tip = GrabUntil(
            mGame.window,
            [&](const cX11Window::Picture& screen)
            { return ChangedAround(still, screen, area, around) >= kTipPixels; },
            kTipTimeout);
        const long tipPixels = ChangedAround(still, tip, area, around);
        mGame.save(tip, "sweep-tip-" + Hex(id));
        RestThePointer();
        Sleep(kSettle);
        measured += ", tip " + std::to_string(tipPixels) + " pixels";
        return tipPixels >= kTipPixels;
    }

    void EnsurePaused(const cX11Window::Picture& screen)
    {
        if (PauseBorderOnScreen::Framed(screen))
            return;
        mGame.window.PressKey(XK_0);
        GrabUntil(mGame.window, PauseBorderOnScreen::Framed, std::chrono::seconds(3));
    }

    cJXRect OnScreen(const cJXRect& fromBottomLeft) const
    {
        const int height = mNow.screen.height;
        return {fromBottomLeft.left, height + fromBottomLeft.top, fromBottomLeft.right,
                height + fromBottomLeft.bottom};
    }

    // A question before leaving answered Cancel; a notice answered OK; a
    // tool ended and a window or menu closed with Escape.
    void PutBack(uint32 id, const sLook& before, const sLook& after)
    {
        if (IsOneOf(kLeavingButtons, id))
        {
            const cJXRect dialog = QuitDialog::OnScreen(after.screen);
            const cJXRect cancel = GameDataFolder::LeaveDialogButtonArea(QuitDialog::kCancel);
            ClickIn({dialog.left + cancel.left, dialog.top + cancel.top, dialog.left + cancel.right,
                     dialog.top + cancel.bottom});
        }
        else if (IsOneOf(kOptionsDialogButtons, id))
            ClickTheWindow(kOptionsDialogClose);
        else if (GameNotice::Shows(after.screen))
            PressKey(XK_Return);
        else if (after.tool != before.tool || Opened(before, after))
            PressKey(XK_Escape);
    }

    // The shown window of that ID clicked in its middle, where the listener
    // says it lies.
    void ClickTheWindow(uint32 id)
    {
        const std::vector<long> state =
            Numbers(mGame.ask("HBWinGetWindowState " + std::to_string(id) + " 0"));
        if (state.size() < 7 || state[1] != 1)
            return;
        ClickIn({int32(state[3]), int32(state[4]), int32(state[5]), int32(state[6])});
    }

    // Whether the press left more windows shown than before, counted now
    // when the look after it did not.
    bool Opened(const sLook& before, const sLook& after)
    {
        const long shown = after.shown != sLook::kNotCounted ? after.shown : Ask("HBWinCountShownWindows 0");
        return before.shown != sLook::kNotCounted && shown > before.shown;
    }

    void PressATool(const GameDataFolder::sPanelButton& button)
    {
        const cJXRect area = StarterPanelOnScreen::SmallButton(mNow.screen, button.id);
        const uint32 ancestors[] = {kControlPanelWindow, 0};
        const sLook after = Press(button.caption, button.id, area, ancestors);
        if (button.id == kHideButton)
            ClickIn(OnScreen(kRestoreFromBottomLeft));
        else if (const auto* opposite =
                     std::ranges::find(kOpposites, button.id, &std::pair<uint32, uint32>::first);
                 opposite != std::end(kOpposites))
            ClickIn(StarterPanelOnScreen::SmallButton(mNow.screen, opposite->second));
        else
            PutBack(button.id, mNow, after);
        mNow = LookAgain(mNow, after);
        if (!PauseBorderOnScreen::Framed(mNow.screen))
        {
            EnsurePaused(mNow.screen);
            mNow = Look();
        }
    }

    static const GameDataFolder::sButtonColumn* MenuOf(uint32 opener)
    {
        const auto* row = std::ranges::find(kMenuOpeners, opener, &std::pair<uint32, uint32>::first);
        if (row == std::end(kMenuOpeners))
            return nullptr;
        for (const GameDataFolder::sButtonColumn& column : GameDataFolder::ButtonColumns())
            if (column.layout == row->second)
                return &column;
        return nullptr;
    }

    void PressATab(const GameDataFolder::sPanelButton& tab, const GameDataFolder::sButtonColumn& panel)
    {
        const cJXRect area = StarterPanelOnScreen::Tab(mNow.screen, tab.id);
        const uint32 ancestors[] = {kControlPanelWindow, 0};
        Press(tab.caption, tab.id, area, ancestors);
        LearnTheNoise();
        mNow = Look();
        const uint32 panels[] = {panel.windowID, 0};
        for (const GameDataFolder::sPanelButton& button : panel.buttons)
        {
            const std::string name = std::string(tab.caption) + " > " + button.caption;
            if (const GameDataFolder::sButtonColumn* menu = MenuOf(button.id))
                PressAMenu(name, button, *menu, panels);
            else
            {
                const sLook after =
                    Press(name, button.id, StarterPanelOnScreen::PanelButton(button.id), panels);
                PutBack(button.id, mNow, after);
                mNow = LookAgain(mNow, after);
            }
        }
        // The tab again closes its panel, and what its buttons left open.
        ClickIn(area);
        Sleep(kSlowSettle);
        mNow = Look();
        mNoise = mNoiseWithoutPanels;
    }

    // The menu's button opens it; each of its entries is pressed in turn
    // and put back, the menu opened again should an entry have closed it.
    void PressAMenu(const std::string& name, const GameDataFolder::sPanelButton& opener,
                    const GameDataFolder::sButtonColumn& menu, std::span<const uint32> panels)
    {
        const cJXRect openerArea = StarterPanelOnScreen::PanelButton(opener.id);
        const sLook closed = mNow;
        Press(name, opener.id, openerArea, panels);
        mNow = Look();
        const sLook open = mNow;
        const uint32 ancestors[] = {menu.windowID, 0};
        std::vector<GameDataFolder::sPanelButton> entries(menu.buttons.begin(), menu.buttons.end());
        if (menu.layout == kOneOfThreeMenu)
            std::ranges::reverse(entries);
        for (const GameDataFolder::sPanelButton& entry : entries)
        {
            const cJXRect area = StarterPanelOnScreen::MenuButton(openerArea, entry.id);
            // The entry's place looks other than when the menu opened, or the
            // whole view changed (night falling): the listener says whether
            // the menu still shows, since a mode's light changes its look.
            const bool suspect = ChangedShare(open.screen, mNow.screen, area) > 0.3 ||
                                 ChangedOutside(open.screen, mNow.screen, openerArea) >= kLastingPixels;
            if (suspect && !Shows(entry.id))
            {
                ClickIn(openerArea);
                Sleep(kSlowSettle);
                mNow = Look();
            }
            const sLook after = Press(name + " > " + entry.caption, entry.id, area, ancestors);
            // A tool ends, and then a catalog beside the menu closes, with
            // Escape; the menu stays.
            bool escaped = false;
            if (IsOneOf(kToggles, entry.id))
                ClickIn(area);
            else if (after.tool != mNow.tool || Opened(mNow, after))
            {
                PressKey(XK_Escape);
                escaped = true;
            }
            // With no tool left to end, Escape closes the menu itself.
            if (escaped && !Shows(entry.id))
            {
                Sleep(kSettle);
                ClickIn(openerArea);
                Sleep(kSlowSettle);
                mNow = Look();
                continue;
            }
            mNow = LookAgain(mNow, after);
        }
        if (mNow.shown > closed.shown)
            PressKey(XK_Escape);
        mNow = Look();
    }

    sGame mGame;
    std::pair<int, int> mRest{0, 0};
    std::vector<uint8_t> mNoise;
    // Where the last comparison found changes.
    mutable cJXRect mChangedIn;
    size_t mNoiseColumns = 0;
    // The noise of the town with no panel open.
    std::vector<uint8_t> mNoiseWithoutPanels;
    sLook mNow;
    std::vector<std::string> mNothing;
    size_t mPressed = 0;
    size_t mAsked = 0;
    std::chrono::steady_clock::duration mAskedFor{};
};

// The sweep over the paused town; a failure names each button that did
// nothing, with what was measured.
inline void PressEveryButton(const sGame& game)
{
    const auto started = std::chrono::steady_clock::now();
    cPanelSweep sweep(game);
    const std::string nothing = sweep.Run();
    ::testing::Test::RecordProperty("sweep_ms",
                                    std::to_string(std::chrono::duration_cast<std::chrono::milliseconds>(
                                                       std::chrono::steady_clock::now() - started)
                                                       .count()));
    ::testing::Test::RecordProperty("sweep_buttons", std::to_string(sweep.Pressed()));
    ::testing::Test::RecordProperty("sweep_questions", std::to_string(sweep.Asked()));
    ::testing::Test::RecordProperty("sweep_questions_ms", std::to_string(sweep.AskedMilliseconds()));
    EXPECT_EQ(nothing, "") << "these buttons did nothing when pressed";
}
} // namespace PanelSweepOnScreen
