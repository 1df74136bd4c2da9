#pragma once

class cIHBBuffer;
class cIHBPersistDBSegment;

// What the next new city is built from, kept by the application and filled
// and read by the region view and the city.
struct VQMNewCitySpecification
{
    // A height-field file, at most 511 bytes and a terminator; may be empty.
    char mHeightFieldPath[512] = {};
    cIHBBuffer* mpHeightFieldBuffer = nullptr;
    // Set only while an obliterated city is being rebuilt.
    cIHBPersistDBSegment* mpObliterationSegment = nullptr;
};
