// Bars typed with the input method on come full-width (｜, 81 62 in the
// code page). In the lyric dialog they are the bars the user means.
#pragma once

#include <QString>

class QLineEdit;

namespace lyric {

// The text with every full-width bar turned into "|".
QString withHalfWidthBars(QString text);

// From now on the edit turns every full-width bar that is typed, committed
// or pasted into "|", so that it shows what the timing run takes.
void takeFullWidthBarsAsBars(QLineEdit *edit);

} // namespace lyric
