/*
 * Opens native dialogs and pickers from the panel's buttons and reports the answers as lines of
 * text. The describe() table publishes the handlers by name; a handler asks the runtime's dialog
 * service to show something and hands it callbacks, and these end in DebugLog, which writes to the
 * label and the log. Picked dates and times first pass through general_date_time_text, which
 * formats them in the user's locale.
 */
#include "ads/PopupView.hpp"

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
constexpr int kPickerYear = 1992, kPickerMonth = 5, kPickerDay = 10;

// The user's locale from the environment, or the classic one when the environment names none
// we have. Only this stream uses it: the game's own number parsing stays in the C locale.
const std::locale& user_locale() {
    // Built on the first call and kept for the run, so a change of the environment after that has
    // no effect. std::locale("") throws std::runtime_error when the environment names a locale the
    // system lacks; without the catch, formatting a picked date would end in that exception.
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
    // std::tm counts years from 1900 and months from 0, while LocalTime's month counts from 1: 10
    // May 1992 becomes tm_year 92, tm_mon 4, tm_mday 10.
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    // A negative value means it is not known whether daylight saving time applies.
    tm.tm_isdst = -1;
    std::ostringstream out;
    out.imbue(user_locale());
    out << std::put_time(&tm, "%x %X");
    return out.str();
}

const ComponentType& PopupView::describe() {
    static const ComponentType t = TypeBuilder<PopupView>("PopupView")
                                       .field("txtLog", &PopupView::txtLog)
                                       .op("DebugLog", &PopupView::DebugLog)
                                       .op("OnDialogInfo", &PopupView::OnDialogInfo)
                                       .op("OnDialogConfirm", &PopupView::OnDialogConfirm)
                                       .op("OnDialogConfirm1", &PopupView::OnDialogConfirm1)
                                       .op("OnDialogNeutral", &PopupView::OnDialogNeutral)
                                       .op("OnDialogNeutral1", &PopupView::OnDialogNeutral1)
                                       .op("OnDatePicker", &PopupView::OnDatePicker)
                                       .op("OnTimePicker", &PopupView::OnTimePicker)
                                       .build();
    return t;
}

void PopupView::DebugLog(const std::string& log) {
    // The label is optional: with txtLog null the line still goes to the log.
    if (txtLog) txtLog->text = log;
    runtime().log().info(log);
}

// Dialog actions run on the frame loop of the scene that opened them; the dialogs are dropped
// with that scene, so `this` is alive whenever one runs.
void PopupView::OnDialogInfo() {
    runtime().dialogs().show_info("Info popup", "Welcome To Native Popup", "Ok", [this] { DebugLog("OK Button pressed"); });
}

void PopupView::OnDialogConfirm() {
    runtime().dialogs().show_confirm("Confirm popup", "Do you wants about app?", "Yes", "No",
                                     [this] { DebugLog("Yes Button pressed"); }, [this] { DebugLog("No Button pressed"); });
}

void PopupView::OnDialogConfirm1() {
    runtime().dialogs().show_confirm("Confirm popup", "Do you wants about app?", "Yes", "No1",
                                     [this] { DebugLog("Yes Button pressed"); }, [this] { DebugLog("No Button pressed"); });
}

void PopupView::OnDialogNeutral() {
    runtime().dialogs().show_three_button("Like this game?", "Please rate to support future updates!", "Rate app", "later",
                                          "No, thanks", [this] { DebugLog("Rate Button pressed"); },
                                          [this] { DebugLog("Later Button pressed"); }, [this] { DebugLog("No Button pressed"); });
}

void PopupView::OnDialogNeutral1() {
    runtime().dialogs().show_three_button("Like this game?", "Please rate to support future updates!", "Rate app", "",
                                          "No, thanks", [this] { DebugLog("Rate Button pressed"); },
                                          [this] { DebugLog("Later Button pressed"); }, [this] { DebugLog("No Button pressed"); });
}

void PopupView::OnDatePicker() {
    auto log = [this](const LocalTime& t) { DebugLog(general_date_time_text(t)); };
    // The same function serves as both callbacks, so whichever one the picker calls writes the
    // time it was given in the same form.
    runtime().dialogs().show_date_picker(kPickerYear, kPickerMonth, kPickerDay, log, log);
}

void PopupView::OnTimePicker() {
    auto log = [this](const LocalTime& t) { DebugLog(general_date_time_text(t)); };
    runtime().dialogs().show_time_picker(runtime().app().local_time(), log, log);
}

}  // namespace tapland
