/*
 * Reads a mode's command-line options into one script name, valued options and flags, and reports
 * on standard error when standard output did not take all that was written to it.
 */
#include "mode_options.h"

#include "descriptor_output.h"

#include <QTextStream>

namespace narumo {

std::variant<ModeOptions, QString> readModeOptions(const QStringList &options, const QStringList &takingValues,
                                                   const QStringList &flags)
{
    ModeOptions read;
    for (qsizetype i = 0; i < options.size(); ++i) {
        const QString &option = options[i];
        if (takingValues.contains(option)) {
            if (i + 1 >= options.size())
                return QStringLiteral("%1 の値がありません。").arg(option);
            read.values.insert(option, options[++i]);
        } else if (flags.contains(option)) {
            read.flags.append(option);
        } else if (option.startsWith(u'-') && option.size() > 1) {
            return QStringLiteral("不明なｵﾌﾟｼｮﾝです: %1").arg(option);
        } else if (read.script.isEmpty()) {
            read.script = option;
        } else {
            return QStringLiteral("スクリプトは 1 つだけ指定してください。");
        }
    }
    return read;
}

QString oneLine(QString message)
{
    message.replace(u'\n', u' ');
    return message;
}

bool outputWritten(QTextStream &out, QTextStream &err)
{
    const std::optional<QString> failure = streamWriteFailure(out);
    if (!failure)
        return true;
    // The failure is put on one line so that the complaint stays a single line of standard error.
    err << QStringLiteral("標準出力に書き込めませんでした。") << oneLine(*failure) << u'\n';
    err.flush();
    return false;
}

} // namespace narumo
