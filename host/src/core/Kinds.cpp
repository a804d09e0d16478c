// The node-kind table (function-set numbers with their base kinds) and the node types
// that createNode knows, each with its static attributes.
#include <cctype>
#include <unordered_map>

#include "Core.h"
#include "MFn.h"

namespace vrqhost {

namespace {

// Turns two constant tables, the kinds with their parents and the createNode names with their
// kinds, into finished node type records. A type's static attributes come from walking its kind up
// to the root and then running the adder function of each kind from the root down, so base
// attributes stand before derived ones. The builder functions make the shared attribute
// definitions that the adders push. Built-in types are assembled once, on first use, and then only
// read; types registered by plug-ins sit in a second table that lookups consult after the first. A
// parent of 0 ends a chain.
const KindInfo kKinds[] = {
    {MFn::kDependencyNode, 0, "kDependencyNode"},
    {MFn::kTimeNode, MFn::kDependencyNode, "kTimeNode"},
    {MFn::kAnimCurve, MFn::kDependencyNode, "kAnimCurve"},
    {MFn::kAnimCurveTimeToAngular, MFn::kAnimCurve, "kAnimCurveTimeToAngular"},
    {MFn::kAnimCurveTimeToDistance, MFn::kAnimCurve, "kAnimCurveTimeToDistance"},
    {MFn::kAnimCurveTimeToTime, MFn::kAnimCurve, "kAnimCurveTimeToTime"},
    {MFn::kAnimCurveTimeToUnitless, MFn::kAnimCurve, "kAnimCurveTimeToUnitless"},
    {MFn::kAnimCurveUnitlessToAngular, MFn::kAnimCurve, "kAnimCurveUnitlessToAngular"},
    {MFn::kAnimCurveUnitlessToDistance, MFn::kAnimCurve, "kAnimCurveUnitlessToDistance"},
    {MFn::kAnimCurveUnitlessToTime, MFn::kAnimCurve, "kAnimCurveUnitlessToTime"},
    {MFn::kAnimCurveUnitlessToUnitless, MFn::kAnimCurve, "kAnimCurveUnitlessToUnitless"},
    {MFn::kDagNode, MFn::kDependencyNode, "kDagNode"},
    {MFn::kWorld, MFn::kDagNode, "kWorld"},
    {MFn::kTransform, MFn::kDagNode, "kTransform"},
    {MFn::kJoint, MFn::kTransform, "kJoint"},
    {MFn::kIkHandle, MFn::kTransform, "kIkHandle"},
    {MFn::kManipulator3D, MFn::kTransform, "kManipulator3D"},
    {MFn::kManipulator2D, MFn::kTransform, "kManipulator2D"},
    {MFn::kManipContainer, MFn::kTransform, "kManipContainer"},
    {MFn::kManip2DContainer, MFn::kManipContainer, "kManip2DContainer"},
    {MFn::kPluginManipContainer, MFn::kManipContainer, "kPluginManipContainer"},
    {MFn::kIkEffector, MFn::kTransform, "kIkEffector"},
    {MFn::kIkSolver, MFn::kDependencyNode, "kIkSolver"},
    {MFn::kConstraint, MFn::kTransform, "kConstraint"},
    {MFn::kAimConstraint, MFn::kConstraint, "kAimConstraint"},
    {MFn::kLookAtConstraint, MFn::kAimConstraint, "kLookAtConstraint"},
    {MFn::kGeometryConstraint, MFn::kConstraint, "kGeometryConstraint"},
    {MFn::kNormalConstraint, MFn::kConstraint, "kNormalConstraint"},
    {MFn::kOrientConstraint, MFn::kConstraint, "kOrientConstraint"},
    {MFn::kPointConstraint, MFn::kConstraint, "kPointConstraint"},
    {MFn::kPoleVectorConstraint, MFn::kPointConstraint, "kPoleVectorConstraint"},
    {MFn::kParentConstraint, MFn::kConstraint, "kParentConstraint"},
    {MFn::kScaleConstraint, MFn::kConstraint, "kScaleConstraint"},
    {MFn::kTangentConstraint, MFn::kConstraint, "kTangentConstraint"},
    {MFn::kEmitter, MFn::kTransform, "kEmitter"},
    {MFn::kField, MFn::kTransform, "kField"},
    {MFn::kAirField, MFn::kField, "kAir"},
    {MFn::kDragField, MFn::kField, "kDrag"},
    {MFn::kGravityField, MFn::kField, "kGravity"},
    {MFn::kNewtonField, MFn::kField, "kNewton"},
    {MFn::kRadialField, MFn::kField, "kRadial"},
    {MFn::kTurbulenceField, MFn::kField, "kTurbulence"},
    {MFn::kUniformField, MFn::kField, "kUniform"},
    {MFn::kVortexField, MFn::kField, "kVortex"},
    {MFn::kVolumeAxisField, MFn::kField, "kVolumeAxis"},
    {MFn::kPlacement3D, MFn::kTransform, "kPlacement3D"},
    {MFn::kShape, MFn::kDagNode, "kShape"},
    {MFn::kCamera, MFn::kShape, "kCamera"},
    {MFn::kLocator, MFn::kShape, "kLocator"},
    {MFn::kBaseLattice, MFn::kShape, "kBaseLattice"},
    {MFn::kLight, MFn::kShape, "kLight"},
    {MFn::kAmbientLight, MFn::kLight, "kAmbientLight"},
    {MFn::kNonAmbientLight, MFn::kLight, "kNonAmbientLight"},
    {MFn::kNonExtendedLight, MFn::kNonAmbientLight, "kNonExtendedLight"},
    {MFn::kAreaLight, MFn::kNonExtendedLight, "kAreaLight"},
    {MFn::kDirectionalLight, MFn::kNonExtendedLight, "kDirectionalLight"},
    {MFn::kPointLight, MFn::kNonExtendedLight, "kPointLight"},
    {MFn::kSpotLight, MFn::kNonExtendedLight, "kSpotLight"},
    {MFn::kVolumeLight, MFn::kNonExtendedLight, "kVolumeLight"},
    {MFn::kConeVolume, MFn::kShape, "kConeVolume"},
    {MFn::kVolumeCone, MFn::kShape, "kVolumeCone"},
    {MFn::kSphereVolume, MFn::kShape, "kSphereVolume"},
    {MFn::kVolumeSphere, MFn::kShape, "kVolumeSphere"},
    {MFn::kBoxVolume, MFn::kShape, "kBoxVolume"},
    {MFn::kVolumeBox, MFn::kShape, "kVolumeBox"},
    {MFn::kDeformFunc, MFn::kShape, "kDeformFunc"},
    {MFn::kBendHandle, MFn::kDeformFunc, "kBendHandle"},
    {MFn::kTwistHandle, MFn::kDeformFunc, "kTwistHandle"},
    {MFn::kSquashHandle, MFn::kDeformFunc, "kSquashHandle"},
    {MFn::kFlareHandle, MFn::kDeformFunc, "kFlareHandle"},
    {MFn::kSineHandle, MFn::kDeformFunc, "kSineHandle"},
    {MFn::kWaveHandle, MFn::kDeformFunc, "kWaveHandle"},
    {MFn::kGeometry, MFn::kShape, "kGeometry"},
    {MFn::kMesh, MFn::kGeometry, "kMesh"},
    {MFn::kNurbsCurve, MFn::kGeometry, "kNurbsCurve"},
    {MFn::kNurbsSurface, MFn::kGeometry, "kNurbsSurface"},
    {MFn::kLattice, MFn::kGeometry, "kLattice"},
    {MFn::kParticle, MFn::kGeometry, "kParticleShape"},
    {MFn::kObjectSet, MFn::kDependencyNode, "kObjectSet"},
    {MFn::kShadingGroup, MFn::kObjectSet, "kShadingGroup"},
    {MFn::kGeometryFilter, MFn::kDependencyNode, "kGeometryFilter"},
    {MFn::kWeightGeometryFilter, MFn::kGeometryFilter, "kWeightGeometryFilter"},
    {MFn::kCluster, MFn::kWeightGeometryFilter, "kCluster"},
    {MFn::kJointCluster, MFn::kWeightGeometryFilter, "kJointCluster"},
    {MFn::kNonLinearDeformer, MFn::kWeightGeometryFilter, "kNonLinearDeformer"},
    {MFn::kBlendShape, MFn::kGeometryFilter, "kBlendShape"},
    {MFn::kLatticeDeformer, MFn::kGeometryFilter, "kFfd"},
    {MFn::kSculptDeformer, MFn::kGeometryFilter, "kSculptDeformer"},
    {MFn::kWireDeformer, MFn::kGeometryFilter, "kWireDeformer"},
    {MFn::kSkinCluster, MFn::kGeometryFilter, "kSkinCluster"},
    {MFn::kWrapDeformer, MFn::kGeometryFilter, "kWrapDeformer"},
    {MFn::kJiggleDeformer, MFn::kGeometryFilter, "kJiggleDeformer"},
    {MFn::kShadingNode, MFn::kDependencyNode, "kShadingNode"},
    {MFn::kLambert, MFn::kShadingNode, "kLambert"},
    {MFn::kReflective, MFn::kLambert, "kReflective"},
    {MFn::kBlinn, MFn::kReflective, "kBlinn"},
    {MFn::kPhong, MFn::kReflective, "kPhong"},
    {MFn::kPhongE, MFn::kReflective, "kPhongE"},
    {MFn::kAnisotropic, MFn::kReflective, "kAnisotropic"},
    {MFn::kLayeredShader, MFn::kShadingNode, "kLayeredShader"},
    {MFn::kSurfaceShader, MFn::kShadingNode, "kSurfaceShader"},
    {MFn::kUseBackground, MFn::kShadingNode, "kUseBackground"},
    {MFn::kRampShader, MFn::kShadingNode, "kRampShader"},
    {MFn::kHardwareMaterial, MFn::kShadingNode, "kHardwareMaterial"},
    {MFn::kTexture, MFn::kShadingNode, "kTexture"},
    {MFn::kFileTexture, MFn::kTexture, "kFileTexture"},
    {MFn::kLayeredTexture, MFn::kTexture, "kLayeredTexture"},
    {MFn::kBump, MFn::kTexture, "kBump"},
    {MFn::kEnvironmentCube, MFn::kTexture, "kEnvCube"},
    {MFn::kEnvironmentSphere, MFn::kTexture, "kEnvSphere"},
    {MFn::kPlacement2D, MFn::kDependencyNode, "kPlacement2D"},
    {MFn::kUvChooser, MFn::kDependencyNode, "kUvChooser"},
    {MFn::kDisplayLayer, MFn::kDependencyNode, "kDisplayLayer"},
    {MFn::kRenderLayer, MFn::kDependencyNode, "kRenderLayer"},
    {MFn::kGeometryConnector, MFn::kDependencyNode, "kGeoConnector"},
    {MFn::kPluginDependNode, MFn::kDependencyNode, "kPluginDependNode"},
    {MFn::kAttribute, 0, "kAttribute"},
    {MFn::kNumericAttribute, MFn::kAttribute, "kNumericAttribute"},
    {MFn::kDoubleLinearAttribute, MFn::kAttribute, "kDoubleLinearAttribute"},
    {MFn::kDoubleAngleAttribute, MFn::kAttribute, "kDoubleAngleAttribute"},
    {MFn::kTimeAttribute, MFn::kAttribute, "kTimeAttribute"},
    {MFn::kFloatLinearAttribute, MFn::kAttribute, "kFloatLinearAttribute"},
    {MFn::kFloatAngleAttribute, MFn::kAttribute, "kFloatAngleAttribute"},
    {MFn::kEnumAttribute, MFn::kAttribute, "kEnumAttribute"},
    {MFn::kUnitAttribute, MFn::kAttribute, "kUnitAttribute"},
    {MFn::kTypedAttribute, MFn::kAttribute, "kTypedAttribute"},
    {MFn::kCompoundAttribute, MFn::kAttribute, "kCompoundAttribute"},
    {MFn::kGenericAttribute, MFn::kAttribute, "kGenericAttribute"},
    {MFn::kMatrixAttribute, MFn::kAttribute, "kMatrixAttribute"},
    {MFn::kFloatMatrixAttribute, MFn::kAttribute, "kFloatMatrixAttribute"},
    {MFn::kMessageAttribute, MFn::kAttribute, "kMessageAttribute"},
    {MFn::kData, 0, "kData"},
    {MFn::kStringData, MFn::kData, "kStringData"},
    {MFn::kMatrixData, MFn::kData, "kMatrixData"},
    {MFn::kStringArrayData, MFn::kData, "kStringArrayData"},
    {MFn::kDoubleArrayData, MFn::kData, "kDoubleArrayData"},
    {MFn::kIntArrayData, MFn::kData, "kIntArrayData"},
    {MFn::kNumericData, MFn::kData, "kNumericData"},
    {MFn::kSingleIndexedComponent, 0, "kSingleIndexedComponent"},
};

// Maps a kind number to its row in kKinds so that findKind needs no scan. The index is built on
// the first call and holds pointers into the constant array, which stay valid for the whole run.
const std::unordered_map<int, const KindInfo*>& kindIndex() {
    static const std::unordered_map<int, const KindInfo*> index = [] {
        std::unordered_map<int, const KindInfo*> m;
        // Assignment through the subscript lets a later row replace an earlier one with the same
        // number, so a kind number should stand in one row only.
        for (const KindInfo& k : kKinds) m[k.type] = &k;
        return m;
    }();
    return index;
}

// ---- attribute builders
AttrPtr attr(const char* ln, const char* sn, AttrKind kind, double def = 0.0) {
    // The names are copied into the definition, so callers may pass the c_str() of a temporary
    // string. Fields not set here keep the defaults of AttrDef. The default is taken as a double
    // for all kinds: a Bool passes 0 or 1, an Enum passes the index of its word, and kinds without
    // a number, such as Message or Matrix, leave it at 0.
    auto a = std::make_shared<AttrDef>();
    a->longName = ln;
    a->shortName = sn;
    a->kind = kind;
    a->defaultNumber = def;
    return a;
}
// Changes the definition it is given and hands the same pointer back; no copy is made. Pass a
// freshly built attribute, because one that is also used elsewhere would become an array there
// too.
AttrPtr arrayOf(AttrPtr a) {
    a->array = true;
    return a;
}
// An array of points: numbers in one array per node (see AttrDef::pointArray).
AttrPtr pointsOf(AttrPtr a) {
    // Sets both flags, so a point array also answers as an ordinary array. The pointArray flag
    // alone would leave the attribute looking like a single compound.
    a->pointArray = true;
    return arrayOf(std::move(a));
}
// Builds a parent attribute that owns its children in the order given. The children point back
// with a plain pointer rather than a shared one, since two owning pointers would keep each other
// alive forever. A child's parent pointer is therefore good only while the compound exists.
AttrPtr compound(const char* ln, const char* sn, std::vector<AttrPtr> kids) {
    auto a = attr(ln, sn, AttrKind::Compound);
    // This must run before the list is moved into the compound, because kids holds nothing useful
    // afterwards. It also means that a definition can belong to one compound only: giving it to a
    // second would overwrite its parent.
    for (auto& k : kids) k->parent = a.get();
    a->children = std::move(kids);
    return a;
}
// A three-part numeric compound such as translate (translateX/Y/Z, tx/ty/tz).
AttrPtr triple(const char* ln, const char* sn, AttrKind kind, double def,
               const char* suffixes = "XYZ") {
    // Makes the three children by appending one letter of suffixes to each name, the short one in
    // lower case. For example "rotatePivot", "rp" gives rotatePivotX/rpx, rotatePivotY/rpy and
    // rotatePivotZ/rpz, each with the same kind and default. The suffixes string must hold at
    // least three characters, as the loop reads exactly that many.
    std::vector<AttrPtr> kids;
    for (int i = 0; i < 3; ++i) {
        std::string l = std::string(ln) + suffixes[i];
        std::string s = std::string(sn) + static_cast<char>(std::tolower(suffixes[i]));
        auto k = std::make_shared<AttrDef>();
        k->longName = l;
        k->shortName = s;
        k->kind = kind;
        k->defaultNumber = def;
        kids.push_back(k);
    }
    auto c = compound(ln, sn, std::move(kids));
    // Marks the parent as one numeric value of several parts. The general compound builder leaves
    // this unset, since its children may be of mixed kinds, as in a constraint's target.
    c->numericCompound = true;
    return c;
}
// A two-part numeric compound such as repeatUV (repeatU/V, reu/rev).
AttrPtr pair(const char* ln, const char* sn, AttrKind kind, double def) {
    std::vector<AttrPtr> kids;
    // The letter is appended to the whole name it is given, so "uvCoord", "uv" gives uvCoordU/uvu
    // and uvCoordV/uvv. Both children share the kind and the default.
    for (char c : {'U', 'V'}) {
        auto k = std::make_shared<AttrDef>();
        k->longName = std::string(ln) + c;
        k->shortName = std::string(sn) + static_cast<char>(std::tolower(c));
        k->kind = kind;
        k->defaultNumber = def;
        kids.push_back(k);
    }
    auto c = compound(ln, sn, std::move(kids));
    c->numericCompound = true;
    return c;
}
// A colour is a Float triple with the letters R, G and B, so "color", "c" gives colorR/cr,
// colorG/cg and colorB/cb. The default applies to all three channels, which makes it a grey: 0 is
// black and 1 is white. The colour flag goes on the parent, not on the channels.
AttrPtr colour(const char* ln, const char* sn, double def = 0.0) {
    auto c = triple(ln, sn, AttrKind::Float, def, "RGB");
    c->usedAsColor = true;
    return c;
}
// An attribute setKeyframe keys when none is named; a compound's children with it.
AttrPtr keyable(AttrPtr a) {
    // Marks the attribute in place and goes one level down. That is enough for the triples and
    // colours passed here, whose children have no children of their own; a deeper compound would
    // keep its lower levels unmarked.
    a->keyable = true;
    for (auto& child : a->children) child->keyable = true;
    return a;
}
// The stored number is the position of the word in names, counted from 0, and def is such a
// position too. Reordering or inserting words therefore changes the meaning of the numbers already
// in use; new words belong at the end.
AttrPtr enumAttr(const char* ln, const char* sn, std::vector<std::string> names, double def = 0) {
    auto a = attr(ln, sn, AttrKind::Enum, def);
    a->enumNames = std::move(names);
    return a;
}

using Adder = void (*)(std::vector<AttrPtr>&);

// Runs first for each built-in type, because all their chains end at kDependencyNode. So message
// is at position 0 and nodeState at position 1 in their attribute lists.
void dependAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("message", "msg", AttrKind::Message));
    v.push_back(enumAttr("nodeState", "nds", {"Normal", "HasNoEffect", "Blocking"}));
}
// Added to transforms and shapes alike, after the two attributes of the dependency node. The world
// and parent matrices are arrays because a node can sit under several parents, with one element
// for each instance. Visibility is the one attribute here that is keyed by default, and it starts
// on.
void dagAttrs(std::vector<AttrPtr>& v) {
    v.push_back(keyable(attr("visibility", "v", AttrKind::Bool, 1)));
    v.push_back(attr("intermediateObject", "io", AttrKind::Bool, 0));
    v.push_back(arrayOf(attr("worldMatrix", "wm", AttrKind::Matrix)));
    v.push_back(arrayOf(attr("parentMatrix", "pm", AttrKind::Matrix)));
    v.push_back(arrayOf(attr("worldInverseMatrix", "wim", AttrKind::Matrix)));
    v.push_back(arrayOf(attr("parentInverseMatrix", "pim", AttrKind::Matrix)));
    // One element per instance: the element itself joins a set for the whole object;
    // objectGroups[j] joins one with the faces listed in its objectGrpCompList.
    v.push_back(arrayOf(compound("instObjGroups", "iog",
                                 {arrayOf(compound("objectGroups", "og",
                                                   {attr("objectGrpCompList", "gcl", AttrKind::IntArray)}))})));
    v.push_back(attr("drawOverride", "do", AttrKind::Message));
    // Render layers feed their renderInfo into one element per layer the node is in.
    v.push_back(arrayOf(attr("renderLayerInfo", "rlio", AttrKind::Message)));
}
// The 24 limits in the host's limit-type order: per channel and axis a minimum and a
// maximum, each a value ("minTransXLimit", "mntxl") and an enable flag
// ("minTransXLimitEnable", "mntxle").
void limitAttrs(std::vector<AttrPtr>& v) {
    // One row describes the six limits of a channel: its name parts, the attribute kind, the size
    // of the default bound and its three axes. The axes are strings, not letters, because shear
    // uses pairs such as XY.
    struct Channel {
        const char *name, *shortName;
        AttrKind kind;
        double bound;
        const char* axes[3];
    };
    // One full turn in radians, so the default rotation limits run from minus one turn to plus one
    // turn.
    const double kTurn = 6.283185307179586;
    const Channel channels[] = {{"Scale", "s", AttrKind::Double, 1, {"X", "Y", "Z"}},
                                {"Shear", "sh", AttrKind::Double, 1, {"XY", "XZ", "YZ"}},
                                {"Rot", "r", AttrKind::Angle, kTurn, {"X", "Y", "Z"}},
                                {"Trans", "t", AttrKind::Distance, 1, {"X", "Y", "Z"}}};
    // The nesting fixes the order: limit number = 6 * channel + 2 * axis + end. The maximum of Rot
    // Y is 6 * 2 + 2 * 1 + 1 = 15. Each limit pushes its value and then its flag, so limit 15 lies
    // at positions 30 and 31 counted from the first attribute added here. Changing the order of
    // the rows, axes or ends renumbers the limits.
    for (const Channel& c : channels)
        for (const char* axis : c.axes)
            for (const char* end : {"min", "max"}) {
                std::string axisShort = axis;
                // The cast to unsigned char is needed because std::tolower is undefined for a
                // negative character value.
                for (char& ch : axisShort) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
                const std::string ln = std::string(end) + c.name + axis + "Limit";
                // The second letter tells the two ends apart: "min" has an i there and "max" an a.
                // For min, Shear and XZ the names become minShearXZLimit and mnshxzl, with
                // minShearXZLimitEnable and mnshxzle for the flag, and the default is -1.
                const std::string sn = std::string(end[1] == 'i' ? "mn" : "mx") + c.shortName + axisShort + "l";
                const double def = end[1] == 'i' ? -c.bound : c.bound;
                v.push_back(attr(ln.c_str(), sn.c_str(), c.kind, def));
                // The flags start at 0, so the bounds above have no say until a limit is switched
                // on.
                v.push_back(attr((ln + "Enable").c_str(), (sn + "e").c_str(), AttrKind::Bool, 0));
            }
}
// Translate, rotate and scale are marked keyable together with their axes; the other attributes
// here are not, so a setKeyframe without names leaves them alone. Scale starts at 1 and the
// offsets and angles at 0, which together describe an identity transform. The 48 limit attributes
// come last, and whatever a derived kind adds follows them.
void transformAttrs(std::vector<AttrPtr>& v) {
    v.push_back(keyable(triple("translate", "t", AttrKind::Distance, 0)));
    v.push_back(keyable(triple("rotate", "r", AttrKind::Angle, 0)));
    v.push_back(keyable(triple("scale", "s", AttrKind::Double, 1)));
    // Shear is put together by hand because triple appends a single letter per child and cannot
    // form the pairs XY, XZ and YZ.
    std::vector<AttrPtr> shear = {attr("shearXY", "shxy", AttrKind::Double),
                                  attr("shearXZ", "shxz", AttrKind::Double),
                                  attr("shearYZ", "shyz", AttrKind::Double)};
    v.push_back(compound("shear", "sh", shear));
    // The words are in index order, and the default 0 is xyz.
    v.push_back(enumAttr("rotateOrder", "ro", {"xyz", "yzx", "zxy", "xzy", "yxz", "zyx"}));
    v.push_back(triple("rotateAxis", "ra", AttrKind::Angle, 0));
    v.push_back(triple("rotatePivot", "rp", AttrKind::Distance, 0));
    v.push_back(triple("rotatePivotTranslate", "rpt", AttrKind::Distance, 0));
    v.push_back(triple("scalePivot", "sp", AttrKind::Distance, 0));
    v.push_back(triple("scalePivotTranslate", "spt", AttrKind::Distance, 0));
    v.push_back(attr("inheritsTransform", "it", AttrKind::Bool, 1));
    v.push_back(attr("matrix", "m", AttrKind::Matrix));
    limitAttrs(v);
}
// Comes after everything a transform has, since kJoint derives from kTransform. The orientation
// and the bind values start as identity: angles and distances at 0, scales at 1.
void jointAttrs(std::vector<AttrPtr>& v) {
    v.push_back(triple("jointOrient", "jo", AttrKind::Angle, 0));
    v.push_back(attr("segmentScaleCompensate", "ssc", AttrKind::Bool, 1));
    v.push_back(triple("bindTranslate", "btr", AttrKind::Distance, 0));
    v.push_back(triple("bindRotate", "brt", AttrKind::Angle, 0));
    v.push_back(triple("bindScale", "bsc", AttrKind::Double, 1));
    v.push_back(attr("radius", "radi", AttrKind::Double, 1));
}
// The start joint, the end effector and the solver are Message attributes: they hold no value, and
// the nodes are named by what is connected to them. The handle is a transform as well, so its own
// translate and rotate come from the base.
void ikHandleAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("startJoint", "hsj", AttrKind::Message));
    v.push_back(attr("endEffector", "hee", AttrKind::Message));
    v.push_back(attr("weight", "w", AttrKind::Double, 1));
    v.push_back(attr("priority", "pri", AttrKind::Int, 1));
    v.push_back(attr("poWeight", "pow", AttrKind::Double, 1));
    v.push_back(attr("stickiness", "stick", AttrKind::Int, 0));
    v.push_back(attr("ikSolver", "hsv", AttrKind::Message));
    v.push_back(triple("poleVector", "pv", AttrKind::Double, 0));
}
// The solver a handle names on ikSolver (its message feeds it).
void ikSolverAttrs(std::vector<AttrPtr>& v) {
    // The default is the largest signed 32-bit integer, so in practice the tolerance decides when
    // to stop. A double holds this number exactly, so it survives being passed as the default.
    v.push_back(attr("maxIterations", "mxi", AttrKind::Int, 2147483647));
    v.push_back(attr("tolerance", "tol", AttrKind::Double, 1e-5));
}

// ---- constraints: each kind has its own target children, as in the host; the base
// kind only knows the constrained node's parent inverse matrix.
void constraintAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("constraintParentInverseMatrix", "cpim", AttrKind::Matrix));
}
// This and targetParentMatrix return a new definition at each call. They have to: compound writes
// its own address into each child, so a definition shared by two constraint kinds would end up
// with the wrong parent.
AttrPtr targetWeight() { return attr("targetWeight", "tw", AttrKind::Double, 1); }
AttrPtr targetParentMatrix() { return attr("targetParentMatrix", "tpm", AttrKind::Matrix); }
// The attribute has the same name on all constraints, target[i], and only the children of an
// element differ by kind. Each kind passes targetWeight as the last child. A kind derived from
// another constraint, such as lookAt or the pole vector, inherits the target array and must not
// add a second.
void targets(std::vector<AttrPtr>& v, std::vector<AttrPtr> children) {
    v.push_back(arrayOf(compound("target", "tg", std::move(children))));
}
// Targets that move the constrained node by their position.
void positionTargets(std::vector<AttrPtr>& v) {
    targets(v, {triple("targetTranslate", "tt", AttrKind::Distance, 0),
                triple("targetRotatePivot", "trp", AttrKind::Distance, 0),
                triple("targetRotateTranslate", "trt", AttrKind::Distance, 0), targetParentMatrix(),
                targetWeight()});
}
// Targets that are surfaces or curves.
void geometryTargets(std::vector<AttrPtr>& v) {
    // No parent matrix is listed here, unlike in the other target lists: an element is just the
    // geometry itself and its weight.
    targets(v, {attr("targetGeometry", "tgm", AttrKind::Geometry), targetWeight()});
}
// What a constraint drives on the constrained node, one output per channel it moves.
AttrPtr constraintTranslate() { return triple("constraintTranslate", "ct", AttrKind::Distance, 0); }
AttrPtr constraintRotate() { return triple("constraintRotate", "cr", AttrKind::Angle, 0); }
// Keeps the node on its targets by position alone, so the one output is a translation. The normal
// and tangent constraints use the same targets but output a rotation.
void geometryConstraintAttrs(std::vector<AttrPtr>& v) {
    geometryTargets(v);
    v.push_back(constraintTranslate());
}
// Shared by the aim, normal and tangent constraints. The three vectors start at 0 0 0, which is no
// direction, so whoever creates the node has to fill them in. They are plain numbers rather than
// distances, as only their direction is of interest.
void aimAndUpVectors(std::vector<AttrPtr>& v) {
    v.push_back(triple("aimVector", "a", AttrKind::Double, 0));
    v.push_back(triple("upVector", "u", AttrKind::Double, 0));
    v.push_back(triple("worldUpVector", "wu", AttrKind::Double, 0));
}
// The calls set the order of the attributes: target, the vectors, offset, then the output. The
// lookAt kind derives from this one and receives all of it before its own two attributes.
void aimConstraintAttrs(std::vector<AttrPtr>& v) {
    positionTargets(v);
    aimAndUpVectors(v);
    v.push_back(triple("offset", "o", AttrKind::Angle, 0));
    v.push_back(constraintRotate());
}
void lookAtAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("distanceBetween", "db", AttrKind::Distance, 0));
    v.push_back(attr("twist", "tws", AttrKind::Angle, 0));
}
// Registered for both the normal and the tangent constraint, which differ in kind but not in
// attributes.
void surfaceConstraintAttrs(std::vector<AttrPtr>& v) {
    geometryTargets(v);
    aimAndUpVectors(v);
    v.push_back(constraintRotate());
}
// The offset has the unit of the channel it corrects: an angle here, a distance for the point
// constraint, and a plain factor starting at 1 for the scale constraint. The target's rotate order
// and joint orientation travel with its rotation, because the three angles alone do not define an
// orientation.
void orientConstraintAttrs(std::vector<AttrPtr>& v) {
    targets(v, {triple("targetRotate", "tr", AttrKind::Angle, 0), attr("targetRotateOrder", "tro", AttrKind::Int, 0),
                triple("targetJointOrient", "tjo", AttrKind::Angle, 0), targetParentMatrix(), targetWeight()});
    v.push_back(triple("offset", "o", AttrKind::Angle, 0));
    v.push_back(constraintRotate());
}
void pointConstraintAttrs(std::vector<AttrPtr>& v) {
    positionTargets(v);
    v.push_back(triple("offset", "o", AttrKind::Distance, 0));
    v.push_back(constraintTranslate());
}
// A pole vector constraint drives an IK handle's poleVector from its target's position
// relative to the chain's start joint, which feeds constraintRotatePivot.
void poleVectorConstraintAttrs(std::vector<AttrPtr>& v) {
    // Target, offset and constraintTranslate are already there from kPointConstraint, the base
    // kind, so only the two extra inputs are added.
    v.push_back(attr("pivotSpace", "ps", AttrKind::Matrix));
    v.push_back(triple("constraintRotatePivot", "crp", AttrKind::Distance, 0));
}
// Drives both position and rotation, so it has two outputs where most other constraints have one.
// There is no single offset attribute as on the point and orient constraints.
void parentConstraintAttrs(std::vector<AttrPtr>& v) {
    targets(v, {triple("targetTranslate", "tt", AttrKind::Distance, 0), triple("targetRotate", "tr", AttrKind::Angle, 0),
                triple("targetScale", "ts", AttrKind::Double, 1), targetParentMatrix(), targetWeight()});
    v.push_back(constraintTranslate());
    v.push_back(constraintRotate());
}
void scaleConstraintAttrs(std::vector<AttrPtr>& v) {
    targets(v, {triple("targetScale", "ts", AttrKind::Double, 1), targetParentMatrix(), targetWeight()});
    v.push_back(triple("offset", "o", AttrKind::Double, 1));
    v.push_back(triple("constraintScale", "cs", AttrKind::Double, 1));
}

// ---- dynamics. Fields and volume emitters share the volume attributes; their shape
// words differ (a field's list begins with None).
void volumeAttrs(std::vector<AttrPtr>& v, std::vector<std::string> shapes) {
    // The default index 0 means different things to the two callers, as does each later index:
    // Sphere is 2 in the list of a field, which begins with None, but 1 in that of an emitter. A
    // volumeShape number must therefore not be carried from one to the other.
    v.push_back(enumAttr("volumeShape", "vol", std::move(shapes)));
    v.push_back(triple("volumeOffset", "vof", AttrKind::Distance, 0));
    v.push_back(attr("volumeSweep", "vsw", AttrKind::Angle, 6.283185307179586));
    v.push_back(attr("sectionRadius", "sra", AttrKind::Double, 0.5));
}
// These come before the attributes of the particular field. The distance cut-off starts off, with
// useMaxDistance at 0 and maxDistance at the placeholder -1, so a caller that turns the flag on
// should set a distance as well. The outputForce elements are links to the particle shapes the
// field acts on.
void fieldAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("magnitude", "mag", AttrKind::Double, 1));
    v.push_back(attr("attenuation", "att", AttrKind::Double, 0));
    v.push_back(attr("maxDistance", "max", AttrKind::Distance, -1));
    v.push_back(attr("useMaxDistance", "umd", AttrKind::Bool, 0));
    v.push_back(attr("applyPerVertex", "apv", AttrKind::Bool, 0));
    volumeAttrs(v, {"None", "Cube", "Sphere", "Cylinder", "Cone", "Torus"});
    v.push_back(attr("volumeExclusion", "vex", AttrKind::Bool, 0));
    v.push_back(arrayOf(attr("outputForce", "of", AttrKind::Message)));
}
// Used as a building block by the air, drag and volume axis fields and by emitters. It also has
// the signature of an Adder, so the gravity and uniform fields register it directly as their whole
// addition.
void directionAttr(std::vector<AttrPtr>& v) {
    v.push_back(triple("direction", "d", AttrKind::Double, 0));
}
void airFieldAttrs(std::vector<AttrPtr>& v) {
    directionAttr(v);
    v.push_back(attr("speed", "spd", AttrKind::Double, 5));
    v.push_back(attr("inheritVelocity", "iv", AttrKind::Double, 0.9));
    v.push_back(attr("inheritRotation", "irot", AttrKind::Bool, 1));
    v.push_back(attr("componentOnly", "com", AttrKind::Bool, 0));
    v.push_back(attr("spread", "spr", AttrKind::Double, 0.5));
    v.push_back(attr("enableSpread", "es", AttrKind::Bool, 0));
}
void dragFieldAttrs(std::vector<AttrPtr>& v) {
    directionAttr(v);
    v.push_back(attr("useDirection", "ud", AttrKind::Bool, 0));
}
void newtonFieldAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("minDistance", "min", AttrKind::Distance, 0.2));
}
void radialFieldAttrs(std::vector<AttrPtr>& v) {
    // Stored as a Double and not as an Enum, so it can take values between whole numbers and has
    // no word list.
    v.push_back(attr("radialType", "typ", AttrKind::Double, 0));
}
void turbulenceFieldAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("frequency", "fq", AttrKind::Double, 1));
    v.push_back(triple("phase", "p", AttrKind::Double, 0));
}
// The volume shape, offset and sweep come from kField. Of the speeds along and around the axis,
// awayFromAxis is the one that starts at 1; the others start at 0.
void volumeAxisFieldAttrs(std::vector<AttrPtr>& v) {
    directionAttr(v);
    v.push_back(attr("directionalSpeed", "drs", AttrKind::Double, 0));
    v.push_back(attr("invertAttenuation", "ia", AttrKind::Bool, 0));
    v.push_back(attr("alongAxis", "alx", AttrKind::Double, 0));
    v.push_back(attr("aroundAxis", "arx", AttrKind::Double, 0));
    v.push_back(attr("awayFromAxis", "afa", AttrKind::Double, 1));
    v.push_back(attr("awayFromCenter", "afc", AttrKind::Double, 0));
    v.push_back(triple("turbulenceFrequency", "tf", AttrKind::Double, 0.2));
    v.push_back(triple("turbulenceOffset", "to", AttrKind::Double, 0));
    v.push_back(attr("turbulence", "trb", AttrKind::Double, 0));
    v.push_back(attr("turbulenceSpeed", "trs", AttrKind::Double, 0.2));
    v.push_back(attr("detailTurbulence", "dtr", AttrKind::Double, 0));
}
void vortexFieldAttrs(std::vector<AttrPtr>& v) {
    v.push_back(triple("axis", "ax", AttrKind::Double, 0));
}
// Emitter types: 0 directional, 1 omni, 2 surface, 3 curve, 4 volume. A geometry
// connector of the emitting shape feeds ownerPosData.
void emitterAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("rate", "rat", AttrKind::Double, 100));
    // The default 1 is Omni. The numbers are those listed above, so the words must keep this
    // order.
    v.push_back(enumAttr("emitterType", "emt", {"Directional", "Omni", "Surface", "Curve", "Volume"}, 1));
    v.push_back(attr("maxDistance", "max", AttrKind::Distance, 0));
    v.push_back(attr("minDistance", "min", AttrKind::Distance, 0));
    directionAttr(v);
    v.push_back(attr("spread", "spr", AttrKind::Double, 0));
    v.push_back(colour("particleColor", "pc", 0.5));
    // Emitters take the volume attributes without None, so the default shape is Cube.
    volumeAttrs(v, {"Cube", "Sphere", "Cylinder", "Cone", "Torus"});
    v.push_back(attr("speed", "spd", AttrKind::Double, 1));
    v.push_back(attr("speedRandom", "srnd", AttrKind::Double, 0));
    v.push_back(attr("ownerPosData", "opd", AttrKind::DoubleArray));
    v.push_back(arrayOf(attr("output", "ot", AttrKind::Message)));
}
// Hands a shape's geometry, fed to localGeometry, on to the emitters and rigid bodies
// that use it.
void geoConnectorAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("localGeometry", "lge", AttrKind::Geometry));
    // Has the same kind, a DoubleArray, as the ownerPosData of an emitter, which it feeds.
    v.push_back(attr("ownerPositions", "opo", AttrKind::DoubleArray));
}
// Adds nothing. The entry keeps kShape visible in the adder table; leaving it out would give the
// same attribute list, because a kind without an adder is simply passed over.
void shapeAttrs(std::vector<AttrPtr>&) {}
// Inherited by meshes, curves, surfaces, lattices and particles, which thus keep their points
// under one name, controlPoints. The points are stored as one run of numbers per node, which is
// why pointsOf wraps the triple and not arrayOf.
void geometryAttrs(std::vector<AttrPtr>& v) {
    v.push_back(pointsOf(triple("controlPoints", "cp", AttrKind::Distance, 0, "XYZ")));
    v.push_back(attr("inGeometry", "ing", AttrKind::Geometry));
    v.push_back(attr("outGeometry", "outg", AttrKind::Geometry));
}
// Fields feed a particle shape through inputForce, emitters through newParticles.
void particleAttrs(std::vector<AttrPtr>& v) {
    // Fields and emitters connect to separate elements of these two arrays, so a particle shape
    // can take several of each.
    v.push_back(arrayOf(attr("inputForce", "ifc", AttrKind::Message)));
    v.push_back(arrayOf(attr("newParticles", "npt", AttrKind::Message)));
    v.push_back(attr("depthSort", "ds", AttrKind::Bool, 0));
    v.push_back(attr("lifespanMode", "lfm", AttrKind::Int, 0));
    v.push_back(attr("lifespan", "lfs", AttrKind::Double, 1));
    v.push_back(attr("lifespanRandom", "lfr", AttrKind::Double, 0));
    v.push_back(attr("particleRenderType", "prt", AttrKind::Int, 0));
}
// Per-point tweaks of a mesh, added to its control points by the host's mesh evaluation.
void meshTweakAttrs(std::vector<AttrPtr>& v) {
    // The children are named by hand because their long and short names are the same, pntx, pnty
    // and pntz, which triple would not produce. For that reason the numericCompound flag that
    // triple would set has to be set here as well.
    std::vector<AttrPtr> axes;
    for (const char* axis : {"pntx", "pnty", "pntz"}) axes.push_back(attr(axis, axis, AttrKind::Distance));
    auto tweak = compound("pnts", "pt", std::move(axes));
    tweak->numericCompound = true;
    v.push_back(pointsOf(tweak));
}
// Polygons: the corner count of each polygon and, polygon after polygon, the point
// index of each corner. UV and colour sets in index order, each with its values and the
// value index of every corner.
void meshAttrs(std::vector<AttrPtr>& v) {
    // The points themselves are in controlPoints, inherited from kGeometry. polyConnects has no
    // separators, so the start of a polygon is the sum of the counts before it: with
    // polyFaceCounts {4, 3, 4} the corners of polygon 2 begin at entry 7. The length of
    // polyConnects must equal the sum of all counts.
    meshTweakAttrs(v);
    v.push_back(attr("polyFaceCounts", "pfc", AttrKind::IntArray));
    v.push_back(attr("polyConnects", "pcn", AttrKind::IntArray));
    // The values and the corners are kept apart so that corners can share a value, or differ at
    // the same point along a seam. The set in use is given by name in currentUVSet, not by index,
    // so renaming a set means updating that attribute too.
    v.push_back(arrayOf(compound("uvSet", "uvst",
                                 {attr("uvSetName", "uvsn", AttrKind::String),
                                  attr("uvSetPoints", "uvsp", AttrKind::DoubleArray),
                                  attr("uvSetCorners", "uvsc", AttrKind::IntArray)})));
    v.push_back(attr("currentUVSet", "cuvs", AttrKind::String));
    v.push_back(arrayOf(compound("colorSet", "clst",
                                 {attr("colorName", "clsn", AttrKind::String),
                                  attr("colorSetPoints", "clsp", AttrKind::DoubleArray),
                                  attr("colorSetCorners", "clsc", AttrKind::IntArray)})));
}
// A NURBS curve: its degree, form (open, closed, periodic) and knots; the CVs are the
// control points.
void nurbsCurveAttrs(std::vector<AttrPtr>& v) {
    // Degree and form start as an open cubic, but knots and control points start empty, so a new
    // node is no valid curve until they are written. The three must agree with each other.
    v.push_back(attr("degree", "d", AttrKind::Int, 3));
    v.push_back(enumAttr("form", "f", {"Open", "Closed", "Periodic"}));
    v.push_back(attr("knots", "kn", AttrKind::DoubleArray));
}
// A NURBS surface per direction like a curve, its CVs u-major; trim edges name their
// region, boundary and boundary type and take their curves from connections.
void nurbsSurfaceAttrs(std::vector<AttrPtr>& v) {
    // Each direction has its own degree, form and knots, so u and v may differ, for example open
    // in one and periodic in the other.
    v.push_back(attr("degreeU", "du", AttrKind::Int, 3));
    v.push_back(attr("degreeV", "dv", AttrKind::Int, 3));
    v.push_back(enumAttr("formU", "fu", {"Open", "Closed", "Periodic"}));
    v.push_back(enumAttr("formV", "fv", {"Open", "Closed", "Periodic"}));
    v.push_back(attr("knotsU", "knu", AttrKind::DoubleArray));
    v.push_back(attr("knotsV", "knv", AttrKind::DoubleArray));
    v.push_back(arrayOf(compound("trimEdge", "tre",
                                 {attr("trimRegion", "trr", AttrKind::Int, 0), attr("trimBoundary", "trb", AttrKind::Int, 0),
                                  attr("trimBoundaryType", "trt", AttrKind::Int, 1),
                                  attr("parameterCurve", "trpc", AttrKind::Message),
                                  attr("objectCurve", "troc", AttrKind::Message)})));
}
// Hands the UV set names fed to it on to the placements of the textures that use them.
void uvChooserAttrs(std::vector<AttrPtr>& v) {
    v.push_back(arrayOf(attr("uvSets", "uvs", AttrKind::String)));
    v.push_back(pair("outUv", "ouv", AttrKind::Float, 0));
}
// Focal length and the two apertures are plain numbers, while the clip planes are distances and
// follow the treatment of that kind.
void cameraAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("orthographic", "o", AttrKind::Bool, 0));
    v.push_back(attr("focalLength", "fl", AttrKind::Double, 35));
    v.push_back(attr("horizontalFilmAperture", "hfa", AttrKind::Double, 1.41732));
    v.push_back(attr("verticalFilmAperture", "vfa", AttrKind::Double, 0.94488));
    v.push_back(attr("nearClipPlane", "ncp", AttrKind::Distance, 0.1));
    v.push_back(attr("farClipPlane", "fcp", AttrKind::Distance, 10000));
}
// Colour and intensity are keyed by default; the shadow colour and the emit flags are not. A new
// light emits diffuse and specular light but no ambient light.
void lightAttrs(std::vector<AttrPtr>& v) {
    v.push_back(keyable(colour("color", "cl", 1)));
    v.push_back(keyable(attr("intensity", "in", AttrKind::Float, 1)));
    v.push_back(colour("shadowColor", "sc", 0));
    v.push_back(attr("emitAmbient", "ema", AttrKind::Bool, 0));
    v.push_back(attr("emitDiffuse", "emd", AttrKind::Bool, 1));
    v.push_back(attr("emitSpecular", "ems", AttrKind::Bool, 1));
}
// castSoftShadows is also added by shadowLightAttrs. The two never meet on one type, since the
// ambient light does not derive from kNonAmbientLight.
void ambientLightAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("ambientShade", "as", AttrKind::Float, 0.45));
    v.push_back(attr("castSoftShadows", "css", AttrKind::Bool, 0));
    v.push_back(attr("shadowRadius", "sr", AttrKind::Float, 0));
}
// Every light but the ambient one decays.
void nonAmbientLightAttrs(std::vector<AttrPtr>& v) {
    // The default 0 is No Decay, so the intensity of a new light does not fall with distance.
    v.push_back(enumAttr("decayRate", "de", {"No Decay", "Linear", "Quadratic", "Cubic"}));
}
// The lights that cast depth-map shadows (area, directional, point, spot, volume).
void shadowLightAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("useDepthMapShadows", "dms", AttrKind::Bool, 0));
    v.push_back(attr("castSoftShadows", "css", AttrKind::Bool, 0));
    v.push_back(attr("lightRadius", "lr", AttrKind::Distance, 0));
    v.push_back(attr("dmapFilterSize", "dmfs", AttrKind::Int, 1));
    v.push_back(attr("dmapResolution", "dr", AttrKind::Int, 512));
    v.push_back(attr("dmapBias", "db", AttrKind::Double, 0.001));
}
void directionalLightAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("lightAngle", "la", AttrKind::Angle, 0));
}
// Barn doors: one angle per side. Decay regions: a start and an end distance each.
void spotLightAttrs(std::vector<AttrPtr>& v) {
    // Angles are in radians: 0.698132 is about 40 degrees and the 0.349066 of each barn door about
    // 20. The doors and the decay regions each have a flag that starts at 0, so these values wait
    // until it is turned on.
    v.push_back(attr("coneAngle", "ca", AttrKind::Angle, 0.698132));
    v.push_back(attr("penumbraAngle", "pa", AttrKind::Angle, 0));
    v.push_back(attr("dropOff", "dro", AttrKind::Double, 0));
    v.push_back(attr("barnDoors", "bd", AttrKind::Bool, 0));
    v.push_back(attr("leftBarnDoor", "lbd", AttrKind::Angle, 0.349066));
    v.push_back(attr("rightBarnDoor", "rbd", AttrKind::Angle, 0.349066));
    v.push_back(attr("topBarnDoor", "tbd", AttrKind::Angle, 0.349066));
    v.push_back(attr("bottomBarnDoor", "bbd", AttrKind::Angle, 0.349066));
    v.push_back(attr("useDecayRegions", "udr", AttrKind::Bool, 0));
    // The regions start apart from one another: 1 to 2, 3 to 4 and 5 to 6, from 2 * region - 1 and
    // 2 * region. The number is part of the attribute name, as in startDistance2 and sd2.
    for (int region = 1; region <= 3; ++region) {
        const std::string n = std::to_string(region);
        v.push_back(attr(("startDistance" + n).c_str(), ("sd" + n).c_str(), AttrKind::Distance, 2.0 * region - 1));
        v.push_back(attr(("endDistance" + n).c_str(), ("ed" + n).c_str(), AttrKind::Distance, 2.0 * region));
    }
}
// A ramp is an array of entries, each a position, a value (a colour or a number) and an
// interpolation code.
AttrPtr ramp(const char* ln, const char* sn, AttrPtr value) {
    // The caller builds the value attribute and must follow the naming pattern itself: for
    // "colorRamp", "crm" the other parts become colorRamp_Position/crmp and colorRamp_Interp/crmi,
    // so the value is colorRamp_Color/crmc. The overload further down, which takes a bool, names
    // its value on its own and stores the interpolation as an Enum instead of an Int.
    const std::string l = ln, s = sn;
    return arrayOf(compound(ln, sn, {attr((l + "_Position").c_str(), (s + "p").c_str(), AttrKind::Float, 0), value,
                                     attr((l + "_Interp").c_str(), (s + "i").c_str(), AttrKind::Int, 1)}));
}
void volumeLightAttrs(std::vector<AttrPtr>& v) {
    // A full turn in radians, so a new volume light is not cut open.
    v.push_back(attr("arc", "ac", AttrKind::Angle, 6.283185307179586));
    v.push_back(attr("coneEndRadius", "cer", AttrKind::Double, 0));
    v.push_back(ramp("colorRamp", "crm", colour("colorRamp_Color", "crmc", 1)));
    v.push_back(ramp("penumbraRamp", "prm", attr("penumbraRamp_FloatValue", "prmf", AttrKind::Float, 1)));
}
// Volume primitives: spheres have a radius, boxes three sizes, cones an angle and a cap.
void sphereVolumeAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("radius", "rd", AttrKind::Distance, 1));
}
void boxVolumeAttrs(std::vector<AttrPtr>& v) {
    // These are three separate attributes, sizeX/szx to sizeZ/szz, and not a compound: there is no
    // parent called size to read or set in one go.
    for (const char* axis : {"X", "Y", "Z"}) {
        const std::string lower(1, static_cast<char>(std::tolower(static_cast<unsigned char>(axis[0]))));
        v.push_back(attr((std::string("size") + axis).c_str(), ("sz" + lower).c_str(), AttrKind::Distance, 1));
    }
}
void coneVolumeAttrs(std::vector<AttrPtr>& v) {
    // About 45 degrees, in radians.
    v.push_back(attr("coneAngle", "ca", AttrKind::Angle, 0.785398));
    v.push_back(attr("coneCap", "cap", AttrKind::Double, 1));
}
// The deformer has an attribute of the same name, added by nonLinearAttrs; the pair links a handle
// with the deformer that takes its settings from it.
void handleShapeAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("deformerData", "dd", AttrKind::Message));
}
// The settings of a non-linear deformer live on its handle shape: plain doubles, per
// handle kind (long name, short name, default).
struct HandleSetting {
    const char *longName, *shortName;
    double def;
};
// Puts deformerData first and the settings after it in the order given. The base kind kDeformFunc
// has no adder of its own, so a new handle kind gets deformerData only if its adder goes through
// here.
void handleSettings(std::vector<AttrPtr>& v, std::initializer_list<HandleSetting> settings) {
    handleShapeAttrs(v);
    for (const HandleSetting& s : settings) v.push_back(attr(s.longName, s.shortName, AttrKind::Double, s.def));
}
// Settings that several handles have in common are written once, so that their names and defaults
// agree from kind to kind.
const HandleSetting kLowBound{"lowBound", "lb", -1}, kHighBound{"highBound", "hb", 1};
const HandleSetting kAmplitude{"amplitude", "amp", 0}, kWavelength{"wavelength", "wav", 2},
    kDropoff{"dropoff", "dr", 0}, kOffset{"offset", "off", 0};
void bendHandleAttrs(std::vector<AttrPtr>& v) { handleSettings(v, {kLowBound, kHighBound, {"curvature", "crv", 0}}); }
// The two angles are stored as Double like all other handle settings, not as Angle, so no angle
// handling applies to them.
void twistHandleAttrs(std::vector<AttrPtr>& v) {
    handleSettings(v, {kLowBound, kHighBound, {"startAngle", "sa", 0}, {"endAngle", "ea", 0}});
}
void squashHandleAttrs(std::vector<AttrPtr>& v) {
    handleSettings(v, {kLowBound, kHighBound, {"startSmoothness", "ss", 0}, {"endSmoothness", "es", 0},
                       {"maxExpandPos", "mep", 0.5}, {"expand", "exp", 1}, {"factor", "f", 0}});
}
void flareHandleAttrs(std::vector<AttrPtr>& v) {
    handleSettings(v, {kLowBound, kHighBound, {"startFlareX", "sfx", 1}, {"startFlareZ", "sfz", 1},
                       {"endFlareX", "efx", 1}, {"endFlareZ", "efz", 1}, {"curve", "c", 0}});
}
void sineHandleAttrs(std::vector<AttrPtr>& v) { handleSettings(v, {kLowBound, kHighBound, kAmplitude, kWavelength, kDropoff, kOffset}); }
// A wave spreads from a centre, so it has a minimum and a maximum radius where the other handles
// have a low and a high bound.
void waveHandleAttrs(std::vector<AttrPtr>& v) {
    handleSettings(v, {{"maxRadius", "mxr", 1}, {"minRadius", "mnr", 0}, kAmplitude, kWavelength, kDropoff,
                       {"dropoffPosition", "dp", 0}, kOffset});
}
// Membership is held in connections, not in stored values: members link their messages to the
// elements of these arrays, DAG objects and other nodes in separate ones.
void setAttrs(std::vector<AttrPtr>& v) {
    v.push_back(arrayOf(attr("dagSetMembers", "dsm", AttrKind::Message)));
    v.push_back(arrayOf(attr("dnSetMembers", "dnsm", AttrKind::Message)));
    v.push_back(attr("usedBy", "ub", AttrKind::Message));
    v.push_back(attr("annotation", "an", AttrKind::String));
}
// A shading group is also an object set, so the surfaces it shades are its members, and only the
// shader inputs are added here.
void shadingGroupAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("surfaceShader", "ss", AttrKind::Message));
    v.push_back(attr("volumeShader", "vs", AttrKind::Message));
    v.push_back(attr("displacementShader", "ds", AttrKind::Message));
}
// The common part of all deformers. Element i of input belongs to element i of outputGeometry, so
// one deformer can serve several shapes. The envelope starts at 1, which is the full effect.
void geometryFilterAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("envelope", "en", AttrKind::Float, 1));
    v.push_back(arrayOf(compound("input", "ip", {attr("inputGeometry", "ig", AttrKind::Geometry),
                                                 attr("groupId", "gi", AttrKind::Int, 0)})));
    v.push_back(arrayOf(attr("outputGeometry", "og", AttrKind::Geometry)));
    v.push_back(triple("offset", "ofs", AttrKind::Distance, 0));
}
// One matrix per deformer, while skinAttrs has an array of them under the same name. The two
// cannot clash, because kSkinCluster derives from kGeometryFilter directly and not from
// kWeightGeometryFilter.
void weightFilterAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("matrix", "ma", AttrKind::Matrix));
    v.push_back(arrayOf(attr("weightList", "wl", AttrKind::DoubleArray)));
}
void nonLinearAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("deformerData", "dd", AttrKind::Message));
}
// Influence i uses element i of matrix, bindPreMatrix and dropoff. The weights in an element of
// weightList form one flat run, so the weight of influence i on point p is at p * influences + i:
// with 3 influences, point 2 and influence 1 it is entry 7. Adding or removing an influence
// changes the stride and means rewriting the whole run.
void skinAttrs(std::vector<AttrPtr>& v) {
    v.push_back(arrayOf(attr("matrix", "ma", AttrKind::Matrix)));
    v.push_back(arrayOf(attr("bindPreMatrix", "pm", AttrKind::Matrix)));
    // Element k: the weights of the geometry on outputGeometry[k], point after point, one
    // per influence.
    v.push_back(arrayOf(attr("weightList", "wl", AttrKind::DoubleArray)));
    v.push_back(attr("maxInfluences", "mi", AttrKind::Int, 5));
    // Element i: how fast influence i's weight falls off with distance.
    v.push_back(arrayOf(attr("dropoff", "dpf", AttrKind::Double, 4)));
}
void latticeAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("sDivisions", "sd", AttrKind::Int, 2));
    v.push_back(attr("tDivisions", "td", AttrKind::Int, 5));
    v.push_back(attr("uDivisions", "ud", AttrKind::Int, 2));
}
void latticeDeformerAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("baseLatticeMatrix", "blm", AttrKind::Matrix));
    v.push_back(attr("deformedLatticeMatrix", "dlm", AttrKind::Matrix));
}
// influenceType is an Int without a word list, as are the mode attributes of the sculpt deformer,
// so their codes cannot be looked up by name.
void wrapAttrs(std::vector<AttrPtr>& v) {
    v.push_back(arrayOf(attr("driverPoints", "dp", AttrKind::Geometry)));
    v.push_back(arrayOf(attr("basePoints", "bp", AttrKind::Geometry)));
    v.push_back(attr("geomMatrix", "gm", AttrKind::Matrix));
    v.push_back(attr("dropoff", "dr", AttrKind::Double, 4));
    v.push_back(attr("smoothness", "smt", AttrKind::Double, 0));
    v.push_back(attr("weightThreshold", "wt", AttrKind::Double, 0));
    v.push_back(attr("maxDistance", "md", AttrKind::Distance, 1));
    v.push_back(attr("influenceType", "it", AttrKind::Int, 0));
    v.push_back(attr("nurbsSamples", "ns", AttrKind::Int, 10));
}
void sculptAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("sculptObjectGeometry", "sog", AttrKind::Geometry));
    v.push_back(triple("startPosition", "sp", AttrKind::Distance, 0));
    v.push_back(attr("maximumDisplacement", "md", AttrKind::Double, 1));
    v.push_back(attr("dropoffDistance", "dd", AttrKind::Distance, 1));
    v.push_back(attr("mode", "mo", AttrKind::Int, 0));
    v.push_back(attr("insideMode", "im", AttrKind::Int, 0));
    v.push_back(attr("dropoffType", "dt", AttrKind::Int, 0));
}
// Per wire: scale and drop-off distance, in the order of deformedWire.
void wireAttrs(std::vector<AttrPtr>& v) {
    // The first four attributes are arrays with one element per wire; the three after them hold a
    // single value for the whole deformer.
    v.push_back(arrayOf(attr("deformedWire", "dw", AttrKind::Geometry)));
    v.push_back(arrayOf(attr("baseWire", "bw", AttrKind::Geometry)));
    v.push_back(arrayOf(attr("wireScale", "ws", AttrKind::Double, 1)));
    v.push_back(arrayOf(attr("wireDropoff", "wdo", AttrKind::Distance, 1)));
    v.push_back(attr("localIntensity", "lint", AttrKind::Double, 0));
    v.push_back(attr("rotation", "rot", AttrKind::Double, 1));
    v.push_back(attr("crossingEffect", "ce", AttrKind::Double, 0));
}
void jiggleAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("motionMultiplier", "mm", AttrKind::Double, 1));
    v.push_back(attr("forceAlongNormal", "fan", AttrKind::Double, 1));
    v.push_back(attr("forceOnTangent", "fot", AttrKind::Double, 1));
    v.push_back(attr("stiffness", "sf", AttrKind::Double, 0.5));
    v.push_back(attr("damping", "dp", AttrKind::Double, 0.5));
    v.push_back(attr("jiggleWeight", "jw", AttrKind::Double, 1));
    v.push_back(attr("directionBias", "bias", AttrKind::Double, 0));
    // An Int and not a Bool, so it can hold more than on and off. It starts at 1.
    v.push_back(attr("enable", "ebl", AttrKind::Int, 1));
    v.push_back(attr("ignoreTransform", "it", AttrKind::Bool, 0));
}
// Target i: the shape feeding inputTarget[i], or, when none does (its shape was deleted),
// the offsets it left in inputTargetOffsets[i] (x y z per point).
void blendAttrs(std::vector<AttrPtr>& v) {
    // Weight i scales target i, whether the target is live or left as offsets, so the indices of
    // the three arrays have to stay in step. Weights start at 0, which leaves the base shape as it
    // is.
    v.push_back(arrayOf(attr("weight", "w", AttrKind::Float, 0)));
    // Scene::keepTargetOffsets recognises a target connection by this long name and builds the
    // path inputTargetOffsets[i] as text, so renaming either attribute here means changing it
    // there. When a target shape is deleted, it stores the target's points minus the deformer's
    // input: a coordinate of 5 against an input of 3 is kept as 2.
    v.push_back(arrayOf(attr("inputTarget", "it", AttrKind::Geometry)));
    v.push_back(arrayOf(attr("inputTargetOffsets", "ito", AttrKind::DoubleArray)));
}
// Textures derive from kShadingNode too, so they get outColor here just as materials do.
void shadingNodeAttrs(std::vector<AttrPtr>& v) {
    v.push_back(colour("outColor", "oc"));
}
// The four main colours and diffuse are keyed by default. The blinn, phong, phongE and anisotropic
// materials inherit all of this through kReflective. The short name of transparency is "it", which
// means inheritsTransform on a transform; short names need to be unique within one type only.
void lambertAttrs(std::vector<AttrPtr>& v) {
    v.push_back(keyable(colour("color", "c", 0.5)));
    v.push_back(keyable(colour("transparency", "it")));
    v.push_back(keyable(colour("ambientColor", "ambc")));
    v.push_back(keyable(colour("incandescence", "ic")));
    v.push_back(keyable(attr("diffuse", "dc", AttrKind::Float, 0.8)));
    v.push_back(triple("normalCamera", "n", AttrKind::Float, 0));
    v.push_back(attr("hardwareShader", "hwb", AttrKind::Message));
    v.push_back(colour("outTransparency", "ot"));
}
// Sits between lambert and the glossy materials, so the specular colour and reflectivity have one
// definition for all four of them.
void reflectAttrs(std::vector<AttrPtr>& v) {
    v.push_back(colour("specularColor", "sc", 0.5));
    v.push_back(colour("reflectedColor", "rc"));
    v.push_back(attr("reflectivity", "rfl", AttrKind::Float, 0.5));
}
void blinnAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("eccentricity", "ec", AttrKind::Float, 0.3));
    v.push_back(attr("specularRollOff", "sro", AttrKind::Float, 0.7));
}
void phongAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("cosinePower", "cp", AttrKind::Float, 20));
}
void phongEAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("roughness", "rg", AttrKind::Float, 0.5));
    v.push_back(attr("highlightSize", "hs", AttrKind::Float, 0.5));
    v.push_back(colour("whiteness", "wn", 0.4));
}
void anisotropicAttrs(std::vector<AttrPtr>& v) {
    v.push_back(triple("tangentUCamera", "tuc", AttrKind::Float, 0));
    v.push_back(triple("tangentVCamera", "tvc", AttrKind::Float, 0));
    v.push_back(attr("spreadX", "sx", AttrKind::Float, 13));
    v.push_back(attr("spreadY", "sy", AttrKind::Float, 3));
    v.push_back(attr("roughness", "rg", AttrKind::Float, 0.7));
    v.push_back(attr("angle", "a", AttrKind::Float, 0));
    v.push_back(attr("fresnelRefractiveIndex", "fri", AttrKind::Float, 6));
    v.push_back(attr("anisotropicReflectivity", "arf", AttrKind::Bool, 1));
}
// Each layer: colour, transparency and glow, in that child order.
void layeredShaderAttrs(std::vector<AttrPtr>& v) {
    // The layered texture has an array with the same long and short names but different children,
    // so the type of the node must be known before an element is read by child position.
    v.push_back(arrayOf(compound("inputs", "cs", {colour("color", "c"), colour("transparency", "t"),
                                                  colour("glowColor", "g")})));
    v.push_back(enumAttr("compositingFlag", "cmpf", {"Layer Shader", "Layer Texture"}));
    v.push_back(colour("outTransparency", "ot"));
}
void surfaceShaderAttrs(std::vector<AttrPtr>& v) {
    // outColor is already there from kShadingNode; the material has no lighting attributes since
    // it does not derive from lambert.
    v.push_back(colour("outTransparency", "ot"));
}
void useBackgroundAttrs(std::vector<AttrPtr>& v) {
    v.push_back(colour("color", "c"));
    v.push_back(colour("specularColor", "sc", 1));
    v.push_back(colour("transparency", "it"));
}
// A ramp: entries of a position, a value (a colour or a number) and an interpolation
// (0 none, 1 linear, 2 smooth, 3 spline), named after the ramp ("color_Position").
AttrPtr ramp(const char* ln, const char* sn, bool colourValues) {
    // The names are copied into strings so that the lambda below can join them with the suffixes.
    const std::string name = ln, shortName = sn;
    auto part = [&](const char* suffix, const char* shortSuffix) {
        return std::make_pair(name + "_" + suffix, shortName + shortSuffix);
    };
    // Both names of each part stay in local variables while c_str() is taken from them below.
    // "color", "clr" with colours gives color_Color/clrc for the value; "reflectivity", "rfl" with
    // numbers gives reflectivity_FloatValue/rflfv.
    const auto position = part("Position", "p"), value = part(colourValues ? "Color" : "FloatValue", colourValues ? "c" : "fv"),
               interpolation = part("Interp", "i");
    AttrPtr valueAttr = colourValues ? colour(value.first.c_str(), value.second.c_str())
                                     : attr(value.first.c_str(), value.second.c_str(), AttrKind::Float);
    // The default interpolation of an entry is 1, Linear. The child order is position, value,
    // interpolation, the same as in the other ramp overload.
    return arrayOf(compound(ln, sn,
                            {attr(position.first.c_str(), position.second.c_str(), AttrKind::Float), valueAttr,
                             enumAttr(interpolation.first.c_str(), interpolation.second.c_str(),
                                      {"None", "Linear", "Smooth", "Spline"}, 1)}));
}
// Several names match those of lambert, but here they are arrays of ramp entries. They do not
// collide because kRampShader derives from kShadingNode and not from kLambert; code that reads
// "color" has to tell the two apart.
void rampShaderAttrs(std::vector<AttrPtr>& v) {
    v.push_back(ramp("color", "clr", true));
    v.push_back(ramp("specularColor", "sc", true));
    v.push_back(ramp("transparency", "it", true));
    v.push_back(ramp("incandescence", "ic", true));
    v.push_back(ramp("environment", "env", true));
    v.push_back(ramp("specularRollOff", "srl", false));
    v.push_back(ramp("reflectivity", "rfl", false));
    v.push_back(colour("outTransparency", "ot"));
}
void textureAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("outAlpha", "oa", AttrKind::Float, 1));
}
// The default filter 1 is Mipmap. Image sequences and hardware cycling are off at first, so the
// frame and cycle numbers matter only once their flag is set.
void fileAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("fileTextureName", "ftn", AttrKind::String));
    v.push_back(enumAttr("filterType", "ft", {"Off", "Mipmap", "Box", "Quadratic", "Quartic", "Gaussian"}, 1));
    v.push_back(attr("filterWidth", "fw", AttrKind::Float, 0.707));
    v.push_back(attr("preFilter", "pf", AttrKind::Bool, 0));
    v.push_back(attr("preFilterRadius", "pfr", AttrKind::Float, 2));
    v.push_back(attr("disableFileLoad", "dfl", AttrKind::Bool, 0));
    v.push_back(attr("useFrameExtension", "ufe", AttrKind::Bool, 0));
    v.push_back(attr("frameExtension", "fe", AttrKind::Int, 1));
    v.push_back(attr("frameOffset", "io", AttrKind::Int, 0));
    v.push_back(attr("useHardwareTextureCycling", "uhc", AttrKind::Bool, 0));
    v.push_back(attr("startCycleExtension", "sce", AttrKind::Int, 1));
    v.push_back(attr("endCycleExtension", "ece", AttrKind::Int, 1));
    v.push_back(attr("byCycleIncrement", "bci", AttrKind::Int, 1));
    v.push_back(pair("uvCoord", "uv", AttrKind::Float, 0));
}
void layeredTextureAttrs(std::vector<AttrPtr>& v) {
    // A new layer is visible, opaque with alpha 1 and blended with Over, index 1 in the list.
    v.push_back(arrayOf(compound("inputs", "cs", {colour("color", "c"), attr("alpha", "a", AttrKind::Float, 1),
                                                  enumAttr("blendMode", "bm", {"None", "Over", "In", "Out", "Add", "Subtract", "Multiply", "Difference",
                                                                                 "Lighten", "Darken", "Saturate", "Desaturate", "Illuminate"}, 1),
                                                  attr("isVisible", "iv", AttrKind::Bool, 1)})));
}
void bumpAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("bumpValue", "bv", AttrKind::Float, 0));
    v.push_back(attr("bumpDepth", "bd", AttrKind::Float, 1));
    v.push_back(triple("outNormal", "o", AttrKind::Float, 0));
}
// Environment maps are placed by a 3D placement feeding placementMatrix.
void envCubeAttrs(std::vector<AttrPtr>& v) {
    // Each face uses one word as both its long and its short name, so its channels are leftR/leftr
    // and so on. indexAttributes then tries to enter the same key twice, and the second attempt
    // changes nothing.
    for (const char* face : {"left", "right", "top", "bottom", "back", "front"})
        v.push_back(colour(face, face));
    v.push_back(attr("placementMatrix", "pm", AttrKind::Matrix));
}
void envSphereAttrs(std::vector<AttrPtr>& v) {
    v.push_back(colour("image", "so"));
    v.push_back(attr("placementMatrix", "pm", AttrKind::Matrix));
}
// The short name "uv" stands for the output outUV here, but for the input uvCoord on a file
// texture; on this type uvCoord is "uvc". A connection written with short names therefore runs
// from uv to uv.
void place2dAttrs(std::vector<AttrPtr>& v) {
    v.push_back(pair("uvCoord", "uvc", AttrKind::Float, 0));
    v.push_back(pair("translateFrame", "tf", AttrKind::Float, 0));
    v.push_back(attr("rotateFrame", "rf", AttrKind::Float, 0));
    v.push_back(attr("mirrorU", "mu", AttrKind::Bool, 0));
    v.push_back(attr("mirrorV", "mv", AttrKind::Bool, 0));
    v.push_back(attr("stagger", "s", AttrKind::Bool, 0));
    v.push_back(attr("wrapU", "wu", AttrKind::Bool, 1));
    v.push_back(attr("wrapV", "wv", AttrKind::Bool, 1));
    v.push_back(pair("repeatUV", "re", AttrKind::Float, 1));
    v.push_back(pair("offset", "of", AttrKind::Float, 0));
    v.push_back(attr("rotateUV", "r", AttrKind::Float, 0));
    v.push_back(pair("noiseUV", "n", AttrKind::Float, 0));
    v.push_back(pair("outUV", "uv", AttrKind::Float, 0));
}
// A display layer is not a DAG node and gets no visibility from dagAttrs, so it defines its own,
// which is not keyable.
void layerAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("visibility", "v", AttrKind::Bool, 1));
    v.push_back(attr("drawInfo", "di", AttrKind::Message));
    v.push_back(attr("displayType", "dt", AttrKind::Int, 0));
}
void renderLayerAttrs(std::vector<AttrPtr>& v) {
    v.push_back(attr("renderable", "rndr", AttrKind::Bool, 1));
    // Each element feeds the renderLayerInfo of a member node. The two attributes have the same
    // short name, rlio, but live on different types.
    v.push_back(arrayOf(attr("renderInfo", "rlio", AttrKind::Message)));
}
// Empty because the attributes of a curve depend on its exact kind, while an adder is not told
// which kind is being built. typeTable adds them through animCurveIo instead.
void animCurveAttrs(std::vector<AttrPtr>&) {}
void timeAttrs(std::vector<AttrPtr>& v) { v.push_back(attr("outTime", "o", AttrKind::Time)); }

// Attributes that each kind adds to what its base kinds have.
const std::unordered_map<int, Adder>& adders() {
    // An entry lists only what a kind adds to its parent; repeating a base attribute would put it
    // on the node twice. Kinds without an entry, such as kLocator or kHardwareMaterial, just have
    // what they inherit. Some kinds share one function, for example kSphereVolume and
    // kVolumeSphere.
    static const std::unordered_map<int, Adder> m = {
        {MFn::kDependencyNode, dependAttrs}, {MFn::kDagNode, dagAttrs},
        {MFn::kTransform, transformAttrs}, {MFn::kJoint, jointAttrs},
        {MFn::kIkHandle, ikHandleAttrs}, {MFn::kIkSolver, ikSolverAttrs}, {MFn::kConstraint, constraintAttrs},
        {MFn::kAimConstraint, aimConstraintAttrs}, {MFn::kLookAtConstraint, lookAtAttrs},
        {MFn::kGeometryConstraint, geometryConstraintAttrs}, {MFn::kNormalConstraint, surfaceConstraintAttrs},
        {MFn::kTangentConstraint, surfaceConstraintAttrs}, {MFn::kOrientConstraint, orientConstraintAttrs},
        {MFn::kPointConstraint, pointConstraintAttrs}, {MFn::kPoleVectorConstraint, poleVectorConstraintAttrs},
        {MFn::kParentConstraint, parentConstraintAttrs}, {MFn::kScaleConstraint, scaleConstraintAttrs},
        {MFn::kField, fieldAttrs}, {MFn::kAirField, airFieldAttrs}, {MFn::kDragField, dragFieldAttrs},
        {MFn::kGravityField, directionAttr}, {MFn::kNewtonField, newtonFieldAttrs},
        {MFn::kRadialField, radialFieldAttrs}, {MFn::kTurbulenceField, turbulenceFieldAttrs},
        {MFn::kUniformField, directionAttr}, {MFn::kVortexField, vortexFieldAttrs},
        {MFn::kVolumeAxisField, volumeAxisFieldAttrs}, {MFn::kEmitter, emitterAttrs},
        {MFn::kGeometryConnector, geoConnectorAttrs},
        {MFn::kShape, shapeAttrs}, {MFn::kGeometry, geometryAttrs}, {MFn::kParticle, particleAttrs},
        {MFn::kMesh, meshAttrs}, {MFn::kUvChooser, uvChooserAttrs},
        {MFn::kNurbsCurve, nurbsCurveAttrs}, {MFn::kNurbsSurface, nurbsSurfaceAttrs},
        {MFn::kCamera, cameraAttrs}, {MFn::kLight, lightAttrs},
        {MFn::kBendHandle, bendHandleAttrs}, {MFn::kTwistHandle, twistHandleAttrs},
        {MFn::kSquashHandle, squashHandleAttrs}, {MFn::kFlareHandle, flareHandleAttrs},
        {MFn::kSineHandle, sineHandleAttrs}, {MFn::kWaveHandle, waveHandleAttrs},
        {MFn::kJiggleDeformer, jiggleAttrs},
        {MFn::kAmbientLight, ambientLightAttrs}, {MFn::kNonAmbientLight, nonAmbientLightAttrs},
        {MFn::kNonExtendedLight, shadowLightAttrs},
        {MFn::kDirectionalLight, directionalLightAttrs}, {MFn::kSpotLight, spotLightAttrs},
        {MFn::kVolumeLight, volumeLightAttrs},
        {MFn::kSphereVolume, sphereVolumeAttrs}, {MFn::kVolumeSphere, sphereVolumeAttrs},
        {MFn::kBoxVolume, boxVolumeAttrs}, {MFn::kVolumeBox, boxVolumeAttrs},
        {MFn::kConeVolume, coneVolumeAttrs}, {MFn::kVolumeCone, coneVolumeAttrs},
        {MFn::kObjectSet, setAttrs}, {MFn::kShadingGroup, shadingGroupAttrs},
        {MFn::kGeometryFilter, geometryFilterAttrs},
        {MFn::kWeightGeometryFilter, weightFilterAttrs}, {MFn::kNonLinearDeformer, nonLinearAttrs},
        {MFn::kSkinCluster, skinAttrs}, {MFn::kLattice, latticeAttrs}, {MFn::kLatticeDeformer, latticeDeformerAttrs}, {MFn::kWrapDeformer, wrapAttrs},
        {MFn::kSculptDeformer, sculptAttrs}, {MFn::kWireDeformer, wireAttrs}, {MFn::kBlendShape, blendAttrs},
        {MFn::kShadingNode, shadingNodeAttrs}, {MFn::kLambert, lambertAttrs},
        {MFn::kReflective, reflectAttrs}, {MFn::kBlinn, blinnAttrs}, {MFn::kPhong, phongAttrs},
        {MFn::kPhongE, phongEAttrs}, {MFn::kAnisotropic, anisotropicAttrs},
        {MFn::kLayeredShader, layeredShaderAttrs}, {MFn::kSurfaceShader, surfaceShaderAttrs},
        {MFn::kUseBackground, useBackgroundAttrs}, {MFn::kRampShader, rampShaderAttrs},
        {MFn::kTexture, textureAttrs},
        {MFn::kFileTexture, fileAttrs}, {MFn::kLayeredTexture, layeredTextureAttrs},
        {MFn::kBump, bumpAttrs}, {MFn::kEnvironmentCube, envCubeAttrs},
        {MFn::kEnvironmentSphere, envSphereAttrs}, {MFn::kPlacement2D, place2dAttrs},
        {MFn::kDisplayLayer, layerAttrs}, {MFn::kRenderLayer, renderLayerAttrs},
        {MFn::kAnimCurve, animCurveAttrs}, {MFn::kTimeNode, timeAttrs},
    };
    return m;
}

// Recurses to the root before adding anything, so for a joint the adders run in the order
// dependency node, DAG node, transform, joint. An unknown kind adds nothing. The recursion ends
// only at parent 0 or at a kind without a row, so the parent links in kKinds must not form a loop.
// Duplicate names are not filtered here.
void addAttributesFor(int kind, std::vector<AttrPtr>& out) {
    const KindInfo* k = findKind(kind);
    if (!k) return;
    if (k->parent) addAttributesFor(k->parent, out);
    auto it = adders().find(kind);
    if (it != adders().end()) it->second(out);
}

// Animation curves: input and output kinds follow the curve kind (time input for the
// time curves, a plain number for driven keys).
void animCurveIo(int kind, std::vector<AttrPtr>& out) {
    // The comparison relies on the numbering of the kinds: the time-driven curves must have
    // numbers up to kAnimCurveTimeToUnitless and the unitless-driven ones higher numbers. A new
    // curve kind outside that order would get the wrong input.
    out.push_back(attr("input", "i", kind <= MFn::kAnimCurveTimeToUnitless ? AttrKind::Time : AttrKind::Double));
    // The output follows the second half of the kind, whatever the input is. So animCurveTL has a
    // Time input and a Distance output, and animCurveUL a Double input and the same Distance
    // output. The two unitless outputs fall through to Double.
    AttrKind ok = kind == MFn::kAnimCurveTimeToAngular || kind == MFn::kAnimCurveUnitlessToAngular ? AttrKind::Angle
                  : kind == MFn::kAnimCurveTimeToDistance || kind == MFn::kAnimCurveUnitlessToDistance
                      ? AttrKind::Distance
                  : kind == MFn::kAnimCurveTimeToTime || kind == MFn::kAnimCurveUnitlessToTime ? AttrKind::Time
                                                                                               : AttrKind::Double;
    out.push_back(attr("output", "o", ok));
}

// One name that createNode accepts, with the kind that decides its attributes. Several names may
// share a kind: ikRPsolver and ikSCsolver are both kIkSolver, so the type has to be told by its
// name where they differ.
struct TypeRow {
    const char* name;
    int kind;
};
// The order of the rows is the order allNodeTypes reports. Names have to be unique, because a
// repeated one would take over the lookup by name while both stayed in the ordered list. Kinds
// that serve only as bases, such as kGeometry or kReflective, have no row and cannot be created by
// name.
const TypeRow kTypes[] = {
    {"transform", MFn::kTransform}, {"joint", MFn::kJoint}, {"ikHandle", MFn::kIkHandle},
    {"ikEffector", MFn::kIkEffector}, {"ikRPsolver", MFn::kIkSolver}, {"ikSCsolver", MFn::kIkSolver},
    {"geoConnector", MFn::kGeometryConnector},
    {"aimConstraint", MFn::kAimConstraint}, {"lookAt", MFn::kLookAtConstraint},
    {"geometryConstraint", MFn::kGeometryConstraint}, {"normalConstraint", MFn::kNormalConstraint},
    {"orientConstraint", MFn::kOrientConstraint}, {"pointConstraint", MFn::kPointConstraint},
    {"poleVectorConstraint", MFn::kPoleVectorConstraint}, {"parentConstraint", MFn::kParentConstraint},
    {"scaleConstraint", MFn::kScaleConstraint}, {"tangentConstraint", MFn::kTangentConstraint},
    {"emitter", MFn::kEmitter}, {"airField", MFn::kAirField}, {"dragField", MFn::kDragField},
    {"gravityField", MFn::kGravityField}, {"newtonField", MFn::kNewtonField},
    {"radialField", MFn::kRadialField}, {"turbulenceField", MFn::kTurbulenceField},
    {"uniformField", MFn::kUniformField}, {"vortexField", MFn::kVortexField},
    {"volumeAxisField", MFn::kVolumeAxisField}, {"placement3d", MFn::kPlacement3D},
    {"camera", MFn::kCamera}, {"locator", MFn::kLocator}, {"baseLattice", MFn::kBaseLattice},
    {"light", MFn::kLight}, {"ambientLight", MFn::kAmbientLight}, {"areaLight", MFn::kAreaLight},
    {"directionalLight", MFn::kDirectionalLight}, {"pointLight", MFn::kPointLight},
    {"spotLight", MFn::kSpotLight}, {"volumeLight", MFn::kVolumeLight},
    {"coneVolume", MFn::kConeVolume}, {"volumeCone", MFn::kVolumeCone},
    {"sphereVolume", MFn::kSphereVolume}, {"volumeSphere", MFn::kVolumeSphere},
    {"boxVolume", MFn::kBoxVolume}, {"volumeBox", MFn::kVolumeBox},
    {"bendHandle", MFn::kBendHandle}, {"twistHandle", MFn::kTwistHandle},
    {"squashHandle", MFn::kSquashHandle}, {"flareHandle", MFn::kFlareHandle},
    {"sineHandle", MFn::kSineHandle}, {"waveHandle", MFn::kWaveHandle},
    {"mesh", MFn::kMesh}, {"nurbsCurve", MFn::kNurbsCurve}, {"nurbsSurface", MFn::kNurbsSurface},
    {"lattice", MFn::kLattice}, {"particle", MFn::kParticle},
    {"objectSet", MFn::kObjectSet}, {"shadingEngine", MFn::kShadingGroup},
    {"geometryFilter", MFn::kGeometryFilter}, {"cluster", MFn::kCluster},
    {"jointCluster", MFn::kJointCluster}, {"nonLinearDeformer", MFn::kNonLinearDeformer},
    {"blendShape", MFn::kBlendShape}, {"latticeDeformer", MFn::kLatticeDeformer}, {"sculpt", MFn::kSculptDeformer},
    {"wire", MFn::kWireDeformer}, {"skinCluster", MFn::kSkinCluster}, {"wrap", MFn::kWrapDeformer},
    {"jiggle", MFn::kJiggleDeformer},
    {"lambert", MFn::kLambert}, {"blinn", MFn::kBlinn}, {"phong", MFn::kPhong},
    {"phongE", MFn::kPhongE}, {"anisotropic", MFn::kAnisotropic},
    {"layeredShader", MFn::kLayeredShader}, {"surfaceShader", MFn::kSurfaceShader},
    {"useBackground", MFn::kUseBackground}, {"rampShader", MFn::kRampShader},
    {"hwShader", MFn::kHardwareMaterial},
    {"file", MFn::kFileTexture}, {"layeredTexture", MFn::kLayeredTexture},
    {"bump", MFn::kBump}, {"environmentCube", MFn::kEnvironmentCube}, {"environmentSphere", MFn::kEnvironmentSphere},
    {"place2dTexture", MFn::kPlacement2D}, {"uvChooser", MFn::kUvChooser},
    {"constraint", MFn::kConstraint},
    {"displayLayer", MFn::kDisplayLayer}, {"renderLayer", MFn::kRenderLayer},
    {"animCurveTA", MFn::kAnimCurveTimeToAngular}, {"animCurveTL", MFn::kAnimCurveTimeToDistance},
    {"animCurveTT", MFn::kAnimCurveTimeToTime}, {"animCurveTU", MFn::kAnimCurveTimeToUnitless},
    {"animCurveUA", MFn::kAnimCurveUnitlessToAngular}, {"animCurveUL", MFn::kAnimCurveUnitlessToDistance},
    {"animCurveUT", MFn::kAnimCurveUnitlessToTime}, {"animCurveUU", MFn::kAnimCurveUnitlessToUnitless},
    {"time", MFn::kTimeNode}, {"network", MFn::kDependencyNode}, {"world", MFn::kWorld},
};

struct TypeTable {
    // The types live on the heap and this list owns them; the other two members hold plain
    // pointers to them. Growing the list or moving the table does not move a type, so those
    // pointers remain valid.
    std::vector<std::unique_ptr<NodeType>> owned;
    std::unordered_map<std::string, const NodeType*> byName;
    std::vector<const NodeType*> ordered;
};

// The kind and every kind it derives from, as kindHas walks them.
void appendLineage(int kind, std::vector<int>& out) {
    // Appends from the nearest kind to the root: a joint gives kJoint, kTransform, kDagNode,
    // kDependencyNode. Existing entries of out are kept, which lets a plug-in type join two
    // chains. The step count is limited by the number of rows, as in kindHas.
    for (size_t guard = 0; kind != 0 && guard < sizeof(kKinds) / sizeof(kKinds[0]); ++guard) {
        // The kind is added before it is looked up, so a number without a row still appears in the
        // list once, and the walk stops there.
        out.push_back(kind);
        const KindInfo* k = findKind(kind);
        if (!k) return;
        kind = k->parent;
    }
}

// Static attributes stand first, in this order, on every node of the type.
void indexAttributes(NodeType& type) {
    // Long and short names share one map from name to position. emplace keeps the first entry for
    // a name, so on a clash the attribute of the base kind wins, since it stands earlier. Children
    // of compounds are not entered. Call this after the list is complete: inserting or reordering
    // attributes later would make the positions wrong.
    for (size_t i = 0; i < type.attributes.size(); ++i) {
        type.attributeIndex.emplace(type.attributes[i]->longName, i);
        type.attributeIndex.emplace(type.attributes[i]->shortName, i);
    }
}

// Builds all built-in types on the first call and returns the same constant table from then on.
// Later calls cost no more than the return, and pointers to the types may be kept.
const TypeTable& typeTable() {
    static const TypeTable table = [] {
        TypeTable t;
        for (const TypeRow& row : kTypes) {
            auto nt = std::make_unique<NodeType>();
            nt->name = row.name;
            nt->kind = row.kind;
            // For built-in types the id is just the kind number, so types that share a kind share
            // the id as well.
            nt->typeId = static_cast<unsigned>(row.kind);
            nt->dag = kindHas(row.kind, MFn::kDagNode);
            appendLineage(row.kind, nt->lineage);
            // The steps depend on this order: inherited attributes first, then the input and
            // output of an animation curve, and the index last so that it covers both.
            addAttributesFor(row.kind, nt->attributes);
            if (kindHas(row.kind, MFn::kAnimCurve)) animCurveIo(row.kind, nt->attributes);
            indexAttributes(*nt);
            // The plain pointers are taken before the move below, which leaves nt empty.
            t.byName[nt->name] = nt.get();
            t.ordered.push_back(nt.get());
            t.owned.push_back(std::move(nt));
        }
        return t;
    }();
    return table;
}

}  // namespace

// Returns null for a number that has no row, and callers are expected to test for it. The pointer
// leads into the constant table and never goes stale.
const KindInfo* findKind(int type) {
    auto it = kindIndex().find(type);
    return it == kindIndex().end() ? nullptr : it->second;
}

// Tells whether kind is wanted or derives from it, by following the parents. kindHas(kJoint,
// kDagNode) goes from joint to transform to DAG node and is true; the reverse question is false. A
// kind counts as having itself. Kind 0 and unknown kinds have nothing but, for the latter,
// themselves, and asking for 0 gives false.
bool kindHas(int kind, int wanted) {
    // The walk is bounded by the table size, so a broken table cannot loop forever.
    for (size_t guard = 0; kind != 0 && guard < sizeof(kKinds) / sizeof(kKinds[0]); ++guard) {
        if (kind == wanted) return true;
        const KindInfo* k = findKind(kind);
        if (!k) return false;
        kind = k->parent;
    }
    return false;
}

// Node types that plug-ins register; they stay for the life of the process, as
// registered commands do.
struct PluginTypes {
    // Holds the types by owning pointer, like TypeTable, so the addresses that findNodeType gives
    // out survive further registrations.
    std::vector<std::unique_ptr<NodeType>> owned;
    std::unordered_map<std::string, const NodeType*> byName;
};
PluginTypes& pluginTypes() {
    static PluginTypes types;
    return types;
}

// Looks among the built-in types first and then among those of plug-ins; null means that neither
// knows the name. The order cannot hide a plug-in type, because registration refuses a name that
// is already found here.
const NodeType* findNodeType(const std::string& name) {
    auto it = typeTable().byName.find(name);
    if (it != typeTable().byName.end()) return it->second;
    auto plugin = pluginTypes().byName.find(name);
    return plugin == pluginTypes().byName.end() ? nullptr : plugin->second;
}

// Makes a new type out of an existing kind: it takes over the attributes of that kind and its
// place in the hierarchy but reports a kind of its own. All checks come before the first change,
// so a refused call leaves the table as it was.
MStatus registerPluginNodeType(const std::string& name, unsigned typeId, int derivesFrom) {
    // Covers built-in names as well as those registered earlier, so registering the same name
    // twice fails the second time.
    if (name.empty() || findNodeType(name))
        return MStatus(MStatus::kInvalidParameter, "Node type name already in use: " + name);
    const KindInfo* base = findKind(derivesFrom);
    // The null test has to come first. kKinds also has rows for attributes, data and components,
    // whose chains do not reach kDependencyNode; kNumericAttribute, for one, ends at kAttribute
    // and is refused. The world is refused by name although it is a node kind.
    if (!base || derivesFrom == MFn::kWorld || !kindHas(derivesFrom, MFn::kDependencyNode))
        return MStatus(MStatus::kInvalidParameter, "A plug-in node type derives from a node kind");
    auto nt = std::make_unique<NodeType>();
    nt->name = name;
    // The kind is the same for all plug-in types; what the type builds on is kept in derivedKind.
    nt->kind = MFn::kPluginDependNode;
    nt->derivedKind = derivesFrom;
    // Has to be asked of derivesFrom: the chain of kPluginDependNode goes straight to
    // kDependencyNode and would give false for a plug-in locator or transform.
    nt->dag = kindHas(derivesFrom, MFn::kDagNode);
    // Both chains go into one list, so the type matches as a plug-in node and as its base. For
    // kLocator it reads kPluginDependNode, kDependencyNode, kLocator, kShape, kDagNode,
    // kDependencyNode. The last kind appears twice, so the list is good for membership tests but
    // not as a strict path to the root.
    appendLineage(nt->kind, nt->lineage);
    appendLineage(derivesFrom, nt->lineage);
    nt->typeId = typeId;
    // Uses derivesFrom and not nt->kind, which would bring only the two attributes of a plain
    // dependency node.
    addAttributesFor(derivesFrom, nt->attributes);
    indexAttributes(*nt);
    // The map entry is made while nt still owns the type; after the move into owned, nt is null.
    pluginTypes().byName[name] = nt.get();
    pluginTypes().owned.push_back(std::move(nt));
    return MStatus::kSuccess;
}

// Lists the built-in types in the order of kTypes. Types from plug-ins are not included and can be
// reached only by name through findNodeType.
const std::vector<const NodeType*>& allNodeTypes() { return typeTable().ordered; }

}  // namespace vrqhost
