// Where players differ from one another and the preview keeps to one of
// them: a line each, in Japanese, for the preview pane's tool tip.
#pragma once

#include <QStringList>

namespace preview {

QStringList playerChoices();

} // namespace preview
