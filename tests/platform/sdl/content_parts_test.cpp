// The content in parts, as the web page brings it: the game starts from the content's list of
// files (.files) for what has not arrived, reads and checks what has, and the packer's list
// says of every file what the game itself reads from it.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/assets.hpp"
#include "platform/core/file_io.hpp"

namespace tapland {
namespace {

namespace fs = std::filesystem;

std::string source_dir() {
    const char* source = std::getenv("TAPLAND_SOURCE");
    return source ? source : ".";
}

class ContentParts : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tapland-parts-" + std::to_string(getpid()) + "-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir_ / "pictures");
        fs::create_directories(dir_ / "sounds");
    }
    void TearDown() override { fs::remove_all(dir_); }
    void write(const std::string& name, const std::string& bytes) { ASSERT_TRUE(write_file((dir_ / name).string(), bytes)); }
    fs::path dir_;
};

TEST_F(ContentParts, WhatHasNotArrivedComesFromTheList) {
    write(".files",
          "pictures/later.svg\t900\t320\t240\t0.0\n"
          "pictures/later.png\t500\t64\t32\t0.0\n"
          "pictures/broken.svg\t10\t100\t100\t0.0\n"
          "sounds/later.ogg\t7000\t0\t0\t2.5306122448979593\n"
          "fonts/later.ttf\t600000\t0\t0\t0.0\n");
    write("pictures/broken.svg", "<svg viewBox='0 0 100 100'>");  // arrived, and broken
    Assets assets(dir_.string());

    struct Case {
        std::string name;
        bool vector;
        int w, h;
    };
    for (const Case& c : {Case{"pictures/later.svg", true, 320, 240}, Case{"pictures/later.png", false, 64, 32}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        Picture p = assets.picture(c.name, &error);
        ASSERT_TRUE(p) << error;
        EXPECT_EQ(p.data()->vector, c.vector);
        EXPECT_EQ(p.data()->width_px, c.w);
        EXPECT_EQ(p.data()->height_px, c.h);
        EXPECT_EQ(p.data()->file, (dir_ / c.name).string());  // where it will be
    }
    std::string error;
    Picture crop = assets.picture_crop("pictures/later.svg", 0, 120, 160, 120, &error);
    ASSERT_TRUE(crop) << error;
    EXPECT_EQ(crop.data()->crop_h, 120);
    EXPECT_FALSE(assets.picture_crop("pictures/later.svg", 0, 200, 160, 120, &error));
    EXPECT_EQ(error, "crop of \"pictures/later.svg\" lies outside the picture");

    Clip clip = assets.clip("sounds/later.ogg", &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_DOUBLE_EQ(clip.duration_s(), 2.5306122448979593);
    EXPECT_EQ(assets.check_font("fonts/later.ttf"), "");

    // A file that is there is read and checked as always, listed or not.
    EXPECT_FALSE(assets.picture("pictures/broken.svg", &error));
    EXPECT_NE(error.find("unreadable picture"), std::string::npos) << error;
    // Neither there nor listed: missing, as on the desktop.
    EXPECT_FALSE(assets.picture("pictures/nowhere.svg", &error));
    EXPECT_EQ(error, "missing picture file \"" + (dir_ / "pictures/nowhere.svg").string() + "\"");
    EXPECT_FALSE(assets.clip("sounds/nowhere.ogg", &error));
    EXPECT_EQ(error, "missing clip file \"" + (dir_ / "sounds/nowhere.ogg").string() + "\"");
}

TEST_F(ContentParts, WithoutAListAMissingFileIsMissing) {
    Assets assets(dir_.string());
    std::string error;
    EXPECT_FALSE(assets.picture("pictures/later.svg", &error));
    EXPECT_EQ(error, "missing picture file \"" + (dir_ / "pictures/later.svg").string() + "\"");
    EXPECT_NE(assets.check_font("fonts/later.ttf"), "");
}

// The packer's list against the game's own reading of every picture and clip of the content:
// the web build starts from the list, so a size or a length read differently there would move
// or time things differently in the browser.
TEST_F(ContentParts, ThePackersListSaysWhatTheGameReads) {
    const std::string content = source_dir() + "/content";
    const std::string out = (dir_ / "site").string();
    const std::string command = "python3 '" + source_dir() + "/scripts/web-content' '" + content + "' '" + out + "' > /dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    std::string index_text, start;
    ASSERT_TRUE(read_file(out + "/content.json", index_text));
    ASSERT_TRUE(read_file(out + "/content-start.data", start));
    const auto index = nlohmann::json::parse(index_text);
    std::string listing;
    std::set<std::string> packed;
    for (const auto& part : index["parts"])
        for (const auto& f : part["files"]) {
            packed.insert(f[0].get<std::string>());
            if (f[0] == ".files" && part["file"] == "content-start.data")
                listing = start.substr(f[1].get<size_t>(), f[2].get<size_t>());
        }
    ASSERT_FALSE(listing.empty()) << "no .files in the start part";
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (!entry.is_regular_file()) continue;
        EXPECT_TRUE(packed.count(fs::relative(entry.path(), content).generic_string())) << entry.path();
    }

    Assets game(content);
    std::istringstream lines(listing);
    std::string line;
    int pictures = 0, clips = 0;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string name, bytes, w, h, seconds;
        std::getline(fields, name, '\t'), std::getline(fields, bytes, '\t'), std::getline(fields, w, '\t'),
            std::getline(fields, h, '\t'), std::getline(fields, seconds);
        SCOPED_TRACE(name);
        EXPECT_EQ(std::stoull(bytes), fs::file_size(content + "/" + name));
        std::string error;
        if (name.rfind("pictures/", 0) == 0) {
            Picture p = game.picture(name, &error);
            ASSERT_TRUE(p) << error;
            EXPECT_EQ(std::to_string(p.data()->width_px) + "x" + std::to_string(p.data()->height_px), w + "x" + h);
            ++pictures;
        } else if (name.rfind("sounds/", 0) == 0) {
            Clip c = game.clip(name, &error);
            ASSERT_TRUE(c) << error;
            EXPECT_EQ(c.duration_s(), std::strtod(seconds.c_str(), nullptr));
            ++clips;
        }
    }
    EXPECT_GT(pictures, 0);
    EXPECT_GT(clips, 0);
}

}  // namespace
}  // namespace tapland
