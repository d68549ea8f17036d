/*
 * Formats @locate with the column first; 3 and 5 give "@locate(3,5) ".
 */
#include "locate_command.h"

namespace text {

QString composeLocateCommand(int column, int row)
{
    return QStringLiteral("@locate(%1,%2) ").arg(column).arg(row);
}

} // namespace text
