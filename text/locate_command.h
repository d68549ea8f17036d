// @locate: moves the text cursor to a column and row, both counted from 1.
#pragma once

#include <QString>

namespace text {

// "@locate(column,row) ".
QString composeLocateCommand(int column, int row);

} // namespace text
