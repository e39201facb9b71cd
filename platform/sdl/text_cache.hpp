#pragma once
// Rendered text labels for one SDL_Renderer, with SDL2_ttf. Text is rendered white and tinted
// when drawn, so a colour change or fade costs nothing; pixel sizes go in steps of about 6 % so
// a label under a scale tween re-renders only now and then. Labels unused for a while are freed.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <unordered_map>
#include <unordered_set>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/core/ui.hpp"

namespace tapland {

class Log;

class TextCache {
public:
    TextCache(SDL_Renderer* renderer, Log& log, std::string content_dir)
        : renderer_(renderer), log_(log), content_dir_(std::move(content_dir)) {}
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    struct Rendered {
        SDL_Texture* texture = nullptr;
        int width_px = 0, height_px = 0;  // at `pixel_size`
        int pixel_size = 0;               // the size step it was rendered at
    };
    // The label rendered near `pixel_size` and wrapped at `wrap_px` (in the size step's pixels);
    // null for empty text or a missing font (one warning per font file).
    const Rendered* get(const std::string& font, float pixel_size, const std::string& text, float wrap_px, TextAlign align);
    // Drops labels not drawn for a while (call once per frame).
    void end_frame();

    // The size step a label of `pixel_size` renders at.
    static int size_step(float pixel_size);

private:
    TTF_Font* font(const std::string& name, int px);

    struct Entry {
        Rendered rendered;
        uint64_t last_used = 0;
    };
    SDL_Renderer* renderer_;
    Log& log_;
    std::string content_dir_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::unordered_set<std::string> missing_fonts_;
    std::unordered_map<std::string, Entry> entries_;
    uint64_t frame_ = 0;
};

}  // namespace tapland
