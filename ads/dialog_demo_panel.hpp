#pragma once
// The dialog demo panel: each button opens one kind of native dialog or picker, and the answer
// (the button pressed, the date or time picked) goes to the panel's label and the debug log.

#include <string>

#include "platform/core/app_services.hpp"
#include "platform/core/component_table.hpp"

namespace tapland {

class Text;

class DialogDemoPanel : public Component {
public:
    Text* answer_label = nullptr;  // the panel's answer label ("txtLog")

    static const ComponentType& describe();

    // Shows `answer` on the label and writes it to the debug log.
    void show_answer(const std::string& answer);
    void open_info();
    void open_confirm();
    void open_confirm_no1();                   // the same, its decline button labelled "No1"
    void open_three_button();                  // the rating prompt's wording
    void open_three_button_without_neutral();  // the same without "later"
    void open_date_picker();  // opens at 10 May 1992
    void open_time_picker();  // opens at the current time
};

// A date-time in the general form of the user's locale: the short date, then the long time
// ("05/10/92 00:00:00" in the C locale).
std::string general_date_time_text(const LocalTime& t);

}  // namespace tapland
