// The Open and Save As file dialogs, with the script filters. Tests put a
// handler in their place that answers with a path.
#pragma once

#include <QString>
#include <functional>

class QWidget;

namespace narumo {

enum class FilePromptKind { Open, SaveAs };

// The path chosen, or empty when the dialog was cancelled. A name given
// to Save As without an extension gets ".wrd". Open starts in startFolder
// when one is given.
QString askOpenFileName(QWidget *owner, const QString &startFolder = {});
QString askSaveFileName(QWidget *owner, const QString &suggestedPath);

// "song" → "song.wrd"; a name with an extension stays as it is.
QString withDefaultExtension(const QString &path);

// The filter list: "WRDﾌｧｲﾙ(*.wrd)", then "すべてのﾌｧｲﾙ (*.*)".
QString scriptFileFilters();

using FilePromptHandler = std::function<QString(FilePromptKind, const QString &suggestedPath)>;
// Replaces the dialogs (an empty handler restores them); returns the old one.
FilePromptHandler setFilePromptHandler(FilePromptHandler handler);

} // namespace narumo
