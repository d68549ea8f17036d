// How a value is written after "key=" in the settings file, so that it reads
// back as it was given and can never start a new line or section.
#pragma once

#include <QString>
#include <QStringView>

namespace narumo {

// A general value on one line: every CR, LF and NUL becomes a blank. The
// reader trims the value and drops quotes around it, as the platform's
// profile functions do.
QString storedValue(const QString &value);

// A path is stored as it is when the settings file gives it back exactly
// that way: code page 932 holds every character, no control character, no
// blank or quote at either end. Any other path is stored as a file URL,
// percent-encoded UTF-8, which holds every path. Paths are absolute, so no
// plain one starts with "file:".
QString storedPath(const QString &path);
// The path a stored value stands for: a file URL read back, anything else
// as it is (what older settings files hold).
QString pathOfStoredValue(const QString &stored);

// The value read as the standard library's atoi reads it: leading blanks,
// an optional sign, then digits; anything else gives 0.
int numberOfStoredValue(QStringView stored);

} // namespace narumo
