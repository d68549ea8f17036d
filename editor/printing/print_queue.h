// A queue of the print system, reached through its `lp` command. The
// toolkit's own printer hands a job over and reports success whatever the
// print system answered, so a queue that refuses the job would go unnoticed;
// here the pages go to a PDF file of our own, `lp` takes it, and its exit
// status and error output are the print system's answer.
#pragma once

#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <optional>

class QPrinter;

namespace narumo {

class PrintQueue {
public:
    // What the print system said to a job.
    struct Answer {
        bool accepted = false;
        QString reason; // why it was not printed, in the print system's words where it gave some
    };

    // Draws the pages on the printer given; false when that failed.
    using Render = std::function<bool(QPrinter &)>;

    // Long enough for a print system that is slow to take a job, short
    // enough that a print run from a script does not hang for good.
    static constexpr std::chrono::milliseconds kDefaultTimeout{60'000};

    // The queue the chosen printer prints on, when it is one of the print
    // system's and the system's `lp` command is on the path. Nothing
    // otherwise: a PDF file prints by itself, and without the command the
    // toolkit's printer is all there is.
    static std::optional<PrintQueue> of(const QPrinter &chosen);

    PrintQueue(QString name, QString lpProgram,
               std::chrono::milliseconds timeout = kDefaultTimeout);

    const QString &name() const { return m_name; }

    // Renders the pages into a PDF file laid out as the chosen printer
    // (paper, margins, resolution, document name), in a folder of its own
    // that is gone again when this returns, and hands the file to the queue
    // with the job's options (see jobOptions). The render draws each page
    // once: the queue makes the copies.
    Answer print(const QPrinter &chosen, const Render &render) const;

    // What the chosen printer asks of the job beyond its pages, as `lp`
    // arguments, as the toolkit's own print engine hands it to the print
    // system: the number of copies and whether they are collated, the
    // sides, the paper, and the options that the print dialog sets for the
    // print system (pages per sheet, odd or even pages, job options). The
    // dialog's page range is not among them: the pages drawn are the
    // chosen ones already.
    static QStringList jobOptions(const QPrinter &chosen);

private:
    Answer submit(const QString &pdfPath, const QString &title, const QStringList &options) const;

    QString m_name;
    QString m_lpProgram;
    std::chrono::milliseconds m_timeout;
};

} // namespace narumo
