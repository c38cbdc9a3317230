#pragma once

#include <QLoggingCategory>

// Dropped packets and refused indices of the table engine and its state.
Q_DECLARE_LOGGING_CATEGORY(lcTableEngine)
