// Printed pages read back: the text of each page of a PDF file and where
// its words lie, through poppler's tools where they are installed, and a
// stand-in for the print system's `lp` command.
#pragma once

#include "editor_test_support.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace narumo::testing {

// What a poppler tool prints for the PDF; empty when the tool is missing.
inline QString popplerOutput(const QString &tool, const QStringList &arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// The pages' text as pdftotext lays it out, one entry per page.
inline QStringList pagesOf(const QString &pdf)
{
    QStringList pages = popplerOutput("pdftotext", {"-layout", "-enc", "UTF-8", pdf, "-"}).split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

// The page's rows without the trailing blank rows and the page number.
inline QStringList bodyRowsOf(const QString &page)
{
    QStringList rows = page.split(u'\n');
    while (!rows.isEmpty() && rows.last().trimmed().isEmpty())
        rows.removeLast();
    if (!rows.isEmpty())
        rows.removeLast(); // the page number
    while (!rows.isEmpty() && rows.last().trimmed().isEmpty())
        rows.removeLast();
    return rows;
}

// A word of the printed page and where it lies, in points.
struct PrintedWord {
    QString text;
    qreal left;
    qreal top;
    qreal width;
};

inline QList<PrintedWord> wordsOf(const QString &pdf)
{
    static const QRegularExpression word(
        R"re(<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="[\d.]+">([^<]*)</word>)re");
    QList<PrintedWord> words;
    const QString html = popplerOutput("pdftotext", {"-bbox", "-enc", "UTF-8", pdf, "-"});
    for (const QRegularExpressionMatch &match : word.globalMatch(html)) {
        const qreal left = match.captured(1).toDouble();
        words.append({match.captured(4), left, match.captured(2).toDouble(), match.captured(3).toDouble() - left});
    }
    // In reading order: row by row, left to right.
    std::sort(words.begin(), words.end(), [](const PrintedWord &a, const PrintedWord &b) {
        return std::abs(a.top - b.top) > 3 ? a.top < b.top : a.left < b.left;
    });
    return words;
}

inline QStringList wordTexts(const QList<PrintedWord> &words)
{
    QStringList texts;
    for (const PrintedWord &word : words)
        texts << word.text;
    return texts;
}

// The number at the foot of each page, in the order of the pages.
inline QStringList pageNumbersOf(const QString &pdf)
{
    QStringList numbers;
    for (const QString &page : pagesOf(pdf)) {
        QStringList rows = page.split(u'\n');
        rows.removeIf([](const QString &row) { return row.trimmed().isEmpty(); });
        numbers << (rows.isEmpty() ? QString() : rows.last().trimmed());
    }
    return numbers;
}

// A stand-in for the print system's `lp` command: it keeps its arguments and
// the file it was given in `record`, then does what `ending` says (for
// example prints a refusal and exits 1).
inline QString writeFakeLp(const QTemporaryDir &dir, const QString &record, const QByteArray &ending)
{
    const QString path = dir.filePath("lp");
    QFile script(path);
    if (!script.open(QIODevice::WriteOnly))
        return {};
    script.write("#!/bin/sh\n"
                 "printf '%s\\n' \"$@\" > '" + record.toUtf8() + "/arguments'\n"
                 "for last; do :; done\n"
                 "cp -- \"$last\" '" + record.toUtf8() + "/job.pdf'\n"
                 + ending + "\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return path;
}

} // namespace narumo::testing
