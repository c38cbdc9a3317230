#pragma once

#include "CUiBuilder.h"
#include "lumeth_global.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>
#include <QStringList>

class CThemeContainer;
class CThemeContainerElement;
class QWidget;

// The form of one themed window: keeps the component's loadable forms of the
// current theme (else the built-in fallback form), picks one by window size and
// announces when the form must be fetched again.
class LUMETH_EXPORT CUiManager : public QObject
{
    Q_OBJECT

public:
    CUiManager(QObject* parent, CThemeContainer* container, const QString& name, const QString& fallbackPath);
    ~CUiManager() override;

    // The fallback form compiled into the program, built without the form
    // loader while the fallback path is that compiled-in copy (a resource);
    // a file in its place is loaded as it is. Set before Init().
    void SetCompiledFallback(CUiBuilder::FormFactory compiled) { m_fnCompiledFallback = compiled; }
    // The widgets that the forms of a component (every theme's and the
    // fallback) leave empty: a window of many forms mostly shown in part
    // makes their content when it needs it, through BuildPart(). Forms the
    // loader reads or compiled ones are made whole. Set before the first
    // such window.
    static void SetPartsLater(const QString& component, const QStringList& names);
    // Makes the content of a widget left empty; false when there was none
    // to make.
    static bool BuildPart(QWidget* part);
    void Init();
    // Not owned; null before Init() or when no form could be loaded.
    QWidget* GetWidget(QSize size);
    bool LoadUis();
    void RefreshTheme();

signals:
    void signal_UiThemeChanged();

public slots:
    void slot_ThemeElementChanged();
    void slot_ThemeChanged();
    void slot_ReloadUi();

private:
    QList<CUiBuilder> m_lstBuilders;
    QString m_strName;
    QPointer<CThemeContainer> m_pContainer;
    QString m_strFallbackPath;
    CUiBuilder::FormFactory m_fnCompiledFallback = nullptr;
    QPointer<CThemeContainerElement> m_pElement;
};
