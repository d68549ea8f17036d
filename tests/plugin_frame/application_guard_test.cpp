// A command library called from a host that runs no QApplication starts
// one for the call and tears it down afterwards; a host's own application
// is borrowed and left alone.
#include "application_guard.h"
#include "application_name.h"
#include "dialog.h"
#include "run_dialog.h"

#include <QApplication>
#include <gtest/gtest.h>

QString frame::applicationName() { return QStringLiteral("Guard"); }

namespace {

// Ends itself as soon as it starts, as a dialog would that the user
// confirms at once.
class SelfClosingDialog : public frame::CDialog {
protected:
    bool OnInitDialog() override
    {
        CDialog::OnInitDialog();
        EndDialog(frame::IDOK);
        return true;
    }
};

TEST(ApplicationGuard, StartsAnApplicationForTheCallAndEndsItAfter)
{
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    for (int call = 0; call < 3; ++call) {
        {
            frame::ApplicationGuard guard;
            EXPECT_TRUE(guard.ownsApplication());
            ASSERT_NE(qobject_cast<QApplication *>(QCoreApplication::instance()), nullptr);
            SelfClosingDialog dialog;
            EXPECT_EQ(dialog.DoModal(), frame::IDOK);
        }
        EXPECT_EQ(QCoreApplication::instance(), nullptr) << "call " << call;
    }
}

TEST(ApplicationGuard, BorrowsTheHostsApplication)
{
    int argc = 1;
    char name[] = "host";
    char *argv[] = {name, nullptr};
    QApplication host(argc, argv);
    {
        frame::ApplicationGuard guard;
        EXPECT_FALSE(guard.ownsApplication());
    }
    EXPECT_EQ(QCoreApplication::instance(), &host);
}

class DialogWithText : public SelfClosingDialog {
public:
    QString m_text = QStringLiteral("@ginit() ");
};

// A host that runs a QCoreApplication cannot show widgets: every dialog
// rule fails with the failure value and leaves the caller's buffer alone.
// Last in the file: it leaves a core application behind for no other test.
TEST(ApplicationGuard, HostWithoutWidgetsGetsTheFailureValueAndAnUntouchedBuffer)
{
    int argc = 1;
    char name[] = "console-host";
    char *argv[] = {name, nullptr};
    QCoreApplication host(argc, argv);
    using Rule = int (*)(char *, int, const frame::DialogResult &);
    for (Rule rule : {Rule(frame::handBackOrEmpty), Rule(frame::handBackOrKeep),
                      Rule(frame::handBackOrKeepEmptyOnCancel)}) {
        char buffer[16] = "kept";
        EXPECT_EQ(rule(buffer, sizeof buffer,
                       frame::runDialog<DialogWithText>(&DialogWithText::m_text)),
                  frame::kEntryPointFailure);
        EXPECT_STREQ(buffer, "kept");
    }
    EXPECT_EQ(QCoreApplication::instance(), &host);
}

} // namespace
