// Problems as compilers print them, for scripts and editors that read
// them: "song.wrd:3:7: error: message", line and byte column from 1.
#pragma once

#include "problem.h"

#include <QByteArrayView>
#include <QList>
#include <QString>

namespace script {

// Every problem of a script, as the reading of the whole script finds them,
// in line and byte order.
QList<Problem> checkScript(QByteArrayView bytes);

// On one line: a message's line breaks become blanks.
QString compilerStyle(const QString &file, const Problem &problem);

} // namespace script
