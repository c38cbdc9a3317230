#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace TestPictures {
// A PNG whose header announces width x height over a tiny body of zeros:
// what the header says is read before anything is decoded.
QByteArray PngHeaderOnly(quint32 width, quint32 height);
} // namespace TestPictures
