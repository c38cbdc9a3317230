#pragma once

#include <QMetaType>

// The list model belongs to the list control; the dialog framework's signals
// only carry its pointer and never look inside.
class CListModel;
Q_DECLARE_OPAQUE_POINTER(CListModel*)
