// Attribute objects report the kind numbers and unit/data types the exporter classifies by,
// and typed plugs hand out their values as data objects.
#include <cctype>

#include "HostFixture.h"
#include "MFnCompoundAttribute.h"
#include "MFnDoubleArrayData.h"
#include "MFnMatrixData.h"
#include "MFnNumericAttribute.h"
#include "MFnStringArrayData.h"
#include "MFnStringData.h"
#include "MFnTypedAttribute.h"

namespace {

// Builds attributes with addAttr on a fresh transform and checks which kind and type the function
// sets report for them. Each row of the table becomes one run of the parameterised test: its flags
// complete a MEL command, the new attribute is looked up on the node, and the row's kind picks the
// further check. The plain HostTest cases then cover the attributes a transform has from the
// start, compound children, and values passed through plugs as data objects in both directions.
struct AttrCase {
    const char* addAttr;  // flags after addAttr -ln a
    MFn::Type kind;
    // An int because it holds values of two different enums; kind tells which one applies. The -1
    // is never compared.
    int unitOrDataType;   // numeric unit type, typed data type, or -1
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// AttrCase. Without it a failing case would print as raw bytes.
void PrintTo(const AttrCase& c, std::ostream* out) { *out << "addAttr " << c.addAttr; }

class AttributeKinds : public HostTest, public ::testing::WithParamInterface<AttrCase> {};

TEST_P(AttributeKinds, DynamicAttributeReportsItsKind) {
    const AttrCase& c = GetParam();
    // The flags land between the attribute's name and the node, as in "addAttr -ln a -at bool t;",
    // so a row may hold flags only.
    mel(std::string("createNode transform -n t; addAttr -ln a ") + c.addAttr + " t;");
    MObject attr = MFnDependencyNode(node("t")).attribute("a");
    ASSERT_FALSE(attr.isNull());
    MFnAttribute fn(attr);
    EXPECT_EQ(fn.type(), c.kind);
    EXPECT_TRUE(attr.hasFn(MFn::kAttribute));
    if (c.kind == MFn::kNumericAttribute) {
        MStatus s;
        MFnNumericAttribute num(attr, &s);
        ASSERT_TRUE(s);
        EXPECT_EQ(num.unitType(), c.unitOrDataType);
    } else if (c.kind == MFn::kTypedAttribute) {
        EXPECT_EQ(MFnTypedAttribute(attr).attrType(), c.unitOrDataType);
    } else {
        MStatus s;
        // Built only for the status it leaves in s. Rows such as doubleLinear, doubleAngle and
        // time come here too, since they have kinds of their own although they hold numbers.
        MFnNumericAttribute(attr, &s);
        EXPECT_FALSE(s) << "only numeric attributes take the numeric function set";
    }
}

// double3, float3 and long2 have children yet are expected as numeric attributes with a 3 or 2
// unit type; only "-at compound" expects the compound kind.
INSTANTIATE_TEST_SUITE_P(
    Types, AttributeKinds,
    ::testing::Values(AttrCase{"-at bool", MFn::kNumericAttribute, MFnNumericData::kBoolean},
                      AttrCase{"-at long", MFn::kNumericAttribute, MFnNumericData::kLong},
                      AttrCase{"-at float", MFn::kNumericAttribute, MFnNumericData::kFloat},
                      AttrCase{"-at double", MFn::kNumericAttribute, MFnNumericData::kDouble},
                      AttrCase{"-at double3", MFn::kNumericAttribute, MFnNumericData::k3Double},
                      AttrCase{"-at float3 -uac", MFn::kNumericAttribute, MFnNumericData::k3Float},
                      AttrCase{"-at long2", MFn::kNumericAttribute, MFnNumericData::k2Long},
                      AttrCase{"-at enum -en \"a:b\"", MFn::kEnumAttribute, -1},
                      AttrCase{"-at doubleLinear", MFn::kDoubleLinearAttribute, -1},
                      AttrCase{"-at doubleAngle", MFn::kDoubleAngleAttribute, -1},
                      AttrCase{"-at time", MFn::kTimeAttribute, -1},
                      AttrCase{"-at message", MFn::kMessageAttribute, -1},
                      AttrCase{"-at matrix", MFn::kMatrixAttribute, -1},
                      AttrCase{"-at compound -nc 1", MFn::kCompoundAttribute, -1},
                      AttrCase{"-dt \"string\"", MFn::kTypedAttribute, MFnData::kString},
                      AttrCase{"-dt stringArray", MFn::kTypedAttribute, MFnData::kStringArray},
                      AttrCase{"-dt doubleArray", MFn::kTypedAttribute, MFnData::kDoubleArray},
                      AttrCase{"-dt Int32Array", MFn::kTypedAttribute, MFnData::kIntArray}),
    // "-at float3 -uac" names the case at_float3_uac.
    [](const ::testing::TestParamInfo<AttrCase>& info) {
        std::string name;
        // googletest accepts only letters, digits and underscores in a case name, and names must
        // be unique. Each run of other characters becomes one underscore, dropped at either end:
        // -at enum -en "a:b" gives at_enum_en_a_b.
        for (const char* c = info.param.addAttr; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
            else if (!name.empty() && name.back() != '_') name += '_';
        while (!name.empty() && name.back() == '_') name.pop_back();
        return name;
    });

TEST_F(HostTest, StaticAttributesReportKindsToo) {
    MFnDependencyNode fn;
    mel("createNode transform -n t");
    fn.setObject(node("t"));
    EXPECT_EQ(MFnAttribute(fn.attribute("translate")).type(), MFn::kNumericAttribute);
    EXPECT_EQ(MFnNumericAttribute(fn.attribute("translate")).unitType(), MFnNumericData::k3Double);
    EXPECT_EQ(MFnAttribute(fn.attribute("translateX")).type(), MFn::kDoubleLinearAttribute);
    EXPECT_EQ(MFnAttribute(fn.attribute("rotateX")).type(), MFn::kDoubleAngleAttribute);
    EXPECT_EQ(MFnAttribute(fn.attribute("message")).type(), MFn::kMessageAttribute);
    EXPECT_EQ(MFnAttribute(fn.attribute("translateX")).parent(), fn.attribute("translate"));
    EXPECT_FALSE(MFnAttribute(fn.attribute("visibility")).isDynamic());
    // -nc 2 announces two children, and the two commands with -p grp supply them. They count in
    // the order added, so child(1) is second.
    mel("addAttr -ln grp -at compound -nc 2 t; addAttr -ln first -at double -p grp t; addAttr -ln second -at long -p grp t;");
    MFnCompoundAttribute grp(fn.attribute("grp"));
    ASSERT_EQ(grp.numChildren(), 2u);
    EXPECT_STREQ(MFnAttribute(grp.child(1)).name().asChar(), "second");
    MStatus s;
    // tx is the short name of translateX, a single number with no children, so the compound
    // function set must refuse it.
    MFnCompoundAttribute(fn.attribute("tx"), &s);
    EXPECT_FALSE(s);
}

TEST_F(HostTest, TypedPlugsGiveDataObjects) {
    // Array values start with their count, 2 strings and 3 numbers here. The matrix is given row
    // by row, so 7 8 9 1 is row 3 and element (3, 1) is 8.
    mel("createNode transform -n t; addAttr -ln words -dt stringArray t; addAttr -ln nums -dt doubleArray t;"
        "addAttr -ln label -dt \"string\" t; addAttr -ln xf -at matrix t;"
        "setAttr -type stringArray t.words 2 \"one\" \"two words\"; setAttr -type doubleArray t.nums 3 1 2.5 -4;"
        "setAttr -type \"string\" t.label hi; setAttr -type matrix t.xf 1 0 0 0 0 1 0 0 0 0 1 0 7 8 9 1;");
    MObject data;
    ASSERT_TRUE(plug("t", "words").getValue(data));
    EXPECT_EQ(data.apiType(), MFn::kStringArrayData);
    MStringArray words = MFnStringArrayData(data).array();
    ASSERT_EQ(words.length(), 2u);
    EXPECT_STREQ(words[1].asChar(), "two words");
    ASSERT_TRUE(plug("t", "nums").getValue(data));
    EXPECT_EQ(MFnDoubleArrayData(data).array()[2], -4.0);
    ASSERT_TRUE(plug("t", "label").getValue(data));
    EXPECT_STREQ(MFnStringData(data).string().asChar(), "hi");
    ASSERT_TRUE(plug("t", "xf").getValue(data));
    EXPECT_EQ(MFnMatrixData(data).matrix()(3, 1), 8.0);
    // The transform's own matrix is computed; unset matrices read as the identity.
    ASSERT_TRUE(plug("t", "matrix").getValue(data));
    EXPECT_TRUE(MFnMatrixData(data).matrix().isEquivalent(MMatrix::identity));
    MStatus s;
    // A null object holds no matrix data, so the constructor must report failure through s.
    MFnMatrixData wrong(MObject(), &s);
    EXPECT_FALSE(s);
    EXPECT_FALSE(plug("t", "tx").getValue(data)) << "numbers are no data objects";
    // Data objects write back.
    MFnStringArrayData maker;
    MStringArray three;
    three.append("a");
    three.append("b");
    three.append("c");
    // Three strings replace the two set above, so the array's length comes from the data object
    // and not from the old value.
    ASSERT_TRUE(plug("t", "words").setValue(maker.create(three)));
    EXPECT_EQ(melStrings("getAttr t.words"), (std::vector<std::string>{"a", "b", "c"}));
    MFnStringData text;
    // A single string is refused by a stringArray attribute; it is not turned into an array of
    // one.
    EXPECT_FALSE(plug("t", "words").setValue(text.create("x"))) << "the data kind must match";
}

}  // namespace
