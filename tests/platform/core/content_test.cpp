// The scene format: files, includes, templates, fields and references, its error messages and
// the dump. Test scenes live in tests/platform/content_data/ or inline where short.
#include <gtest/gtest.h>

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/app_services.hpp"
#include "platform/core/content/loader.hpp"
#include "platform/core/content/placeholders.hpp"
#include "platform/core/runtime.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"

namespace tapland {
namespace {

using json = nlohmann::json;

// The scenes are read straight from the source tree, since these tests write no files; without
// TAPLAND_SOURCE they have to be started from its top folder.
std::string data_dir() {
    const char* source = std::getenv("TAPLAND_SOURCE");
    return std::string(source ? source : ".") + "/tests/platform/content_data";
}

// A component with one field of each kind the loader has to handle.
struct Tile : Component {
    // The members from here to partner, and shared, are registered in describe() and can be set
    // from content by name. The values given here stay when the content leaves a field out.
    int32_t n = 0;
    float weight = 0;
    bool lit = false;
    std::string word;
    Vec3 offset{};
    // Written in content as an object path, such as "board/b3" or "/" for the root. The pointer
    // does not own the object.
    GameObject* target = nullptr;
    Picture picture;
    Clip clip;
    std::vector<Picture> pictures;
    std::vector<int32_t> numbers;
    // Also written as an object path, but it resolves to the Tile on that object; an object
    // without one is an error.
    Tile* partner = nullptr;
    // One value for all tiles. It would outlive the scene that set it, so describe() registers a
    // reset that puts it back to 0.
    static inline int32_t shared = 0;

    // Not registered as a field, so content cannot set it. In these tests it changes only through
    // the "light" operation.
    int32_t lights = 0;
    // Keeps its first value until on_created runs, which lets a test tell "never created" from
    // "created without a target".
    std::string target_at_creation = "not created";
    // Records what target was at this moment. A path here proves that references were resolved
    // before the component was created; "none" would mean that they came later.
    void on_created() override { target_at_creation = target ? target->path() : "none"; }
    // Adds instead of setting, so the total shows both that the operation ran and which argument
    // it got.
    void light(int32_t k) { lights += k; }

    // The description is built once and lives until the program ends, so the returned reference
    // stays valid. The order of the fields matters: the UnknownField case expects the message to
    // list them starting with "n, weight". The operation's name is listed in an error as well, so
    // renaming or adding one changes the expected texts.
    static const ComponentType& describe() {
        static const ComponentType t = TypeBuilder<Tile>("Tile")
                                           .field("n", &Tile::n)
                                           .field("weight", &Tile::weight)
                                           .field("lit", &Tile::lit)
                                           .field("word", &Tile::word)
                                           .field("offset", &Tile::offset)
                                           .field("target", &Tile::target)
                                           .field("picture", &Tile::picture)
                                           .field("clip", &Tile::clip)
                                           .field("pictures", &Tile::pictures)
                                           .field("numbers", &Tile::numbers)
                                           .field("partner", &Tile::partner)
                                           .field("shared", &Tile::shared)
                                           .op("light", &Tile::light)
                                           .reset([] { shared = 0; })
                                           .build();
        return t;
    }
};

// Has no fields; the tests only ask whether it is present on an object.
struct Marker : Component {
    static const ComponentType& describe() {
        static const ComponentType t = TypeBuilder<Marker>("Marker").build();
        return t;
    }
};

RuntimeOptions test_options() {
    RuntimeOptions o;
    o.content_dir = data_dir();
    return o;
}

// Shared by the tests in this file, as the descriptions never change. The UI types are needed for
// the Button and Text used in the scenes.
ComponentRegistry& test_registry() {
    static ComponentRegistry r = [] {
        ComponentRegistry reg;
        reg.add(Tile::describe());
        reg.add(Marker::describe());
        register_ui_types(reg);
        return reg;
    }();
    return r;
}

struct Content : ::testing::Test {
    // Must stay above loader: members are initialised in the order they are declared, and the
    // loader is built from the runtime.
    Runtime rt{test_registry(), test_options()};
    ContentLoader loader{rt, data_dir()};
    ContentError error;

    // Finds a component by object path. It throws instead of returning null, so a wrong path fails
    // the test with that path in the message, and callers can use the reference directly. ASSERT_
    // macros would not compile here because they need a function returning void.
    template <class T>
    T& at(const std::string& path) {
        GameObject* o = rt.find(path);
        if (!o) throw std::runtime_error("no object " + path);
        T* c = o->get<T>();
        if (!c) throw std::runtime_error("no component on " + path);
        return *c;
    }
    // Direct children only, in tree order. The path must exist, because the result of find is used
    // without a check.
    std::vector<std::string> child_names(const std::string& path) {
        std::vector<std::string> names;
        for (const auto& c : rt.find(path)->children()) names.push_back(c->name());
        return names;
    }
    // The list has to be read first, because load_scene looks up its build number there; number 0
    // is the scene whose root is "Canvas". The function returns void because ASSERT_TRUE needs it
    // to.
    void load_game() {
        ASSERT_TRUE(loader.load_scene_list(error)) << error.formatted();
        ASSERT_TRUE(loader.load_scene(0, error)) << error.formatted();
    }
};

TEST_F(Content, TheSceneListNumbersTheScenesAndLoadsOneByBuildNumber) {
    ASSERT_TRUE(loader.load_scene_list(error)) << error.formatted();
    EXPECT_EQ(loader.scene_count(), 2);
    // The loader also hands the count on to the app services, where components can ask for it.
    EXPECT_EQ(rt.app().scene_count(), 2);

    ASSERT_TRUE(loader.load_scene(1, error)) << error.formatted();
    EXPECT_EQ(rt.root().name(), "Credits");
    EXPECT_NE(rt.find("thanks"), nullptr);
    EXPECT_EQ(rt.app().active_scene(), 1);

    // Loads over a scene that is already there. The checks after it show that the new tree
    // replaces the old one instead of being added to it: "thanks" is gone.
    ASSERT_TRUE(loader.load_scene(0, error)) << error.formatted();
    EXPECT_EQ(rt.root().name(), "Canvas");
    EXPECT_EQ(rt.find("thanks"), nullptr);
    EXPECT_EQ(rt.app().active_scene(), 0);
}

TEST_F(Content, AMissingSceneListOrBuildNumberIsAnErrorAndLeavesAnEmptyScene) {
    // A second loader on the same runtime, pointed at a folder that does not exist. The last part
    // of the expected message is the system's own text for a missing file.
    ContentLoader nowhere(rt, data_dir() + "/no_such_folder");
    EXPECT_FALSE(nowhere.load_scene_list(error));
    EXPECT_EQ(error.formatted(), data_dir() + "/no_such_folder/scenes.json: cannot read the file (No such file or directory)");

    ASSERT_TRUE(loader.load_scene_list(error));
    // A good scene is loaded first, so that the empty root at the end proves that the failed load
    // cleared it. With two scenes the valid numbers are 0 and 1, which makes 2 the first one past
    // the end.
    ASSERT_TRUE(loader.load_scene(1, error));
    EXPECT_FALSE(loader.load_scene(2, error));
    EXPECT_EQ(error.message, "no scene with build number 2 (the list has 2)");
    EXPECT_TRUE(rt.root().children().empty());
}

TEST_F(Content, IncludesAndTemplatesBuildTheTreeInOrder) {
    load_game();
    EXPECT_EQ(child_names("/"), (std::vector<std::string>{"board", "menu", "footer"}));
    // b7 is not in this list because it stands under "menu". The comparison covers names and order
    // together, so an object that is left out, doubled or moved fails it.
    EXPECT_EQ(child_names("board"), (std::vector<std::string>{"b1", "b2", "b3", "b4", "b5", "b6", "b8", "label8"}));
    EXPECT_EQ(child_names("menu"), (std::vector<std::string>{"button", "b7"}));
    EXPECT_NE(rt.root().get<Marker>(), nullptr);
}

TEST_F(Content, TemplateParametersFillFieldsWithTheirOwnTypes) {
    load_game();
    // One instance checked for each kind of value: a number stays a number, a text a text and a
    // list a list. If parameters were pasted in as text, n and numbers would be refused with
    // "expected an integer" and "expected a list".
    const Tile& b3 = at<Tile>("board/b3");
    EXPECT_EQ(b3.n, 3);
    EXPECT_EQ(b3.word, "c");  // from the table, indexed by the loop variable
    EXPECT_EQ(b3.numbers, (std::vector<int32_t>{2, 3, 4}));
    EXPECT_FALSE(b3.lit);     // a default
    EXPECT_EQ(rt.find("board/b3")->local_position(), (Vec3{300, 0, 0}));
    EXPECT_TRUE(at<Tile>("board/b5").lit);  // for_each overrides the default
    EXPECT_EQ(at<Tile>("board/b6").word, "f");
    EXPECT_EQ(at<Tile>("board/b8").word, "h");  // a template using a template
    EXPECT_EQ(at<Tile>("board/label8").word, "label of b8");
    EXPECT_EQ(at<Tile>("board/label8").offset, (Vec3{1, 0, 0}));
}

TEST_F(Content, ReferencesResolveAnywhereInTheFinishedTree) {
    load_game();
    // b3 and b7 each point at their own object, which shows that a reference inside a template is
    // worked out for each instance and not once for the template.
    EXPECT_EQ(at<Tile>("board/b3").target, rt.find("board/b3"));
    EXPECT_EQ(at<Tile>("menu/b7").target, rt.find("menu/b7"));
    const Tile& button = at<Tile>("menu/button");
    EXPECT_EQ(button.target, &rt.root());
    // A component reference is compared by address: it has to be the very Tile that at() finds,
    // not an equal one.
    EXPECT_EQ(button.partner, &at<Tile>("board/b2"));
    EXPECT_EQ(at<Tile>("board").target, rt.find("footer"));  // built after board, in another file
    EXPECT_EQ(at<Tile>("board").partner, &button);
    // A button's actions reach the operation named in content.
    rt.run_actions(at<Button>("menu/button").on_click);
    // lights starts at 0, so 3 means that the operation ran with its argument. b1 stands under the
    // inactive board and has not been created, yet the action still reaches it.
    EXPECT_EQ(at<Tile>("board/b1").lights, 3);
}

TEST_F(Content, PicturesCropsAndClipsComeFromTheContentFolder) {
    load_game();
    const Tile& button = at<Tile>("menu/button");
    ASSERT_TRUE(button.picture);
    // A picture keeps the name written in content, relative to the content folder, not the full
    // path on disk.
    EXPECT_EQ(button.picture.name(), "pictures/sheet.png");
    const PictureData& crop = *button.picture.data();
    // Compared as x, y, width and height: a piece 16 wide and 32 high that starts 16 pixels from
    // the left.
    EXPECT_EQ((std::vector<int>{crop.crop_x, crop.crop_y, crop.crop_w, crop.crop_h}), (std::vector<int>{16, 0, 16, 32}));
    EXPECT_DOUBLE_EQ(button.clip.duration_s(), 0.5);
    ASSERT_EQ(button.pictures.size(), 2u);
    // An SVG is marked as vector and still reports a width in pixels.
    EXPECT_TRUE(button.pictures[0].data()->vector);
    EXPECT_EQ(button.pictures[0].data()->width_px, 128);
}

TEST_F(Content, TransformsActiveFlagsAndClassWideFieldsAreSet) {
    load_game();
    EXPECT_EQ(rt.root().local_scale(), (Vec3{0.5f, 0.5f, 0.5f}));
    // The object's own flag. Children of an inactive object keep theirs: the dump test expects b3
    // to be active under this board.
    EXPECT_FALSE(rt.find("board")->active_self());
    EXPECT_EQ(rt.find("board")->local_euler(), (Vec3{0, 0, 90}));
    const GameObject& footer = *rt.find("footer");
    // Position, scale and rotation hold three different numbers each, so axes that were swapped,
    // or one transform stored in place of another, would be noticed.
    EXPECT_EQ(footer.local_position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(footer.local_scale(), (Vec3{2, 3, 4}));
    EXPECT_EQ(footer.local_euler(), (Vec3{10, 20, 30}));
    // Read from the class and not from an object: content set it through a component, but there is
    // one value for all tiles.
    EXPECT_EQ(Tile::shared, 42);
}

TEST_F(Content, FieldsAreSetBeforeTheSceneStartsAndInactiveObjectsWait) {
    load_game();
    // "/" is the root's path. target was therefore already resolved when on_created ran; had the
    // scene started first, this would read "none".
    EXPECT_EQ(at<Tile>("menu/button").target_at_creation, "/");
    // The board is inactive, so on_created has not run for the tiles under it, although their
    // fields are set.
    EXPECT_EQ(at<Tile>("board/b1").target_at_creation, "not created");
}

TEST_F(Content, TheDumpListsTheFlattenedTreeWithEveryField) {
    load_game();
    const json dump = ContentLoader::dump(rt.root());
    std::vector<std::string> paths;
    for (const auto& entry : dump) paths.push_back(entry["path"]);
    // Depth first, with each parent before its children and siblings in tree order. Inactive
    // objects are listed too. The indexes used below count in this list, so an object added to the
    // scene shifts them.
    EXPECT_EQ(paths, (std::vector<std::string>{"/", "board", "board/b1", "board/b2", "board/b3", "board/b4", "board/b5",
                                               "board/b6", "board/b8", "board/label8", "menu", "menu/button", "menu/b7",
                                               "footer"}));
    // Index 4 is b3: "/" is 0, board 1, b1 2 and b2 3.
    const json& b3 = dump[4];
    EXPECT_EQ(b3["name"], "b3");
    EXPECT_EQ(b3["active"], true);
    EXPECT_EQ(b3["position"], json::parse("[300, 0, 0]"));
    EXPECT_EQ(b3["scale"], json::parse("[1, 1, 1]"));
    ASSERT_EQ(b3["components"].size(), 1u);
    const json& tile = b3["components"][0];
    EXPECT_EQ(tile["type"], "Tile");
    // Field values are dumped as text. The integer 3 becomes "3", a text keeps its own quotes so
    // that it cannot be mistaken for a number or a path, a reference becomes the path of its
    // object and an empty picture "none". The transform above is dumped as real JSON numbers.
    EXPECT_EQ(tile["fields"]["n"], "3");
    EXPECT_EQ(tile["fields"]["word"], "\"c\"");
    EXPECT_EQ(tile["fields"]["target"], "board/b3");
    EXPECT_EQ(tile["fields"]["numbers"], "[2, 3, 4]");
    EXPECT_EQ(tile["fields"]["picture"], "none");
    EXPECT_EQ(dump[1]["active"], false);
    // Entry 11 is menu/button, and its Button is the second component, so this check depends on
    // their order in the scene file.
    EXPECT_EQ(dump[11]["components"][1]["type"], "Button");
}

TEST_F(Content, AnErrorNamesFileObjectPathAndFieldOnOneLine) {
    const std::string text = R"({"name": "Canvas", "children": [{"name": "b3", "components": [{"type": "Tile", "word": 7}]}]})";
    // The text is passed in directly; the file name serves as the label that the error has to
    // repeat.
    EXPECT_FALSE(loader.load_scene_text(text, "scenes/game.json", error));
    EXPECT_EQ(error.formatted(), "scenes/game.json: b3: field Tile.word: expected a text");
}

// --- each kind of bad content gives one message ------------------------------------------

struct BadContent {
    // Used as the test's name, so it must be unique and hold only letters, digits and underscores.
    const char* label;
    std::string text;         // the scene, loaded as "bad.json"
    std::string file;         // "{dir}" stands for the test data folder
    // Compared exactly, 0 included: only syntax errors expect a line here, and the other cases
    // expect none.
    int line;
    // "/" is the root and "a/b" an object below it. Empty means that the error came before any
    // object was reached, as with a syntax error.
    std::string object_path;
    std::string field;
    // Only the beginning is compared, so the parser's own details or a long list of fields may
    // follow.
    std::string message;      // the start of the message
};

std::ostream& operator<<(std::ostream& os, const BadContent& c) { return os << c.label; }

std::string scene_with(const std::string& children) {
    return R"({"name": "Canvas", "children": [)" + children + "]}";
}
// Puts the component on an object named "a", which is why the cases built with it expect "a" as
// the object path.
std::string object_with(const std::string& component) {
    return scene_with(R"({"name": "a", "components": [)" + component + "]}");
}
// Ends with a comma, so another child has to follow it. It must stay above kBadContent: variables
// in one file are initialised in the order they are defined, and the table's texts are built from
// this one.
const std::string kLibrary = R"({"include": "scenes/library.json"}, )";

// Each row has a single mistake, so only one message can be right. The object path is where the
// loader stood: an unknown template in a child of the root is reported at "/", while the mistake
// inside broken_tile is reported at "b2", the instance made with n = 2, and in the library's file.
// The crop [60, 0, 8, 8] reaches to pixel 68, past the right edge of the sheet. The cycle is found
// in cycle_b.json, when it asks for cycle_a.json a second time.
const BadContent kBadContent[] = {
    {"SyntaxErrorWithItsLine", "{\n  \"name\": \"Canvas\",\n  \"children\": [\n    {\"name\": \"a\",}\n  ]\n}",
     "bad.json", 4, "", "", "syntax error while parsing object key"},
    {"SyntaxErrorInAnIncludedFile", scene_with(R"({"include": "scenes/broken.json"})"),
     "{dir}/scenes/broken.json", 5, "", "", "syntax error while parsing object"},
    {"UnknownComponentType", object_with(R"({"type": "Tyle"})"), "bad.json", 0, "a", "type",
     "unknown component type \"Tyle\""},
    {"UnknownField", object_with(R"({"type": "Tile", "wrod": "x"})"), "bad.json", 0, "a", "Tile.wrod",
     "unknown field \"wrod\" of Tile (its fields: n, weight"},
    {"UnknownObjectKey", scene_with(R"({"name": "a", "postion": [1, 2]})"), "bad.json", 0, "a", "postion",
     "unknown key \"postion\""},
    {"WrongKind", object_with(R"({"type": "Tile", "n": "three"})"), "bad.json", 0, "a", "Tile.n", "expected an integer"},
    {"WrongKindInAList", object_with(R"({"type": "Tile", "numbers": [1, "x"]})"), "bad.json", 0, "a", "Tile.numbers",
     "entry 1: expected an integer"},
    {"NumberWhereAListGoes", object_with(R"({"type": "Tile", "numbers": 3})"), "bad.json", 0, "a", "Tile.numbers",
     "expected a list"},
    {"NumberWhereAReferenceGoes", object_with(R"({"type": "Tile", "partner": 3})"), "bad.json", 0, "a", "Tile.partner",
     "expected an object path"},
    {"UnknownChoice", object_with(R"({"type": "Text", "align": "middle"})"), "bad.json", 0, "a", "Text.align",
     "expected one of \"left\", \"center\", \"right\""},
    {"NumberWhereAChoiceGoes", object_with(R"({"type": "Text", "align": 1})"), "bad.json", 0, "a", "Text.align",
     "expected one of \"left\", \"center\", \"right\""},
    {"WrongKindOfTransform", scene_with(R"({"name": "a", "scale": "big"})"), "bad.json", 0, "a", "scale",
     "expected a number or [x, y, z]"},
    {"DanglingReference", object_with(R"({"type": "Tile", "target": "nowhere/b1"})"), "bad.json", 0, "a", "Tile.target",
     "no object at path \"nowhere/b1\""},
    {"ReferenceToAnObjectWithoutTheComponent", object_with(R"({"type": "Tile", "partner": "/"})"), "bad.json", 0, "a",
     "Tile.partner", "the object \"/\" has no component of the needed type"},
    {"MissingPicture", object_with(R"({"type": "Tile", "picture": "pictures/nope.svg"})"), "bad.json", 0, "a",
     "Tile.picture", "missing picture file"},
    {"CropOutsideThePicture", object_with(R"({"type": "Tile", "picture": {"picture": "pictures/sheet.png", "crop": [60, 0, 8, 8]}})"),
     "bad.json", 0, "a", "Tile.picture", "crop of \"pictures/sheet.png\" lies outside the picture"},
    {"MissingClip", object_with(R"({"type": "Tile", "clip": "sounds/nope.ogg"})"), "bad.json", 0, "a", "Tile.clip",
     "missing clip file"},
    {"ActionWithAnUnknownOperation", object_with(R"({"type": "Button", "on_click": [{"target": "/", "component": "Tile", "op": "lite"}]})"),
     "bad.json", 0, "a", "Button.on_click", "action 0: Tile has no operation \"lite\" (its operations: light)"},
    {"ActionWithTheWrongArgument", object_with(R"({"type": "Button", "on_click": [{"target": "/", "component": "Tile", "op": "light", "arg": "x"}]})"),
     "bad.json", 0, "a", "Button.on_click", "action 0: Tile.light takes an integer, not \"x\""},
    {"UnknownTemplate", scene_with(R"({"use": "tyle"})"), "bad.json", 0, "/", "use", "unknown template \"tyle\""},
    {"MissingParameter", scene_with(kLibrary + R"({"use": "tile", "with": {"n": 1}})"), "bad.json", 0, "/", "with",
     "missing parameter \"letter\" of template \"tile\""},
    {"UnknownParameter", scene_with(kLibrary + R"({"use": "tile", "with": {"n": 1, "letter": "a", "colour": 1}})"),
     "bad.json", 0, "/", "with.colour", "template \"tile\" has no parameter \"colour\""},
    {"ErrorInATemplateNamesTheFileItWasWrittenIn", scene_with(kLibrary + R"({"use": "broken_tile", "with": {"n": 2}})"),
     "{dir}/scenes/library.json", 0, "b2", "Tile.n", "expected an integer"},
    {"UnknownPlaceholderName", scene_with(R"({"name": "b${m}"})"), "bad.json", 0, "/", "name",
     "in \"${m}\": unknown name \"m\""},
    {"RepeatTheWrongWayRound", scene_with(kLibrary + R"({"use": "tile", "repeat": {"var": "n", "from": 5, "to": 1}})"),
     "bad.json", 0, "/", "repeat", "\"to\" (1) is before \"from\" (5)"},
    {"TemplateThatUsesItself",
     R"({"name": "Canvas", "templates": {"loop": {"params": [], "object": {"name": "x", "children": [{"use": "loop"}]}}},
         "children": [{"use": "loop"}]})",
     "bad.json", 0, "x", "use", "template \"loop\" uses itself: loop -> loop"},
    {"IncludeCycle", scene_with(R"({"include": "scenes/cycle_a.json"})"), "{dir}/scenes/cycle_b.json", 0, "a/b", "include",
     "include cycle: bad.json -> scenes/cycle_a.json -> scenes/cycle_b.json -> scenes/cycle_a.json"},
    {"MissingIncludeFile", scene_with(R"({"include": "scenes/nope.json"})"), "bad.json", 0, "/", "include",
     "cannot read \"{dir}/scenes/nope.json\" (No such file or directory)"},
    {"SceneThatIsNotOneObject", "[{\"name\": \"a\"}]", "bad.json", 0, "", "", "a scene file holds one root object"},
};

struct BadContentTest : Content, ::testing::WithParamInterface<BadContent> {
    static std::string with_dir(std::string s) {
        // Replaces each "{dir}", which is 5 characters long, until none is left. The loop ends
        // because the folder's path does not contain "{dir}" itself.
        for (size_t at; (at = s.find("{dir}")) != std::string::npos;) s.replace(at, 5, data_dir());
        return s;
    }
};

TEST_P(BadContentTest, GivesOneClearMessageAndLeavesAnEmptyScene) {
    const BadContent& c = GetParam();
    EXPECT_FALSE(loader.load_scene_text(c.text, "bad.json", error));
    EXPECT_EQ(error.file, with_dir(c.file));
    EXPECT_EQ(error.line, c.line);
    EXPECT_EQ(error.object_path, c.object_path);
    EXPECT_EQ(error.field, c.field);
    // Cuts the real message to the length of the expected one and compares those, with the folder
    // filled in on both sides. On failure the full message is printed.
    EXPECT_EQ(error.message.substr(0, with_dir(c.message).size()), with_dir(c.message)) << error.message;
    EXPECT_TRUE(rt.root().children().empty());
    // The root is checked for components as well, because a failed load could leave some on it
    // even without children.
    EXPECT_TRUE(rt.root().components().empty());
}

INSTANTIATE_TEST_SUITE_P(Content, BadContentTest, ::testing::ValuesIn(kBadContent),
                         [](const auto& info) { return std::string(info.param.label); });

// null stands for no object, component, picture or clip; a list may be empty.
TEST_F(Content, NullReferencesAndEmptyListsLoadAsNone) {
    // Covers every field kind that can be empty. The members are empty from the start, so the main
    // point is that the load succeeds: null must not be refused as a wrong kind, nor an empty list
    // as a missing one.
    ASSERT_TRUE(loader.load_scene_text(object_with(R"({"type": "Tile", "target": null, "partner": null, "picture": null,
                                                        "clip": null, "numbers": [], "pictures": []})"),
                                       "null.json", error))
        << error.formatted();
    const Tile& t = at<Tile>("a");
    EXPECT_EQ(t.target, nullptr);
    EXPECT_EQ(t.partner, nullptr);
    EXPECT_FALSE(t.picture);
    EXPECT_FALSE(t.clip);
    EXPECT_TRUE(t.numbers.empty());
    EXPECT_TRUE(t.pictures.empty());
}

// --- placeholders --------------------------------------------------------------------------

struct PlaceholderCase {
    std::string text;
    // Not looked at in the error cases, which pass nullptr to fill the place.
    json expected;      // the value, when it is valid
    // An empty text marks the case as valid; the test chooses what to check by it.
    std::string error;  // the start of the error, when it is not
};

// Printed when a case fails. These cases have no label, so googletest numbers them and this text
// tells which one it was.
std::ostream& operator<<(std::ostream& os, const PlaceholderCase& c) { return os << c.text; }

// Needs no runtime or content folder, since substitution works on one string and a lookup
// function.
struct Placeholders : ::testing::TestWithParam<PlaceholderCase> {};

TEST_P(Placeholders, ReplaceNamesAndSmallExpressions) {
    const json params = json::parse(R"({"n": 3, "x": 1.5, "letters": ["", "a", "b", "c"], "sets": [{"picture": "p.svg"}]})");
    // Returns a pointer into params, which outlives the call, or null for a name it does not know;
    // substitution turns that null into the "unknown name" error.
    const content::NameLookup names = [&](std::string_view n) -> const json* {
        auto it = params.find(std::string(n));
        return it == params.end() ? nullptr : &*it;
    };
    const PlaceholderCase& c = GetParam();
    json out;
    // Success is an empty error text, and the value is then in out.
    const std::string error = content::substitute_string(c.text, names, out);
    if (c.error.empty()) {
        EXPECT_EQ(error, "");
        // Compares JSON values, so the kind counts too: for "${n}" the number 3 is expected, and
        // the text "3" would fail.
        EXPECT_EQ(out, c.expected);
    } else {
        EXPECT_EQ(error.substr(0, c.error.size()), c.error) << error;
    }
}

// With n = 3 and x = 1.5 the results can be worked out by hand: "${(n + 1) / 2}" is 4 / 2 = 2, and
// "${letters[n - 1]}${n}" is letters[2], "b", followed by "3". Lists count from 0, so letters,
// with four entries, ends at index 3 and letters[4] is the first one outside. A list can be the
// value of a whole string but cannot be joined to other text.
INSTANTIATE_TEST_SUITE_P(
    Content, Placeholders,
    ::testing::Values(PlaceholderCase{"plain text", "plain text", ""},
                      PlaceholderCase{"${n}", 3, ""},  // a whole placeholder keeps its type
                      PlaceholderCase{"b${n}", "b3", ""},
                      PlaceholderCase{"${n+1}", 4, ""},
                      PlaceholderCase{"${ n * 2 - 1 }", 5, ""},
                      PlaceholderCase{"${(n + 1) / 2}", 2, ""},
                      PlaceholderCase{"${n % 2}", 1, ""},
                      PlaceholderCase{"${-n}", -3, ""},
                      PlaceholderCase{"${x * 2}", 3.0, ""},
                      PlaceholderCase{"w${x}", "w1.5", ""},
                      PlaceholderCase{"${letters[n]}", "c", ""},
                      PlaceholderCase{"${letters[n - 1]}${n}", "b3", ""},
                      PlaceholderCase{"${sets[0].picture}", "p.svg", ""},
                      PlaceholderCase{"${letters}", json::parse(R"(["", "a", "b", "c"])"), ""},
                      PlaceholderCase{"${m}", nullptr, "in \"${m}\": unknown name \"m\""},
                      PlaceholderCase{"${letters[4]}", nullptr, "in \"${letters[4]}\": index 4 is outside the list (0 to 3)"},
                      PlaceholderCase{"${n / 0}", nullptr, "in \"${n / 0}\": division by zero"},
                      PlaceholderCase{"${n +}", nullptr, "in \"${n +}\": missing value"},
                      PlaceholderCase{"${n", nullptr, "unclosed \"${\""},
                      PlaceholderCase{"all ${letters}", nullptr, "in \"all ${letters}\": a list can only fill a whole string"}));

}  // namespace
}  // namespace tapland
