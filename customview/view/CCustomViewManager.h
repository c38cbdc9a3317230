/*
 * Declares the object that stands between a theme's layout builders and a view: it holds the
 * builders of one view name and tells the view when to ask again.
 */
#pragma once

#include "CCustomViewBuilder.h"
#include "sarnet_global.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSize>
#include <QStringList>

class CCustomViewData;
class CPixmapCache;
class CThemeContainer;
class CThemeContainerElement;

// Knows the layout builders a theme lists for one view name and picks the
// layout document for a view size.
class SARNET_EXPORT CCustomViewManager : public QObject
{
    Q_OBJECT

public:
    CCustomViewManager(QObject* parent, CThemeContainer* container, const QString& name,
                       const QStringList& variableElements);
    ~CCustomViewManager() override;

    // Call once after construction: until then the builder list is empty. It emits
    // signal_CustomViewChanged() itself before it returns.
    void Init();
    CCustomViewData* GetCustomViewData(QSize size);
    CPixmapCache* GetPixmapCache() const;
    void RefreshTheme();

signals:
    void signal_CustomViewChanged();

public slots:
    void slot_ThemeChanged();
    void slot_ThemeElementChanged();
    void slot_ReloadCustomView();

private:
    // Index into m_lstBuilders from the last GetCustomViewData(), negative when none was chosen.
    int m_iChosenBuilder = -1;
    QList<CCustomViewBuilder> m_lstBuilders;
    QString m_strName;
    QPointer<CThemeContainer> m_pContainer;
    QPointer<CThemeContainerElement> m_pElement;
    QStringList m_lstVariableElements;
};
