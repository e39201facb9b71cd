#pragma once
// Pictures and audio clips as shared handles. The content names them by their path under the
// content folder ("pictures/things/apple.svg"); the binding layers keep their decoded data.

#include <memory>
#include <string>

namespace tapland {

struct PictureData {
    std::string name;       // path under content/, as the content writes it
    std::string file;       // full path on disk
    bool vector = false;    // SVG: rasterised at the size it is drawn
    int width_px = 0;       // natural size (SVG: its view box size)
    int height_px = 0;
    // Sub-rectangle of the file in natural pixels (a jigsaw piece cut from a whole picture);
    // all zero means the whole picture.
    int crop_x = 0, crop_y = 0, crop_w = 0, crop_h = 0;
    std::shared_ptr<void> render_cache;  // owned by the renderer binding
};

// A picture reference; empty means "no picture".
class Picture {
public:
    Picture() = default;
    explicit Picture(std::shared_ptr<PictureData> d) : data_(std::move(d)) {}
    explicit operator bool() const { return data_ != nullptr; }
    const std::string& name() const;  // "" when empty
    PictureData* data() const { return data_.get(); }
    friend bool operator==(const Picture& a, const Picture& b) { return a.data_ == b.data_; }

private:
    std::shared_ptr<PictureData> data_;
};

struct ClipData {
    std::string name;       // path under content/, as the content writes it
    std::string file;       // full path on disk
    double duration_s = 0;  // read from the file header
};

// An audio clip reference; empty means "no clip".
class Clip {
public:
    Clip() = default;
    explicit Clip(std::shared_ptr<ClipData> d) : data_(std::move(d)) {}
    explicit operator bool() const { return data_ != nullptr; }
    const std::string& name() const;  // "" when empty
    double duration_s() const { return data_ ? data_->duration_s : 0.0; }
    ClipData* data() const { return data_.get(); }
    friend bool operator==(const Clip& a, const Clip& b) { return a.data_ == b.data_; }

private:
    std::shared_ptr<ClipData> data_;
};

// Loads and caches assets from one content folder. The same name always yields the same handle.
class Assets {
public:
    explicit Assets(std::string content_dir) : dir_(std::move(content_dir)) {}
    const std::string& content_dir() const { return dir_; }
    // Returns an empty handle and fills `error` when the file is missing or unreadable.
    Picture picture(const std::string& name, std::string* error = nullptr);
    Clip clip(const std::string& name, std::string* error = nullptr);
    // A crop of a picture (x, y, w, h in the picture's natural pixels), cached by its rectangle.
    Picture picture_crop(const std::string& name, int x, int y, int w, int h, std::string* error = nullptr);
    // Checks a font file (its header and tables); "" when it is good, else what is wrong.
    std::string check_font(const std::string& name);

private:
    std::string dir_;
    struct Impl;
    std::shared_ptr<Impl> impl_;
    Impl& impl();
};

}  // namespace tapland
