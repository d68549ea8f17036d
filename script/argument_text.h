// How a player reads the text of a command's argument: blanks around it do
// not count, and a number is a whole number with an optional sign.
#pragma once

#include <QByteArrayView>

#include <optional>

namespace script {

bool isBlank(char c);

// The text without the blanks and tabs around it.
QByteArrayView trimmed(QByteArrayView text);

// A whole number with an optional sign, held at the limits of int; nothing
// for an empty text or one with anything else in it.
std::optional<int> readNumber(QByteArrayView text);

} // namespace script
