#pragma once

class cIHBFrameWork;
class cIMacShellHooks;
union SDL_Event;

// Translates one SDL event into calls on the main window's canvas: 0 while
// there is no canvas (the event is consumed), else 1. The main loop and the
// window manager's modal loop hand every event here but their own private
// user events. Main thread only.
int SDLHandleEvent(cIHBFrameWork* framework, SDL_Event* event);
// The window's close request: the running game quits through its own
// command, anything else ends the framework at once.
void MacRequestQuit(cIHBFrameWork* framework);
// The application's hooks; null (the default) means no game: quits go
// straight to the framework and edge scrolling is left alone.
void MacSetShellHooks(cIMacShellHooks* hooks);
