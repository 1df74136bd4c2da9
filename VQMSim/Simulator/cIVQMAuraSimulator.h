#pragma once
#include "HBFrame/Jaxell/cIHBUnknown.h"

template <class T> class cIVQMSimGrid;

// The city's aura simulator.
class cIVQMAuraSimulator : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0xC773E880;

    // The city's two phases, after creating and before releasing it.
    virtual bool Init() = 0;
    virtual bool Shutdown() = 0;

    // Short-lived aura at a position, such as new planting.
    enum TransientAuraEffect : uint32
    {
        kTransientAuraNone = 0,
        kTransientAuraPlanting = 1,
    };
    virtual void AddTransientEffect(float x, float z, TransientAuraEffect kind) = 0;
    // Not counted; null before the simulator has them.
    virtual cIVQMSimGrid<int16>* GetParkMap() = 0;
    virtual cIVQMSimGrid<int16>* GetLandmarkMap() = 0;
    virtual cIVQMSimGrid<int8>* GetTransientAuraGrid() = 0;
};
