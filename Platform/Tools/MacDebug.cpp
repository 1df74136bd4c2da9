/*
 * Formats printf-style text into a fixed-size buffer, writes it to standard error and, for alerts,
 * asks the user through a three-button box whose button becomes an answer code. Both variadic
 * functions pass through Formatted and MacLogToConsole, so an alert's text is on the console
 * before a box is tried. The box is shown between LockSystem and UnlockSystem, and only on the
 * thread whose id is 1.
 */
#include "Platform/Tools/MacDebug.h"

#include "HBFrame/Jaxell/JaxellUnix/cJXThread.h"
#include "Platform/Tools/MacDisplay.h"
#include "Platform/Tools/MacGlobals.h"

#include <SDL2/SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr int kQuitButton = 101;
constexpr int kIgnoreButton = 102;
constexpr int kContinueButton = 103;
constexpr Uint32 kFirstInputEvent = 0x300; // keys, text and mouse
constexpr Uint32 kLastInputEvent = 0x403;

// Wraps the array so that Formatted can return it by value; each call has its own text and no
// buffer is shared between threads.
struct MessageText
{
    char text[MacDebug::kMessageSize];
};

MessageText Formatted(const char* format, va_list arguments)
{
    MessageText message;
    // Longer text is cut to 1023 characters, as the last byte holds the terminating null.
    std::vsnprintf(message.text, sizeof message.text, format, arguments);
    return message;
}

bool OnMainThread()
{
    unsigned int id = 0;
    cJXThread::GetCurrentThreadId(id);
    return id == 1;
}

// Without an initialised video subsystem there is no display to show a box
// on; the text has already gone to the console.
int AskQuitIgnoreContinue(const char* text)
{
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return kContinueButton;
    const SDL_MessageBoxButtonData buttons[] = {
        {0, kQuitButton, "Quit"},
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, kIgnoreButton, "Ignore"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, kContinueButton, "Continue"},
    };
    SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,
                           MacDisplay::GetMainWindow(),
                           "Quellmark 4 Message",
                           text,
                           SDL_arraysize(buttons),
                           buttons,
                           nullptr};
    int pressed = kContinueButton;
    if (SDL_ShowMessageBox(&box, &pressed) != 0)
        return kContinueButton;
    // Clicks and keys that closed the box must not reach the game.
    SDL_FlushEvents(kFirstInputEvent, kLastInputEvent);
    // A box closed without a button yields an id that is neither Quit nor Ignore, which
    // MessageToAlert answers with kAlertContinue.
    return pressed;
}
} // namespace

void MacLogToConsole(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

void MacDebug::MessageToConsole(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    MessageText message = Formatted(format, arguments);
    va_end(arguments);
    MacLogToConsole(message.text);
}

int16 MacDebug::MessageToAlert(const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    MessageText message = Formatted(format, arguments);
    va_end(arguments);
    const char* text = message.text;
    MacLogToConsole(text);
    if (!OnMainThread())
    {
        MacLogToConsole("MessageToAlert called called from secondary thread");
        return kAlertIgnore;
    }
    MacGlobals::LockSystem();
    int pressed = AskQuitIgnoreContinue(text);
    MacGlobals::UnlockSystem();
    if (pressed == kQuitButton)
    {
        std::fflush(nullptr);
        // _Exit runs no atexit handlers or static destructors and may leave stdio buffers
        // unwritten, hence the fflush of all streams first.
        std::_Exit(0);
    }
    return pressed == kIgnoreButton ? kAlertIgnore : kAlertContinue;
}
