#include "platform/core/assets.hpp"
#include "platform/core/file_io.hpp"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace tapland {

const std::string& Picture::name() const {
    static const std::string empty;
    return data_ ? data_->name : empty;
}

const std::string& Clip::name() const {
    static const std::string empty;
    return data_ ? data_->name : empty;
}

namespace {


bool ends_with(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

uint32_t be32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

uint64_t le(const std::string& b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

// Natural size of a PNG (its header) or an SVG (its view box, else width and height).
bool picture_size(const std::string& bytes, bool svg, int& w, int& h) {
    if (!svg) {
        if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return false;
        w = int(be32(bytes, 16));
        h = int(be32(bytes, 20));
        return w > 0 && h > 0;
    }
    std::smatch m;
    static const std::regex view_box(R"(viewBox\s*=\s*["']\s*([-\d.eE]+)[\s,]+([-\d.eE]+)[\s,]+([\d.eE]+)[\s,]+([\d.eE]+))");
    const std::string head = bytes.substr(0, 2048);
    if (std::regex_search(head, m, view_box)) {
        w = int(std::stof(m[3]) + 0.5f);
        h = int(std::stof(m[4]) + 0.5f);
        return w > 0 && h > 0;
    }
    static const std::regex wre(R"(<svg[^>]*\swidth\s*=\s*["']([\d.]+))"), hre(R"(<svg[^>]*\sheight\s*=\s*["']([\d.]+))");
    std::smatch mw, mh;
    if (std::regex_search(head, mw, wre) && std::regex_search(head, mh, hre)) {
        w = int(std::stof(mw[1]) + 0.5f);
        h = int(std::stof(mh[1]) + 0.5f);
        return w > 0 && h > 0;
    }
    return false;
}

// Length of an Ogg Vorbis stream (last page's granule position over the sample rate) or a WAV.
bool clip_duration(const std::string& b, double& seconds) {
    if (b.size() > 44 && b.compare(0, 4, "RIFF") == 0 && b.compare(8, 4, "WAVE") == 0) {
        size_t at = 12;
        uint32_t byte_rate = 0;
        while (at + 8 <= b.size()) {
            const std::string id = b.substr(at, 4);
            const uint32_t len = uint32_t(le(b, at + 4, 4));
            if (id == "fmt " && at + 20 <= b.size()) byte_rate = uint32_t(le(b, at + 16, 4));
            if (id == "data") {
                if (!byte_rate) return false;
                seconds = double(len) / byte_rate;
                return true;
            }
            at += 8 + len + (len & 1);
        }
        return false;
    }
    if (b.size() < 64 || b.compare(0, 4, "OggS") != 0) return false;
    const size_t vorbis = b.find("\x01vorbis");
    if (vorbis == std::string::npos || vorbis + 16 > b.size()) return false;
    const uint32_t rate = uint32_t(le(b, vorbis + 12, 4));
    const size_t last = b.rfind("OggS");
    if (!rate || last == std::string::npos || last + 14 > b.size()) return false;
    seconds = double(le(b, last + 6, 8)) / rate;
    return true;
}

}  // namespace

struct Assets::Impl {
    std::map<std::string, std::shared_ptr<PictureData>> pictures;
    std::map<std::string, std::shared_ptr<ClipData>> clips;
};

Assets::Impl& Assets::impl() {
    if (!impl_) impl_ = std::make_shared<Impl>();
    return *impl_;
}

Picture Assets::picture(const std::string& name, std::string* error) {
    auto& cache = impl().pictures;
    if (auto it = cache.find(name); it != cache.end()) return Picture(it->second);
    const bool svg = ends_with(name, ".svg");
    if (!svg && !ends_with(name, ".png")) {
        if (error) *error = "picture \"" + name + "\" is neither .png nor .svg";
        return {};
    }
    auto d = std::make_shared<PictureData>();
    d->name = name;
    d->file = dir_ + "/" + name;
    d->vector = svg;
    std::string bytes;
    if (!read_file(d->file, bytes)) {
        if (error) *error = "missing picture file \"" + d->file + "\"";
        return {};
    }
    if (!picture_size(bytes, svg, d->width_px, d->height_px)) {
        if (error) *error = "unreadable picture \"" + d->file + "\"";
        return {};
    }
    cache[name] = d;
    return Picture(d);
}

Picture Assets::picture_crop(const std::string& name, int x, int y, int w, int h, std::string* error) {
    const std::string key = name + "#" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
    auto& cache = impl().pictures;
    if (auto it = cache.find(key); it != cache.end()) return Picture(it->second);
    Picture whole = picture(name, error);
    if (!whole) return {};
    const PictureData& src = *whole.data();
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > src.width_px || y + h > src.height_px) {
        if (error) *error = "crop of \"" + name + "\" lies outside the picture";
        return {};
    }
    auto d = std::make_shared<PictureData>(src);
    d->render_cache.reset();
    d->crop_x = x, d->crop_y = y, d->crop_w = w, d->crop_h = h;
    cache[key] = d;
    return Picture(d);
}

Clip Assets::clip(const std::string& name, std::string* error) {
    auto& cache = impl().clips;
    if (auto it = cache.find(name); it != cache.end()) return Clip(it->second);
    auto d = std::make_shared<ClipData>();
    d->name = name;
    d->file = dir_ + "/" + name;
    std::string bytes;
    if (!read_file(d->file, bytes)) {
        if (error) *error = "missing clip file \"" + d->file + "\"";
        return {};
    }
    if (!clip_duration(bytes, d->duration_s)) {
        if (error) *error = "unreadable clip \"" + d->file + "\" (expected Ogg Vorbis or WAV)";
        return {};
    }
    cache[name] = d;
    return Clip(d);
}

}  // namespace tapland
