#pragma once

#include "CCssBuilder.h"
#include "lumeth_global.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QString>

class CCssStyle;
class CThemeContainer;
class CThemeContainerElement;

// The style of one themed window: keeps its own copies of the component's
// style builders of the current theme, picks one by window size and announces
// when the style must be fetched again (theme switch, theme reload, hot reload).
class LUMETH_EXPORT CCssManager : public QObject
{
    Q_OBJECT

public:
    CCssManager(QObject* parent, CThemeContainer* container, const QString& name);
    ~CCssManager() override;

    void Init();
    // Not owned; valid until the next announcement. Null before Init().
    CCssStyle* GetCss(QSize size);
    void RefreshTheme();

signals:
    void signal_CssChanged();

public slots:
    void slot_ThemeElementChanged();
    void slot_ThemeChanged();
    void slot_ReloadCss();

private:
    QList<CCssBuilder> m_lstBuilders;
    QString m_strName;
    QPointer<CThemeContainer> m_pContainer;
    QPointer<CThemeContainerElement> m_pElement;
};
