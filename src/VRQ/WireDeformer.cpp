/*
 * Keeps a list of wire entries that refer to their nodes by id, plus three parameters for the
 * whole deformer. Setters turn nodes into ids, and the getters look the ids up again.
 * DescribeFields goes through XOwnLayout to the text or binary methods, both of which branch on
 * file version 4.
 */
#include "WireDeformer.h"

#include "Model.h"

namespace VRQ {

XWireDeformer::XWireDeformer(XModel* model) : XNode(model) {}

// A stored scale can be 0 as well, so a caller who must tell the cases apart should check the
// index against GetNumWires.
float XWireDeformer::GetWireScale(uint32_t index) const {
    return index < m_wires.Size() ? m_wires[index].scale : 0.0f;
}

float XWireDeformer::GetWireDropoffDistance(uint32_t index) const {
    return index < m_wires.Size() ? m_wires[index].dropoffDistance : 0.0f;
}

bool XWireDeformer::SetWireScale(uint32_t index, float value) {
    if (index >= m_wires.Size()) return false;
    m_wires[index].scale = value;
    return true;
}

bool XWireDeformer::SetWireDropoffDistance(uint32_t index, float value) {
    if (index >= m_wires.Size()) return false;
    m_wires[index].dropoffDistance = value;
    return true;
}

bool XWireDeformer::SetWires(const XArray<XBase*>& wires, const XArray<XBase*>& baseWires) {
    if (wires.Size() != baseWires.Size()) return false;
    // Every pair is checked before the list is touched, so a null or foreign node leaves the old
    // wires intact.
    for (uint32_t i = 0; i < wires.Size(); ++i)
        if (!wires[i] || !baseWires[i] || !IsInModel(wires[i]) || !IsInModel(baseWires[i])) return false;
    if (!m_wires.Resize(wires.Size())) return false;
    for (uint32_t i = 0; i < wires.Size(); ++i) {
        XWireEntry& entry = m_wires[i];
        entry.wire = wires[i]->GetId();
        entry.baseWire = baseWires[i]->GetId();
        // Resize may keep existing entries, so both values are set again rather than left from an
        // earlier wire.
        entry.dropoffDistance = 1;
        entry.scale = 1;
    }
    return true;
}

void XWireDeformer::GetWires(XArray<XBase*>& out) const {
    out.Clear();
    // Pushes one result per entry, nulls included, so that out[i] matches wire i.
    for (const XWireEntry& entry : m_wires) out.PushBack(FindNodeById(entry.wire));
}

void XWireDeformer::GetBaseWires(XArray<XBase*>& out) const {
    out.Clear();
    for (const XWireEntry& entry : m_wires) out.PushBack(FindNodeById(entry.baseWire));
}

void XWireDeformer::PreDelete(XIdSet& ids) {
    XDeformer::PreDelete(ids);
    // Without a model there are no flags to ask, so only the base class's ids are collected.
    if (!GetModel() || !GetModel()->GetDeleteFlags().Test(kDeleteOwnedNodes)) return;
    for (const XWireEntry& entry : m_wires) {
        // Id 0 means no node and is left out of the set.
        if (entry.wire) ids.insert(entry.wire);
        if (entry.baseWire) ids.insert(entry.baseWire);
    }
}

bool XWireDeformer::DescribeFields(XFields& f) {
    return XDeformer::DescribeFields(f) && XOwnLayout::Describe(f, *this);
}

// The wires come before the three parameters; files before version 4 hold
// the wires as three lists.
bool XWireDeformer::Binary(XFields& f) {
    // f.Since(4) picks whole records or the older lists; the parameters follow in either case and
    // are skipped if the wires fail.
    bool wires = f.Since(4) ? f.Records(m_wires) : ReadOldBinary(*f.Binary());
    return wires && f.Value(m_crossingEffect) && f.Value(m_localIntensity) && f.Value(m_rotation);
}

bool XWireDeformer::WriteText(XTextOut& out) {
    // Each wire line gives the base wire first, then wire, dropoff distance and scale, the order
    // ReadText expects.
    out << "\tcrossing_effect " << m_crossingEffect << "\n\tlocal_intensity " << m_localIntensity
        << "\n\trotation " << m_rotation << "\n\tnum_wires " << m_wires.Size() << '\n';
    for (const XWireEntry& e : m_wires)
        out << "\t\t" << e.baseWire << ' ' << e.wire << ' ' << e.dropoffDistance << ' ' << e.scale << '\n';
    out << '\n';
    return out.Good();
}

// Files before version 4 carry no base wire: each wire is its own base.
bool XWireDeformer::ReadText(XFields& f) {
    uint32_t count = 0;
    if (!f.Line("crossing_effect", m_crossingEffect) || !f.Line("local_intensity", m_localIntensity) ||
        !f.Line("rotation", m_rotation) || !f.Line("num_wires", count))
        return false;
    XTextIn& in = *f.TextIn();
    bool withBase = f.Since(4);
    // From here the old wires are gone: a later failure returns false with just the entries read
    // so far.
    m_wires.Clear();
    ReserveForText(m_wires, count, in, withBase ? 8 : 6);
    for (uint32_t i = 0; i < count; ++i) {
        XWireEntry e;
        // Older lines have three values, not four, so reading a base id there would take the wire
        // id and shift the rest.
        if (withBase && !in.Read(e.baseWire)) return false;
        if (!in.Read(e.wire) || !in.Read(e.dropoffDistance) || !in.Read(e.scale)) return false;
        if (!withBase) e.baseWire = e.wire;
        if (!m_wires.PushBack(e)) return false;
    }
    return in.Good();
}

// Three counted lists: wire ids, dropoff distances, scales. The first count
// sets the number of wires; values past it are read and dropped.
bool XWireDeformer::ReadOldBinary(XFileIO& io) {
    XArray<uint32_t> ids;
    XArray<float> dropoffs, scales;
    if (!io.DoData(ids) || !io.DoData(dropoffs) || !io.DoData(scales)) return false;
    // Cleared first so that Resize makes new entries with the default distance and scale of 1.
    m_wires.Clear();
    if (!m_wires.Resize(ids.Size())) return XFileIO::Short(ids.Size(), 0) != 0;
    for (uint32_t i = 0; i < ids.Size(); ++i) {
        m_wires[i].wire = ids[i];
        // A short list leaves the default: with 3 ids and 1 dropoff, wires 1 and 2 keep a distance
        // of 1.
        if (i < dropoffs.Size()) m_wires[i].dropoffDistance = dropoffs[i];
        if (i < scales.Size()) m_wires[i].scale = scales[i];
    }
    return true;
}

} // namespace VRQ
