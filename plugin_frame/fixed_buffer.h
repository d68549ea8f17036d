#pragma once

#include <QByteArrayView>
#include <cstddef>

namespace frame {

// Writes text and its terminating zero into a buffer of capacity bytes,
// cut on a character boundary where it would not fit. Every fixed buffer
// of a library (Chr twins, menu records and results) is filled this way,
// so none is ever written past its end. Returns buffer.
char *copyCutToFit(QByteArrayView text, char *buffer, std::size_t capacity);

} // namespace frame
