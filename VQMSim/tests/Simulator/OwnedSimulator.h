#pragma once

// A simulator of the test's own class, made with the one reference the test
// holds and dropped by releasing it.
template <class tSimulator> class cOwnedSimulator
{
public:
    static tSimulator* NewSimulator()
    {
        auto* simulator = new tSimulator();
        simulator->AddRef();
        return simulator;
    }
    static void Drop(tSimulator*& simulator)
    {
        if (simulator)
            simulator->Release();
        simulator = nullptr;
    }
};
