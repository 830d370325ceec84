#pragma once

#include "platform/ui/builder.h"

#include <QSize>

#include <vector>

namespace evaluations {

// The controls of the phrase evaluation's dialog, in the order they are
// made; the positions of phraseDialogControls.
enum PhraseControl {
    kInstruction,
    kButtonsFrame,
    kFirstPhrase, // phrase buttons 1 to 5 from the top: aCamposEv1[1] to [5]
    kLastPhrase = kFirstPhrase + 4,
    kStatusFrame,
    kTimeLabel,
    kTimeField, // aCamposEv1[6]
    kBlocksLabel,
    kBlocksField, // aCamposEv1[7]
    kScoreLabel,
    kScoreField, // aCamposEv1[8]
    kFinishButton, // oXbpBoTe, picture 89, disabled
    kPhraseControlCount
};

// The dialog's layout, 480 x 369: the instruction line, the phrase buttons
// in their frame and the time, blocks and score fields with their labels in
// theirs, and the finish button; no captions on the phrase buttons and no
// actions yet.
std::vector<ui::Control> phraseDialogControls();

// Where the dialog stands on an application window of W x H:
// ((W - 480) / 2 - 1, (H - 363) / 2 - 1), 3 pixels higher when H is 600.
ui::Box phraseDialogBox(QSize aSize);

} // namespace evaluations
