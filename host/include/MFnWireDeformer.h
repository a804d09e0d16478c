/*
 * Reads a wire deformer: settings for the whole node, and values per wire, for which numWires()
 * gives the bound of the index.
 */
#pragma once
#include "MFnGeometryFilter.h"

class MFnWireDeformer : public MFnGeometryFilter {
public:
    MFnWireDeformer() = default;
    explicit MFnWireDeformer(const MObject& node, MStatus* status = nullptr);
    MFn::Type type() const override { return MFn::kWireDeformer; }
    // Wire curves are the shapes feeding deformedWire[j], in ascending j.
    unsigned int numWires(MStatus* status = nullptr) const;
    // The index counts wires, not elements: with shapes feeding only deformedWire[0] and
    // deformedWire[2], index 1 is the shape on element 2.
    MObject wire(unsigned int index, MStatus* status = nullptr) const;
    // Per wire (index below numWires): wireScale[index] and wireDropoff[index].
    double wireScale(unsigned int index, MStatus* status = nullptr) const;
    double wireDropOffDistance(unsigned int index, MStatus* status = nullptr) const;
    double localIntensity(MStatus* status = nullptr) const;
    double rotation(MStatus* status = nullptr) const;
    // Another name for the inherited output geometry query.
    MStatus getAffectedGeometry(MObjectArray& objects) const { return getOutputGeometry(objects); }

protected:
    MFn::Type requiredKind() const override { return MFn::kWireDeformer; }
};
