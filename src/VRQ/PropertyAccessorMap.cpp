// Which node classes answer with an accessor of their own: a table indexed by
// type id, built at compile time from one entry per accessor. A node class
// without an entry answers with its base class's accessor (see XNode).
#include <array>

#include "DeformerAccessors.h"
#include "FieldAccessors.h"
#include "LightAccessors.h"
#include "ShadingAccessors.h"
#include "ShapeAccessors.h"
#include "TransformAccessors.h"
#include "PropertyAccessor.h"

namespace VRQ {

namespace {

// One pairing of a type id with its accessor. The pointer is to the base class, so accessors of
// different template types fit in one array.
struct XOwnAccessor {
    int typeId;
    const XPropertyAccessor* accessor;
};

// The accessor keyed by the type id of the node class it belongs to.
template <class Accessor>
constexpr XOwnAccessor Own(const Accessor& accessor) {
    // The id is read from the accessor's own node class, so an entry cannot pair an accessor with
    // another class's id. Taking the address in a constant expression requires the accessor to
    // have static storage.
    return {Accessor::NodeClass::kTypeId, &accessor};
}

// The order of entries has no effect, as each is placed by its type id. An accessor left out still
// builds, but lookups by type id will not find it.
constexpr XOwnAccessor kOwnAccessors[] = {
    Own(kBoneAccessor), Own(kJointAccessor), Own(kConstraintAccessor), Own(kAimConstraintAccessor),
    Own(kLookAtConstraintAccessor), Own(kNormalConstraintAccessor), Own(kOrientConstraintAccessor),
    Own(kPointConstraintAccessor), Own(kPoleVectorConstraintAccessor), Own(kScaleConstraintAccessor),
    Own(kTangentConstraintAccessor), Own(kIkChainAccessor), Own(kAnimCycleAccessor),
    Own(kFieldAccessor), Own(kAirAccessor), Own(kDragAccessor), Own(kGravityAccessor), Own(kNewtonAccessor),
    Own(kRadialAccessor), Own(kTurbulenceAccessor), Own(kUniformAccessor), Own(kVolumeAxisAccessor),
    Own(kVortexAccessor), Own(kEmitterAccessor),
    Own(kDeformerAccessor), Own(kBlendShapeAccessor), Own(kClusterAccessor), Own(kFFDAccessor),
    Own(kJiggleDeformerAccessor), Own(kJointClusterAccessor), Own(kNonLinearDeformerAccessor),
    Own(kNonLinearBendAccessor), Own(kNonLinearFlareAccessor), Own(kNonLinearSineAccessor),
    Own(kNonLinearSquashAccessor), Own(kNonLinearTwistAccessor), Own(kNonLinearWaveAccessor),
    Own(kSkinClusterAccessor), Own(kSculptDeformerAccessor), Own(kWireDeformerAccessor), Own(kWrapDeformerAccessor),
    Own(kMaterialAccessor), Own(kSurfaceShaderAccessor), Own(kLambertAccessor), Own(kSpecularAccessor),
    Own(kAnisotropicAccessor), Own(kBlinnAccessor), Own(kPhongEAccessor), Own(kLayeredShaderAccessor),
    Own(kTexPlacement2DAccessor), Own(kTextureAccessor), Own(kBumpMapAccessor), Own(kEnvMapAccessor),
    Own(kCubeMapAccessor), Own(kSphereMapAccessor),
    Own(kShapeAccessor), Own(kGeometryAccessor), Own(kLatticeAccessor), Own(kParametricSurfaceAccessor),
    Own(kNurbsSurfaceAccessor), Own(kParametricCurveAccessor), Own(kNurbsCurveAccessor),
    Own(kParticleShapeAccessor), Own(kBaseLatticeAccessor), Own(kCameraAccessor), Own(kVolumeObjectAccessor),
    Own(kVolumeBoxAccessor), Own(kVolumeConeAccessor), Own(kVolumeCylinderAccessor), Own(kVolumeSphereAccessor),
    Own(kCollisionObjectAccessor), Own(kCollisionBoxAccessor), Own(kCollisionCapsuleAccessor),
    Own(kCollisionConeAccessor), Own(kCollisionCylinderAccessor), Own(kCollisionMeshAccessor),
    Own(kCollisionSphereAccessor), Own(kNodeCollectionAccessor), Own(kObjectSetAccessor),
    Own(kLightAccessor), Own(kAmbientLightAccessor), Own(kExtendedLightAccessor), Own(kDirectionalLightAccessor),
    Own(kSpotLightAccessor), Own(kVolumeLightAccessor),
};

// Sizes the index below: if the highest id listed were 40, the array would have 41 places, 0 to
// 40.
constexpr int HighestTypeId() {
    int highest = 0;
    for (const XOwnAccessor& own : kOwnAccessors)
        if (own.typeId > highest) highest = own.typeId;
    return highest;
}

using XAccessorIndex = std::array<const XPropertyAccessor*, HighestTypeId() + 1>;

// Null where a type id has no accessor; an id named twice does not build.
constexpr XAccessorIndex IndexByType() {
    // The braces set every place to null, which both the duplicate test below and the answer for
    // unlisted ids depend on.
    XAccessorIndex index{};
    for (const XOwnAccessor& own : kOwnAccessors) {
        // A throw reached during constant evaluation stops the build. The sign test comes first,
        // so a negative id is never used as an index. If two entries had id 5, the first would
        // fill place 5 and the second would find it taken.
        if (own.typeId <= 0 || index[static_cast<size_t>(own.typeId)]) throw "a type id has two accessors";
        index[static_cast<size_t>(own.typeId)] = own.accessor;
    }
    return index;
}

// Being constexpr forces the function to run at compile time, which is what turns its throw into a
// build error.
constexpr XAccessorIndex kAccessorByType = IndexByType();

} // namespace

const XPropertyAccessor* OwnPropertyAccessor(int typeId) {
    // Ids come from the caller, so both ends are checked before indexing; an id equal to the size
    // is already one past the last place.
    if (typeId < 0 || static_cast<size_t>(typeId) >= kAccessorByType.size()) return nullptr;
    // Gaps between listed ids, and id 0, give null here. XPolygonMesh, with id 166 and no entry
    // above, gets null whether its id falls in a gap or past the end.
    return kAccessorByType[static_cast<size_t>(typeId)];
}

} // namespace VRQ
