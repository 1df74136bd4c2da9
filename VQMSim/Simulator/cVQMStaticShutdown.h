#pragma once

// The static state of a simulator class (tables read from exemplars, shared
// by every city of a run) and its registration with the application: the
// first start after the program began, or after the last static shutdown,
// registers the shutdown, which the application runs as it quits.
class cVQMStaticShutdown
{
public:
    using tClear = void (*)();

    explicit constexpr cVQMStaticShutdown(tClear clear) : mClear(clear) {}
    cVQMStaticShutdown(const cVQMStaticShutdown&) = delete;
    cVQMStaticShutdown& operator=(const cVQMStaticShutdown&) = delete;

    // True only for the call that starts the static state: the caller then
    // fills it. Registers the shutdown when there is an application.
    bool Start();
    // Clears the static state and lets the next Start fill it again.
    void Shutdown();
    bool Started() const { return mbStarted; }

private:
    static bool Run(void* self);

    tClear mClear;
    bool mbStarted = false;
    bool mbRegistered = false;
};
