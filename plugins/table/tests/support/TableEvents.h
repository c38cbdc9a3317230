#pragma once

#include "CEvent.h"

#include <QByteArray>

// The events the core hands the table plug-in: a server packet in its group
// (the data begin with the packet's own tag) and the lobby's "PKRT"/"OPEN".
CEvent ServerEvent(const char* group, const QByteArray& data, quint32 target = 0);
CEvent OpenEvent(const QByteArray& data);
