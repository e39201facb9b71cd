#pragma once
// The dialog demo panel: each button opens one kind of native dialog or picker, and the answer
// (the button pressed, the date or time picked) goes to the panel's label and the debug log.

#include <string>

#include "platform/core/app_services.hpp"
#include "platform/core/component_table.hpp"

namespace tapland {

class Text;

class PopupView : public Component {
public:
    Text* txtLog = nullptr;  // the panel's answer label

    static const ComponentType& describe();

    // Shows `log` on txtLog and writes it to the debug log.
    void DebugLog(const std::string& log);
    void OnDialogInfo();
    void OnDialogConfirm();
    void OnDialogConfirm1();
    void OnDialogNeutral();
    void OnDialogNeutral1();
    void OnDatePicker();  // opens at 10 May 1992
    void OnTimePicker();  // opens at the current time
};

// A date-time in the general form of the user's locale: the short date, then the long time
// ("05/10/92 00:00:00" in the C locale).
std::string general_date_time_text(const LocalTime& t);

}  // namespace tapland
