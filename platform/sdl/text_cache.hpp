#pragma once
// Rendered text labels for one SDL_Renderer, with SDL2_ttf. Text is rendered white and tinted
// when drawn, so a colour change or fade costs nothing. A label is rendered at the whole pixel
// size nearest to the size it is drawn at, so drawing it is an unscaled copy; while its size
// keeps changing (a scale tween) a rendering within about 6 % is drawn scaled instead, and a new
// size is rendered once it has held for a few drawn frames. Labels off screen for a couple of
// seconds of game time are freed.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/ui.hpp"
#include "platform/sdl/idle_release.hpp"
#include "platform/sdl/size_settle.hpp"

namespace tapland {

class Log;

class TextCache {
public:
    // A label off screen this long is freed: a typing board makes a new label with every key.
    static constexpr double kIdle_s = 2.0;
    // Labels held stay within this, the least recently drawn going first (never one on screen):
    // a label whose text changes every frame (a countdown in milliseconds) would otherwise hold
    // two seconds of frames' renderings.
    static constexpr size_t kDefaultBudgetBytes = size_t(1) << 20;

    TextCache(SDL_Renderer* renderer, Log& log, std::string content_dir, size_t budget_bytes = kDefaultBudgetBytes)
        : renderer_(renderer), log_(log), content_dir_(std::move(content_dir)), budget_bytes_(budget_bytes) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width_px = 0, height_px = 0;  // at `pixel_size`
        int pixel_size = 0;               // the whole pixel size it was rendered at
    };
    // The label drawn at `pixel_size` and wrapped at `wrap_px` (both at the drawn size): rendered
    // at about that size (see `pixel_size` of the result); null for empty text or a missing font
    // (one warning per font file). Under the software renderer a label is kept as its coverage
    // alone, which only our rasteriser draws; `packed` false keeps it a texture SDL can copy.
    const Rendered* get(const std::string& font, float pixel_size, const std::string& text, float wrap_px, TextAlign align,
                        bool packed = true);
    // Starts a drawn frame at game time `now_s`.
    void begin_frame(double now_s) { now_s_ = now_s; }
    // Ends a drawn frame: keeps the labels within the budget.
    void end_frame();
    // Frees the labels off screen for kIdle_s by game time `now_s`, drawn frame or not; true
    // when it freed any.
    bool release_idle(double now_s);
    // The game time at which release_idle will next have something to free; infinity when
    // every label held is on screen.
    double next_release_s() const;
    // Frees every label and font held (a new screen draws its own); true when it freed any.
    bool clear();
    // True while a label is drawn from a rendering of another size, waiting for its size to hold.
    bool settling() const { return settle_.settling(); }
    // Bytes of the labels' textures held (tests).
    size_t texture_bytes() const { return bytes_; }

private:
    TTF_Font* font(const std::string& name, int px);

    struct Entry {
        Rendered rendered;
        LastDrawn drawn;
        std::string family;  // the font, alignment and text: the same label at any size
        size_t bytes = 0;
    };
    void erase(std::unordered_map<std::string, Entry>::iterator it);
    const Rendered* render(const std::string& key, const std::string& family, const std::string& font_name, int px,
                           const std::string& text, int wrap, TextAlign align, bool packed);
    SDL_Renderer* renderer_;
    Log& log_;
    std::string content_dir_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_set<std::string> missing_fonts_;
    std::unordered_map<std::string, Entry> entries_;
    std::unordered_map<std::string, std::vector<std::string>> families_;  // family -> keys held
    SizeSettle settle_;
    size_t budget_bytes_;
    size_t bytes_ = 0;
    uint64_t frame_ = 0;
    double now_s_ = 0;
};

}  // namespace tapland
