#pragma once

#include "CCssBuilder.h"
#include "CCustomViewBuilder.h"
#include "CUiBuilder.h"
#include "lumeth_global.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class CPixmapCache;
class CThemeContainer;

// One installed theme of a kind: its description (info.xml, read once at
// creation, decides whether the theme is valid), its configuration (config.xml,
// read on first use and again on each reload) and its image cache.
class LUMETH_EXPORT CThemeContainerElement : public QObject
{
    Q_OBJECT

public:
    // What the theme says about one component.
    struct DynamicWidgetConfig
    {
        QList<CCssBuilder> lstCssBuilders;
        QList<CUiBuilder> lstUiBuilders;
        QList<CCustomViewBuilder> lstCustomViewBuilders;
        int iDefaultWidth = -1;
        int iDefaultHeight = -1;
        bool bResizeable = true;
        bool bKeepAspectRatio = false;
    };

    CThemeContainerElement(CThemeContainer* container, int id);
    ~CThemeContainerElement() override;

    void Init();
    bool IsThemeValid() const { return m_bValid; }
    int GetThemeID() const { return m_iThemeID; }
    // Reads config.xml unless it was read since creation or the last reload.
    bool LoadTheme();
    void Reload();

    // Component names and keys are stored lower-cased and looked up exactly.
    // The forms' and style sheets' files are read once and kept until the
    // theme changes: every window opened after the first reads no file. While
    // theme files are edited live, each window reads them afresh.
    QList<CUiBuilder> GetUiBuilders(const QString& name);
    QList<CCssBuilder> GetCssBuilders(const QString& name);
    QList<CCustomViewBuilder> GetCustomViewBuilders(const QString& name);
    QString GetConfig(const QString& key);
    bool IsResizeable(const QString& name);
    bool KeepAspectRatio(const QString& name);
    int GetDefaultHeight(const QString& name);
    int GetDefaultWidth(const QString& name);

    // In the current language, else English.
    QString GetTitle() const;
    QString GetDescription() const;
    const QString& GetAuthor() const { return m_strAuthor; }
    QString GetPreviewPath() const;
    QString GetInfoPath() const;

    // Never null; created empty on first request.
    CPixmapCache* GetPixmapCache();
    void RenewPixmapCache();
    // Forgets the forms and style sheets read so far.
    void DropFileCaches();

signals:
    void signal_ThemeChanged();

private:
    QString ThemeDir() const;
    static QString TextForLanguage(const QMap<QString, QString>& texts);

    bool m_bLoaded = false;
    bool m_bValid = false;
    int m_iThemeID = 0;
    QPointer<CThemeContainer> m_pContainer;
    QMap<QString, QString> m_mapDescriptions;
    QMap<QString, QString> m_mapTitles;
    QString m_strAuthor;
    QHash<QString, DynamicWidgetConfig> m_hshComponents;
    QHash<QString, QString> m_hshConfig;
    std::unique_ptr<CPixmapCache> m_pPixmapCache;
};
