#pragma once
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
// Xlib's short macro names would rename the test framework's own.
#undef Bool
#undef Status
#undef None

#include <bit>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Another process's top-level window on the X display, found by the
// process ID it carries (other games may share the display):
// what a player's desktop does with it (a key, a close request) and what it
// shows.
class cX11Window
{
public:
    // The game's window goes away when the game quits, which may happen
    // between the test's look at it and its next event: Xlib's own handler
    // would end the test there, so a request on a window gone away only
    // fails.
    cX11Window() : mpDisplay(XOpenDisplay(nullptr)) { XSetErrorHandler(IgnoreWindowGone); }
    ~cX11Window()
    {
        if (mpDisplay)
            XCloseDisplay(mpDisplay);
    }
    cX11Window(const cX11Window&) = delete;
    cX11Window& operator=(const cX11Window&) = delete;

    // Looks for the process's window until it appears or the time is up. A
    // later game's window is looked for afresh: the server may give it the
    // ID the previous game's window had, or any other.
    bool Find(long pid, std::chrono::steady_clock::duration timeout)
    {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        mWindow = 0;
        while (mpDisplay && !mWindow)
        {
            mWindow = Search(DefaultRootWindow(mpDisplay), pid);
            if (mWindow || std::chrono::steady_clock::now() > deadline)
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return mWindow != 0;
    }

    // The window's pixels as 0xRRGGBB, rows from the top.
    struct Picture
    {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
        uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
    };
    Picture Grab()
    {
        Picture picture;
        XWindowAttributes attributes;
        if (!mWindow || !XGetWindowAttributes(mpDisplay, mWindow, &attributes))
            return picture;
        XImage* image = XGetImage(mpDisplay, mWindow, 0, 0, unsigned(attributes.width),
                                  unsigned(attributes.height), AllPlanes, ZPixmap);
        if (!image)
            return picture;
        picture.width = attributes.width;
        picture.height = attributes.height;
        picture.pixels.reserve(size_t(picture.width) * size_t(picture.height));
        if (IsPlainTrueColour(*image))
            CopyPlainTrueColour(*image, picture);
        else
            for (int y = 0; y < picture.height; ++y)
                for (int x = 0; x < picture.width; ++x)
                    picture.pixels.push_back(uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF);
        XDestroyImage(image);
        return picture;
    }

    // A press and release of the key, as the keyboard would send them, with
    // the modifier keys (ShiftMask, ControlMask) held around it.
    void PressKey(KeySym key, unsigned modifiers = 0)
    {
        const std::pair<unsigned, KeySym> held[] = {{ShiftMask, XK_Shift_L}, {ControlMask, XK_Control_L}};
        unsigned state = 0;
        for (const auto& [mask, modifier] : held)
            if (modifiers & mask)
            {
                SendKey(KeyPress, modifier, state);
                state |= mask;
            }
        SendKey(KeyPress, key, state);
        SendKey(KeyRelease, key, state);
        for (const auto& [mask, modifier] : held)
            if (modifiers & mask)
            {
                state &= ~mask;
                SendKey(KeyRelease, modifier, state);
            }
        XFlush(mpDisplay);
    }

    // A key pressed or let go on its own: a modifier held over mouse clicks.
    void HoldKey(KeySym key, bool down)
    {
        SendKey(down ? KeyPress : KeyRelease, key, 0);
        XFlush(mpDisplay);
    }

    // The keyboard's focus on the window, as a window manager gives it to the
    // window clicked: a window without it gets keys but no typed text.
    void TakeKeyboardFocus()
    {
        if (!mpDisplay || !mWindow)
            return;
        XSetInputFocus(mpDisplay, mWindow, RevertToParent, CurrentTime);
        XSync(mpDisplay, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    // The keyboard's focus on a small window of the test's own, as when the
    // player turns to another program: the game's window loses it until
    // TakeKeyboardFocus.
    void GiveKeyboardFocusAway()
    {
        if (!mpDisplay)
            return;
        if (!mElsewhere)
        {
            mElsewhere = XCreateSimpleWindow(mpDisplay, DefaultRootWindow(mpDisplay), 0, 0, 8, 8, 0, 0, 0);
            XMapWindow(mpDisplay, mElsewhere);
            XSync(mpDisplay, False);
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        XSetInputFocus(mpDisplay, mElsewhere, RevertToParent, CurrentTime);
        XSync(mpDisplay, False);
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }

    // Printable text typed one key at a time, with the shift key for what
    // the keyboard puts on a key's shifted level (capitals, ':').
    void TypeText(const std::string& text)
    {
        TakeKeyboardFocus();
        for (const char letter : text)
        {
            const KeySym key = KeySym(static_cast<unsigned char>(letter));
            PressKey(key, IsShiftedOnItsKey(key) ? ShiftMask : 0);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }

    // The pointer's button pressed or released at a point of the window, as
    // the mouse sends it (buttons 4 and 5 are the wheel's two ways).
    void Button(unsigned button, bool down, int x, int y)
    {
        XEvent event{};
        event.xbutton.type = down ? ButtonPress : ButtonRelease;
        FillPointerEvent(event.xbutton, x, y);
        event.xbutton.button = button;
        event.xbutton.state = down ? 0 : ButtonMask(button);
        XSendEvent(mpDisplay, mWindow, True, down ? ButtonPressMask : ButtonReleaseMask, &event);
        XFlush(mpDisplay);
    }

    // The pointer moved to a point of the window with the buttons held.
    void Move(int x, int y, unsigned heldButton)
    {
        XEvent event{};
        event.xmotion.type = MotionNotify;
        FillPointerEvent(event.xmotion, x, y);
        event.xmotion.state = heldButton ? ButtonMask(heldButton) : 0;
        XSendEvent(mpDisplay, mWindow, True, PointerMotionMask, &event);
        XFlush(mpDisplay);
    }

    // One notch of the wheel: away from the player (true) or towards.
    void Wheel(bool away, int x, int y)
    {
        const unsigned button = away ? Button4 : Button5;
        Button(button, true, x, y);
        Button(button, false, x, y);
    }

    // The window's size changed from outside, as a window manager changes it.
    void Resize(unsigned width, unsigned height)
    {
        if (!mpDisplay || !mWindow)
            return;
        XResizeWindow(mpDisplay, mWindow, width, height);
        XFlush(mpDisplay);
    }

    // The window manager's close request.
    void RequestClose()
    {
        if (!mpDisplay || !mWindow)
            return;
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = mWindow;
        event.xclient.message_type = XInternAtom(mpDisplay, "WM_PROTOCOLS", False);
        event.xclient.format = 32;
        event.xclient.data.l[0] = long(XInternAtom(mpDisplay, "WM_DELETE_WINDOW", False));
        event.xclient.data.l[1] = CurrentTime;
        XSendEvent(mpDisplay, mWindow, False, NoEventMask, &event);
        XFlush(mpDisplay);
    }

    // A binary PPM file of the picture.
    static bool Save(const Picture& picture, const std::string& path)
    {
        std::string bytes(picture.pixels.size() * 3, '\0');
        // Through plain pointers: an unoptimised test program would call a
        // function for every element's access.
        char* to = bytes.data();
        for (const uint32_t* from = picture.pixels.data(); to != bytes.data() + bytes.size(); ++from)
        {
            *to++ = char(*from >> 16);
            *to++ = char(*from >> 8);
            *to++ = char(*from);
        }
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
        out.write(bytes.data(), std::streamsize(bytes.size()));
        return out.good();
    }

private:
    // Four bytes a pixel, the lowest first, blue, green and red: the usual
    // screen, whose rows are copied without a call for each pixel.
    static bool IsPlainTrueColour(const XImage& image)
    {
        return std::endian::native == std::endian::little && image.bits_per_pixel == 32 &&
               image.byte_order == LSBFirst && image.red_mask == 0xFF0000 && image.green_mask == 0xFF00 &&
               image.blue_mask == 0xFF;
    }

    // Whole rows copied as they are, then the byte above the colour cleared:
    // a screen test grabs the window many times a second, and the test
    // programs are built without optimisation.
    static void CopyPlainTrueColour(const XImage& image, Picture& picture)
    {
        const size_t width = size_t(picture.width);
        for (int y = 0; y < picture.height; ++y)
        {
            const auto* row =
                reinterpret_cast<const uint32_t*>(image.data + ptrdiff_t(y) * image.bytes_per_line);
            picture.pixels.insert(picture.pixels.end(), row, row + width);
        }
        uint32_t* pixel = picture.pixels.data();
        for (uint32_t* const end = pixel + picture.pixels.size(); pixel != end; ++pixel)
            *pixel &= 0xFFFFFF;
    }

    static int IgnoreWindowGone(Display*, XErrorEvent* error)
    {
        if (error->error_code != BadWindow && error->error_code != BadDrawable)
            std::fprintf(stderr, "X error %d on request %d\n", int(error->error_code),
                         int(error->request_code));
        return 0;
    }

    bool IsShiftedOnItsKey(KeySym key) const
    {
        if (!mpDisplay)
            return false;
        const KeyCode code = XKeysymToKeycode(mpDisplay, key);
        return code != 0 && XkbKeycodeToKeysym(mpDisplay, code, 0, 0) != key &&
               XkbKeycodeToKeysym(mpDisplay, code, 0, 1) == key;
    }

    void SendKey(int type, KeySym key, unsigned state)
    {
        XEvent event{};
        event.xkey.type = type;
        event.xkey.display = mpDisplay;
        event.xkey.window = mWindow;
        event.xkey.root = DefaultRootWindow(mpDisplay);
        event.xkey.time = CurrentTime;
        event.xkey.same_screen = True;
        event.xkey.state = state;
        event.xkey.keycode = XKeysymToKeycode(mpDisplay, key);
        XSendEvent(mpDisplay, mWindow, True, type == KeyPress ? KeyPressMask : KeyReleaseMask, &event);
    }

    static unsigned ButtonMask(unsigned button)
    {
        return button >= 1 && button <= 5 ? Button1Mask << (button - 1) : 0;
    }

    // What a button and a motion event share: the window, the point and the time.
    template <class tPointerEvent> void FillPointerEvent(tPointerEvent& event, int x, int y)
    {
        event.display = mpDisplay;
        event.window = mWindow;
        event.root = DefaultRootWindow(mpDisplay);
        event.time = CurrentTime;
        event.same_screen = True;
        event.x = x;
        event.y = y;
        event.x_root = x;
        event.y_root = y;
    }

    Window Search(Window window, long pid)
    {
        const Atom pidAtom = XInternAtom(mpDisplay, "_NET_WM_PID", True);
        Atom type = 0;
        int format = 0;
        unsigned long items = 0, left = 0;
        unsigned char* value = nullptr;
        if (pidAtom &&
            XGetWindowProperty(mpDisplay, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &items,
                               &left, &value) == Success &&
            value)
        {
            const bool match = items == 1 && format == 32 && *reinterpret_cast<long*>(value) == pid;
            XFree(value);
            if (match)
                return window;
        }
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(mpDisplay, window, &root, &parent, &children, &count))
            return 0;
        Window found = 0;
        for (unsigned i = 0; i < count && !found; ++i)
            found = Search(children[i], pid);
        if (children)
            XFree(children);
        return found;
    }

    Display* mpDisplay;
    Window mWindow = 0;
    // The test's own window that takes the focus away; it goes with the
    // display.
    Window mElsewhere = 0;
};
