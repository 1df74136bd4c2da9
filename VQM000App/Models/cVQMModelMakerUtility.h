#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <span>
#include <vector>

class cIKZPropertyHolder;
class cIVQMOccupant;

// Reads an occupant's model-key properties and gives the resource instances
// of its models for a view: a zoom level (0..4), a view rotation (0..3), the
// occupant's orientation (0..3) and its state.
class cVQMModelMakerUtility
{
public:
    // The kinds of model-key arrays; the alternate set of an occupant with
    // flag 128 adds kAlternateKeySet to each property ID. Every array begins
    // with the models' resource type and group.
    enum : uint32
    {
        // One instance.
        kModelKeyInstance = 0x27812820,
        // A base, offset by rotation × 16 and level × 256.
        kModelKeyBase = 0x27812821,
        // One instance per level and rotation.
        kModelKeyTable = 0x27812822,
        // One instance per level.
        kModelKeyPerLevel = 0x27812823,
        // Entries of (state, offset x, y, z, kind, the kind's values).
        kModelKeyList = 0x27812824,
        // As kModelKeyBase, plus state × 0x10000.
        kModelKeyBaseByState = 0x27812825,
        kAlternateKeySet = 0x100,
    };
    enum : uint32
    {
        // uint32: the zooms (bit 1 << zoom) at which the occupant has models.
        kZoomMaskProperty = 0x0ABFC024,
        // uint32 array: the model class, or (state, class) pairs for a prop.
        kModelClassProperty = 0xEA123CEF,
        // Presence: a prop whose models only change frame with its state.
        kAnimatedPropProperty = 0x4A70D491,
        // Presence: the occupant does not use model-key properties.
        kNoModelKeysProperty = 0xE9822D62,
        // Presence: a foundation whose models are generated.
        kGeneratedFoundationProperty = 0x68FCFF37,
        // Presence: the occupant's models are world models, one set for
        // every view turned by the occupant's orientation; without it they
        // are view models, made for each rotation.
        kWorldModelProperty = 0xE83A081D,
    };
    static constexpr uint32 kAlternateKeySetFlag = 0x80;
    static constexpr int kZoomCount = 5;
    static constexpr int kMaxModelLODOffset = 2;

    // Set by the model maker from the render properties; 0..2.
    static int32 nModelLODOffset;

    static int GetModelLODFromZoom(int zoom);
    static uint32 GetModelProperty1Instance(uint32 base, int zoom, int rotationIndex);

    // The ID of one key array of kinds kModelKeyInstance to kModelKeyPerLevel
    // whose values begin at start; 0, with type and group 0, for another
    // kind. An array too short for what its kind needs gives ID 0. The out
    // pointers may be null.
    static uint32 GetModelInstanceID(std::span<const uint32> values, uint32 kind, uint32 start, int zoom,
                                     int rotation, int orientation, bool worldModel, uint32* type,
                                     uint32* group);
    // The first ID GetAllModelInstanceIDs gives with state 0, or 0.
    static uint32 GetModelInstanceID(cIVQMOccupant* occupant, int zoom, int rotation, int orientation,
                                     bool worldModel, uint32* type, uint32* group);
    // Empties both arrays, then fills them: one ID and three offsets (metres)
    // per model. offsets may be null.
    static void GetAllModelInstanceIDs(std::vector<uint32>& ids, std::vector<float>* offsets,
                                       cIVQMOccupant* occupant, int zoom, int rotation, int orientation,
                                       bool worldModel, uint32 state, uint32* type, uint32* group);

    // False, with both 0, for an occupant of no family with an orientation.
    static bool GetOccupantOrientationAndState(cIVQMOccupant* occupant, uint32& state, int32& orientation);
    static uint32 GetOccupantModelClass(cIVQMOccupant* occupant);
    // A prop whose class depends on its state has any of the classes it
    // could take.
    static bool HasOccupantModelClass(cIVQMOccupant* occupant, std::span<const uint32> classes);
    static bool OccupantUsesBuildingStyleModels(cIVQMOccupant* occupant);
    static bool FoundationOccupantUsesBuildingStyleModels(cIVQMOccupant* occupant);
};
