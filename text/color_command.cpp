/*
 * Turns a colour number into a console attribute by adding 30, or 40 when reversed, and formats it
 * as @color; colour 7 reversed gives 47.
 */
#include "color_command.h"

namespace text {
namespace {

constexpr int kForegroundBase = 30;
constexpr int kReverseBase = 40;

} // namespace

int colorAttribute(int colour, bool reverse) { return (reverse ? kReverseBase : kForegroundBase) + colour; }

QString composeColorCommand(int attribute) { return QStringLiteral("@color(%1) ").arg(attribute); }

} // namespace text
