#pragma once
#include "HBFrame/Jaxell/Files/cJXMemIStream.h"
#include "Q3DLib/cQ3DModelContents.h"
#include "Q3DLib/cQ3DModelVersion.h"

#include <string>

class cIQ3DMaterialManager;
struct cQ3DResMaterial;

// Reads the bytes of a "3DMD" model record into a model's contents. Every
// count is checked against the bytes left before a list is sized, and a mesh
// whose frame entries could not be drawn safely is dropped.
class cQ3DModelRecordReader
{
public:
    // Materials are made by the manager; a record with materials and no
    // manager is refused.
    cQ3DModelRecordReader(const void* bytes, uint64 size, cIQ3DMaterialManager* materials);

    bool Read(cQ3DModelContents& contents);

private:
    bool ReadHeader();
    bool ReadTag(const char* tag);
    bool ReadChunkStart(const char* tag);
    // A count of entries each at least leastBytes long, refused when the bytes
    // left cannot hold them.
    bool ReadCount(uint64 leastBytes, uint32& count);
    bool Fits(uint64 count, uint64 bytesEach);
    // n, then n bytes; the text is what precedes the first zero.
    bool ReadName(std::string& name);
    bool ReadNameBytes(uint8 length, std::string& name);
    bool ReadVector(cQ3DVector3& vector);

    bool ReadVertexBlocks(cQ3DModelContents& contents);
    bool ReadVertexBlock(cQ3DVertexArray& block);
    bool ReadVertexFormat(eGDVertexFormat& format, uint32& stride);
    bool ReadIndexBlocks(cQ3DModelContents& contents);
    bool ReadIndexBlock(cJXAutoRefCount<cQ3DIndexArray>& block);
    bool ReadPrimitiveBlocks(cQ3DModelContents& contents);
    bool ReadPrimitiveBlock(cQ3DPrimitiveArray& block);
    bool ReadMaterials(cQ3DModelContents& contents);
    bool ReadMaterial(cQ3DResMaterial& material);
    bool ReadTexture(cQ3DResMaterial& material, uint32 stage);
    bool ReadAnimation(cQ3DModelContents& contents);
    bool ReadMesh(uint16 frameCount, cQ3DModelMesh& mesh);
    bool ReadProperties(cQ3DAnimInfo& info);
    bool ReadRegPoints(cQ3DAnimInfo& info);

    cJXMemIStream mIn;
    cIQ3DMaterialManager* mpMaterials;
    cQ3DModelVersion mVersion;
};
