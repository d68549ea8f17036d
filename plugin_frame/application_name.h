#pragma once

#include <QString>

namespace frame {

// The name that stands in a caption left empty: the library's file name
// without its extension ("Pixmor", "Lyric", "Timing"). Each deliverable
// that links the toolkit defines it once.
QString applicationName();

} // namespace frame
