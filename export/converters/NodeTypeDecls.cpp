/*
 * Turns the script's node type declarations into text blocks. WriteNodeTypeDecls walks the shared
 * CurrentScriptTypes lists and hands descriptors to the two block writers, which take their
 * base_type word from constant tables: inherited types by type name through MayaTypeToChunkKind,
 * new types by base kind through BaseKindName. Both searches are linear and end in a fixed word
 * when no row matches. WriteQuotedString stands apart; the block writers do not use it.
 */
#include "NodeTypeDecls.h"

#include <unordered_set>

namespace VRQ {

namespace {

// Each row names a chunk kind by its host type names and API type texts.
struct ChunkKindRow {
    // Rows with two spellings leave the other slots null, so a search has to test each pointer
    // before comparing. The BONE row fills all four.
    const char* spellings[4];
    const char* keyword;
};

const ChunkKindRow kChunkKinds[] = {
    {{"fileTexture", "kFileTexture"}, "TEXTURE"},
    {{"blinn", "kBlinn"}, "BLINN"},
    {{"lambert", "kLambert"}, "LAMBERT"},
    {{"phong", "kPhong"}, "PHONG"},
    {{"displayLayer", "kDisplayLayer"}, "DISPLAY_LAYER"},
    {{"renderLayer", "kRenderLayer"}, "RENDER_LAYER"},
    {{"particleShape", "kParticleShape"}, "PARTICLE"},
    {{"camera", "kCamera"}, "CAMERA"},
    {{"renderBox", "kRenderBox"}, "BOX"},
    {{"renderCone", "kRenderCone"}, "CONE"},
    {{"renderSphere", "kRenderSphere"}, "SPHERE"},
    {{"baseLattice", "kBaseLattice"}, "BASE_LATTICE"},
    {{"lattice", "kLattice"}, "LATTICE"},
    {{"locator", "kLocator"}, "LOCATOR"},
    {{"mesh", "kMesh"}, "MESH"},
    {{"nurbsCurve", "kNurbsCurve"}, "NURBS_CURVE"},
    {{"nurbsSurface", "kNurbsSurface"}, "NURBS_SURFACE"},
    {{"pointLight", "kPointLight"}, "POINT_LIGHT"},
    {{"ambientLight", "kAmbientLight"}, "AMBIENT_LIGHT"},
    {{"directionalLight", "kDirectionalLight"}, "DIRECTIONAL_LIGHT"},
    {{"spotLight", "kSpotLight"}, "SPOT_LIGHT"},
    {{"air", "kAir"}, "AIR_FIELD"},
    {{"drag", "kDrag"}, "DRAG_FIELD"},
    {{"gravity", "kGravity"}, "GRAVITY_FIELD"},
    {{"newton", "kNewton"}, "NEWTON_FIELD"},
    {{"radial", "kRadial"}, "RADIAL_FIELD"},
    {{"turbulence", "kTurbulence"}, "TURBULENCE_FIELD"},
    {{"uniform", "kUniform"}, "UNIFORM_FIELD"},
    {{"volumeAxis", "kVolumeAxis"}, "VOLUME_AXIS_FIELD"},
    {{"vortex", "kVortex"}, "VORTEX_FIELD"},
    {{"emitter", "kEmitter"}, "EMITTER"},
    {{"bump2d", "kBump"}, "BUMP_MAP"},
    {{"envCube", "kEnvCube"}, "CUBE_MAP"},
    {{"envSphere", "kEnvSphere"}, "SPHERE_MAP"},
    {{"joint", "transform", "kJoint", "kTransform"}, "BONE"},
    {{"blendShape", "kBlendShape"}, "BLEND_SHAPE"},
    {{"ffd", "kFfd"}, "FFD"},
    {{"skinCluster", "kSkinCluster"}, "SKIN_CLUSTER"},
    {{"jointCluster", "kJointCluster"}, "JOINT_CLUSTER"},
};

struct BaseKindRow {
    int kind;
    const char* word;
};

const BaseKindRow kBaseKindNames[] = {
    {NewNodeDesc::kAnim, "anim"},           {NewNodeDesc::kDeformer, "deformer"}, {NewNodeDesc::kMaterial, "material"},
    {NewNodeDesc::kShape, "object"},        {NewNodeDesc::kTransform, "transform"}, {NewNodeDesc::kShader, "shader"},
};

} // namespace

// The match is exact and case-sensitive: "bump2d" and "kBump" both give BUMP_MAP, while "bump"
// gives NONE.
const char* MayaTypeToChunkKind(const std::string& type) {
    for (const ChunkKindRow& row : kChunkKinds)
        for (const char* spelling : row.spellings)
            if (spelling && type == spelling) return row.keyword;
    return "NONE";
}

// A shape's word is "object", and a base kind without a row gives lower-case "none", unlike the
// upper-case NONE of inherited types.
const char* BaseKindName(const NewNodeDesc& desc) {
    for (const BaseKindRow& row : kBaseKindNames)
        if (row.kind == desc.GetBaseKind()) return row.word;
    return "none";
}

bool WriteInheritedNodeDecl(const InheritedNodeDesc& desc, std::ostream& out) {
    out << "INHERITED_NODE\n{\n\tbase_type " << MayaTypeToChunkKind(desc.type) << "\n\theader " << desc.header
        << "\n}\n";
    return true;
}

bool WriteNewNodeDecl(const NewNodeDesc& desc, std::ostream& out) {
    out << "NEW_NODE\n{\n\tbase_type " << BaseKindName(desc) << "\n\ttype_name " << desc.type << "\n\theader "
        << desc.header << "\n}\n";
    return true;
}

bool WriteNodeTypeDecls(std::ostream& out, const std::vector<const NewNodeDesc*>& usedNewNodeTypes) {
    for (const auto& desc : CurrentScriptTypes.inherited)
        if (!WriteInheritedNodeDecl(*desc, out)) return false;
    // The set holds descriptor addresses, so a new type counts as used only when the argument
    // carries the very pointer that CurrentScriptTypes.newTypes owns. Walking the declarations and
    // not the argument also drops repeats: with A, B, C declared and B, A, B used, the blocks
    // written are A, then B.
    const std::unordered_set<const NewNodeDesc*> used(usedNewNodeTypes.begin(), usedNewNodeTypes.end());
    for (const auto& desc : CurrentScriptTypes.newTypes)
        if (used.count(desc.get()) && !WriteNewNodeDecl(*desc, out)) return false;
    return true;
}

std::ostream& WriteQuotedString(std::ostream& out, const std::string& text) {
    out << '"';
    // Characters outside the six cases pass through byte by byte, so UTF-8 text is kept as it is.
    // An embedded quote becomes a backslash and a quote, which keeps it from ending the string
    // early.
    for (const char c : text) {
        switch (c) {
            case '\a': out << "\\a"; break;
            case '\t': out << "\\t"; break;
            case '\n': out << "\\n"; break;
            case '\r': out << "\\r"; break;
            case '"': out << "\\\""; break;
            case '\\': out << "\\\\"; break;
            default: out << c; break;
        }
    }
    return out << '"';
}

} // namespace VRQ
