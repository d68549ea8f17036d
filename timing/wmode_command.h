// @wmode: how lyric text is displayed, and at which note length it steps.
#pragma once

#include <QString>

#include <array>
#include <optional>

namespace timing {

// A note length the display can step at: its name in the dialog's list and
// the value that @wmode carries for it. The same six choices as the lyric
// command's display timing.
struct NoteLength {
    const char16_t *name;
    int value;
};

inline constexpr std::array<NoteLength, 6> kNoteLengths{{
    {u"全音符", 95},
    {u"2分音符", 47},
    {u"4分音符", 23},
    {u"8分音符", 11},
    {u"16分音符", 5},
    {u"32分音符", 3},
}};

// The display modes, numbered as the dialog's buttons are ordered.
enum WmodeDisplay : int {
    kLineAtATime = 0,
    kCharacterAtATime = 1,
    kBarPerLine = 2,
};

// Whether the mode steps at a note length; only these two modes do.
bool usesNoteLength(int mode);

// The command for a mode and the index of the chosen note length (-1 for
// none). A mode that steps at a note length has no command until one is
// chosen; any other mode shows one bar per line and ignores the index.
std::optional<QString> composeWmodeCommand(int mode, int noteIndex);

} // namespace timing
