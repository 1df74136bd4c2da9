#pragma once

// Whether a simulator class's static state (tables read from exemplars,
// shared by every city of a run) is set up, and its shutdown's registration
// with the application: the first start after the program began, or after
// the last static shutdown, registers the class's shutdown, which the
// application calls as it quits. The shutdown clears the state and calls
// Finish, so the next start fills it again.
class cVQMStaticShutdown
{
public:
    using tShutdown = bool (*)(void*);

    explicit constexpr cVQMStaticShutdown(tShutdown shutdown) : mShutdown(shutdown) {}
    cVQMStaticShutdown(const cVQMStaticShutdown&) = delete;
    cVQMStaticShutdown& operator=(const cVQMStaticShutdown&) = delete;

    // True only for the call that starts the static state: the caller then
    // fills it. Registers the shutdown when there is an application.
    bool Start();
    // Forgets the start; a shutdown called before the application's own
    // leaves no registration behind.
    void Finish();
    bool Started() const { return mbStarted; }

private:
    tShutdown mShutdown;
    bool mbStarted = false;
    bool mbRegistered = false;
};
