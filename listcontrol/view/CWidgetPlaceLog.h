#pragma once

#include "rowane_global.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

class QWidget;

// Debug lines saying where a widget is in its window, for the scripts that
// click it on the screen: one line when it shows and whenever it or one of
// its ancestors moves or changes size. The line is written once the event
// loop is idle and only when it differs from the last: a dialog laid out
// anew passes through sizes the screen never shows, and a script must not
// click where a widget was a moment ago. Off unless asked for with
// QT_LOGGING_RULES ("kestrova.places.debug=true"); then nothing is watched.
class ROWANE_EXPORT CWidgetPlaceLog : public QObject
{
    Q_OBJECT

public:
    // Watches `widget` under `name`; `extra` adds to each line. The watch
    // ends with the widget.
    static void Watch(QWidget* widget, const QString& name, std::function<QString()> extra = nullptr);
    // Whether the lines are asked for; one more line of the same kind.
    static bool Enabled();
    static void Note(const QString& line);
    // Writes the line of a watched widget again, for a change its events do
    // not show (a header's sections, a button's text).
    static void Refresh(QWidget* widget);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CWidgetPlaceLog(QWidget* widget, const QString& name, std::function<QString()> extra);
    void WatchAncestors();
    void LogLater();
    void Log();

    QPointer<QWidget> m_pWidget;
    QString m_strName;
    std::function<QString()> m_Extra;
    QString m_strLast;
    bool m_bPending = false;
};
