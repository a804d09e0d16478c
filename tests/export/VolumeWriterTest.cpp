/*
 * Checks the text that the sphere, box and cone volume writers produce, and that the library can
 * load the result. Each of six node types is created under its own unevenly scaled transform, so a
 * size multiplied by the wrong axis shows up in the numbers. The text tests set the options first,
 * then write one node at a time and compare what follows the id line. The last test collects the
 * whole scene instead, exports it in both forms and looks the volumes up in the loaded model.
 */
#include <string>

#include <VRQ/VRQ.h>

#include "GeometryFixture.h"

namespace {

using VRQ::ChunkWriter;

class VolumeWriterTest : public GeometryTest {
protected:
    // Each kind under a transform scaled (2, 4, 6).
    void SetUp() override {
        GeometryTest::SetUp();
        // Each type name doubles as the shape's name, and the parent transform adds an X to it.
        for (const char* type : {"volumeSphere", "sphereVolume", "volumeBox", "boxVolume", "volumeCone", "coneVolume"})
            mel(std::string("createNode transform -n ") + type + "X; setAttr " + type + "X.scale 2 4 6; createNode " +
                type + " -n " + type + " -p " + type + "X;");
        // Only the three newer kinds get sizes; the older ones keep their defaults, which
        // OlderKindsShareTheWriters relies on.
        mel("setAttr volumeSphere.radius 1.5; setAttr volumeBox.sizeX 1; setAttr volumeBox.sizeY 2;"
            "setAttr volumeBox.sizeZ 3; setAttr volumeCone.coneAngle 90; setAttr volumeCone.coneCap 0.5;");
    }
    // Registers the node, runs the writer and cuts out the name, brace and id, so that
    // "VOLUME_SPHERE", a space and the size lines remain. If the header is not as expected, the
    // full text is returned and appears in the failure message.
    std::string Volume(bool (ChunkWriter::*fn)(const MObject&), const char* name) {
        Assign(name);
        const std::string text = Chunk(fn, name);
        const std::string head = std::string(name) + "\n{\n\tid " + std::to_string(Id(name)) + "\n";
        const size_t at = text.find(head);
        return at == std::string::npos ? text : text.substr(0, text.find(' ')) + " " + text.substr(at + head.size());
    }
};

TEST_F(VolumeWriterTest, SizesFollowTheExportScaleByAxis) {
    struct Case {
        const char* options;
        std::string sphere, box, cone;
    };
    // With scale (2, 4, 6) removed, the radius is 1.5 * (2 + 4 + 6) / 3 = 6, the box 1 * 2, 2 * 4,
    // 3 * 6, and the cap 0.5 * 4 = 2. A factor of 0.5 halves these, but not the angle: 90 degrees
    // is 1.5708 radians throughout.
    const Case cases[] = {
        {"-remove_scale=0;-scaling_factor=1;", "VOLUME_SPHERE \tradius 1.5\n}\n",
         "VOLUME_BOX \tx_size 1\n\ty_size 2\n\tz_size 3\n}\n", "VOLUME_CONE \tangle 1.5708\n\tcap 0.5\n}\n"},
        // The sphere takes the mean scale, the cone's cap the y scale, its angle none.
        {"-remove_scale=1;-scaling_factor=1;", "VOLUME_SPHERE \tradius 6\n}\n",
         "VOLUME_BOX \tx_size 2\n\ty_size 8\n\tz_size 18\n}\n", "VOLUME_CONE \tangle 1.5708\n\tcap 2\n}\n"},
        {"-remove_scale=1;-scaling_factor=0.5;", "VOLUME_SPHERE \tradius 3\n}\n",
         "VOLUME_BOX \tx_size 1\n\ty_size 4\n\tz_size 9\n}\n", "VOLUME_CONE \tangle 1.5708\n\tcap 1\n}\n"},
    };
    for (const Case& c : cases) {
        UseOptions(c.options);
        EXPECT_EQ(Volume(&ChunkWriter::WriteVolumeSphere, "volumeSphere"), c.sphere) << c.options;
        EXPECT_EQ(Volume(&ChunkWriter::WriteVolumeBox, "volumeBox"), c.box) << c.options;
        EXPECT_EQ(Volume(&ChunkWriter::WriteVolumeCone, "volumeCone"), c.cone) << c.options;
    }
}

TEST_F(VolumeWriterTest, OlderKindsShareTheWriters) {
    UseOptions("-remove_scale=0;-scaling_factor=1;");
    EXPECT_EQ(Volume(&ChunkWriter::WriteVolumeSphere, "sphereVolume"), "VOLUME_SPHERE \tradius 1\n}\n");
    EXPECT_EQ(Volume(&ChunkWriter::WriteVolumeBox, "boxVolume"), "VOLUME_BOX \tx_size 1\n\ty_size 1\n\tz_size 1\n}\n");
    // The default cone angle of 45 degrees, in radians.
    EXPECT_EQ(Volume(&ChunkWriter::WriteVolumeCone, "coneVolume"), "VOLUME_CONE \tangle 0.785398\n\tcap 1\n}\n");
}

TEST_F(VolumeWriterTest, MissingSizeLeavesItsLineOut) {
    mel("createNode transform -n dummy;");
    Assign("dummy");
    // A plain transform has no size attributes, so the writer skips those lines and still closes
    // the chunk.
    EXPECT_EQ(Chunk(&ChunkWriter::WriteVolumeBox, "dummy"), "VOLUME_BOX dummy\n{\n\tid 1\n}\n");
}

TEST_F(VolumeWriterTest, VolumesLoadAndConvertToBinary) {
    core->Registry().CollectScene();
    for (const char* form : {"-ascii=1;", "-ascii=0;"}) {
        UseOptions(std::string(VRQ::kDefaultOptionString) + form);
        const std::string path = Path("volumes.vrq");
        ASSERT_TRUE(core->ExportFile(path)) << form;
        VRQ::InitSdk();
        {
            VRQ::XModel model;
            ASSERT_EQ(model.Load(path), VRQ::kFileOk) << form;
            EXPECT_NE(VRQ::NodeCast<VRQ::XVolumeCone>(model.FindNode("volumeCone")), nullptr) << form;
            // The older sphereVolume loads as the same class as volumeSphere, since both are
            // written under one keyword.
            EXPECT_NE(VRQ::NodeCast<VRQ::XVolumeSphere>(model.FindNode("sphereVolume")), nullptr) << form;
            EXPECT_NE(VRQ::NodeCast<VRQ::XVolumeBox>(model.FindNode("volumeBox")), nullptr) << form;
        }
        VRQ::ReleaseSdk();
    }
}

} // namespace
