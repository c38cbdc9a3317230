#pragma once

#include "CCssBuilder.h"
#include "CCustomViewBuilder.h"
#include "CUiBuilder.h"
#include "lumeth_global.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class CThemeContainerElement;

// The installed themes of one kind. Finds and validates them, keeps the
// kind's setting on a loaded theme and switches one turn of the event loop
// after the setting changed. Each kind supplies the five pure operations.
class LUMETH_EXPORT CThemeContainer : public QObject
{
    Q_OBJECT

public:
    CThemeContainer();
    ~CThemeContainer() override;

    virtual const QString& GetThemeName() const = 0;
    virtual int GetThemeID() const = 0;
    virtual void SetThemeID(int id) const = 0;
    virtual QStringList GetAllowedIDs() const = 0;
    virtual QString GetThemeBaseDir() const = 0;

    void Init();

    // Never null: an ID without an element gets a new one.
    CThemeContainerElement* GetElement();
    CThemeContainerElement* GetElement(int id);
    QList<int> GetLoadedThemeIDs() const;

    // Copies of the component's builders; a single placeholder builder (empty
    // path, limit -1 x -1) when the theme has none.
    QList<CUiBuilder> GetUiBuilders(const QString& name);
    QList<CUiBuilder> GetUiBuilders(const QString& name, int id);
    QList<CCssBuilder> GetCssBuilders(const QString& name);
    QList<CCssBuilder> GetCssBuilders(const QString& name, int id);
    QList<CCustomViewBuilder> GetCustomViewBuilders(const QString& name);
    QList<CCustomViewBuilder> GetCustomViewBuilders(const QString& name, int id);
    QString GetConfig(const QString& key);
    QString GetConfig(const QString& key, int id);

    QString GetThemeDir() const;
    QString GetThemeDir(int id) const;

    QString GetTitle(int id) const;
    QString GetDescription(int id) const;
    QString GetAuthor(int id) const;
    QString GetPreviewPath(int id) const;

    void Reload();
    void Reload(int id);

signals:
    void signal_ThemeChanged();

public slots:
    void slot_ChangeTheme();
    void slot_ChangeThemeNextLoop();

private:
    CThemeContainerElement* FindElement(int id) const;

    QMap<int, CThemeContainerElement*> m_mapElements;
    QList<int> m_lstLoadedIDs;
};
