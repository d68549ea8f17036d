// The options of a mode without a window: one script named, and options
// that each take a value ("--line 3", "-o out.png"). What either mode
// makes of the values is its own affair.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <variant>

class QTextStream;

namespace narumo {

struct ModeOptions {
    QString script;
    QHash<QString, QString> values; // by option, for those given
    QStringList flags;              // the options without a value given
};

// The options read, or the complaint about them (in Japanese) when one is
// unknown, lacks its value, or a second script is named. The script may be
// missing: each mode says what it needs.
std::variant<ModeOptions, QString> readModeOptions(const QStringList &options, const QStringList &takingValues,
                                                   const QStringList &flags = {});

// A message on one line, for standard error.
QString oneLine(QString message);

// Flushes standard output; when what was written to it did not all arrive
// (a full disk, /dev/full), says so on err and returns false, so that a
// listing cut short never passes for a whole one.
bool outputWritten(QTextStream &out, QTextStream &err);

} // namespace narumo
