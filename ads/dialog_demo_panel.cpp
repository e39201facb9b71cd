/*
 * Opens the native dialogs and pickers for the panel's buttons and reports the answers. An open
 * method hands its texts and actions to runtime().dialogs() and returns; the answer comes later,
 * when one of those actions runs and passes a text to show_answer(), the one place that writes the
 * label and the log. The pickers' actions first turn the time they receive into text with
 * general_date_time_text(), which follows the user's locale.
 */
#include "ads/dialog_demo_panel.hpp"

#include <ctime>
#include <iomanip>
#include <locale>
#include <sstream>

#include "platform/core/dialogs.hpp"
#include "platform/core/log.hpp"
#include "platform/core/runtime_services.hpp"
#include "platform/core/type_builder.hpp"
#include "platform/core/ui.hpp"

namespace tapland {

namespace {
// The month counts from 1, so 5 is May; general_date_time_text() takes one off for std::tm.
constexpr int kPickerYear = 1992, kPickerMonth = 5, kPickerDay = 10;

// The user's locale from the environment, or the classic one when the environment names none
// we have. Only this stream uses it: the game's own number parsing stays in the C locale.
const std::locale& user_locale() {
    // Built once, on first use: a later change of the environment does not alter the format in
    // this run.
    static const std::locale loc = [] {
        try {
            return std::locale("");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return loc;
}
}  // namespace

std::string general_date_time_text(const LocalTime& t) {
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so 10 May 1992 becomes year 92, month 4,
    // day 10.
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // A negative value leaves open whether daylight saving applies, as none of the fields copied
    // from t tells.
    tm.tm_isdst = -1;
    std::ostringstream out;
    out.imbue(user_locale());
    // %x is the locale's date and %X its time, so imbue() has to come before this line.
    out << std::put_time(&tm, "%x %X");
    return out.str();
}

const ComponentType& DialogDemoPanel::describe() {
    // The quoted names are the lookup keys: a C++ method can be renamed freely, but its string has
    // to stay as the callers spell it.
    static const ComponentType t = TypeBuilder<DialogDemoPanel>("PopupView")
                                       .field("txtLog", &DialogDemoPanel::answer_label)
                                       .op("DebugLog", &DialogDemoPanel::show_answer)
                                       .op("OnDialogInfo", &DialogDemoPanel::open_info)
                                       .op("OnDialogConfirm", &DialogDemoPanel::open_confirm)
                                       .op("OnDialogConfirm1", &DialogDemoPanel::open_confirm_no1)
                                       .op("OnDialogNeutral", &DialogDemoPanel::open_three_button)
                                       .op("OnDialogNeutral1", &DialogDemoPanel::open_three_button_without_neutral)
                                       .op("OnDatePicker", &DialogDemoPanel::open_date_picker)
                                       .op("OnTimePicker", &DialogDemoPanel::open_time_picker)
                                       .build();
    return t;
}

void DialogDemoPanel::show_answer(const std::string& answer) {
    // The label may be unset; the answer then still reaches the log.
    if (answer_label) answer_label->text = answer;
    runtime().log().info(answer);
}

// Dialog actions run on the frame loop of the scene that opened them; the dialogs are dropped
// with that scene, so `this` is alive whenever one runs.
void DialogDemoPanel::open_info() {
    runtime().dialogs().show_info("Info popup", "Welcome To Native Popup", "Ok", [this] { show_answer("OK Button pressed"); });
}

void DialogDemoPanel::open_confirm() {
    runtime().dialogs().show_confirm("Confirm popup", "Do you wants about app?", "Yes", "No",
                                     [this] { show_answer("Yes Button pressed"); }, [this] { show_answer("No Button pressed"); });
}

void DialogDemoPanel::open_confirm_no1() {
    // Only the button's label differs from open_confirm(): the decline action still reports "No
    // Button pressed".
    runtime().dialogs().show_confirm("Confirm popup", "Do you wants about app?", "Yes", "No1",
                                     [this] { show_answer("Yes Button pressed"); }, [this] { show_answer("No Button pressed"); });
}

void DialogDemoPanel::open_three_button() {
    runtime().dialogs().show_three_button("Like this game?", "Please rate to support future updates!", "Rate app", "later",
                                          "No, thanks", [this] { show_answer("Rate Button pressed"); },
                                          [this] { show_answer("Later Button pressed"); }, [this] { show_answer("No Button pressed"); });
}

void DialogDemoPanel::open_three_button_without_neutral() {
    runtime().dialogs().show_three_button("Like this game?", "Please rate to support future updates!", "Rate app", "",
                                          "No, thanks", [this] { show_answer("Rate Button pressed"); },
                                          [this] { show_answer("Later Button pressed"); }, [this] { show_answer("No Button pressed"); });
}

void DialogDemoPanel::open_date_picker() {
    // One action serves both of the picker's callbacks, so either one is reported in the same
    // form.
    auto log = [this](const LocalTime& t) { show_answer(general_date_time_text(t)); };
    runtime().dialogs().show_date_picker(kPickerYear, kPickerMonth, kPickerDay, log, log);
}

void DialogDemoPanel::open_time_picker() {
    // The text holds date and time together, so a picked time is shown with the date its LocalTime
    // carries.
    auto log = [this](const LocalTime& t) { show_answer(general_date_time_text(t)); };
    runtime().dialogs().show_time_picker(runtime().app().local_time(), log, log);
}

}  // namespace tapland
