#include "app/content_folder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace tapland {
namespace {

namespace fs = std::filesystem;

// A layout: the folders under a scratch root that hold a scenes.json, the folders that exist
// without one, where the executable is, and which folder the game must take.
struct Layout {
    const char* name;
    std::vector<std::string> with_scenes;
    std::vector<std::string> empty_folders;
    std::string executable_folder;  // relative to the root; "" for "the system cannot tell"
    std::string expected;           // relative to the root; "content" for the working folder's
};

class ContentFolder : public ::testing::TestWithParam<Layout> {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() / ("tapland_content_folder_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" + GetParam().name);
        fs::remove_all(root_);
        fs::create_directories(root_);
        for (const std::string& f : GetParam().with_scenes) {
            fs::create_directories(root_ / f);
            std::ofstream(root_ / f / "scenes.json") << "[]";
        }
        for (const std::string& f : GetParam().empty_folders) fs::create_directories(root_ / f);
    }
    void TearDown() override { fs::remove_all(root_); }
    fs::path root_;
};

TEST_P(ContentFolder, TakesTheExecutablesOwnContentFirst) {
    const Layout& l = GetParam();
    const std::string exe = l.executable_folder.empty() ? "" : (root_ / l.executable_folder).string() + "/";
    const std::string found = find_content_folder(exe);
    if (l.expected == "content") {
        EXPECT_EQ(found, "content");
    } else {
        EXPECT_EQ(fs::weakly_canonical(found), fs::weakly_canonical(root_ / l.expected));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, ContentFolder,
    ::testing::Values(
        Layout{"checkout_build", {"src/content"}, {"src/build"}, "src/build", "src/content"},
        Layout{"beside_the_executable", {"dist/content"}, {}, "dist", "dist/content"},
        Layout{"installed", {"usr/share/games/tapland"}, {"usr/games"}, "usr/games", "usr/share/games/tapland"},
        // A content folder without its scene list is not the game's: the installed one wins.
        Layout{"installed_beside_a_stray_folder", {"usr/share/games/tapland"}, {"usr/content", "usr/games/content"},
               "usr/games", "usr/share/games/tapland"},
        Layout{"checkout_before_installed", {"p/content", "p/share/games/tapland"}, {"p/games"}, "p/games", "p/content"},
        Layout{"nothing_found", {}, {"bin"}, "bin", "content"},
        Layout{"executable_unknown", {"elsewhere/content"}, {}, "", "content"}),
    [](const ::testing::TestParamInfo<Layout>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tapland
