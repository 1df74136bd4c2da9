#pragma once

// The application's record of the tutorials. It holds nothing until the
// tutorials bring its content.
// Waits for: the tutorials (`cVQMTutorialSystem`)
class cVQMTutorialRegistry
{
public:
    bool Init();
    bool Shutdown();
};
