// The camera command: a transform with a camera shape, its lens and clipping set from the
// flags, each checked before the camera is made.
#include "CommandArgs.h"
#include "MFn.h"
#include "SceneEdits.h"

namespace vrqhost {
namespace mel {

namespace {

// A lens or clipping flag and the camera attribute it sets; each must be above 0.
struct LensFlag {
    // Written as a table so that the syntax, the check and the setting below loop over the same
    // rows; a new lens flag needs just a new row.
    const char *shortName, *longName, *attribute;
    AttrKind kind;  // the attribute's unit
};
// The two clipping planes are distances and so pass through heldValue with another kind than the
// plain numbers do.
const LensFlag kLensFlags[] = {{"-fl", "-focalLength", "focalLength", AttrKind::Double},
                               {"-hfa", "-horizontalFilmAperture", "horizontalFilmAperture", AttrKind::Double},
                               {"-vfa", "-verticalFilmAperture", "verticalFilmAperture", AttrKind::Double},
                               {"-ncp", "-nearClipPlane", "nearClipPlane", AttrKind::Distance},
                               {"-fcp", "-farClipPlane", "farClipPlane", AttrKind::Distance}};

MSyntax cameraSyntax() {
    MSyntax s;
    s.addFlag("-n", "-name", MSyntax::kString);
    for (const LensFlag& f : kLensFlags) s.addFlag(f.shortName, f.longName, MSyntax::kDouble);
    s.addFlag("-o", "-orthographic", MSyntax::kBoolean);
    s.addFlag("-p", "-position", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    s.addFlag("-rot", "-rotation", MSyntax::kDouble, MSyntax::kDouble, MSyntax::kDouble);
    return s;
}

// Call it once the flag is known to be set: num gives 0 for an argument it can't read, so an
// absent flag would come out as three zeros.
std::vector<double> threeFlag(const Parsed& p, const char* flag, AttrKind kind) {
    return {heldValue(kind, p.num(flag, 0)), heldValue(kind, p.num(flag, 1)), heldValue(kind, p.num(flag, 2))};
}

MStatus cameraCmd(const MArgList& args) {
    Parsed p("camera", cameraSyntax(), args);
    if (!p.status) return p.status;
    // Written as "not above 0" so that a NaN fails too, since every comparison with NaN is false.
    for (const LensFlag& f : kLensFlags)
        if (p.has(f.shortName) && !(p.num(f.shortName) > 0)) return fail(std::string("camera: ") + f.longName + " must be above 0");
    // Equal planes are refused as well: -ncp 5 -fcp 5 fails, -ncp 5 -fcp 6 passes.
    if (p.has("-ncp") && p.has("-fcp") && !(p.num("-ncp") < p.num("-fcp")))
        return fail("camera: -nearClipPlane must be nearer than -farClipPlane");
    // The scene changes from here on, so a new argument check belongs above this line. Each later
    // step runs while s is still good, and the first failure is what the command returns.
    NodePtr transform, shape;
    MStatus s = createShapeUnderTransform(p.has("-n") ? p.str("-n") : "", "camera", "camera", transform, shape);
    for (const LensFlag& f : kLensFlags)
        if (s && p.has(f.shortName)) s = setNumbers(*shape, f.attribute, {heldValue(f.kind, p.num(f.shortName))});
    bool orthographic = false;
    if (s && p.has("-o") && p.db.getFlagArgument("-o", 0, orthographic)) s = setNumbers(*shape, "orthographic", {orthographic ? 1.0 : 0.0});
    // Position and rotation go on the transform, while the lens settings above go on the shape.
    if (s && p.has("-p")) s = setNumbers(*transform, "translate", threeFlag(p, "-p", AttrKind::Distance));
    if (s && p.has("-rot")) s = setNumbers(*transform, "rotate", threeFlag(p, "-rot", AttrKind::Angle));
    if (!s) return s;
    // Two strings, transform first, set once every step has succeeded.
    result(Value::ofStrings({transform->name, shape->name}));
    return MStatus::kSuccess;
}

}  // namespace

void addCameraBuiltins(std::map<std::string, Builtin>& table) { table["camera"] = {cameraSyntax, cameraCmd}; }

}  // namespace mel
}  // namespace vrqhost
