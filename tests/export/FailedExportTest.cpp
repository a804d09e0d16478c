// Exports that fail part way: the previous export stays whole, nothing partial is left,
// and the message names the file and the system's reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <vector>

#include <stb_image_write.h>

#include "ExportFixture.h"
#include "ExporterCore.h"
#include "VRQ/VRQ.h"

using VRQ::ExporterCore;

namespace {

// Writes past the limit fail with EFBIG; the signal that would end the process meanwhile
// is ignored, as the host program ignores it.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        previous = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = saved;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previous);
    }

private:
    rlimit saved{};
    void (*previous)(int) = SIG_DFL;
};

class FailedExportTest : public ExportTest {
protected:
    // A PNG of one colour.
    std::string Image(const std::string& name, int side, uint8_t r, uint8_t g, uint8_t b) {
        std::vector<uint8_t> rgb(static_cast<size_t>(side) * side * 3);
        for (size_t i = 0; i < rgb.size(); i += 3) rgb[i] = r, rgb[i + 1] = g, rgb[i + 2] = b;
        const std::string path = Path(name);
        EXPECT_NE(stbi_write_png(path.c_str(), side, side, 3, rgb.data(), side * 3), 0);
        return path;
    }
    // A cube whose material's colour is a file texture reading image, and locators enough
    // to make the scene file as large as wanted.
    void Scene(const std::string& image, int locators) {
        vrqhost::resetScene();
        mel("polyCube -n box; shadingNode -asShader lambert -n m; shadingNode -asTexture file -n tex;"
            "setAttr tex.fileTextureName -type \"string\" \"" + image + "\"; connectAttr tex.outColor m.color;"
            "string $sg = `sets -renderable true -noSurfaceShader true -empty -name sg`;"
            "connectAttr m.outColor sg.surfaceShader; sets -e -forceElement sg box;");
        mel("for ($i = 0; $i < " + std::to_string(locators) +
            "; $i++) { string $t = `createNode transform -n (\"t\" + $i)`; createNode locator -n (\"l\" + $i) -p $t; }");
    }
    bool Export(const std::string& path) {
        ExporterCore core;
        return core.ExportAll(path);
    }
    std::set<std::string> Files(const std::string& in) const {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(in)) names.insert(entry.path().filename().string());
        return names;
    }
    bool HasError(const std::string& text) const {
        for (const std::string& error : Errors())
            if (error == text) return true;
        return false;
    }
};

// The scene file or the side file does not fit: the export fails naming that file and
// the reason, and the earlier export's scene and side file are as they were and still
// load together (its own record, not the failed export's).
TEST_F(FailedExportTest, AFailedExportLeavesThePreviousExportWhole) {
    const std::string red = Image("red.png", 8, 255, 0, 0);
    const std::string blue = Image("blue.png", 8, 0, 0, 255);
    const std::string big = Image("big.png", 1024, 0, 255, 0);
    const struct {
        const char* form;
        const std::string* image;
        int locators;
        bool sceneFails;
    } cases[] = {
        {"-ascii=1", &blue, 3000, true}, {"-ascii=1", &big, 0, false},
        {"-ascii=0", &blue, 3000, true}, {"-ascii=0", &big, 0, false},
    };
    const std::string scene = Path("T.vrq"), side = Path("T.vtq");
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form) + " " + *c.image);
        UseOptions(std::string(VRQ::kDefaultOptionString) + c.form + ";");
        Scene(red, 0);
        ASSERT_TRUE(Export(scene));
        const std::string oldScene = ReadFile(scene), oldSide = ReadFile(side);
        Scene(*c.image, c.locators);
        vrqhost::clearMessages();
        {
            FileSizeLimit limit(64 * 1024);
            EXPECT_FALSE(Export(scene));
        }
        EXPECT_TRUE(c.sceneFails ? HasError("Could not write output file " + scene + ": File too large")
                                 : HasError("Unable to write texture file " + side + ": File too large"))
            << testing::PrintToString(Errors());
        // Compared whole, not printed: the side file holds pixels.
        EXPECT_TRUE(ReadFile(scene) == oldScene);
        EXPECT_TRUE(ReadFile(side) == oldSide);
        EXPECT_EQ(Files(folder), (std::set<std::string>{"T.vrq", "T.vtq", "red.png", "blue.png", "big.png"}));
        VRQ::InitSdk();
        {
            VRQ::XModel model;
            ASSERT_EQ(model.Load(scene), VRQ::kFileOk);
            ASSERT_EQ(model.TextureRecords().Size(), 1u);
            EXPECT_EQ(model.TextureRecords()[0]->path, red);
            EXPECT_EQ(model.TextureRecords()[0]->pixels.at(0), 255);
        }
        VRQ::ReleaseSdk();
    }
}

// A full disk: the error names the scene file and the system's reason, and neither a
// scene nor a side file is left. Needs a small file system of its own (root).
TEST_F(FailedExportTest, AFullDiskLeavesNoSceneAndNoSideFile) {
    const std::string image = Image("red.png", 8, 255, 0, 0);
    const std::string tiny = Path("tiny");
    std::filesystem::create_directories(tiny);
    if (geteuid() != 0 || mount("tmpfs", tiny.c_str(), "tmpfs", 0, "size=16k") != 0)
        GTEST_SKIP() << "mounting a 16 KiB file system needs root; the full disk is not tried";
    // Unmounted however the test ends, so that the test's folder can go.
    const std::unique_ptr<const std::string, void (*)(const std::string*)> mounted(
        &tiny, [](const std::string* at) { umount(at->c_str()); });
    for (const char* form : {"-ascii=1;", "-ascii=0;"}) {
        SCOPED_TRACE(form);
        UseOptions(std::string(VRQ::kDefaultOptionString) + form);
        Scene(image, 3000);
        vrqhost::clearMessages();
        EXPECT_FALSE(Export(tiny + "/full.vrq"));
        EXPECT_TRUE(HasError("Could not write output file " + tiny + "/full.vrq: No space left on device"))
            << testing::PrintToString(Errors());
        EXPECT_TRUE(Files(tiny).empty()) << testing::PrintToString(Files(tiny));
    }
}

// The side file's name is taken by a folder: the reason is given and no scene is made.
TEST_F(FailedExportTest, ASideFileThatCannotBeMadeIsNamedWithTheReason) {
    Scene(Image("red.png", 8, 255, 0, 0), 0);
    std::filesystem::create_directories(Path("s.vtq"));
    EXPECT_FALSE(Export(Path("s.vrq")));
    EXPECT_TRUE(HasError("Unable to write texture file " + Path("s.vtq") + ": Is a directory"))
        << testing::PrintToString(Errors());
    EXPECT_EQ(Files(folder), (std::set<std::string>{"red.png", "s.vtq"}));
}

// A folder that refuses new files is named as the folder, not as the (writable) target.
// Run as user nobody when the test runs as root, who may write anywhere.
TEST_F(FailedExportTest, AFolderThatRefusesNewFilesIsNamedAsSuch) {
    const std::string locked = Path("locked");
    std::filesystem::create_directories(locked);
    const std::string target = locked + "/t.vrq";
    WriteFile(target, "old\n");
    chmod(target.c_str(), 0666);
    chmod(folder.c_str(), 0755);
    chmod(locked.c_str(), geteuid() == 0 ? 0755 : 0555);
    mel("createNode transform -n grp; createNode locator -n loc -p grp;");
    int messages[2];
    ASSERT_EQ(pipe(messages), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(messages[0]);
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        const bool exported = Export(target);
        std::string text;
        for (const std::string& error : Errors()) text += error + "\n";
        const bool sent = write(messages[1], text.data(), text.size()) == static_cast<ssize_t>(text.size());
        _exit(exported || !sent ? 1 : 0);
    }
    close(messages[1]);
    std::string got;
    char buffer[4096];
    ssize_t n;
    while ((n = read(messages[0], buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<size_t>(n));
    close(messages[0]);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << got;
    EXPECT_NE(got.find("Could not open output file " + target + ": cannot create a file in the folder " + locked +
                       ": Permission denied"),
              std::string::npos)
        << got;
    EXPECT_EQ(ReadFile(target), "old\n");
    chmod(locked.c_str(), 0755);
}

} // namespace
