#include "platform/core/assets.hpp"
#include "platform/core/file_io.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>
#include <cstring>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace tapland {

// The static string gives an empty handle something to return by reference that outlives the call.
const std::string& Picture::name() const {
    static const std::string empty;
    return data_ ? data_->name : empty;
}

const std::string& Clip::name() const {
    static const std::string empty;
    return data_ ? data_->name : empty;
}

namespace {


// The length test comes first because s.size() - n would wrap for a name shorter than the suffix.
// Case counts: "A.PNG" does not end with ".png".
bool ends_with(const std::string& s, const char* suffix) {
    const size_t n = std::strlen(suffix);
    return s.size() >= n && s.compare(s.size() - n, n, suffix) == 0;
}

// Big-endian read for PNG and font fields. The uint8_t casts stop a signed char of 0x80 or more
// from spreading its sign over the upper bits. Bounds are not checked here, so callers must know
// that four bytes exist at this offset.
uint32_t be32(const std::string& b, size_t at) {
    return (uint32_t(uint8_t(b[at])) << 24) | (uint32_t(uint8_t(b[at + 1])) << 16) |
           (uint32_t(uint8_t(b[at + 2])) << 8) | uint32_t(uint8_t(b[at + 3]));
}

// Little-endian read of up to eight bytes for WAV and Ogg fields, with the same duty on callers.
// Going from the last byte down leaves b[at] lowest: 44 AC 00 00 gives 0xAC44, or 44100.
uint64_t le(const std::string& b, size_t at, int bytes) {
    uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | uint8_t(b[at + i]);
    return v;
}

// The CRC-32 of PNG chunks and zip (reflected 0xEDB88320) and of Ogg pages (0x04C11DB7, not
// reflected).
uint32_t crc32_png(const std::string& b, size_t at, size_t n) {
    // Built once, on the first call. Entry i is what byte i becomes after its eight bits are
    // shifted out, so the main loop needs one lookup per byte.
    static const auto table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // PNG starts the register at all ones and inverts the result. The Ogg sum starts at zero and
    // is not inverted.
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = at; i < at + n; ++i) c = table[(c ^ uint8_t(b[i])) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Eight bytes a step (slicing by eight): every clip's every page is checked at load, a few
// megabytes in all, on the way to the title's first frame.
uint32_t crc32_ogg_bytes(uint32_t c, const uint8_t* p, size_t n) {
    static const auto t = [] {
        std::array<std::array<uint32_t, 256>, 8> t{};
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i << 24;
            for (int k = 0; k < 8; ++k) c = c & 0x80000000u ? (c << 1) ^ 0x04C11DB7u : c << 1;
            t[0][i] = c;
        }
        // t[k][i]: byte i followed by k zero bytes.
        for (size_t k = 1; k < 8; ++k)
            for (uint32_t i = 0; i < 256; ++i) t[k][i] = (t[k - 1][i] << 8) ^ t[0][t[k - 1][i] >> 24];
        return t;
    }();
    // Big-endian, because this CRC is not reflected and consumes the highest bit of each byte
    // first.
    auto word = [](const uint8_t* q) { return (uint32_t(q[0]) << 24) | (uint32_t(q[1]) << 16) | (uint32_t(q[2]) << 8) | q[3]; };
    for (; n >= 8; p += 8, n -= 8) {
        // The running CRC is four bytes wide, so it is folded into the first word only. Each byte
        // then uses the table for the number of bytes after it in the step: the first has seven
        // behind it and takes t[7], the last has none and takes t[0].
        const uint32_t x = c ^ word(p), y = word(p + 4);
        c = t[7][x >> 24] ^ t[6][(x >> 16) & 0xFF] ^ t[5][(x >> 8) & 0xFF] ^ t[4][x & 0xFF] ^ t[3][y >> 24] ^
            t[2][(y >> 16) & 0xFF] ^ t[1][(y >> 8) & 0xFF] ^ t[0][y & 0xFF];
    }
    // The last one to seven bytes go singly; the state is the same as if the whole run had gone
    // this way.
    for (; n > 0; ++p, --n) c = (c << 8) ^ t[0][((c >> 24) ^ *p) & 0xFF];
    return c;
}

// An Ogg page's checksum: its own checksum field (bytes 22 to 25) counts as zeros.
uint32_t crc32_ogg(const std::string& b, size_t at, size_t n) {
    const auto* p = reinterpret_cast<const uint8_t*>(b.data()) + at;
    static constexpr uint8_t kZeros[4] = {};
    // Handing the state through three pieces equals one run over a copy with the field zeroed,
    // without making that copy. The std::min calls keep the pieces within n.
    uint32_t c = crc32_ogg_bytes(0, p, std::min<size_t>(n, 22));
    if (n > 22) c = crc32_ogg_bytes(c, kZeros, std::min<size_t>(n - 22, 4));
    if (n > 26) c = crc32_ogg_bytes(c, p + 26, n - 26);
    return c;
}

// Pictures wider or taller than this are not ours (and would not fit a texture).
constexpr uint32_t kMaxPicturePx = 16384;

// A PNG: signature, IHDR first with a sane size, every chunk inside the file with its CRC,
// IDAT present and IEND last. "" or what is wrong.
std::string check_png(const std::string& b, int& w, int& h) {
    static const std::string kSignature("\x89PNG\r\n\x1a\n", 8);
    if (b.size() < 8 || b.compare(0, 8, kSignature) != 0) return "not a PNG file";
    size_t at = 8;
    bool idat = false, first = true;
    // A chunk takes 12 bytes besides its data: length, type and CRC, four each. Since those are
    // known to fit, the subtraction below cannot go negative, and a huge length is caught without
    // overflowing a sum.
    while (at + 12 <= b.size()) {
        const uint32_t len = be32(b, at);
        const std::string type = b.substr(at + 4, 4);
        if (len > b.size() - at - 12) return "chunk " + type + " runs past the end of the file";
        // The CRC covers type and data but not the length field, hence the start at at + 4. The
        // stored value follows the data directly.
        if (crc32_png(b, at + 4, 4 + size_t(len)) != be32(b, at + 8 + len)) return "chunk " + type + " has a bad CRC";
        if (first) {
            if (type != "IHDR" || len != 13) return "the first chunk is not IHDR";
            // Range-checked while unsigned, so the casts to int keep the value. w and h may
            // already be set when a later chunk fails; they count only if the result is "".
            const uint32_t uw = be32(b, at + 8), uh = be32(b, at + 12);
            if (uw == 0 || uh == 0 || uw > kMaxPicturePx || uh > kMaxPicturePx)
                return "size " + std::to_string(uw) + "x" + std::to_string(uh) + " is out of range (1 to " +
                       std::to_string(kMaxPicturePx) + ")";
            w = int(uw), h = int(uh);
            first = false;
        }
        if (type == "IDAT") idat = true;
        at += 12 + size_t(len);
        if (type == "IEND") {
            if (!idat) return "no image data";
            // at has already moved past this chunk, so it equals the file size only when IEND is
            // the very end.
            if (at != b.size()) return "bytes after the end of the image";
            return "";
        }
    }
    return "truncated (no IEND chunk)";
}

// An SVG is XML: well-formed (tags balanced and closed, attributes quoted, valid UTF-8), one
// root element <svg>, nothing but comments and space after it. "" or what is wrong.
std::string check_svg(const std::string& b) {
    // UTF-8 validity first: garbage bytes are the common breakage.
    for (size_t i = 0; i < b.size();) {
        const uint8_t c = uint8_t(b[i]);
        // The lead byte's top bits tell how many continuation bytes follow: 0xC3 >> 5 is 6, so one
        // more. A stray continuation byte such as 0x80 matches no pattern and gives -1.
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0 || i + size_t(extra) >= b.size() + (extra == 0 ? 1 : 0)) return "not text (bad UTF-8 at byte " + std::to_string(i) + ")";
        for (int k = 1; k <= extra; ++k)
            if ((uint8_t(b[i + size_t(k)]) >> 6) != 2) return "not text (bad UTF-8 at byte " + std::to_string(i) + ")";
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r') return "not text (control byte at byte " + std::to_string(i) + ")";
        i += size_t(extra) + 1;
    }
    // Names of the elements not yet closed, innermost last. The stack is empty both before and
    // after the root element; root_seen tells the two apart.
    std::vector<std::string> open;
    bool root_seen = false;
    size_t i = 0;
    auto name_char = [](char c) { return std::isalnum(uint8_t(c)) || c == '_' || c == '-' || c == ':' || c == '.' || uint8_t(c) >= 0x80; };
    while (i < b.size()) {
        if (b[i] != '<') {
            if (open.empty() && !std::isspace(uint8_t(b[i]))) return "text outside the root element";
            ++i;
            continue;
        }
        auto skip_to = [&](const char* end) {
            const size_t e = b.find(end, i);
            if (e == std::string::npos) return false;
            i = e + std::strlen(end);
            return true;
        };
        // Comments and CDATA must be tried before the plain "<!" case, which would match them too
        // and stop at the first ">", perhaps in the middle of their text.
        if (b.compare(i, 4, "<!--") == 0) { if (!skip_to("-->")) return "unclosed comment"; continue; }
        if (b.compare(i, 9, "<![CDATA[") == 0) { if (!skip_to("]]>")) return "unclosed CDATA"; continue; }
        if (b.compare(i, 2, "<?") == 0) { if (!skip_to("?>")) return "unclosed processing instruction"; continue; }
        if (b.compare(i, 2, "<!") == 0) {
            if (root_seen) return "a declaration after the root element";
            if (!skip_to(">")) return "unclosed declaration";
            continue;
        }
        const bool closing = i + 1 < b.size() && b[i + 1] == '/';
        i += closing ? 2 : 1;
        const size_t n0 = i;
        while (i < b.size() && name_char(b[i])) ++i;
        const std::string name = b.substr(n0, i - n0);
        if (name.empty()) return "a tag without a name";
        if (closing) {
            while (i < b.size() && std::isspace(uint8_t(b[i]))) ++i;
            if (i >= b.size() || b[i] != '>') return "bad closing tag </" + name;
            ++i;
            if (open.empty() || open.back() != name) return "closing tag </" + name + "> does not match";
            open.pop_back();
            continue;
        }
        // With nothing open, a start tag can only be the root.
        if (open.empty()) {
            if (root_seen) return "a second root element <" + name + ">";
            if (name != "svg") return "the root element is <" + name + ">, not <svg>";
            root_seen = true;
        }
        for (;;) {  // attributes
            while (i < b.size() && std::isspace(uint8_t(b[i]))) ++i;
            if (i >= b.size()) return "unclosed tag <" + name;
            // Only ">" pushes the name, as a matching closing tag must pop it later. An element
            // ending in "/>" closes itself and never enters the stack.
            if (b[i] == '>') { ++i; open.push_back(name); break; }
            if (b.compare(i, 2, "/>") == 0) { i += 2; break; }
            const size_t a0 = i;
            while (i < b.size() && name_char(b[i])) ++i;
            if (i == a0) return "bad attribute in <" + name;
            while (i < b.size() && std::isspace(uint8_t(b[i]))) ++i;
            if (i >= b.size() || b[i] != '=') return "attribute without a value in <" + name;
            ++i;
            while (i < b.size() && std::isspace(uint8_t(b[i]))) ++i;
            if (i >= b.size() || (b[i] != '"' && b[i] != '\'')) return "unquoted attribute in <" + name;
            // b[i] is the opening quote, so the search looks for the same kind; an apostrophe
            // inside double quotes does not end the value.
            const size_t close = b.find(b[i], i + 1);
            if (close == std::string::npos) return "unclosed attribute in <" + name;
            // find gives npos, the largest value, when no "<" follows, so the test holds only for
            // one before the closing quote.
            if (b.find('<', i + 1) < close) return "\"<\" inside an attribute of <" + name;
            i = close + 1;
        }
        if (open.size() > 256) return "elements nest deeper than 256 levels";
    }
    if (!open.empty()) return "element <" + open.back() + "> is not closed";
    if (!root_seen) return "no <svg> element";
    return "";
}

// Natural size of a PNG (its header) or an SVG (its view box, else width and height).
bool picture_size(const std::string& bytes, bool svg, int& w, int& h) {
    if (!svg) return check_png(bytes, w, h).empty();
    std::smatch m;
    // The first two numbers, the origin, are matched but not used: "0 0 48 32" gives 48 by 32.
    static const std::regex view_box(R"(viewBox\s*=\s*["']\s*([-\d.eE]+)[\s,]+([-\d.eE]+)[\s,]+([\d.eE]+)[\s,]+([\d.eE]+))");
    // Limits the regex search to the first 2048 bytes, so an SVG must state its size within them.
    const std::string head = bytes.substr(0, 2048);
    // A size from text: positive and at most kMaxPicturePx (strtod, not stof: no exception).
    auto side = [](const std::string& text, int& out) {
        const double v = std::strtod(text.c_str(), nullptr);
        // Text without a number reads as 0 and fails the lower bound; 1e999 becomes infinity and
        // fails the upper. From 0.5 up, rounding gives at least 1, and 24.5 becomes 25.
        if (!(v >= 0.5 && v <= kMaxPicturePx)) return false;
        out = int(v + 0.5);
        return true;
    };
    // A view box that is found decides alone: if its sides are out of range, width and height are
    // not tried.
    if (std::regex_search(head, m, view_box)) return side(m[3], w) && side(m[4], h);
    // The \s before each name keeps "stroke-width" from matching as width. Units after the number
    // are ignored, so "24mm" counts as 24.
    static const std::regex wre(R"(<svg[^>]*\swidth\s*=\s*["']([\d.]+))"), hre(R"(<svg[^>]*\sheight\s*=\s*["']([\d.]+))");
    std::smatch mw, mh;
    if (std::regex_search(head, mw, wre) && std::regex_search(head, mh, hre)) return side(mw[1], w) && side(mh[1], h);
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
            // Chunk data starts at at + 8 and the byte rate lies eight bytes into it. "fmt " has
            // to come before "data", because the data chunk ends the walk: 176400 bytes at 88200 a
            // second give 2 seconds.
            if (id == "fmt " && at + 20 <= b.size()) byte_rate = uint32_t(le(b, at + 16, 4));
            if (id == "data") {
                if (!byte_rate || len > b.size() - at - 8) return false;
                seconds = double(len) / byte_rate;
                return true;
            }
            at += 8 + len + (len & 1);
        }
        return false;
    }
    if (b.size() < 64 || b.compare(0, 4, "OggS") != 0) return false;
    // Every page whole, in sequence, with its checksum; the stream starts with Vorbis's
    // identification header and ends with an end-of-stream page.
    size_t at = 0;
    uint64_t granule = 0;
    bool ended = false;
    std::string first_packet;
    while (at < b.size()) {
        // 27 bytes is the fixed page header, whose last byte counts the segments. Testing ended
        // here makes anything after the end-of-stream page fail the file.
        if (ended || at + 27 > b.size() || b.compare(at, 4, "OggS") != 0 || b[at + 4] != 0) return false;
        const size_t segments = uint8_t(b[at + 26]);
        if (at + 27 + segments > b.size()) return false;
        size_t body = 0;
        // The segment table holds one length byte per segment: 255, 255 and 10 make a body of 520
        // and a page of 27 + 3 + 520 = 550 bytes.
        for (size_t k = 0; k < segments; ++k) body += uint8_t(b[at + 27 + k]);
        const size_t page = 27 + segments + body;
        // The size test has to come first, since crc32_ogg reads the whole page without checking
        // bounds.
        if (at + page > b.size() || crc32_ogg(b, at, page) != uint32_t(le(b, at + 22, 4))) return false;
        if (at == 0) first_packet = b.substr(at + 27 + segments, body);
        const uint64_t g = le(b, at + 6, 8);
        // All ones marks a page on which no packet ends; the position from an earlier page then
        // stands.
        if (g != ~uint64_t(0)) granule = g;
        ended = (uint8_t(b[at + 5]) & 4) != 0;
        at += page;
    }
    if (!ended || first_packet.size() < 30 || first_packet.compare(0, 7, "\x01vorbis") != 0) return false;
    // The packet opens with a seven-byte marker and a four-byte version, which puts the channel
    // count at 11 and the sample rate at 12. A zero rate must be refused before the division:
    // 441000 samples at 44100 give 10 seconds.
    const uint32_t rate = uint32_t(le(first_packet, 12, 4));
    if (!rate || uint8_t(first_packet[11]) == 0) return false;
    seconds = double(granule) / rate;
    return std::isfinite(seconds) && seconds < 24 * 3600;
}

// A TrueType or OpenType font: its table directory lies inside the file, and it has the tables
// every font needs, with the head table's magic number. "" or what is wrong.
std::string check_font(const std::string& b) {
    if (b.size() < 12) return "not a font file (too short)";
    const uint32_t version = be32(b, 0);
    if (version != 0x00010000u && version != 0x4F54544Fu /* OTTO */ && version != 0x74727565u /* true */)
        return "not a TrueType or OpenType font";
    const size_t tables = (uint8_t(b[4]) << 8) | uint8_t(b[5]);
    // The header takes 12 bytes and each directory entry 16, so 10 tables need at least 172 bytes.
    // This check lets the loop read its entries without further tests.
    if (tables == 0 || 12 + 16 * tables > b.size()) return "its table directory runs past the end of the file";
    bool head = false, cmap = false;
    for (size_t k = 0; k < tables; ++k) {
        const size_t e = 12 + 16 * k;
        const std::string tag = b.substr(e, 4);
        // Held in 64 bits so that the sum cannot wrap: in 32 bits, 0xFFFFFFF0 + 0x20 would come to
        // 0x10 and pass.
        const uint64_t offset = be32(b, e + 8), length = be32(b, e + 12);
        if (offset + length > b.size()) return "table " + tag + " runs past the end of the file";
        if (tag == "head") {
            // The length is tested first because it guarantees that the four bytes at offset + 12
            // lie inside the file.
            if (length < 54 || be32(b, size_t(offset) + 12) != 0x5F0F3CF5u) return "its head table is broken";
            head = true;
        }
        if (tag == "cmap") cmap = true;
    }
    if (!head || !cmap) return "it lacks the head or cmap table";
    return "";
}

// A file that could not be read: "missing" when it is not there, else why.
std::string not_read(const std::string& kind, const std::string& file, const std::string& why) {
    if (why == std::strerror(ENOENT)) return "missing " + kind + " file \"" + file + "\"";
    return "cannot read " + kind + " file \"" + file + "\": " + why;
}

}  // namespace

// A file of the content's list (.files), which the web page brings before the files themselves:
// its size and what the game reads from it (a picture's natural size, a clip's length).
struct ListedFile {
    int width_px = 0, height_px = 0;
    double seconds = 0;
};

struct Assets::Impl {
    std::map<std::string, std::shared_ptr<PictureData>> pictures;
    std::map<std::string, std::shared_ptr<ClipData>> clips;
    std::map<std::string, std::string> fonts;  // name -> "" when good, else what is wrong
    bool listed_read = false;
    std::map<std::string, ListedFile> listed;

    const ListedFile* listed_file(const std::string& dir, const std::string& name, const std::string& why);
};

// The listed facts of a file that is not there (yet), or null. Only the web build's content has
// a list: its page writes the files into place while the game runs, the title's first, and
// the game starts from the list without waiting for the others. A file that is there is read
// and checked as always; a desktop's content folder has no list.
const ListedFile* Assets::Impl::listed_file(const std::string& dir, const std::string& name, const std::string& why) {
    if (why != std::strerror(ENOENT)) return nullptr;
    if (!listed_read) {
        listed_read = true;
        std::string text;
        if (read_file(dir + "/.files", text)) {
            std::istringstream lines(text);
            std::string line;
            while (std::getline(lines, line)) {
                std::istringstream fields(line);
                std::string path, bytes, w, h, seconds;
                if (!std::getline(fields, path, '\t') || !std::getline(fields, bytes, '\t') || !std::getline(fields, w, '\t') ||
                    !std::getline(fields, h, '\t') || !std::getline(fields, seconds))
                    continue;
                listed[path] = ListedFile{std::atoi(w.c_str()), std::atoi(h.c_str()), std::strtod(seconds.c_str(), nullptr)};
            }
        }
    }
    auto it = listed.find(name);
    return it == listed.end() ? nullptr : &it->second;
}

std::string Assets::check_font(const std::string& name) {
    auto& cache = impl().fonts;
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    const std::string file = dir_ + "/" + name;
    std::string bytes, wrong, why;
    if (!read_file(file, bytes, &why)) {
        if (!impl().listed_file(dir_, name, why)) wrong = not_read("font", file, why);
    } else if (std::string why = tapland::check_font(bytes); !why.empty()) wrong = "unreadable font \"" + file + "\": " + why;
    return cache[name] = wrong;
}

// Created on first use. Copies of an Assets made after that share one cache; copies made earlier
// each build their own.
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
    std::string bytes, why;
    if (!read_file(d->file, bytes, &why)) {
        const ListedFile* listed = impl().listed_file(dir_, name, why);
        if (!listed) {
            if (error) *error = not_read("picture", d->file, why);
            return {};
        }
        d->width_px = listed->width_px, d->height_px = listed->height_px;
        cache[name] = d;
        return Picture(d);
    }
    std::string wrong = svg ? check_svg(bytes) : check_png(bytes, d->width_px, d->height_px);
    if (wrong.empty() && !picture_size(bytes, svg, d->width_px, d->height_px)) wrong = "no size (a viewBox or width and height)";
    if (!wrong.empty()) {
        if (error) *error = "unreadable picture \"" + d->file + "\": " + wrong;
        return {};
    }
    cache[name] = d;
    return Picture(d);
}

Picture Assets::picture_crop(const std::string& name, int x, int y, int w, int h, std::string* error) {
    // The rectangle becomes part of the key, as in "a.png#10,0,64,64", so each crop has its own
    // entry beside the whole picture.
    const std::string key = name + "#" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," + std::to_string(h);
    auto& cache = impl().pictures;
    if (auto it = cache.find(key); it != cache.end()) return Picture(it->second);
    // Goes through the cache, so many crops of one picture read its file once. On failure
    // picture() has already filled error.
    Picture whole = picture(name, error);
    if (!whole) return {};
    const PictureData& src = *whole.data();
    // The sums are done in 64 bits because x + w could overflow an int and slip under the limit. A
    // crop that touches the right or bottom edge exactly is allowed.
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || int64_t(x) + w > src.width_px || int64_t(y) + h > src.height_px) {
        if (error) *error = "crop of \"" + name + "\" lies outside the picture";
        return {};
    }
    auto d = std::make_shared<PictureData>(src);
    // The copy took over the whole picture's render_cache pointer; without the reset, the crop and
    // the whole would share one cache object. Name, file and natural size stay those of the whole.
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
    std::string bytes, why;
    if (!read_file(d->file, bytes, &why)) {
        const ListedFile* listed = impl().listed_file(dir_, name, why);
        if (!listed) {
            if (error) *error = not_read("clip", d->file, why);
            return {};
        }
        d->duration_s = listed->seconds;
        cache[name] = d;
        return Clip(d);
    }
    if (!clip_duration(bytes, d->duration_s)) {
        if (error) *error = "unreadable clip \"" + d->file + "\" (expected Ogg Vorbis or WAV)";
        return {};
    }
    cache[name] = d;
    return Clip(d);
}

}  // namespace tapland
