#include "print_run.h"

#include <QPrinter>

namespace narumo {
namespace {

// A printer the toolkit can print on by itself: one that is there, and a
// PDF printer only when it has a file to write.
bool printsByItself(const QPrinter &printer)
{
    return printer.isValid()
        && !(printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty());
}

} // namespace

PrintRunResult runPrint(QPrinter &printer, const PrintQueueFinder &findQueue, const ChosenPagesRender &render)
{
    const std::optional<PrintQueue> queue = findQueue(printer);
    if (!queue && !printsByItself(printer))
        return {PrintRunResult::Outcome::NoPrinter, {}};
    PageChoice choice = PageChoice::of(printer);
    if (queue) {
        // The queue is told the number of copies and makes them.
        choice.copies = 1;
        const PrintQueue::Answer answer = queue->print(printer, [&](QPrinter &device) { return render(device, choice); });
        return {answer.accepted ? PrintRunResult::Outcome::Printed : PrintRunResult::Outcome::NotPrinted, answer.reason};
    }
    return {render(printer, choice) ? PrintRunResult::Outcome::Printed : PrintRunResult::Outcome::NotPrinted, {}};
}

} // namespace narumo
