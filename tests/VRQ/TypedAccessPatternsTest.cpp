// The row patterns and the deferral policies of typed access, on two small
// node classes of the test's own below XBone: a middle class and a leaf whose
// vector rows skip the middle class for the bone's.
#include "TestSupport.h"
#include "TypedAccessSupport.h"

using namespace VRQ;
using VRQTest::ArrayOf;
using VRQTest::VectorOf;

namespace {

// Has one vector property of its own, at id 56, by which the tests tell whether a request stopped
// at this class or went past it to the bone.
class XMiddleNode : public XNode<XBone, 9001> {
public:
    using XNode::XNode;
    XVector3 offset;
};

// Each group of methods has the shape that one row pattern takes as template arguments: count,
// remove and add for a list, count and indexed access for an array, a single setter and getter for
// a link. The data members are public so that tests can seed them and look at them without going
// through the accessor.
class XLeafNode : public XNode<XMiddleNode, 9002> {
public:
    using XNode::XNode;

    // Items: bones only, refused one by one.
    uint32_t GetNumItems() const { return static_cast<uint32_t>(items.size()); }
    // Erasing moves the later items down by one, so a caller that empties the list must read the
    // count again or work from the end.
    bool RemoveItem(uint32_t index) {
        if (index >= items.size()) return false;
        items.erase(items.begin() + index);
        return true;
    }
    // A refused node leaves the list as it was; this is what drops a mesh from a mixed list.
    bool AddItem(XBase* node) {
        if (!NodeCast<XBone>(node)) return false;
        items.push_back(node);
        return true;
    }
    // There is no range check: the index must be below GetNumItems.
    XBase* GetItem(uint32_t index) const { return items[index]; }

    // One weight per item.
    float GetWeight(uint32_t index) const { return weights.at(index); }
    // Writes in place and never grows the vector. An index past the end throws, so a caller has to
    // compare counts before its first write.
    void SetWeight(uint32_t index, float weight) { weights.at(index) = weight; }
    uint32_t GetNumWeights() const { return static_cast<uint32_t>(weights.size()); }

    XBase* GetLink() const { return link; }
    // Stores the node first and then answers false, so a test can tell whether the method was
    // called apart from what it answered.
    bool SetLink(XBase* node) {
        link = node;
        return false; // the class reports a refusal it does not act on
    }

    // Set together; read one by one.
    void SetPair(XGeometry* object, XBone* transform) {
        // Both members are overwritten by each call, so a row that sets one of them has to read
        // the other and hand it back.
        pairObject = object;
        pairTransform = transform;
    }
    XGeometry* GetPairObject() const { return pairObject; }
    XBone* GetPairTransform() const { return pairTransform; }

    uint32_t GetCode() const { return code; }
    // The parameter is narrower than the property. An unchecked 256 would arrive here as 0, so the
    // limit has to be tested on the 32-bit value before the call.
    void SetCode(uint8_t value) { code = value; }

    std::vector<XBase*> items;
    std::vector<float> weights;
    XBase* link = nullptr;
    XGeometry* pairObject = nullptr;
    XBone* pairTransform = nullptr;
    uint32_t code = 0;
};

// Ids run on along the class chain: 56 here, 57 to 68 for the leaf, and lower ones such as 3, 15,
// 19 and 38 answered by the bone.
inline constexpr PropertyDescriptor kMiddleProperties[] = {
    {kPropertyVector3, "offset", 56, kPropertyNoFlags, 0},
};
inline bool SetMiddleOffset(XMiddleNode& node, const XVector3& value) {
    node.offset = value;
    return true;
}
inline bool GetMiddleOffset(XMiddleNode& node, XVector3& out) {
    out = node.offset;
    return true;
}
// A row ties an id to a setter and a getter for one value type. The id must be that of a
// descriptor whose kind fits the type, here 56 and a vector.
inline constexpr XTypedRow<XMiddleNode, XVector3> kMiddleVectors[] = {
    {56, &SetMiddleOffset, &GetMiddleOffset},
};
// Built from the parent accessor, the node class, its descriptors and its groups of rows. A value
// type without a group here, such as float, is left to the parent accessor.
class XMiddleAccessor
    : public XTableAccessor<XBoneAccessor, XMiddleNode, kMiddleProperties, XServes<kMiddleVectors>> {};
// The node is passed with each call, so one constant accessor serves all nodes of the class.
const XMiddleAccessor kMiddleAccessor{};

// Several properties share a member on purpose: 58 and 59 both reach weights, and 60 to 63 all
// reach link. Their rows differ just in how they check, answer and log, which lets a test compare
// the policies on the same data.
inline constexpr PropertyDescriptor kLeafProperties[] = {
    {kPropertyNodeList, "items", 57, kPropertyList, XBone::kTypeId},
    {kPropertyFloatArray, "weights", 58, kPropertyNoFlags, 0},
    {kPropertyFloatArray, "loud_weights", 59, kPropertyNoFlags, 0},
    {kPropertyNode, "link", 60, kPropertyNoFlags, 0},
    {kPropertyNode, "checked_link", 61, kPropertyNoFlags, 0},
    {kPropertyNode, "geometry_link", 62, kPropertyNoFlags, XGeometry::kTypeId},
    {kPropertyNode, "geometry_only", 63, kPropertyNoFlags, XGeometry::kTypeId},
    {kPropertyNode, "pair_object", 64, kPropertyNoFlags, XGeometry::kTypeId},
    {kPropertyNode, "pair_transform", 65, kPropertyNoFlags, XBone::kTypeId},
    {kPropertyUnsigned, "code", 66, kPropertyNoFlags, 0},
    {kPropertyUnsigned, "kept", 67, kPropertyNoFlags, 0},
    {kPropertyVector3, "leaf_vector", 68, kPropertyNoFlags, 0},
};
// The placeholder takes the node's name, so a node named leaf logs "cannot set leaf.loudWeights".
inline constexpr char kLoudMismatch[] = "cannot set %s.loudWeights";
// The setter empties the list through the count and RemoveItem, then offers the new elements to
// AddItem one at a time. The getter rebuilds the output from the count and GetItem.
inline constexpr XTypedRow<XLeafNode, XArray<XBase*>> kLeafNodeLists[] = {
    {57, &SetRemoveAllThenAdd<&XLeafNode::GetNumItems, &XLeafNode::RemoveItem, &XLeafNode::AddItem>,
     &GetEach<&XLeafNode::GetNumItems, &XLeafNode::GetItem>},
};
// Both setters refuse a wrong count, but only 59 is given a message, so 58 refuses silently.
inline constexpr XTypedRow<XLeafNode, XArray<float>> kLeafFloatArrays[] = {
    {58, &SetEach<&XLeafNode::GetNumWeights, &XLeafNode::SetWeight>,
     &GetResized<&XLeafNode::GetNumWeights, &XLeafNode::GetWeight>},
    {59, &SetEach<&XLeafNode::GetNumWeights, &XLeafNode::SetWeight, kLoudMismatch>, &GetNothing},
};
// Four ways to answer for one setter. Row 60 ignores the false from SetLink and 61 passes it on.
// Row 62 turns a node of another kind into null and still calls the class, while 63 refuses it
// without a call. Rows 64 and 65 are parts 0 and 1 of SetPair, and take both getters so that the
// other part can be kept.
inline constexpr XTypedRow<XLeafNode, XBase*> kLeafNodes[] = {
    {60, &SetBy<&XLeafNode::SetLink>, &GetBy<&XLeafNode::GetLink>},
    {61, &SetBy<&XLeafNode::SetLink, kAnswerClass>, &GetBy<&XLeafNode::GetLink>},
    {62, &SetKind<&XLeafNode::SetLink, XGeometry>, &GetBy<&XLeafNode::GetLink>},
    {63, &SetKindOnly<&XLeafNode::SetLink, XGeometry>, &GetBy<&XLeafNode::GetLink>},
    {64, &SetPart<&XLeafNode::SetPair, 0, &XLeafNode::GetPairObject, &XLeafNode::GetPairTransform>,
     &GetPart<&XLeafNode::SetPair, 0, &XLeafNode::GetPairObject, &XLeafNode::GetPairTransform>},
    {65, &SetPart<&XLeafNode::SetPair, 1, &XLeafNode::GetPairObject, &XLeafNode::GetPairTransform>,
     &GetPart<&XLeafNode::SetPair, 1, &XLeafNode::GetPairObject, &XLeafNode::GetPairTransform>},
};
// Row 66 takes values up to and including 3. Row 67 answers true both ways and neither stores nor
// writes anything.
inline constexpr XTypedRow<XLeafNode, uint32_t> kLeafUnsigneds[] = {
    {66, &SetAtMost<&XLeafNode::SetCode, 3>, &GetBy<&XLeafNode::GetCode>},
    {67, &SetNothing, &GetNothing},
};
// Doubles the value and keeps it in the middle class's member, so a stored (2, 2, 2) after setting
// (1, 1, 1) proves that this setter ran and not the one for id 56.
inline bool SetLeafVector(XLeafNode& node, const XVector3& value) {
    node.offset = XVector3(value.x * 2, value.y * 2, value.z * 2);
    return true;
}
inline constexpr XTypedRow<XLeafNode, XVector3> kLeafVectors[] = {
    {68, &SetLeafVector, nullptr},
};
// The list and the unsigned ops answer nothing else; the vectors skip the middle class.
class XLeafAccessor
    : public XTableAccessor<XMiddleAccessor, XLeafNode, kLeafProperties, XServes<kLeafNodeLists, XToNowhere>,
                            XServes<kLeafFloatArrays>, XServes<kLeafNodes>, XServes<kLeafUnsigneds, XToNowhere>,
                            XServes<kLeafVectors, XToAncestor<XBoneAccessor>>> {};
// The policy beside a group decides where ids missing from that group go. With XToNowhere,
// unsigned id 19 fails although the bone has it. With XToAncestor, vector id 3 reaches the bone,
// but 56 is lost because the middle class is jumped over.
const XLeafAccessor kLeafAccessor{};

class TypedAccessPatterns : public VRQTest::LibraryTest {
protected:
    // The base set-up goes first. The leaf is built directly on the model instead of through
    // CreateNode, and its name is needed by the test that looks for it in the log.
    void SetUp() override {
        VRQTest::LibraryTest::SetUp();
        leaf = std::make_unique<XLeafNode>(&model);
        leaf->SetName("leaf");
    }
    template <class T>
    T* Make() {
        return NodeCast<T>(model.CreateNode(T::kTypeId));
    }
    XModel model;
    // Declared after the model, so it is destroyed before the model it was built with.
    std::unique_ptr<XLeafNode> leaf;
};

TEST_F(TypedAccessPatterns, RemoveAllThenAddOffersEachNonNullElement) {
    XBone* old = Make<XBone>();
    XBone* first = Make<XBone>();
    XBone* second = Make<XBone>();
    XBase* mesh = Make<XMesh>();
    // Two old entries, so that a setter which removed just one, or merely appended, would leave a
    // trace.
    leaf->items = {old, old};
    // Of the four elements the null is skipped and AddItem refuses the mesh, yet the whole call
    // answers true: a refused element does not fail the list.
    EXPECT_TRUE(kLeafAccessor.SetProperty(leaf.get(), 57, ArrayOf<XBase*>({first, nullptr, mesh, second})));
    EXPECT_EQ((std::vector<XBase*>{first, second}), leaf->items);
    // Three stale entries have to shrink to the two stored ones.
    XArray<XBase*> out = ArrayOf<XBase*>({mesh, mesh, mesh});
    EXPECT_TRUE(kLeafAccessor.GetProperty(leaf.get(), 57, out));
    EXPECT_EQ((std::vector<XBase*>{first, second}), VectorOf(out));
    // Nowhere: the bone's children are not reachable.
    EXPECT_FALSE(kLeafAccessor.GetProperty(leaf.get(), 15, out));
    // A refused read leaves the output as the last successful one filled it.
    EXPECT_EQ(2u, out.Size());
}

TEST_F(TypedAccessPatterns, ElementWiseArraysCheckTheCountFirst) {
    leaf->weights = {1, 2, 3};
    // One value too few, then one too many. The count is compared before any write; otherwise 7
    // and 8 would already have replaced 1 and 2, and a fourth value would make SetWeight throw.
    EXPECT_FALSE(kLeafAccessor.SetProperty(leaf.get(), 58, ArrayOf<float>({7, 8})));
    EXPECT_FALSE(kLeafAccessor.SetProperty(leaf.get(), 58, ArrayOf<float>({7, 8, 9, 10})));
    EXPECT_EQ((std::vector<float>{1, 2, 3}), leaf->weights);
    EXPECT_TRUE(log.messages.empty()) << log.All();
    EXPECT_TRUE(kLeafAccessor.SetProperty(leaf.get(), 58, ArrayOf<float>({7, 8, 9})));
    EXPECT_EQ((std::vector<float>{7, 8, 9}), leaf->weights);

    // Resize and fill: a longer out shrinks, a shorter one grows.
    XArray<float> out = ArrayOf<float>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_TRUE(kLeafAccessor.GetProperty(leaf.get(), 58, out));
    EXPECT_EQ((std::vector<float>{7, 8, 9}), VectorOf(out));
    // An empty output must grow to three elements.
    out = ArrayOf<float>({});
    EXPECT_TRUE(kLeafAccessor.GetProperty(leaf.get(), 58, out));
    EXPECT_EQ(3u, out.Size());

    EXPECT_FALSE(kLeafAccessor.SetProperty(leaf.get(), 59, ArrayOf<float>({1})));
    EXPECT_TRUE(log.Has(kLogError, "cannot set leaf.loudWeights")) << log.All();
    // A getter that answers true and writes nothing.
    out = ArrayOf<float>({5});
    EXPECT_TRUE(kLeafAccessor.GetProperty(leaf.get(), 59, out));
    EXPECT_EQ((std::vector<float>{5}), VectorOf(out));
}

TEST_F(TypedAccessPatterns, NodeReferencesPassTheKindsAnswer) {
    XBase* mesh = Make<XMesh>();
    XBase* bone = Make<XBone>();
    struct Case {
        int32_t id;
        XBase* value;
        bool answer;
        XBase* stored; // what the class is given; leaf itself: not called
    } cases[] = {
        {60, bone, true, bone},             // straight: unchanged
        {60, nullptr, true, nullptr},       //
        {61, mesh, false, mesh},            // the class's answer
        {62, mesh, true, mesh},             // the kind's answer
        {62, bone, true, nullptr},          // another kind: null, the link is cleared
        {62, nullptr, true, nullptr},       //
        {63, bone, false, nullptr},         // another kind refused, the class not called
        {63, nullptr, false, nullptr},      //
        {63, mesh, true, mesh},             //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // The leaf itself serves as a marker that no case ever stores, so finding it afterwards
        // means SetLink was not called.
        leaf->link = leaf.get();
        XBase* value = c.value;
        EXPECT_EQ(c.answer, kLeafAccessor.SetProperty(leaf.get(), c.id, value));
        // The refused cases of id 63 must still show the marker; the null in their stored column
        // is not used.
        XBase* expected = c.id == 63 && !c.answer ? leaf.get() : c.stored;
        EXPECT_EQ(expected, leaf->link);
    }
}

TEST_F(TypedAccessPatterns, MembersSetTogetherKeepTheOthers) {
    XGeometry* mesh = Make<XMesh>();
    XBone* bone = Make<XBone>();
    leaf->SetPair(mesh, bone);
    XBase* value = Make<XBone>();
    // The bone is turned into null for the geometry part and the call still answers true. The
    // transform survives because the row reads it and passes it back to SetPair.
    EXPECT_TRUE(kLeafAccessor.SetProperty(leaf.get(), 64, value)); // a bone is no geometry
    EXPECT_EQ(nullptr, leaf->pairObject);
    EXPECT_EQ(bone, leaf->pairTransform);
    value = mesh;
    EXPECT_TRUE(kLeafAccessor.SetProperty(leaf.get(), 64, value));
    EXPECT_EQ(mesh, leaf->pairObject);
    EXPECT_EQ(bone, leaf->pairTransform);
    XBase* out = nullptr;
    EXPECT_TRUE(kLeafAccessor.GetProperty(leaf.get(), 65, out));
    EXPECT_EQ(bone, out);
}

TEST_F(TypedAccessPatterns, RangesNoOpsAndPolicies) {
    // The limit is inclusive: 3 is taken, and 4 is refused before SetCode runs, so the code stays
    // 3.
    EXPECT_TRUE(kLeafAccessor.SetProperty(leaf.get(), 66, 3u));
    EXPECT_FALSE(kLeafAccessor.SetProperty(leaf.get(), 66, 4u));
    EXPECT_EQ(3u, leaf->code);
    uint32_t out = 9;
    // Both calls succeed without effect, which is why out still holds its 9.
    EXPECT_TRUE(kLeafAccessor.SetProperty(leaf.get(), 67, 5u));
    EXPECT_TRUE(kLeafAccessor.GetProperty(leaf.get(), 67, out));
    EXPECT_EQ(9u, out);
    EXPECT_FALSE(kLeafAccessor.GetProperty(leaf.get(), 19, out)); // nowhere: the bone's rotate order
    EXPECT_EQ(9u, out);

    // To the ancestor: the bone's vectors are reached, the middle class's are not.
    EXPECT_TRUE(kLeafAccessor.SetProperty(leaf.get(), 3, XVector3(1, 2, 3)));
    EXPECT_TRUE(leaf->GetTranslate(false) == XVector3(1, 2, 3));
    EXPECT_FALSE(kLeafAccessor.SetProperty(leaf.get(), 56, XVector3(1, 1, 1)));
    // The same node and id that the leaf's accessor refused are accepted here, so the refusal came
    // from the leaf's vector policy and not from the node.
    EXPECT_TRUE(kMiddleAccessor.SetProperty(leaf.get(), 56, XVector3(1, 1, 1)));
    // A null getter answers false and leaves out alone.
    XVector3 vector(4, 4, 4);
    EXPECT_TRUE(kLeafAccessor.SetProperty(leaf.get(), 68, XVector3(1, 1, 1)));
    EXPECT_TRUE(leaf->offset == XVector3(2, 2, 2));
    EXPECT_FALSE(kLeafAccessor.GetProperty(leaf.get(), 68, vector));
    EXPECT_TRUE(vector == XVector3(4, 4, 4));
    // To the parent: a value type the leaf does not serve is the middle's and the bone's.
    float limit = 0;
    EXPECT_TRUE(kLeafAccessor.SetProperty(leaf.get(), 38, 2.5f));
    EXPECT_TRUE(kLeafAccessor.GetProperty(leaf.get(), 38, limit));
    EXPECT_EQ(2.5f, limit);
    // The middle class's node is no leaf.
    XMiddleNode middle(&model);
    // Id 66 is the leaf's own row and needs a leaf node. Id 38 is handed up the chain, where being
    // a bone is enough.
    EXPECT_FALSE(kLeafAccessor.SetProperty(&middle, 66, 1u));
    EXPECT_TRUE(kLeafAccessor.SetProperty(&middle, 38, 1.0f)); // the bone's, on a bone
    // Id 57 is served for a real leaf, so here the null node alone is the reason for the refusal.
    VRQTest::ExpectNoTypedAccess(kLeafAccessor, nullptr, 57);
}

} // namespace
