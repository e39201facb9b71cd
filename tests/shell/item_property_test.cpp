// The item descriptor: recording at its first start, the first-descriptor rule, restoring with
// z = 0 and play_audio.
#include "tests/shell/scenes/shell_scene.hpp"

namespace tapland::shell_test {
namespace {

// Stands for a board that lays its item out in its own on_activated, before the item's
// descriptor starts.
struct LaysOutItem : Component {
    GameObject* item = nullptr;
    void on_activated() override {
        item->set_local_scale({2, 3, 4});
        item->set_local_position({5, 6, 7});
    }
};

struct ItemDescriptor : ShellRuntime {};

TEST_F(ItemDescriptor, RecordsWhatTheBoardDidInItsOnActivatedAndOnlyAtTheFirstActivation) {
    GameObject& board = rt.root().add_child("board", false);
    GameObject& item = board.add_child("b1");
    auto& p = item.add<ItemProperty>();
    board.add<LaysOutItem>().item = &item;
    rt.step();
    EXPECT_EQ(p.scale, (Vec2{0, 0}));  // the board was never active: nothing recorded yet
    EXPECT_FALSE(p.started());

    board.set_active(true);
    rt.step();
    EXPECT_EQ(p.scale, (Vec2{2, 3}));
    EXPECT_EQ(p.position, (Vec2{5, 6}));

    board.set_active(false);
    item.set_local_scale({9, 9, 9});
    board.set_active(true);  // lays out again, but the record stays
    rt.step();
    EXPECT_EQ(p.scale, (Vec2{2, 3}));
    EXPECT_EQ(p.position, (Vec2{5, 6}));
}

TEST_F(ItemDescriptor, RestoreSetsTheRecordedValuesWithZeroZ) {
    GameObject& item = rt.root().add_child("b1");
    item.set_local_scale({2, 3, 4});
    item.set_local_position({5, 6, 7});
    auto& p = item.add<ItemProperty>();
    rt.step();
    item.set_local_scale({8, 8, 8});
    item.set_local_position({-1, -1, -1});
    p.restore();
    EXPECT_EQ(item.local_scale(), (Vec3{2, 3, 0}));
    EXPECT_EQ(item.local_position(), (Vec3{5, 6, 0}));
}

TEST_F(ItemDescriptor, AnObjectWithTwoDescriptorsReportsTheFirst) {
    GameObject& item = rt.root().add_child("b3");
    auto& content = item.add<ItemProperty>();
    content.sound_name = "dog";
    content.sort_order = 12;
    content.value = 3;
    content.flag = 1;
    rt.step();
    auto& attached = item.add<ItemProperty>();  // what a board attaches at its start
    rt.step();
    ASSERT_EQ(first_property(item), &content);
    EXPECT_EQ(first_property(item)->sound_name, "dog");
    EXPECT_EQ(first_property(item)->sort_order, 12);
    EXPECT_EQ(first_property(item)->value, 3);
    EXPECT_EQ(first_property(item)->flag, 1);
    EXPECT_TRUE(attached.started());
    EXPECT_EQ(attached.sound_name, "");
}

TEST_F(ItemDescriptor, PlayAudioPlaysItsClipThroughTheObjectsSource) {
    GameObject& item = rt.root().add_child("b1");
    auto& source = item.add<AudioSource>();
    auto& p = item.add<ItemProperty>();
    p.audio_clip = clip({"apple", "sounds/apple.wav", 1});
    p.play_audio();
    EXPECT_EQ(source.clip, p.audio_clip);
    EXPECT_TRUE(source.is_playing());
    EXPECT_TRUE(log.contains("clip play sounds/apple.wav"));
}

TEST_F(ItemDescriptor, PlayAudioWithoutASourceIsOneContentErrorAndNoCrash) {
    GameObject& item = rt.root().add_child("b1");
    auto& p = item.add<ItemProperty>();
    p.play_audio();
    ASSERT_EQ(lines_at(LogLevel::Error), 1);
    EXPECT_NE(log.lines.back().text.find("b1"), std::string::npos) << log.lines.back().text;
}

}  // namespace
}  // namespace tapland::shell_test
