// A dialog entry point from the load of its library to its dialog's first
// paint, beside a plain QDialog with as many widgets built and shown in the
// same process. The wait dialog (Timing.so, WaitChr) stands for them all:
// it has up-downs, a trackbar and its labels.
#include "contract.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QLibrary>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>

namespace {

// Closes the first dialog that paints itself, as soon as it has.
class CloseAtFirstPaint : public QObject {
public:
    CloseAtFirstPaint() { qApp->installEventFilter(this); }
    ~CloseAtFirstPaint() override { qApp->removeEventFilter(this); }
    int widgetsOfLastDialog = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (dialog && event->type() == QEvent::Paint) {
            const bool result = QObject::eventFilter(watched, event);
            widgetsOfLastDialog = int(dialog->findChildren<QWidget *>().size());
            QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            return result;
        }
        return QObject::eventFilter(watched, event);
    }
};

QString timingPath() { return QCoreApplication::applicationDirPath() + "/Timing.so"; }

int g_widgetsOfWaitDialog = 20;

void BM_DialogEntryToFirstPaint(benchmark::State &state)
{
    CloseAtFirstPaint closer;
    for (auto _ : state) {
        QLibrary timing(timingPath());
        if (!timing.load()) {
            state.SkipWithError("Timing.so cannot be loaded");
            return;
        }
        auto waitChr = reinterpret_cast<contract::ChrEntry>(timing.resolve("WaitChr"));
        benchmark::DoNotOptimize(waitChr(""));
        timing.unload();
    }
    g_widgetsOfWaitDialog = closer.widgetsOfLastDialog;
}
BENCHMARK(BM_DialogEntryToFirstPaint)->Unit(benchmark::kMillisecond);

void BM_PlainDialogToFirstPaint(benchmark::State &state)
{
    CloseAtFirstPaint closer;
    for (auto _ : state) {
        QDialog dialog;
        auto *layout = new QVBoxLayout(&dialog);
        for (int i = 1; i < g_widgetsOfWaitDialog; ++i)
            layout->addWidget(new QLabel(QStringLiteral("ラベル %1").arg(i)));
        dialog.exec();
    }
}
BENCHMARK(BM_PlainDialogToFirstPaint)->Unit(benchmark::kMillisecond);

} // namespace
