#pragma once

class cIVQMOccupant;

// What the background model loader asks of the model maker: make one
// occupant's models for a view, and hear that a load is done.
class cIVQMModelLoadClient
{
public:
    virtual void LoadOccupantModelsForZoomAndRotation(cIVQMOccupant* occupant, int zoom, int rotation) = 0;
    virtual void LoadForZoomLevelCompleted(int zoom) = 0;

protected:
    virtual ~cIVQMModelLoadClient() = default;
};
