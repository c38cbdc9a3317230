#pragma once

#include "lumeth_global.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QSize>
#include <QStringList>

#include <memory>

class CBaseData;
class CContainerData;
class CPixmapData;
class CTextData;
class CThemeFileReader;
class CWidgetData;
class QDomElement;

// The layout document of one themed scene view, merged from one or more
// "viewdata" files; the scene renderer only reads it. Every file of the
// document, includes and widget style sheets too, is read by one
// CThemeFileReader on one budget (ThemeFileLimits).
class LUMETH_EXPORT CCustomViewData : public QObject
{
    Q_OBJECT

public:
    explicit CCustomViewData(const QStringList& lstActiveIds);
    ~CCustomViewData() override;

    bool Append(const QString& strPath);
    void CreateContainers();
    void CreateAliasMap();

    QSize GetSize() const;
    bool KeepAspectRatio() const;
    QColor GetBackgroundColor() const;

    CPixmapData* GetPixmapData(const QString& strName) const;
    CTextData* GetTextData(const QString& strName) const;
    CWidgetData* GetWidgetData(const QString& strName) const;
    CContainerData* GetContainerData(const QString& strName) const;
    QString GetSetting(const QString& strKey) const;
    const QHash<QString, CBaseData*>& GetAliasMap() const { return m_hshAliasMap; }
    const QHash<QString, QString>& GetSettings() const { return m_hshSettings; }

    // The root container of the merged element tree (null before the first Append).
    CContainerData* GetRootContainer() const { return m_pRootContainer; }
    QString GetBaseDirectory() const { return m_strBaseDirectory; }
    // Whether the files, read for `ids`, give this very document: they
    // agree on every id the files asked about.
    bool ReadsAlikeFor(const QStringList& ids) const;

protected:
    bool ParseInclude(QDomElement* pElement, const QString& strDirectory);
    bool ParseElements(QDomElement* pElement, const QString& strDirectory);
    bool ParseSetting(QDomElement* pElement, const QString& strDirectory);
    bool ParseVariables(QDomElement* pElement, const QString& strDirectory);

private:
    bool IsActive(const QDomElement& element);
    template <typename T> T* Lookup(const QString& strName) const;

    CContainerData* m_pRootContainer = nullptr;
    int m_iWidth = -1;
    int m_iHeight = -1;
    bool m_bKeepAspectRatio = false;
    QColor m_colBackground = QColor(QStringLiteral("#000000"));
    QStringList m_lstActiveIds;
    // The ids the files asked about, active or not.
    QStringList m_lstAskedIds;
    QHash<QString, CBaseData*> m_hshAliasMap;
    QHash<QString, QString> m_hshSettings;
    QString m_strBaseDirectory;
    std::shared_ptr<CThemeFileReader> m_pReader;
    // Files being read right now, outermost first: an include of one of them
    // would never end.
    QStringList m_lstReading;
};
