// BUMP_MAP, CUBE_MAP, SPHERE_MAP and LAYERED_TEXTURE chunks: which feeding node each id
// line names, and the cases where a reader expects fewer lines.
#include <gtest/gtest.h>

#include "ChunkWriter.h"
#include "ExportFixture.h"
#include "ExporterCore.h"
#include "NodeRegistry.h"

namespace {

class TextureNodeWritersTest : public CoreTest {
protected:
    // Creates the node and gives it an id. Tests that need a node without one use a plain
    // createNode command instead, and such a node is written as 0.
    int Create(const std::string& type, const std::string& name) {
        mel("createNode " + type + " -n " + name + ";");
        return static_cast<int>(core->Registry().AssignId(name.c_str()));
    }
    using Writer = bool (VRQ::ChunkWriter::*)(const MObject&);
    // Taking a pointer to a member function lets one helper run the four chunk writers, which
    // share one signature.
    std::string Chunk(Writer write, const std::string& node) {
        const std::string path = Path("chunk.txt");
        {
            VRQ::ChunkWriter writer(path);
            EXPECT_TRUE((writer.*write)(Node(node)));
        }
        return ReadFile(path);
    }
    static std::string Id(int id) { return "\tid " + std::to_string(id) + "\n"; }
};

TEST_F(TextureNodeWritersTest, BumpMapsNameOnlyAFileTexture) {
    const int bump = Create("bump", "bumpy");
    const int file = Create("file", "fileA");
    // The layered texture has an id, so the 0 below comes from its type and not from a missing id.
    Create("layeredTexture", "procedural");
    mel("setAttr bumpy.bd 2.5; connectAttr procedural.outAlpha bumpy.bv;");
    // The depth is also written as 0, although the node holds 2.5: it counts only together with a
    // file texture.
    EXPECT_EQ(Chunk(&VRQ::ChunkWriter::WriteBumpMap, "bumpy"),
              "BUMP_MAP bumpy\n{\n" + Id(bump) + "\tbump_depth 0\n\ttexture_id 0\n}\n");
    // The flag -f replaces the connection from the layered texture; without it the input would
    // already be taken.
    mel("connectAttr -f fileA.outAlpha bumpy.bv;");
    EXPECT_EQ(Chunk(&VRQ::ChunkWriter::WriteBumpMap, "bumpy"),
              "BUMP_MAP bumpy\n{\n" + Id(bump) + "\tbump_depth 2.5\n\ttexture_id " + std::to_string(file) + "\n}\n");
}

TEST_F(TextureNodeWritersTest, CubeMapsWithoutADynamicPlacementListTheirFaces) {
    const int cube = Create("environmentCube", "cube");
    const int file = Create("file", "fileA");
    Create("layeredTexture", "procedural");
    // Three faces are connected in different ways: left to a file with an id, top to a layered
    // texture with an id, and back to a file without one. Only left can give a number.
    mel("createNode file -n notExported; connectAttr fileA.outColor cube.left; connectAttr procedural.outColor cube.top;"
        "connectAttr notExported.outColor cube.back; addAttr -ln dynamic -at bool cube; setAttr cube.dynamic 1;");
    const std::string faces =
        "\tleft " + std::to_string(file) + "\n\tright 0\n\ttop 0\n\tbottom 0\n\tfront 0\n\tback 0\n";
    // No placement: the faces, whatever "dynamic" says.
    EXPECT_EQ(Chunk(&VRQ::ChunkWriter::WriteCubeMap, "cube"),
              "CUBE_MAP cube\n{\n" + Id(cube) + "\tdynamic 0\n\tplacement 0\n" + faces + "}\n");
    mel("createNode placement3d -n place; connectAttr place.worldMatrix[0] cube.placementMatrix;");
    // The placement is registered as a transform, and that id is what the placement line names.
    const int place = core->Registry().RegisterTransform(Node("place"));
    // Dynamic with a placement is the one combination that leaves the six face lines out, so a
    // reader has to look at both values before it expects them.
    EXPECT_EQ(Chunk(&VRQ::ChunkWriter::WriteCubeMap, "cube"),
              "CUBE_MAP cube\n{\n" + Id(cube) + "\tdynamic 1\n\tplacement " + std::to_string(place) + "\n}\n");
    mel("setAttr cube.dynamic 0;");
    // Turning dynamic off brings the faces back while the placement keeps its id, so the two parts
    // do not exclude each other.
    EXPECT_EQ(Chunk(&VRQ::ChunkWriter::WriteCubeMap, "cube"),
              "CUBE_MAP cube\n{\n" + Id(cube) + "\tdynamic 0\n\tplacement " + std::to_string(place) + "\n" + faces +
                  "}\n");
}

TEST_F(TextureNodeWritersTest, SphereMapsNameTheirImageAndPlacement) {
    const int sphere = Create("environmentSphere", "sphere");
    // Both lines are written even when nothing is connected, with 0 for no node, so the number of
    // lines stays the same.
    EXPECT_EQ(Chunk(&VRQ::ChunkWriter::WriteSphereMap, "sphere"),
              "SPHERE_MAP sphere\n{\n" + Id(sphere) + "\timage 0\n\tplacement 0\n}\n");
    const int file = Create("file", "fileA");
    mel("createNode placement3d -n place; connectAttr place.worldMatrix[0] sphere.placementMatrix;"
        "connectAttr fileA.outColor sphere.image;");
    const int place = core->Registry().RegisterTransform(Node("place"));
    EXPECT_EQ(Chunk(&VRQ::ChunkWriter::WriteSphereMap, "sphere"),
              "SPHERE_MAP sphere\n{\n" + Id(sphere) + "\timage " + std::to_string(file) + "\n\tplacement " +
                  std::to_string(place) + "\n}\n");
}

TEST_F(TextureNodeWritersTest, LayeredTexturesWriteTheirInputsDenselyWithAnyFeedingNode) {
    const int layers = Create("layeredTexture", "layers");
    // Without inputs the count line is still written, as 0, and nothing follows it.
    EXPECT_EQ(Chunk(&VRQ::ChunkWriter::WriteLayeredTexture, "layers"),
              "LAYERED_TEXTURE layers\n{\n" + Id(layers) + "\tinputs 0\n}\n");
    const int file = Create("file", "fileA");
    const int inner = Create("layeredTexture", "inner");
    // Inputs 0, 5 and 9 leave gaps between them. The first has a file, the second another layered
    // texture, and the third only a colour of its own.
    mel("connectAttr fileA.outColor layers.cs[0].c; setAttr layers.cs[0].a 1;"
        "connectAttr inner.outColor layers.cs[5].c; setAttr layers.cs[5].bm 12; setAttr layers.cs[5].a 0.5;"
        "setAttr layers.cs[9].c 0.25 0.5 0.75; setAttr layers.cs[9].bm 0;");
    // The count is 3 and not 10, and the inputs follow one another without their indices. The
    // nested layered texture is named by its id, which a bump map would not accept. Unset values
    // show their defaults: mode over for the first input and alpha 1 for the last. Mode 12 is
    // written as illuminate and 0 as none.
    EXPECT_EQ(Chunk(&VRQ::ChunkWriter::WriteLayeredTexture, "layers"),
              "LAYERED_TEXTURE layers\n{\n" + Id(layers) + "\tinputs 3\n\t\ttexture 0 0 0 1  input " +
                  std::to_string(file) + " mode over\n\t\ttexture 0 0 0 0.5  input " + std::to_string(inner) +
                  " mode illuminate\n\t\ttexture 0.25 0.5 0.75 1  input 0 mode none\n}\n");
}

} // namespace
