// One print run on a chosen printer, the same for the command line's print
// switch and for the File menu: through the print system's queue when the
// printer is one of its queues, so that the queue's answer is known, else
// on the printer itself (a PDF file).
#pragma once

#include "print_queue.h"
#include "script_printout.h"

#include <QString>

#include <functional>
#include <optional>

class QPrinter;

namespace narumo {

struct PrintRunResult {
    enum class Outcome {
        Printed,
        NoPrinter,  // nothing to print on
        NotPrinted, // the printer or the print system refused
    };
    Outcome outcome = Outcome::NotPrinted;
    QString reason; // why it was not printed, in the print system's words where it gave some
};

// The queue behind a printer, or nothing when the printer prints by itself.
using PrintQueueFinder = std::function<std::optional<PrintQueue>(const QPrinter &)>;
// Draws the chosen pages on the printer given; false when that failed.
using ChosenPagesRender = std::function<bool(QPrinter &, const PageChoice &)>;

// The pages chosen in the printer's settings (PageChoice::of), drawn by
// `render` on the printer or on the queue's copy of its page.
PrintRunResult runPrint(QPrinter &printer, const PrintQueueFinder &findQueue, const ChosenPagesRender &render);

} // namespace narumo
