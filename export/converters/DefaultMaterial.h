#pragma once
namespace VRQ {

// The host's default material, which stands in for materials that cannot be exported.
inline const char* DefaultMaterialName() {
    return "lambert1";
}

} // namespace VRQ
