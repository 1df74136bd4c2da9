#pragma once

// The application's record of the tutorials. It holds nothing yet: its
// content comes with the tutorial.
class cVQMTutorialRegistry
{
public:
    bool Init();
    bool Shutdown();
};
