#pragma once
// The operating system's dialogs and pickers as the game sees them: information (one button),
// confirm (two) and three-button dialogs, and the date and time pickers. On a desktop window a
// dialog is a native message box (a presenter bound by the window layer); headless and under a
// driver script the dialogs are drawn by the game over everything and answered by a tap or the
// driver. Pickers are always drawn by the game.
//
// Every button action and picker callback runs on the frame loop, in the update after the
// answer (never inside the tap or driver command that gave it).
//
// Trace lines: `dialog KIND "TITLE" "MESSAGE" "LABEL" ...` when a dialog opens (KIND info,
// confirm or three-button; labels in button order), `dialog answer ROLE`; `picker date
// YYYY-MM-DD` / `picker time HH:MM` when a picker opens, `picker changed VALUE`,
// `picker closed VALUE`.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/app_services.hpp"
#include "platform/core/overlay.hpp"

namespace tapland {

class Log;

enum class DialogKind { Info, Confirm, ThreeButton };
std::string_view dialog_kind_name(DialogKind k);  // "info", "confirm", "three-button"

struct DialogButton {
    std::string role;   // "ok"; "yes", "no"; "accept", "neutral", "decline"
    std::string label;  // may be empty: an unlabelled button
    std::function<void()> action;
};

struct Dialog {
    DialogKind kind = DialogKind::Info;
    std::string title, message;
    std::vector<DialogButton> buttons;  // in the order the trace lists them
};

// The indices of the buttons a dialog shows, in order. A phone's dialog leaves out a button whose
// label is empty rather than show a blank one (the driver's `dialog ROLE` can still answer it);
// a dialog whose every label is empty shows them all, so that it can always be closed.
std::vector<size_t> shown_buttons(const Dialog& d);

enum class PickerKind { Date, Time };

struct Picker {
    PickerKind kind = PickerKind::Date;
    LocalTime value{};
    std::function<void(const LocalTime&)> on_change, on_close;
};

// "1992-05-10" or "09:05"; false for anything else (a day the month does not have included).
bool parse_picker_value(PickerKind kind, std::string_view text, LocalTime& inout, std::string& error);
std::string picker_value_text(const Picker& p);

class Dialogs : public OverlayProvider {
public:
    explicit Dialogs(Log& log) : log_(log) {}

    void show_info(std::string title, std::string message, std::string ok_label, std::function<void()> ok);
    void show_confirm(std::string title, std::string message, std::string yes_label, std::string no_label,
                      std::function<void()> yes, std::function<void()> no);
    void show_three_button(std::string title, std::string message, std::string accept_label, std::string neutral_label,
                           std::string decline_label, std::function<void()> accept, std::function<void()> neutral,
                           std::function<void()> decline);
    // Opens the date picker at the given day (time 00:00:00).
    void show_date_picker(int year, int month, int day, std::function<void(const LocalTime&)> on_change,
                          std::function<void(const LocalTime&)> on_close);
    // Opens the time picker at `now` (seconds dropped).
    void show_time_picker(const LocalTime& now, std::function<void(const LocalTime&)> on_change,
                          std::function<void(const LocalTime&)> on_close);

    // The dialog on show (the newest, drawn on top), or null.
    const Dialog* dialog() const { return shown_.empty() ? nullptr : &shown_.back(); }
    const Picker* picker() const { return picker_ ? &*picker_ : nullptr; }
    // Presses the button of that role on the dialog on show; false with `error` when nothing is
    // on show or it has no such button.
    bool answer(std::string_view role, std::string& error);
    // Sets the picker on show to `value` (its change callback follows); false with `error`.
    bool set_picker(std::string_view value, std::string& error);
    // Closes the picker on show (its close callback follows); false when none is on show.
    bool close_picker();

    // Frame phase 0: runs the actions answered since the last update, then hands new dialogs
    // to the native presenter when there is one.
    void update();
    // Nothing answered or opened waits for the next update.
    bool idle() const { return answered_.empty() && for_native_.empty(); }
    // Forgets every dialog, picker and answered action (the scene they belong to is going).
    void clear();

    // A blocking native presenter (SDL message boxes): returns the index of the pressed button,
    // or -1 when the box was closed without one. Unset: the game draws the dialogs.
    std::function<int(const Dialog&)> native;

    void overlay_layers(std::vector<OverlayLayer>& out) const override;
    void overlay_button(int id) override;

private:
    void open(Dialog d);
    void press(size_t index);
    void change_picker(const LocalTime& v);

    Log& log_;
    std::vector<Dialog> shown_;          // drawn by the game, newest last
    std::vector<Dialog> for_native_;     // waiting for the native presenter
    std::optional<Picker> picker_;
    std::vector<std::function<void()>> answered_;
};

}  // namespace tapland
