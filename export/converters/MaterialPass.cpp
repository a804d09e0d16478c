// The material pass: one chunk per registered material, in name order, its writer
// chosen by the exact host type, then by a script declaration of a material type; any
// other node is written as a Lambert.
#include <MObjectArray.h>

#include "ChunkFrame.h"
#include "ChunkWriter.h"
#include "HostStatus.h"
#include "NodeRegistry.h"
#include "converters/CustomNodeTypes.h"
#include "converters/MaterialBody.h"

namespace VRQ {

namespace {

using MaterialWriter = bool (ChunkWriter::*)(const MObject&, MStatus&);

struct MaterialRoute {
    MFn::Type type;
    MaterialWriter writer;
};

const MaterialRoute kRoutes[] = {
    {MFn::kLambert, &ChunkWriter::WriteLambert},
    {MFn::kBlinn, &ChunkWriter::WriteBlinn},
    {MFn::kPhong, &ChunkWriter::WritePhong},
    {MFn::kPhongE, &ChunkWriter::WritePhongE},
    {MFn::kAnisotropic, &ChunkWriter::WriteAnisotropic},
    {MFn::kLayeredShader, &ChunkWriter::WriteLayeredShader},
    {MFn::kSurfaceShader, &ChunkWriter::WriteSurfaceShader},
    {MFn::kUseBackground, &ChunkWriter::WriteUseBackground},
    {MFn::kRampShader, &ChunkWriter::WriteRampShader},
};

MaterialWriter WriterOf(MFn::Type type) {
    for (const MaterialRoute& route : kRoutes)
        if (route.type == type) return route.writer;
    return nullptr;
}

// A node of a type the script declared as a material: its header, then the lines the
// format's material part reads; the same in both layouts, bar the channel line's own form.
bool WriteDeclaredMaterial(ChunkWriter& writer, const MObject& node, const NewNodeDesc& desc) {
    MStatus status;
    const MFnDependencyNode fn(node, &status);
    if (Failed(status)) return false;
    return WriteChunkOpen(writer, node, desc.GetHeader().c_str()) &&
           WriteMaterialLines(writer, fn, {kHwShaderLine, ChannelLine("colour", "color"), kBumpMapLine, kEnvMapLine});
}

} // namespace

bool ChunkWriter::WriteMaterials() {
    const NodeRegistry* registry = NodeRegistry::Instance();
    MObjectArray materials;
    if (!registry || !registry->GetMaterials(materials)) return true;
    for (const MObject& node : materials.items()) {
        MStatus status;
        bool written;
        if (const MaterialWriter writer = WriterOf(node.apiType())) {
            written = (this->*writer)(node, status);
        } else if (const NewNodeDesc* desc = FindNewNode(node); desc && desc->GetBaseKind() == NewNodeDesc::kMaterial) {
            written = WriteDeclaredMaterial(*this, node, *desc);
        } else {
            written = WriteLambert(node, status);
        }
        if (!written || !WriteChunkClose(*this, node)) return false;
    }
    return true;
}

} // namespace VRQ
