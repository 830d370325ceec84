#pragma once

#include "platform/ui/builder.h"
#include "reports/control_figure.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

namespace app {
class Program;
}

namespace reports {

// What the data validation form shows: its title, the code field's label,
// the test button's caption (named again in the message line) and the
// labels of the five figures; a label left out leaves its row out.
struct ValidationTexts {
    QString title, codeLabel, button;
    std::array<std::optional<QString>, 5> labels;
};
// The texts of the "~Validación" item.
ValidationTexts menuValidationTexts();

// The form's window and controls, from its texts: r rows, r being the number
// of the last label given, the upper rows shifted down by 36 × (5 − r). In
// the order of creation: code label, code field, test button, the figures
// frame (when label 1 is given), label and value field of each row given,
// the message line, "Aceptar".
struct ValidationLayout {
    double width = 313, height = 302;
    int rows = 5;
    std::vector<ui::Control> controls;
    // Where the value field of figure i (1 to 5) is in `controls`; -1 for a row left out.
    std::array<int, 5> valueField { -1, -1, -1, -1, -1 };
};
ValidationLayout validationLayout(const ValidationTexts& texts);

// ContraForma: the data validation form, owned by the open course window,
// whose "~Ayuda" menu gets the item "~Validación" the first time. The reader
// types a code and presses the test button or Enter (TecladoClave): the
// message line shows the verdict and the value fields the figures read, each
// figure in its own row; figures given here are held against the figures
// read. The course window stays usable while the form is open, and its
// "~Validación" opens a further form in front of this one. "Aceptar" or the
// close box ends it. True when the last test found the code valid.
bool ContraForma(app::Program& p, const ValidationTexts& texts, const Figures& expected = {});

// Makes ContraForma callable by name with its fourteen arguments (the first,
// the owner, is taken but not used: the owner is the open course window), and
// `oDlgV1` readable, so that the texts that name the owner parse.
void registerValidation(app::Program& p);

} // namespace reports
