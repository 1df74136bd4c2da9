/*
 * Reads network type data from property holders and package resources into plain vectors and
 * strings. The readers report absent or unusable data through false or an empty result. An outline
 * goes through ReadOutline first and then, where all four orientations are wanted,
 * AppendTurnedCopies, which relies on the same eight-float size.
 */
#include "VQMNetworks/Pieces/VQMNetworkDataProperties.h"

#include "HBFrame/Jaxell/Files/cIHBFile.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMLib/Utility/VQMGeometryUtilities.h"
#include "VQMLib/Utility/VQMUtility.h"

namespace nVQMNetworkData
{
namespace
{
constexpr size_t kOutlineFloats = 8;
constexpr float kQuarterTurn = 1.5707964f;
} // namespace

bool ReadUint32List(const cIKZPropertyHolder& holder, uint32 id, std::vector<uint32>& out)
{
    // The 32-bit read is tried first; failing that, bytes are widened unsigned, so a stored 200
    // stays 200.
    if (cKZPropertyHelp::GetPropertyValue(&holder, id, out))
        return true;
    std::vector<uint8> bytes;
    if (!cKZPropertyHelp::GetPropertyValue(&holder, id, bytes))
        return false;
    out.assign(bytes.begin(), bytes.end());
    return true;
}

std::vector<float> ReadOutline(const cIKZPropertyHolder& holder, uint32 id)
{
    std::vector<float> outline;
    if (!cKZPropertyHelp::GetPropertyValue(&holder, id, outline) || outline.size() != kOutlineFloats)
        outline.clear();
    return outline;
}

void AppendTurnedCopies(std::vector<float>& outline)
{
    // A finished outline holds 32 floats, so a second call changes nothing.
    if (outline.size() != kOutlineFloats)
        return;
    const float origin[2] = {0, 0};
    // The source points are copied because push_back can reallocate the outline while they are
    // being read.
    const std::vector<float> points = outline;
    for (int turn = 1; turn <= 3; ++turn)
    {
        for (size_t point = 0; point < kOutlineFloats; point += 2)
        {
            float turned[2];
            VQMGeometryUtilities::RotatePoint2D(origin, &points[point], float(turn) * kQuarterTurn, turned);
            outline.push_back(turned[0]);
            outline.push_back(turned[1]);
        }
    }
}

bool ReadResourceBytes(const cHBPersistResourceKey& key, std::string& out)
{
    cIHBFile* file = nullptr;
    if (!VQMGetResourceAsFile(key, &file, false))
        return false;
    bool ok = file->IsOpen() || file->Open(cIHBFile::kAccessRead, cIHBFile::kOpenExisting, 0);
    if (ok)
    {
        out.assign(file->Length(), '\0');
        // An empty resource succeeds without a read. After a failed read the string keeps its new
        // size, so its contents count only when true is returned.
        ok = out.empty() || file->Read(out.data(), uint32(out.size()));
    }
    file->Close();
    file->Release();
    return ok;
}
} // namespace nVQMNetworkData
