#pragma once
#include "HBFrame/Graphic/GDTypes.h"

#include <vector>

class cIHBGDriver;
class cIHBGDriverVertexBufferExtension;

// Draws runs of terrain cells through the driver's vertex-buffer extension:
// the run's vertices of two rows are copied into the driver's buffer and the
// row's indices remapped onto the copies. Taken at the start of a drawing
// pass and released at its end; callers draw directly when they get none.
class cTRNVertBufExtn
{
public:
    static constexpr uint32 kVertexSize = 32;

    // Null when vertex buffers are switched off, the driver has no extension
    // or its buffer cannot hold two rows of the terrain's vertices in format 11.
    static cTRNVertBufExtn* GetVertexBufferExtension(cIHBGDriver* driver);
    static void ReleaseVertexBufferExtension();

    // The whole city's vertices in format 11, in vertex-index order.
    void SetVertexData(const void* vertices) { spVertexData = static_cast<const uint8*>(vertices); }
    // Row indices relative to the row pair, 6 per cell; a whole-city source
    // holds every row one after the other.
    void SetIndexBuffer(const uint16* indices, bool wholeCity);
    // Batches start when a run is drawn.
    bool CreateBuffer() { return true; }
    // Cells first to last - 1 of the cell row between vertex rows row and
    // row + 1, drawn as a batch of their own.
    void DrawPrimsIndexedUsingVertBuf(int row, int first, int last);
    void FlushBuffer();
    void LoadVertRowIntoBuf(int row, int first, int count);

    // For callers that fill the buffer themselves.
    cIHBGDriverVertexBufferExtension* Extension() const { return spExtn; }
    uint32 BufferName() const { return sName; }

private:
    cTRNVertBufExtn() = default;
    static bool IsRunOnGrid(int row, int first, int last);

    static cTRNVertBufExtn sInstance;
    static inline cIHBGDriverVertexBufferExtension* spExtn = nullptr;
    static inline uint32 sName = 0;
    static inline uint32 sCapacity = 0;
    static inline uint8* spBuf = nullptr;
    static inline uint32 sNumVerts = 0;
    static inline uint32 sNumIndices = 0;
    static inline std::vector<uint16> sVertBufTriIndices;
    static inline const uint8* spVertexData = nullptr;
    static inline const uint16* spIndexBuffer = nullptr;
    static inline bool sbIndexBufferIsForWholeCity = false;
    static inline uint32 sCellsX = 0, sCellsZ = 0, sVertsX = 0;
    static inline uint32 sIndicesPerRow = 0;
};
