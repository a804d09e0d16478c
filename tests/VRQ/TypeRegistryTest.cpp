/*
 * Checks the process-wide type registry by way of GetTypeRegistry and the free lookup functions
 * that rest on it. Ids, names, keywords and creators are compared with one another row by row,
 * then against fixed literals, and nodes made from keywords are asked which base types they
 * answer. Later tests change the registry itself: refused registrations, a translator added, and
 * ReleaseSdk called before the lookups. The count of 109 rows is expected in two tests, so both
 * change when a type is added.
 */
#include "TestSupport.h"

using namespace VRQ;
using VRQTest::LibraryTest;

class TypeRegistryTest : public LibraryTest {};

TEST_F(TypeRegistryTest, EveryBuiltinRowAnswersItsIdNameKeywordAndCreator) {
    XTypeRegistry* registry = GetTypeRegistry();
    ASSERT_NE(registry, nullptr);
    ASSERT_EQ(registry->Count(), 109u);
    XModel model;
    for (uint32_t i = 0; i < registry->Count(); ++i) {
        XTypeInfo* info = registry->At(i);
        SCOPED_TRACE(info->TypeName());
        EXPECT_EQ(TypeNameOfType(info->TypeId()), info->TypeName());
        EXPECT_EQ(KeywordOfType(info->TypeId()), info->ChunkKeyword());
        EXPECT_EQ(registry->FindTypeByName(info->TypeName()), info);
        // Create runs before the keyword check, so that rows without a keyword are also shown to
        // answer null.
        XBase* node = info->Create(&model);
        // A row with an empty keyword cannot be made or found by keyword, so the reverse lookup
        // and the node checks are skipped for it.
        if (info->ChunkKeyword().empty()) {
            EXPECT_EQ(node, nullptr);
            continue;
        }
        EXPECT_EQ(TypeOfKeyword(info->ChunkKeyword().c_str()), info->TypeId());
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->GetApiType(), info->TypeId());
        EXPECT_EQ(node->HasFn(info->TypeId()), node);
        // Type 0 is answered by each node that can be created, as the root of the chain, while
        // 1000 belongs to no chain.
        EXPECT_EQ(node->HasFn(0), node);
        EXPECT_EQ(node->HasFn(1000), nullptr);
        delete node;
    }
}

TEST_F(TypeRegistryTest, RegistrationOrderStartsWithTheAbstractBases) {
    XTypeRegistry* registry = GetTypeRegistry();
    EXPECT_EQ(registry->At(0)->TypeName(), "base");
    // At takes a position, not a type id: position 1 holds type 91.
    EXPECT_EQ(registry->At(1)->TypeId(), 91);
    EXPECT_EQ(registry->At(16)->ChunkKeyword(), "TEXTURE");
    EXPECT_EQ(registry->At(108)->TypeName(), "wrapDeformer");
}

TEST_F(TypeRegistryTest, LookupsByKeywordAreExact) {
    EXPECT_EQ(TypeOfKeyword("BONE"), 86);
    EXPECT_EQ(TypeOfKeyword("SKIN"), 119);
    // Case counts. A miss answers 0, not the 173 given when there is no registry.
    EXPECT_EQ(TypeOfKeyword("bone"), 0);
    EXPECT_EQ(KeywordOfType(25), "");
    EXPECT_EQ(KeywordOfType(4097), "");
    // Id 162 answers a keyword but an empty type name, so the two lookups need not agree on which
    // ids they know.
    EXPECT_EQ(KeywordOfType(162), "INFO");
    EXPECT_EQ(TypeNameOfType(162), "");
    XModel model;
    // Id 7 is a base type in the PHONG chain below and has no creator, so it ends in null just
    // like the unknown id 1000.
    EXPECT_EQ(CreateNodeOfType(7, &model), nullptr);
    EXPECT_EQ(CreateNodeOfType(1000, &model), nullptr);
    EXPECT_EQ(HeaderIdText(), "0000#00000000|");
}

TEST_F(TypeRegistryTest, InheritanceChainsAnswerEveryBaseType) {
    struct Case {
        const char* keyword;
        std::vector<int> answers;
        std::vector<int> refuses;
    };
    // Answers run from the node's own type towards the root; refuses names a type off that path.
    // SPOT_LIGHT passes through 78 to reach 76, while AMBIENT_LIGHT goes to 76 directly and so
    // refuses 78.
    const Case cases[] = {
        {"LOOK_AT_CONSTRAINT", {171, 92, 91, 86, 0}, {97, 25}},
        {"PHONG", {11, 169, 10, 7, 168, 0}, {2}},
        {"SPOT_LIGHT", {82, 78, 76, 25, 0}, {77}},
        {"AMBIENT_LIGHT", {77, 76, 25}, {78}},
        {"RENDER_LAYER", {21, 167, 0}, {20}},
        {"NURBS_SURFACE", {39, 36, 30, 26, 25, 0}, {31}},
        {"TEXTURE_PLACEMENT_3D", {90, 86, 0}, {168}},
        {"CUBE_MAP", {5, 4, 2, 168, 0}, {6}},
        {"NONLINEAR_TWIST", {127, 122, 114, 0}, {123}},
        {"MESH_VTX_COLOURS", {163, 0}, {25}},
        {"VOLUME_SPHERE", {45, 44, 25, 0}, {26}},
    };
    XModel model;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        XBase* node = CreateNodeOfKeyword(c.keyword, &model);
        ASSERT_NE(node, nullptr);
        for (int id : c.answers) EXPECT_EQ(node->HasFn(id), node) << id;
        for (int id : c.refuses) EXPECT_EQ(node->HasFn(id), nullptr) << id;
        delete node;
    }
}

TEST_F(TypeRegistryTest, ClashingRegistrationsAreRefusedByName) {
    struct Fake : XTypeInfo {
        Fake(int id, std::string name) : m_id(id), m_name(std::move(name)) {}
        int TypeId() const override { return m_id; }
        const std::string& TypeName() const override { return m_name; }
        const std::string& ChunkKeyword() const override { return m_keyword; }
        XBase* Create(XModel*) const override { return nullptr; }
        int m_id;
        std::string m_name, m_keyword;
    };
    // One fake takes the id of the bone under a new name, the other takes its name under the free
    // id 999, so that each clash is tested alone. Both are locals: a registry that kept one would
    // be left with a dangling pointer.
    Fake sameId(86, "other");
    Fake sameName(999, "bone");
    EXPECT_FALSE(RegisterType(&sameId));
    EXPECT_TRUE(log.Has(kLogError, "Type info clashes with previous entry other"));
    EXPECT_FALSE(RegisterType(&sameName));
    EXPECT_TRUE(log.Has(kLogError, "Type info clashes with previous entry bone"));
    EXPECT_EQ(GetTypeRegistry()->Count(), 109u);
}

TEST_F(TypeRegistryTest, WithoutRegistryLookupsAnswerTheNoRegistryValues) {
    // The registry must go before the lookups. The answers then differ from an ordinary miss: 173
    // instead of 0, and "invalid" instead of an empty string.
    ReleaseSdk();
    XModel model;
    EXPECT_EQ(TypeOfKeyword("BONE"), 173);
    EXPECT_EQ(KeywordOfType(86), "invalid");
    EXPECT_EQ(TypeNameOfType(86), "invalid");
    EXPECT_EQ(CreateNodeOfType(86, &model), nullptr);
    EXPECT_FALSE(ImportWithTranslator("a.obj", &model));
    EXPECT_TRUE(log.messages.empty());
}

TEST_F(TypeRegistryTest, TranslatorsMatchTheLoweredExtension) {
    // Import touches nothing and answers true, so the result shows just whether this translator
    // was chosen.
    struct Importer : XTranslator {
        bool Import(const char*, XModel*) override { return true; }
        bool CanImport() const override { return true; }
    };
    XModel model;
    EXPECT_FALSE(ImportWithTranslator("scene.obj", &model));
    // The extension is registered in lower case, and scene.OBJ still matches because the file's
    // extension is lowered first.
    GetTypeRegistry()->AddTranslator(new Importer, "obj");
    EXPECT_TRUE(ImportWithTranslator("scene.OBJ", &model));
    EXPECT_EQ(GetTypeRegistry()->FindTranslator("x"), nullptr);
}
