#pragma once
#include "HBFrame/Jaxell/Objects/cIHBUnknown.h"
#include "Q3DLib/VQMDrawTypes.h"

class cIQ3DModelRenderer;
class cIQ3DResModel;
struct cQ3DBoundingBox;
struct cQ3DTransform;
struct cVQMPickContext;

// One placed, drawable copy of a model, as the city renderer keeps and draws
// it. Inherited virtually, so that a class reached through several paths
// holds one copy.
class cIQ3DModelInstance : public cIHBUnknown
{
public:
    static constexpr uint32 kIID = 0x26A68449;

    // The properties word.
    enum : int
    {
        // Moves or changes often.
        kPropertyDynamic = 0x01,
        // Bits 1 and 2: the draw class.
        kPropertyDrawClassMask = 0x06,
        kPropertyDrawClassOrdinary = 0x02,
        kPropertyDrawClassBlended = 0x04,
        // Set by the holders of the instance.
        kPropertyRedrawWholeArea = 0x08,
        kPropertyTerrainLike = 0x10,
        kPropertyProp = 0x20,
        kPropertyBuildingFirst = 0x40,
        kPropertyFlora = 0x80,
    };
    // Results of Draw.
    enum : int32
    {
        kDrawDone = 1,
        // Asks the renderer to draw the instance again in a later pass.
        kDrawAgain = 2,
    };

    // The object the instance stands for, or null; no reference added.
    virtual cIHBUnknown* GetOwner() const = 0;
    // Holds a reference to the owner.
    virtual void SetOwner(cIHBUnknown* owner) = 0;
    // A word for the user's own use, never dereferenced or freed here.
    virtual void* GetCustomData() const = 0;
    virtual void SetCustomData(void* data) = 0;
    // In model space.
    virtual void GetBounds(cQ3DBoundingBox& out) = 0;
    // Axis-aligned, in world space.
    virtual void GetWorldBounds(cQ3DBoundingBox& out) = 0;
    virtual void GetTransform(cQ3DTransform& out) const = 0;
    virtual void SetTransform(const cQ3DTransform& transform) = 0;
    virtual bool Pick(cVQMPickContext* context) = 0;
    // The city renderer passes its draw context, a cIQ3DModelRenderer.
    virtual int32 Draw(cIQ3DModelRenderer* context, bool highlight) = 0;
    virtual int GetProperties() const = 0;
    virtual void SetProperties(int properties) = 0;
    virtual VQMDrawAttributes GetDrawAttributes() const = 0;
    virtual void SetDrawAttributes(const VQMDrawAttributes& attributes) = 0;
    // The key by which the renderer groups draws; also stored in out.
    virtual uint32 GetSortValue(uint32& out) const = 0;
    // The model resource, or null; no reference added.
    virtual cIQ3DResModel* GetResModel() const = 0;

protected:
    ~cIQ3DModelInstance() override = default;
};
