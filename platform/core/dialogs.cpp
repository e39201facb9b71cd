/*
 * Runs modal message dialogs and a date or time picker, from the request through drawing and input
 * to the callback. A dialog goes either to a stack drawn as overlay boxes or, when a native
 * handler is set, to a queue that update() empties. Presses, scripted answers and picker changes
 * don't call the caller's function directly: they put it in answered_, and the next update() runs
 * it. Callbacks can therefore open or close dialogs without disturbing the code that handled the
 * input. Box ids link the two overlay methods, since the ids given out while drawing are the ones
 * decoded on a tap.
 */
#include "platform/core/dialogs.hpp"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.hpp"

namespace tapland {

namespace {
// Ids below this are indexes of dialog buttons, and ids from here up to kPickerDone are steps, so
// the ranges must stay apart. For example, 103 gives column (103 - 100) / 2 = 1, and the remainder
// 1 means down.
constexpr int kPickerStep = 100;  // button id: kPickerStep + column * 2 + (0 up, 1 down)
constexpr int kPickerDone = 200;
constexpr int kMinYear = 1900, kMaxYear = 2100;

const OverlayColor kInk{0.17f, 0.13f, 0.25f, 1};
const OverlayColor kShade{0.05f, 0.05f, 0.10f, 0.55f};
const OverlayColor kButtonFill{0.86f, 0.93f, 1.0f, 1};

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }
// The month must already be 1 to 12, because it indexes the table directly.
int days_in(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && leap(y) ? 29 : days[m - 1];
}
// Meant for single steps: any overshoot lands on the opposite end, however large. With 1 to 12, 13
// becomes 1 and 0 becomes 12.
int wrap(int v, int lo, int hi) { return v < lo ? hi : v > hi ? lo : v; }

std::string two(int v) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", v);
    return buf;
}

// The default id of -1 marks a box that is not a button; overlay_button() ignores negative ids.
OverlayBox box(Vec2 centre, Vec2 size, OverlayColor fill, std::string text, float font_px, int button = -1) {
    OverlayBox b;
    b.centre = centre;
    b.size = size;
    b.fill = fill;
    b.text = std::move(text);
    b.font_px = font_px;
    b.text_color = kInk;
    b.button = button;
    return b;
}

OverlayBox button_box(Vec2 centre, Vec2 size, std::string label, int id) {
    OverlayBox b = box(centre, size, kButtonFill, std::move(label), 50, id);
    b.outline_px = 5;
    b.corner_px = 26;
    return b;
}

void shade_and_card(OverlayLayer& layer, Vec2 size) {
    OverlayBox shade;
    shade.whole_window = true;
    shade.fill = kShade;
    layer.boxes.push_back(shade);
    OverlayBox card = box({0, 0}, size, {1, 1, 1, 1}, "", 0);
    card.outline_px = 8;
    card.corner_px = 36;
    layer.boxes.push_back(card);
}
}  // namespace

std::string_view dialog_kind_name(DialogKind k) {
    switch (k) {
        case DialogKind::Info: return "info";
        case DialogKind::Confirm: return "confirm";
        case DialogKind::ThreeButton: return "three-button";
    }
    return "?";
}

// Writes to `v` only on success, and then only the fields of this kind, so the caller's other
// fields survive.
bool parse_picker_value(PickerKind kind, std::string_view text, LocalTime& v, std::string& error) {
    const std::string s(text);
    int a = 0, b = 0, c = 0;
    char tail = 0;
    if (kind == PickerKind::Date) {
        // The %c must stay unread: a trailing character would raise the count to 4. The length
        // check turns down short forms such as 2024-1-5, which has 8 characters. The month is
        // tested before days_in() uses it as an index.
        if (std::sscanf(s.c_str(), "%4d-%2d-%2d%c", &a, &b, &c, &tail) != 3 || s.size() != 10 || a < kMinYear ||
            a > kMaxYear || b < 1 || b > 12 || c < 1 || c > days_in(a, b)) {
            error = "expected a date YYYY-MM-DD between " + std::to_string(kMinYear) + " and " + std::to_string(kMaxYear) +
                    ", got \"" + s + "\"";
            return false;
        }
        v.year = a, v.month = b, v.day = c;
        return true;
    }
    if (std::sscanf(s.c_str(), "%2d:%2d%c", &a, &b, &tail) != 2 || s.size() != 5 || a < 0 || a > 23 || b < 0 || b > 59) {
        error = "expected a time HH:MM (00:00 to 23:59), got \"" + s + "\"";
        return false;
    }
    v.hour = a, v.minute = b, v.second = 0;
    return true;
}

std::string picker_value_text(const Picker& p) {
    if (p.kind == PickerKind::Date) return std::to_string(p.value.year) + "-" + two(p.value.month) + "-" + two(p.value.day);
    return two(p.value.hour) + ":" + two(p.value.minute);
}

// --- dialogs --------------------------------------------------------------------------------

std::vector<size_t> shown_buttons(const Dialog& d) {
    // Gives indexes into d.buttons, not positions on screen, so a drawn button still leads to its
    // own action. A three-button dialog with an empty neutral label yields 0 and 2.
    std::vector<size_t> shown;
    for (size_t i = 0; i < d.buttons.size(); ++i)
        if (!d.buttons[i].label.empty()) shown.push_back(i);
    // With every label empty, all buttons are shown, otherwise the dialog could not be dismissed
    // by a tap.
    if (shown.empty())
        for (size_t i = 0; i < d.buttons.size(); ++i) shown.push_back(i);
    return shown;
}

// The route is chosen here, when the dialog is opened. Overlay dialogs stack, so the newest is
// shown first and the one beneath returns once it is answered; native ones are queued and shown
// oldest first.
void Dialogs::open(Dialog d) {
    std::string line = "dialog " + std::string(dialog_kind_name(d.kind)) + " " + quoted(d.title) + " " + quoted(d.message);
    for (const DialogButton& b : d.buttons) line += " " + quoted(b.label);
    log_.trace(line);
    if (native) for_native_.push_back(std::move(d));
    else shown_.push_back(std::move(d));
}

void Dialogs::show_info(std::string title, std::string message, std::string ok_label, std::function<void()> ok) {
    open({DialogKind::Info, std::move(title), std::move(message), {{"ok", std::move(ok_label), std::move(ok)}}});
}

void Dialogs::show_confirm(std::string title, std::string message, std::string yes_label, std::string no_label,
                           std::function<void()> yes, std::function<void()> no) {
    open({DialogKind::Confirm, std::move(title), std::move(message),
          {{"yes", std::move(yes_label), std::move(yes)}, {"no", std::move(no_label), std::move(no)}}});
}

void Dialogs::show_three_button(std::string title, std::string message, std::string accept_label, std::string neutral_label,
                                std::string decline_label, std::function<void()> accept, std::function<void()> neutral,
                                std::function<void()> decline) {
    open({DialogKind::ThreeButton, std::move(title), std::move(message),
          {{"accept", std::move(accept_label), std::move(accept)},
           {"neutral", std::move(neutral_label), std::move(neutral)},
           {"decline", std::move(decline_label), std::move(decline)}}});
}

// Takes an index into the top dialog's buttons and ignores one out of range. The button is moved
// out before the pop destroys its dialog.
void Dialogs::press(size_t index) {
    if (shown_.empty() || index >= shown_.back().buttons.size()) return;
    DialogButton b = std::move(shown_.back().buttons[index]);
    shown_.pop_back();
    log_.trace("dialog answer " + b.role);
    if (b.action) answered_.push_back(std::move(b.action));
}

// Finds the button by role rather than label, so a button hidden for its empty label can still be
// answered.
bool Dialogs::answer(std::string_view role, std::string& error) {
    if (shown_.empty()) {
        error = "no dialog on show to answer";
        return false;
    }
    const Dialog& d = shown_.back();
    for (size_t i = 0; i < d.buttons.size(); ++i) {
        if (d.buttons[i].role != role) continue;
        // This pops the dialog `d` refers to, so nothing may touch `d` afterwards.
        press(i);
        return true;
    }
    std::string roles;
    for (const DialogButton& b : d.buttons) roles += (roles.empty() ? "" : ", ") + b.role;
    error = "the " + std::string(dialog_kind_name(d.kind)) + " dialog on show has no button \"" + std::string(role) +
            "\" (it has " + roles + ")";
    return false;
}

// --- pickers --------------------------------------------------------------------------------

void Dialogs::show_date_picker(int year, int month, int day, std::function<void(const LocalTime&)> on_change,
                               std::function<void(const LocalTime&)> on_close) {
    // There is one picker at a time: a new one replaces the old without calling its on_close.
    picker_ = Picker{PickerKind::Date, {year, month, day, 0, 0, 0}, std::move(on_change), std::move(on_close)};
    log_.trace("picker date " + picker_value_text(*picker_));
}

void Dialogs::show_time_picker(const LocalTime& now, std::function<void(const LocalTime&)> on_change,
                               std::function<void(const LocalTime&)> on_close) {
    // The date part of `now` is kept, so callbacks receive it along with the chosen hour and
    // minute.
    LocalTime v = now;
    v.second = 0;
    picker_ = Picker{PickerKind::Time, v, std::move(on_change), std::move(on_close)};
    log_.trace("picker time " + picker_value_text(*picker_));
}

// Needs an open picker; both callers check first. The callback is queued with its own copy of the
// value, so several changes before one update() each report their own value, even if the picker
// has closed by then.
void Dialogs::change_picker(const LocalTime& v) {
    picker_->value = v;
    log_.trace("picker changed " + picker_value_text(*picker_));
    if (picker_->on_change) answered_.push_back([cb = picker_->on_change, v] { cb(v); });
}

bool Dialogs::set_picker(std::string_view value, std::string& error) {
    if (!picker_) {
        error = "no picker on show";
        return false;
    }
    LocalTime v = picker_->value;
    if (!parse_picker_value(picker_->kind, value, v, error)) return false;
    change_picker(v);
    return true;
}

bool Dialogs::close_picker() {
    if (!picker_) return false;
    Picker p = std::move(*picker_);
    picker_.reset();
    log_.trace("picker closed " + picker_value_text(p));
    if (p.on_close) answered_.push_back([cb = p.on_close, v = p.value] { cb(v); });
    return true;
}

// --- the frame loop -------------------------------------------------------------------------

void Dialogs::update() {
    // Swapping first means an action that queues another adds to the emptied answered_, not to the
    // list being walked; the new one waits for the next update().
    std::vector<std::function<void()>> due;
    due.swap(answered_);
    for (auto& action : due) action();
    // A native box blocks until it is answered; its action runs in the next update, like a tap's.
    while (native && !for_native_.empty()) {
        Dialog d = std::move(for_native_.front());
        for_native_.erase(for_native_.begin());
        const int pressed = native(d);
        // An index outside the buttons counts as no answer: the dialog is dropped and no action
        // runs.
        if (pressed < 0 || size_t(pressed) >= d.buttons.size()) continue;
        log_.trace("dialog answer " + d.buttons[size_t(pressed)].role);
        if (d.buttons[size_t(pressed)].action) answered_.push_back(std::move(d.buttons[size_t(pressed)].action));
    }
}

// Drops everything without calling any callback, on_close included. Actions a running update() has
// already taken into its own list still run.
void Dialogs::clear() {
    shown_.clear();
    for_native_.clear();
    picker_.reset();
    answered_.clear();
}

// --- drawing --------------------------------------------------------------------------------

void Dialogs::overlay_layers(std::vector<OverlayLayer>& out) const {
    if (!shown_.empty()) {
        const Dialog& d = shown_.back();
        OverlayLayer layer;
        layer.modal = true;
        shade_and_card(layer, {1200, 620});
        layer.boxes.push_back(box({0, 200}, {1100, 110}, {0, 0, 0, 0}, d.title, 70));
        layer.boxes.push_back(box({0, 40}, {1100, 200}, {0, 0, 0, 0}, d.message, 50));
        const std::vector<size_t> shown = shown_buttons(d);
        const size_t n = shown.size();
        const float w = n == 3 ? 330 : 400, gap = 30;
        // The guard matters because n is unsigned, and n - 1 would wrap round at zero.
        const float total = float(n) * w + float(n > 0 ? n - 1 : 0) * gap;
        for (size_t k = 0; k < n; ++k) {
            // Centres the row on x = 0. Two buttons make 2 * 400 + 30 = 830 wide, with centres at
            // -215 and 215; three make 1050, with centres at -360, 0 and 360.
            const float x = -total * 0.5f + w * 0.5f + float(k) * (w + gap);
            layer.boxes.push_back(button_box({x, -200}, {w, 120}, d.buttons[shown[k]].label, int(shown[k])));
        }
        out.push_back(std::move(layer));
    }
    if (picker_) {
        OverlayLayer layer;
        layer.modal = true;
        shade_and_card(layer, {1100, 720});
        const bool date = picker_->kind == PickerKind::Date;
        layer.boxes.push_back(box({0, 270}, {1000, 110}, {0, 0, 0, 0}, date ? "Pick a date" : "Pick a time", 70));
        const LocalTime& v = picker_->value;
        const std::vector<std::string> cols =
            date ? std::vector<std::string>{std::to_string(v.year), two(v.month), two(v.day)}
                 : std::vector<std::string>{two(v.hour), two(v.minute)};
        const float w = 260;
        for (size_t c = 0; c < cols.size(); ++c) {
            // Columns are 300 apart around the centre: -300, 0 and 300 for a date, -150 and 150
            // for a time.
            const float x = (float(c) - float(cols.size() - 1) * 0.5f) * (w + 40);
            // The three boxes of a column must be pushed in this order, since the font change
            // below finds "+" as third from the end and "-" as the last.
            layer.boxes.push_back(button_box({x, 130}, {w, 100}, "+", kPickerStep + int(c) * 2));
            layer.boxes.push_back(box({x, 10}, {w, 120}, {0, 0, 0, 0}, cols[c], 80));
            layer.boxes.push_back(button_box({x, -110}, {w, 100}, "-", kPickerStep + int(c) * 2 + 1));
            // The steps are signs, not words: drawn as large as the value they change.
            layer.boxes[layer.boxes.size() - 3].font_px = layer.boxes.back().font_px = 80;
        }
        layer.boxes.push_back(button_box({0, -265}, {360, 110}, "Done", kPickerDone));
        out.push_back(std::move(layer));
    }
}

void Dialogs::overlay_button(int id) {
    // The picker is on top of a dialog when both are up.
    if (picker_ && id == kPickerDone) {
        close_picker();
        return;
    }
    if (picker_ && id >= kPickerStep && id < kPickerDone) {
        const int column = (id - kPickerStep) / 2, step = (id - kPickerStep) % 2 == 0 ? 1 : -1;
        LocalTime v = picker_->value;
        if (picker_->kind == PickerKind::Date) {
            // The year stops at its limits, while the other columns wrap round.
            if (column == 0) v.year = std::min(kMaxYear, std::max(kMinYear, v.year + step));
            if (column == 1) v.month = wrap(v.month + step, 1, 12);
            if (column == 2) v.day = wrap(v.day + step, 1, days_in(v.year, v.month));
            // A year or month step can leave the day past the month's end: 31 January stepped to
            // February becomes 28, or 29 in a leap year.
            v.day = std::min(v.day, days_in(v.year, v.month));
        } else {
            if (column == 0) v.hour = wrap(v.hour + step, 0, 23);
            if (column == 1) v.minute = wrap(v.minute + step, 0, 59);
        }
        change_picker(v);
        return;
    }
    // While a picker is open, taps on the dialog beneath it are ignored.
    if (!picker_ && id >= 0 && id < kPickerStep) press(size_t(id));
}

}  // namespace tapland
