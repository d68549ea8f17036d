// @fade: a change from the palette of one memory to that of another, at a
// speed picked as a note length or typed in.
#pragma once

#include <QString>
#include <array>

namespace pixmor {

// Memories that a fade runs between.
inline constexpr int kFirstFadeMemory = 0;
inline constexpr int kLastFadeMemory = 16;

// One item of the speed list: its name and the speed it writes into the
// speed edit. Only the last item leaves the edit to the user.
struct FadeSpeed {
    const char16_t *name;
    const char *value; // nullptr: the user types the value
};

// A quarter note is 48 and each halving of the note halves the speed.
inline constexpr std::array<FadeSpeed, 8> kFadeSpeeds{{
    {u"全音符", "192"},
    {u"2分音符", "96"},
    {u"4分音符", "48"},
    {u"8分音符", "24"},
    {u"16分音符", "12"},
    {u"32分音符", "6"},
    {u"即座に切り替え", "0"},
    {u"値指定", nullptr},
}};
inline constexpr int kDefaultFadeSpeed = 2;

// Whether the speed item leaves the value to the user (an index outside
// the list does not).
bool isTypedSpeed(int index);

// What the speed item puts into the speed edit: its value, or the empty
// text for the typed speed and for an index outside the list.
QString speedValue(int index);

// "@fade(before,after,speed) " with the speed text as it stands.
QString composeFadeCommand(int before, int after, const QString &speed);

} // namespace pixmor
