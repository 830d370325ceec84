#pragma once

#include "platform/ui/builder.h"

#include <QSize>
#include <QString>

#include <vector>

namespace evaluations {

// The two forms of the questionnaire window.
enum class Form { FiveOptions, ThreeOptions };
inline int optionCount(Form f) { return f == Form::FiveOptions ? 5 : 3; }

// Where a control of the questionnaire dialog stands: on the dialog's drawing
// area or in one of its two boxes.
enum class Parent { Dialog, QuestionBox, AnswersBox };

// One control of the dialog: its entry in the control list aCamposEv2 (1 to
// 31; 0 for the named controls), its name, where it stands and what it is.
struct Placed {
    int entry = 0;
    QString name;
    Parent parent = Parent::Dialog;
    ui::Control control;
};

// The dialog's controls in the order they are made. Entries that the three
// options lack (the fourth and fifth option, marks 20 to 23) are not listed;
// the window files them under the third option's controls, as the five
// options file marks 20 to 23 under the fifth's.
std::vector<Placed> dialogLayout(Form form);

// The dialog on a backdrop of W x H: 650 x 399, centred and 4 pixels above
// centre; three options 650 x 460, 3 pixels above, and 45 higher on a
// backdrop exactly 600 high.
ui::Box dialogBox(Form form, QSize backdrop);

// The five options' pictures on the backdrop beside its bands and plate: the
// instruction plate (3008 when the first question asked is a choice, else
// 3009; at x 11 on a desktop 800 wide, else centred), the finish picture 1372
// and the cancel picture 1373. The three options have none.
struct BackdropPictures {
    ui::Control instructions;
    ui::Control finish;
    ui::Control cancel;
};
BackdropPictures backdropPictures(QSize desk, bool firstIsChoice);

// The three options' finish button: picture 89, then 90 once grading began.
ui::Control finishButton();
inline constexpr int kFinishFace = 89;
inline constexpr int kClosingFace = 90;

} // namespace evaluations
