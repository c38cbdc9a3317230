import QtQuick 2.5
import "qrc:/QML/styles"

// The lobby's defaults serve this theme.
InfoAreaStyleDefaults {}
