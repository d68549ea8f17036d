// What the palette dialog tests share: the entries and controls by name,
// the bulk conversion as a user clicks it, and a PalSet run on a line.
#pragma once

#include "dialog_user.h"
#include "pal_dialog.h"

#include <QComboBox>
#include <functional>

extern "C" int PalSet(char *buf, int size);

namespace pal_test {

using namespace dialog_test;
using pixmor::CPalDlg;

inline constexpr int kBufferBytes = 2048;
inline const QString kCaption = QStringLiteral("パレット設定");
inline const QString kInvalidBulkValue = QStringLiteral("入力値が正しくありません");
inline const QString kNoEntryFocused = QStringLiteral("設定するパレットにフォーカスをセットしてください。");

// Sixteen entries joined by `separator`, as a @pal line writes them.
inline QByteArray joined(const QByteArray &entry, const QByteArray &separator = ",")
{
    QByteArray text = entry;
    for (int n = 2; n <= 16; ++n)
        text += separator + entry;
    return text;
}

inline QByteArray palLine(const QByteArray &entries) { return "@pal(" + entries + ");"; }

inline QLineEdit *entry(CPalDlg &dialog, int n) { return dialog.entryEdit(n - 1); }
inline QLineEdit *bulkValue(CPalDlg &dialog) { return dialog.findChild<QLineEdit *>("bulkValueEdit"); }
inline QComboBox *memoryList(CPalDlg &dialog) { return dialog.findChild<QComboBox *>("memoryCombo"); }
inline QAbstractButton *button(CPalDlg &dialog, const char *caption)
{
    return buttonCaptioned(&dialog, QString::fromUtf8(caption));
}

inline QStringList entryTexts(CPalDlg &dialog)
{
    QStringList texts;
    for (int n = 1; n <= 16; ++n)
        texts.append(entry(dialog, n)->text());
    return texts;
}

inline QStringList sixteen(const QString &text) { return QStringList(16, text); }

// Clicks a bulk choice, types its value and clicks "セット".
inline void bulkSet(CPalDlg &dialog, const char *choice, const QString &value = {})
{
    click(button(dialog, choice));
    if (!value.isNull())
        retype(bulkValue(dialog), value);
    click(button(dialog, "セット"));
}

struct Outcome {
    QByteArray text;
    int length;
};

// Runs PalSet on a buffer holding `argument`; `act` is the user, who
// starts once the dialog is the active window (and so has the keyboard
// focus that the colour reference follows).
inline Outcome runPalSet(const QByteArray &argument, std::function<void(CPalDlg &)> act)
{
    char buffer[kBufferBytes] = "";
    qstrcpy(buffer, argument.constData());
    WhenShown<CPalDlg> user([&](CPalDlg &dialog) {
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        act(dialog);
    });
    const int length = PalSet(buffer, kBufferBytes);
    return {buffer, length};
}


} // namespace pal_test
