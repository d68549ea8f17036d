/*
 * Turns a timeline event into readable text. Shown text and units come from their own bytes; a
 * command or fade step comes from its range within the line. Both are decoded from code page 932
 * and have control characters swapped for Unicode control pictures. A fade step also gets its step
 * count appended.
 */
#include "event_text.h"

#include "cp932.h"

namespace timeline {
namespace {

constexpr char16_t kControlPictures = 0x2400; // U+2400 SYMBOL FOR NULL and on
constexpr char16_t kDeletePicture = 0x2421;
constexpr char16_t kFirstPrintable = 0x20;
constexpr char16_t kDelete = 0x7F;

QString visible(QString text)
{
    for (QChar &ch : text) {
        if (ch.unicode() < kFirstPrintable)
            ch = QChar(char16_t(kControlPictures + ch.unicode()));
        else if (ch.unicode() == kDelete)
            ch = QChar(kDeletePicture);
    }
    return text;
}

QByteArrayView bytesOf(QByteArrayView line, script::ByteRange range)
{
    // Clamping keeps an out-of-range or reversed range inside the line, giving an empty view
    // rather than a slice past its end.
    const qsizetype begin = std::clamp<qsizetype>(range.begin, 0, line.size());
    const qsizetype end = std::clamp<qsizetype>(range.end, begin, line.size());
    return line.sliced(begin, end - begin);
}

} // namespace

QString eventText(const Event &event, QByteArrayView lineBytes)
{
    switch (event.kind) {
    case EventKind::Text:
    case EventKind::Unit:
        return visible(cp932::decode(event.shown));
    case EventKind::LineBreak:
        return {};
    case EventKind::Command:
        return visible(cp932::decode(bytesOf(lineBytes, event.range)));
    case EventKind::FadeStep:
        return visible(cp932::decode(bytesOf(lineBytes, event.range))) +
               QStringLiteral(" %1/%2").arg(event.fadeStep).arg(kFadeSteps);
    }
    return {};
}

} // namespace timeline
