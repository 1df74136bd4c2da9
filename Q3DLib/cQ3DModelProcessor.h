#pragma once
#include "HBFrame/Graphic/GDTypes.h"
#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "Q3DLib/cIQ3DMeshAndMaterial.h"
#include "Q3DLib/cIQ3DModelInstance.h"
#include "Q3DLib/cQ3DVector3.h"
#include "Q3DLib/cQ3DVertexArray.h"

#include <functional>
#include <vector>

struct cQ3DColorARGB8;
struct cQ3DMatrix3;

// Takes over the meshes of a one-frame model instance whose vertices carry a
// position and one texture pair: gives them vertex colours in a destination
// format, computes vertex normals, lights the vertices once and orders the
// meshes by depth. While it holds the model it gives the meshes their own
// vertices back when it lets go; after ReleaseModel they keep the lit ones.
class cQ3DModelProcessor
{
public:
    // The only vertex layout taken over: position and one texture pair.
    static constexpr eGDVertexFormat kSourceFormat = eGDVertexFormat(0x80004001);

    cQ3DModelProcessor() = default;
    cQ3DModelProcessor(const cQ3DModelProcessor&) = default;
    cQ3DModelProcessor& operator=(const cQ3DModelProcessor&);
    ~cQ3DModelProcessor();

    void SetDestFormat(eGDVertexFormat format) { mDestFormat = format; }
    // True when the instance was taken over; a null instance only lets the
    // current one go.
    bool SetModel(cIQ3DModelInstance* instance);
    // Writes count colours, outStride bytes apart, for count normals,
    // normalStride bytes apart, turned by rotation: the city's lighting.
    using cVertexLighting =
        std::function<void(int count, const cQ3DVector3* normals, int normalStride, cQ3DColorARGB8* out,
                           int outStride, const cQ3DMatrix3& rotation)>;

    // Writes the lighting's colours for the normals turned by the instance's
    // rotation (negated with flip) into the vertices. No lighting, no change.
    void LightModel(const cVertexLighting& lighting, bool flip);
    // Each vertex's normal: the area-weighted mean of its triangles' normals.
    void CreateVertexNormals();
    // Orders the meshes by their box centre along direction, largest first.
    void SortMeshes(const cQ3DVector3& direction);
    // Lets the instance and its meshes go, leaving the meshes converted.
    void ReleaseModel();

    cIQ3DModelInstance* GetModel() const { return mpModel; }
    const std::vector<uint32>& GetMeshOrder() const { return mMeshOrder; }
    // One normal per vertex of each mesh; empty until computed.
    const std::vector<std::vector<cQ3DVector3>>& GetNormals() const { return mNormals; }
    const std::vector<cJXAutoRefCount<cQ3DVertexArray>>& GetSourceArrays() const { return mSourceArrays; }
    const std::vector<cJXAutoRefCount<cQ3DVertexArray>>& GetDestArrays() const { return mDestArrays; }

private:
    bool CanTakeOver(const cIQ3DMeshAndMaterial& meshes) const;
    static bool IsMultiFrame(cIQ3DModelInstance& instance);
    void Convert();
    cJXAutoRefCount<cQ3DVertexArray> Converted(const cQ3DVertexArray& source) const;
    // Gives the meshes their own vertices back and forgets everything.
    void Undo();

    cJXAutoRefCount<cIQ3DModelInstance> mpModel;
    cJXAutoRefCount<cIQ3DMeshAndMaterial> mpMeshes;
    eGDVertexFormat mDestFormat = kGDVertexFormatV3F_C4UB_T2F;
    std::vector<cJXAutoRefCount<cQ3DVertexArray>> mSourceArrays;
    std::vector<cJXAutoRefCount<cQ3DVertexArray>> mDestArrays;
    std::vector<std::vector<cQ3DVector3>> mNormals;
    std::vector<uint32> mMeshOrder;
};
