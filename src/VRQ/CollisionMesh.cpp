/*
 * Transfers a mesh's points and indices after the collision object's own fields. Binary passes
 * both arrays, points first, through the field interface; text is written inline and read back by
 * ReadText, which expects exactly the order the writer produces. A change to either text side
 * needs the same change in the other.
 */
#include "CollisionMesh.h"

#include "Logger.h"

namespace VRQ {

XCollisionMesh::XCollisionMesh(XModel* model) : XNode(model) {}

bool XCollisionMesh::DescribeFields(XFields& f) {
    if (!XCollisionObject::DescribeFields(f)) return false;
    if (f.IsBinary()) return f.Array(m_points, XTextLayout::kLines) && f.Array(m_indices, XTextLayout::kLines);
    if (f.IsReading()) return ReadText(*f.TextIn());
    // Text: both counts first, then the two blocks.
    XTextOut& out = *f.TextOut();
    out << "\tnum_points " << m_points.Size() << "\n\tnum_indices " << m_indices.Size() << "\n\tpoints\n";
    for (const XVector3& p : m_points) out << "\t\t" << p << '\n';
    out << "\tindices\n";
    for (uint32_t index : m_indices) out << "\t\t" << index << '\n';
    return out.Good();
}

bool XCollisionMesh::ReadText(XTextIn& in) {
    std::string word;
    uint32_t points = 0, indices = 0;
    // A wrong keyword up to "points" fails before either array is touched, so the old mesh stays.
    if (!CheckKeyword("num_points", in, word)) return ReportExpected("num_points", word, __FILE__, __LINE__);
    in.Read(points);
    if (!CheckKeyword("num_indices", in, word)) return ReportExpected("num_indices", word, __FILE__, __LINE__);
    in.Read(indices);
    if (!CheckKeyword("points", in, word)) return ReportExpected("points", word, __FILE__, __LINE__);
    // Elements are taken one by one: storage grows only with what the text holds.
    m_points.Clear();
    for (uint32_t i = 0; i < points; ++i) {
        XVector3 p;
        // With num_points 4 and text for only two points, the third pass fails and leaves two
        // points beside the old indices.
        if (!in.Good() || !in.Read(p)) {
            GetLogger()->Log(kLogError,
                             "VRQ::XCollisionMesh::ReadChunk >> unexpected File-IO error whilst reading vertex data");
            return false;
        }
        m_points.PushBack(p);
    }
    if (!CheckKeyword("indices", in, word)) return ReportExpected("indices", word, __FILE__, __LINE__);
    // Cleared only once the points are in; a count of 0 leaves the array empty.
    m_indices.Clear();
    for (uint32_t i = 0; i < indices; ++i) {
        uint32_t index = 0;
        if (!in.Good() || !in.Read(index)) {
            GetLogger()->Log(kLogError, "VRQ::XCollisionMesh::ReadChunk >> unexpected File-IO error whilst reading indices");
            return false;
        }
        m_indices.PushBack(index);
    }
    return in.Good();
}

} // namespace VRQ
