// Content that is hostile or badly broken: numbers beyond range, nesting without end, pictures,
// sounds and fonts that are not what their names say. Each is one content error naming the
// file (and line where the text is), never a crash, a hang or a quiet acceptance.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>

#include "platform/core/audio.hpp"
#include "platform/core/content/loader.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/ui.hpp"

namespace tapland {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Falls back to the current folder when TAPLAND_SOURCE is not set, so the tests also run when
// started from the top of the source tree.
std::string source_dir() {
    const char* source = std::getenv("TAPLAND_SOURCE");
    return source ? source : ".";
}

// Binary mode keeps every byte as it is. A file that cannot be opened gives an empty string, not
// an error; a wrong source folder therefore first shows up as empty good.* copies, which
// TheGoodAssetsOfEachKindLoad reports.
std::string read_bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Built on first use and then shared by the tests in this file, so the types are described only
// once. AudioSource is added by hand next to the UI types because the sound cases need it.
ComponentRegistry& registry() {
    static ComponentRegistry r = [] {
        ComponentRegistry reg;
        register_ui_types(reg);
        reg.add(AudioSource::describe());
        return reg;
    }();
    return r;
}

// A content folder of its own per test, holding copies of real assets of the game and whatever
// the test writes next to them.
struct Limits : ::testing::Test {
    // googletest makes a new fixture object for each test, so this initialiser draws a new number
    // each time and runs going on side by side do not write into one another's folder.
    fs::path dir = fs::temp_directory_path() / ("tapland-limits-" + std::to_string(std::random_device{}()));
    // Held by pointer so that SetUp can build it after the folder is filled. Declared before the
    // loader, which is given a reference to it: members are destroyed in reverse order, so the
    // loader goes first.
    std::unique_ptr<Runtime> rt;
    std::unique_ptr<ContentLoader> loader;
    // Filled in by load() when it returns false; the tests read the file, line, field and message
    // from here.
    ContentError error;

    void SetUp() override {
        // Has to come before the writes: it creates both the folder and its "scenes" subfolder,
        // and an ofstream does not create missing folders.
        fs::create_directories(dir / "scenes");
        write("good.png", read_bytes(source_dir() + "/tests/platform/content_data/pictures/sheet.png"));
        write("good.svg", read_bytes(source_dir() + "/content/pictures/things/apple.svg"));
        write("good.ogg", read_bytes(source_dir() + "/content/sounds/sfx/hit.ogg"));
        write("good.ttf", read_bytes(source_dir() + "/content/fonts/Andika-Regular.ttf"));
        RuntimeOptions o;
        // The runtime and the loader are given the same folder, so asset names and include paths
        // in a test's scene both start from it.
        o.content_dir = dir.string();
        rt = std::make_unique<Runtime>(registry(), std::move(o));
        loader = std::make_unique<ContentLoader>(*rt, dir.string());
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces a file that is already there. The temporary stream closes at the end of the
    // statement, so the bytes are in the file before a later load reads it, and zero bytes inside
    // the string are written like the others.
    void write(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
    }
    std::string good(const std::string& name) { return read_bytes((dir / name).string()); }

    // The text comes from memory, and "bad.json" is only the name that errors report; no such file
    // is written. Errors inside an included file carry that file's full path instead, which is
    // what path() is for.
    bool load(const std::string& text) { return loader->load_scene_text(text, "bad.json", error); }
    std::string path(const std::string& name) { return (dir / name).string(); }
};

// The children are pasted in as they stand, without a check, so a case can pass broken JSON or
// several objects separated by commas.
std::string scene_with(const std::string& children) {
    return R"({"name": "Canvas", "children": [)" + children + "]}";
}
std::string repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// --- numbers and nesting in the text --------------------------------------------------------

struct TextCase {
    // Also becomes the last part of the test's name, so it has to be unique in the table and made
    // of letters, digits and underscores.
    const char* label;
    std::string text;
    int line;             // 0: any
    std::string message;  // a part of the message
};
// googletest prints the parameter of a failed test. Printing the label alone keeps texts of over
// 100,000 characters out of the output.
std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.label; }

const TextCase kTextCases[] = {
    {"NumberTooLargeForADouble", scene_with("{\"name\": \"a\",\n \"scale\": [0.0093, 1e400, 1]}"), 2,
     "number overflow parsing '1e400'"},
    {"NumberTooLargeForAFloat", scene_with(R"({"name": "a", "position": [1e300, 0]})"), 0, "out of range"},
    {"HugeScale", scene_with(R"({"name": "a", "scale": 1e6})"), 0, "out of range"},
    {"ArraysWithoutEnd", "{\"name\": \"Canvas\",\n\"x\": " + repeat("[", 100000) + repeat("]", 100000) + "}", 2,
     "nest deeper than 200 levels"},
    {"RecordsWithoutEnd", "{\"name\": \"Canvas\", \"x\": " + repeat("{\"a\": ", 100000) + "1" + repeat("}", 100000) + "}", 1,
     "nest deeper than 200 levels"},
    {"ParenthesesWithoutEnd", scene_with(R"({"name": "${)" + repeat("(", 100000) + "1" + repeat(")", 100000) + "}\"}"), 0,
     "nested deeper than 64 levels"},
    {"SignsWithoutEnd", scene_with(R"({"name": "${)" + repeat("-", 100000) + "1}\"}"), 0, "signs in a row"},
    {"WholeNumberOverflow", scene_with(R"({"name": "${999999999999999 * 999999999999999}"})"), 0,
     "goes beyond the range of whole numbers"},
    {"DecimalOverflow", scene_with(R"({"name": "${)" + repeat("99999999999.0 * ", 30) + "1.0}\"}"), 0,
     "goes beyond the range of numbers"},
    {"DecimalWithTooManyDigits", scene_with(R"({"name": "${)" + repeat("9", 400) + ".5}\"}"), 0, "number too large"},
    {"SortingOrderBeyondAnInteger", scene_with(R"({"name": "a", "components": [{"type": "SpriteRenderer", "sorting_order": 2147483648}]})"),
     0, "2147483648 is out of range"},
    {"CropCornerAtTheLargestInteger", scene_with(R"({"name": "a", "components": [{"type": "SpriteRenderer", "sprite": {"picture": "good.png", "crop": [2147483647, 2147483647, 2147483647, 2147483647]}}]})"),
     0, "\"crop\" must be [x, y, w, h] in whole pixels from 0 to"},
    {"SpriteSizeOfAMillion", scene_with(R"({"name": "a", "components": [{"type": "SpriteRenderer", "size": [1e9, 1e9]}]})"), 0,
     "is out of range (each side 0 to 65536)"},
    {"NegativeImageSize", scene_with(R"({"name": "a", "components": [{"type": "Image", "size": [-5, 10]}]})"), 0,
     "is out of range"},
    {"FontSizeOfABillion", scene_with(R"({"name": "a", "components": [{"type": "Text", "font": "good.ttf", "font_size": 1e9}]})"), 0,
     "font_size 1000000000 is out of range (1 to 1000)"},
    {"ZeroFontSize", scene_with(R"({"name": "a", "components": [{"type": "Text", "font": "good.ttf", "font_size": 0}]})"), 0,
     "font_size 0 is out of range"},
};

// Joins the folder fixture with the case parameter, so every row of the table starts with a fresh
// folder, runtime and loader.
class LimitsText : public Limits, public ::testing::WithParamInterface<TextCase> {};

TEST_P(LimitsText, IsOneContentErrorWithItsLine) {
    const TextCase& c = GetParam();
    EXPECT_FALSE(load(c.text));
    EXPECT_EQ(error.file, "bad.json");
    if (c.line) {
        EXPECT_EQ(error.line, c.line);
    }
    EXPECT_THAT(error.message, HasSubstr(c.message));
    // The deep nesting cases are over 100,000 characters long, so a message that quoted its input
    // in full would go far past this limit.
    EXPECT_LT(error.formatted().size(), 400u) << "the message repeats the whole bad text";
    // A refused scene must not leave a half-built tree behind.
    EXPECT_TRUE(rt->root().children().empty());
}

INSTANTIATE_TEST_SUITE_P(Limits, LimitsText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.label); });

// --- nesting through templates and includes ---------------------------------------------------

TEST_F(Limits, ObjectsNestedThroughTemplatesStopAtTheDepthLimit) {
    // t0 holds t1 holds t2 ... : no template uses itself, yet the tree is 20,000 deep.
    std::string templates;
    const int n = 20000;
    // Each template holds one object whose only child uses the next: t0 has a child using t1, and
    // so on up to t19999, which has no children and ends the chain. No cycle exists, so a check
    // for templates that use themselves cannot be what stops the load.
    for (int i = 0; i < n; ++i) {
        templates += (i ? ", " : "") + std::string("\"t") + std::to_string(i) + "\": {\"params\": [], \"object\": {\"name\": \"o\"" +
                     (i + 1 < n ? ", \"children\": [{\"use\": \"t" + std::to_string(i + 1) + "\"}]" : "") + "}}";
    }
    EXPECT_FALSE(load("{\"name\": \"Canvas\", \"templates\": {" + templates + "}, \"children\": [{\"use\": \"t0\"}]}"));
    // Each step goes one template and one object deeper, so either limit may be reached first, and
    // both messages are right.
    EXPECT_THAT(error.message, AnyOf(HasSubstr("objects nest deeper than 64 levels"), HasSubstr("templates use each other more than 64 deep")));
}

TEST_F(Limits, ALongIncludeChainStopsAtTheDepthLimit) {
    const int n = 5000;
    // c0.json includes c1.json and so on; c4999.json is a plain object. The chain is finite and
    // has no cycle, so only the depth limit can stop it.
    for (int i = 0; i < n; ++i)
        write("scenes/c" + std::to_string(i) + ".json",
              i + 1 < n ? "{\"include\": \"scenes/c" + std::to_string(i + 1) + ".json\"}" : "{\"name\": \"leaf\"}");
    EXPECT_FALSE(load(scene_with(R"({"include": "scenes/c0.json"})")));
    EXPECT_EQ(error.field, "include");
    EXPECT_THAT(error.message, HasSubstr("files include each other more than 32 deep"));
}

// --- which file and line an error names ----------------------------------------------------------

TEST_F(Limits, ABadNumberInAnIncludedFileIsReportedInThatFileWithItsLine) {
    write("scenes/part.json", "{\n  \"name\": \"part\",\n  \"position\": [1e999, 0]\n}\n");
    EXPECT_FALSE(load(scene_with(R"({"include": "scenes/part.json"})")));
    EXPECT_EQ(error.file, path("scenes/part.json"));
    EXPECT_EQ(error.line, 3);
    EXPECT_THAT(error.message, HasSubstr("number overflow"));
}

TEST_F(Limits, AnErrorInATableNamesTheTablesFileAndTheLineOfTheBadEntry) {
    write("scenes/sounds.json", "{\n \"tables\": {\n  \"clips\": [\n   \"good.ogg\",\n   \"missing.ogg\"\n  ]\n }\n}\n");
    EXPECT_FALSE(load(scene_with(R"({"include": "scenes/sounds.json"},
        {"name": "a", "components": [{"type": "Image", "picture": "${clips}"}]})")));
    // Image.picture is one picture, so the whole table is wrong: named at the table's line.
    EXPECT_EQ(error.file, path("scenes/sounds.json"));
    EXPECT_EQ(error.line, 3);
    EXPECT_THAT(error.message, HasSubstr("in table \"clips\""));
}

// --- assets are what their names say ---------------------------------------------------------------

struct AssetCase {
    // The last part of the test's name, under the same rules as the label of a TextCase.
    const char* label;
    std::string file;                                       // written under the content folder
    // Left null when no file is to be written, as in FontMissing.
    std::function<std::string(const std::string&)> bytes;  // from the good file of its kind
    std::string message;
};
std::ostream& operator<<(std::ostream& os, const AssetCase& c) { return os << c.label; }

// The seed is fixed and the standard defines the output of mt19937, so the garbage is the same in
// every run and a failure can be repeated. Only the low byte of each number is kept.
std::string random_bytes(size_t n) {
    std::mt19937 g(7);
    std::string s(n, '\0');
    for (auto& c : s) c = char(g());
    return s;
}
// Works on its own copy. XOR with a value other than zero always changes the byte, so the result
// is sure to differ from the good file. The position must lie inside the string.
std::string flip(std::string s, size_t at) {
    s[at] = char(s[at] ^ 0x5A);
    return s;
}

// Picks a component that makes the loader read the file, going by its ending; a name that is
// neither .ogg nor .ttf is used as a sprite.
std::string component_for(const std::string& file) {
    if (file.ends_with(".ogg")) return R"({"type": "AudioSource", "clip": ")" + file + "\"}";
    if (file.ends_with(".ttf")) return R"({"type": "Text", "text": "a", "font": ")" + file + "\"}";
    return R"({"type": "SpriteRenderer", "sprite": ")" + file + "\"}";
}

// Each damage aims at one check. A PNG ends with a 12-byte IEND chunk, and the 4 bytes before that
// are the previous chunk's CRC, so a flip 20 bytes from the end changes what that CRC covers but
// not the CRC. The SVG garbage starts right after the ">" of the opening tag, which stays whole.
// The first 2000 bytes of the font keep its list of tables, while tables it points to are cut off.
const AssetCase kAssetCases[] = {
    {"PngWithABadCrc", "x.png", [](const std::string& g) { return flip(g, g.size() - 20); }, "bad CRC"},
    {"PngTruncated", "x.png", [](const std::string& g) { return g.substr(0, g.size() / 2); }, "unreadable picture"},
    {"PngOfRandomBytes", "x.png", [](const std::string&) { return random_bytes(4000); }, "not a PNG file"},
    {"PngEmpty", "x.png", [](const std::string&) { return std::string(); }, "not a PNG file"},
    {"SvgWithGarbageAfterItsHeader", "x.svg",
     [](const std::string& g) { return g.substr(0, g.find('>', g.find("<svg")) + 1) + random_bytes(3000); }, "unreadable picture"},
    {"SvgCutShort", "x.svg", [](const std::string& g) { return g.substr(0, g.rfind("</svg>")); }, "element <svg> is not closed"},
    {"SvgEmpty", "x.svg", [](const std::string&) { return std::string(); }, "no <svg> element"},
    {"OggWithGarbageAfterItsHeader", "x.ogg", [](const std::string& g) { return g.substr(0, 200) + random_bytes(5000); },
     "unreadable clip"},
    {"OggWithGarbageAtTheEnd", "x.ogg", [](const std::string& g) { return g + random_bytes(100); }, "unreadable clip"},
    {"OggWithABadPage", "x.ogg", [](const std::string& g) { return flip(g, g.size() / 2); }, "unreadable clip"},
    {"OggTruncated", "x.ogg", [](const std::string& g) { return g.substr(0, g.size() - 10); }, "unreadable clip"},
    {"FontMissing", "nope.ttf", nullptr, "missing font file"},
    {"FontEmpty", "x.ttf", [](const std::string&) { return std::string(); }, "not a font file"},
    {"FontOfRandomBytes", "x.ttf", [](const std::string&) { return random_bytes(20000); }, "not a TrueType or OpenType font"},
    {"FontTruncated", "x.ttf", [](const std::string& g) { return g.substr(0, 2000); }, "runs past the end of the file"},
};

class LimitsAsset : public Limits, public ::testing::WithParamInterface<AssetCase> {};

TEST_P(LimitsAsset, IsRejectedWhenTheContentLoads) {
    const AssetCase& c = GetParam();
    // The ending, dot included, picks the good file to start from: "x.png" is made from
    // "good.png".
    const std::string ext = c.file.substr(c.file.rfind('.'));
    if (c.bytes) write(c.file, c.bytes(good("good" + ext)));
    EXPECT_FALSE(load(scene_with(R"({"name": "a", "components": [)" + component_for(c.file) + "]}")));
    // The error names the object that uses the asset, so the file was checked during loading and
    // not when first drawn or played.
    EXPECT_EQ(error.object_path, "a");
    EXPECT_THAT(error.message, HasSubstr(c.message));
}

// The counterpart of the cases above: with the same components and undamaged files the scene
// loads, so those refusals come from the damage and not from the setup.
TEST_F(Limits, TheGoodAssetsOfEachKindLoad) {
    EXPECT_TRUE(load(scene_with(R"({"name": "a", "components": [)" + component_for("good.png") + "]}, " +
                                R"({"name": "b", "components": [)" + component_for("good.svg") + "]}, " +
                                R"({"name": "c", "components": [)" + component_for("good.ogg") + "]}, " +
                                R"({"name": "d", "components": [)" + component_for("good.ttf") + "]}")))
        << error.formatted();
}

INSTANTIATE_TEST_SUITE_P(Limits, LimitsAsset, ::testing::ValuesIn(kAssetCases),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace tapland
