#include "Platform/Tools/FullScreenWindow.h"
#include "Platform/Tools/VisibleDisplay.h"
#include "Platform/Tools/tests/ScopedEnvironment.h"

// GoogleTest first: the X headers define macros (None, Bool) that its own
// names would otherwise collide with.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <dlfcn.h>

#include <cstring>

namespace
{
using GetGeometry = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                               unsigned*);

// The size the X server gives the window (SDL reports the size it asked for).
bool ServerSize(SDL_Window* window, unsigned& width, unsigned& height)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // SDL has the X library loaded already; the test borrows its function.
    void* library = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    auto getGeometry = library ? reinterpret_cast<GetGeometry>(dlsym(library, "XGetGeometry")) : nullptr;
    if (!getGeometry || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    Window root;
    int x, y;
    unsigned border, depth;
    const bool known = getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &width,
                                   &height, &border, &depth) != 0;
    dlclose(library);
    return known;
}

TEST(FullScreenWindow, CoversTheScreenWithOrWithoutAWindowManager)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        GTEST_SKIP() << "needs an X display: " << SDL_GetError();
    if (std::strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
    {
        // Video stays started until every start is matched: a driver left
        // running would be the one later tests in this process get.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "needs an X display";
    }
    SDL_Window* window = CreateFullScreenWindow("full screen", 0, 0);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_PumpEvents();
    SDL_Rect screen;
    ASSERT_EQ(SDL_GetDisplayBounds(0, &screen), 0);
    unsigned width = 0, height = 0;
    ASSERT_TRUE(ServerSize(window, width, height));
    EXPECT_EQ(width, unsigned(screen.w));
    EXPECT_EQ(height, unsigned(screen.h));
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(VisibleDisplay, DriversThatShowNothingServeOnlyWhenAskedFor)
{
    ScopedEnvironment environment;
    environment.Set("DISPLAY", nullptr);
    environment.Set("WAYLAND_DISPLAY", nullptr);
    environment.Set("SDL_VIDEODRIVER", nullptr);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_TRUE(VisibleDisplay::IsDriverWithoutScreen(SDL_GetCurrentVideoDriver()))
        << SDL_GetCurrentVideoDriver();
    EXPECT_EQ(VisibleDisplay::WhyNone(), "no display (DISPLAY is not set)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    environment.Set("SDL_VIDEODRIVER", "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "dummy");
    EXPECT_EQ(VisibleDisplay::WhyNone(), "");
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}
} // namespace
