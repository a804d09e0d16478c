/*
 * Builds cameras through MEL commands and compares the CAMERA chunk written for them with the
 * expected text. Further cases cover the effect of a removed scale, an orthographic camera and a
 * focal length the host cannot work with. The last one exports whole files in both forms and loads
 * them back.
 */
#include <string>

#include <VRQ/VRQ.h>

#include "GeometryFixture.h"

namespace {

using VRQ::ChunkWriter;

class CameraWriterTest : public GeometryTest {
protected:
    // The setup text runs between the two createNode commands, so it can use the transform, named
    // with an added X, and must end with a semicolon.
    void MakeCamera(const char* name, const char* transformSetup = "") {
        mel(std::string("createNode transform -n ") + name + "X;" + transformSetup + "createNode camera -n " + name +
            " -p " + name + "X;");
        Assign(name);
    }
};

// Default film back 1.41732 x 0.94488 in and focal length 35 mm.
const char* const kAngles = "\thoriz_aspect 0.95002\n\tvert_aspect 0.660594\n";

// The aspect is 1.41732 / 0.94488 = 1.5. The angles are full angles in radians: the film back is
// 36 mm wide, and 2 * atan(18 / 35) gives 0.95002.
TEST_F(CameraWriterTest, PerspectiveCameraWritesAspectPlanesAndAngles) {
    MakeCamera("view");
    mel("setAttr view.nearClipPlane 0.5; setAttr view.farClipPlane 200;");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteCamera, "view"),
              std::string("CAMERA view\n{\n\tid 1\n\taspect 1.5\n\tnear 0.5\n\tfar 200\n") + kAngles + "}\n");
}

TEST_F(CameraWriterTest, RemovedZScaleMultipliesOnlyTheClippingPlanes) {
    MakeCamera("view", "setAttr viewX.scale 3 5 2;");
    UseOptions("-remove_scale=1;-scaling_factor=1;");
    // The z scale of 2 turns the default planes 0.1 and 10000 into 0.2 and 20000; x and y leave
    // the aspect at 1.5.
    EXPECT_EQ(Chunk(&ChunkWriter::WriteCamera, "view"),
              std::string("CAMERA view\n{\n\tid 1\n\taspect 1.5\n\tnear 0.2\n\tfar 20000\n") + kAngles + "}\n");
    UseOptions("-remove_scale=0;-scaling_factor=1;");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteCamera, "view"),
              std::string("CAMERA view\n{\n\tid 1\n\taspect 1.5\n\tnear 0.1\n\tfar 10000\n") + kAngles + "}\n");
}

TEST_F(CameraWriterTest, OrthographicCameraWritesNothing) {
    MakeCamera("top");
    mel("setAttr top.orthographic 1;");
    EXPECT_EQ(Chunk(&ChunkWriter::WriteCamera, "top"), "");
}

TEST_F(CameraWriterTest, HostFailureEndsTheChunkWithTheHostText) {
    MakeCamera("broken");
    mel("setAttr broken.focalLength 0;");
    const std::string text = Chunk(&ChunkWriter::WriteCamera, "broken", false);
    // The lines before the angles are already in the file when the failure comes, and they stay
    // there.
    EXPECT_NE(text.find("\taspect 1.5\n\tnear 0.1\n\tfar 10000\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("horiz_aspect"), std::string::npos) << text;
    EXPECT_FALSE(Errors().empty());
}

TEST_F(CameraWriterTest, CamerasLoadAndConvertToBinary) {
    MakeCamera("view");
    core->Registry().CollectScene();
    for (const char* form : {"-ascii=1;", "-ascii=0;"}) {
        UseOptions(std::string(VRQ::kDefaultOptionString) + form);
        const std::string path = Path("camera.vrq");
        ASSERT_TRUE(core->ExportFile(path)) << form;
        VRQ::InitSdk();
        {
            // The inner block destroys the model before ReleaseSdk runs.
            VRQ::XModel model;
            ASSERT_EQ(model.Load(path), VRQ::kFileOk) << form;
            EXPECT_NE(VRQ::NodeCast<VRQ::XCamera>(model.FindNode("view")), nullptr) << form;
        }
        VRQ::ReleaseSdk();
    }
}

} // namespace
