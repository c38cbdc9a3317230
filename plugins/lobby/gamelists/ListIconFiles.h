#pragma once

class QString;

// The row icons' pictures by name, relative to the common resources; both
// the widget lists and the QML lists draw the same ones. An unknown name
// has none (an empty path).
namespace ListIconFiles {
QString Table(const QString& name);
QString Tournament(const QString& name);
} // namespace ListIconFiles
