#pragma once

#include "lumeth_global.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>

// One theme style sheet: the text handed to Qt as it is, and the rules parsed
// into tables that the client queries itself (style classes, list rows, rich
// text, chat formats).
class LUMETH_EXPORT CCssStyle : public QObject
{
    Q_OBJECT

public:
    // Keys of rules written without a class or an id.
    static const QString NoClass;
    static const QString NoIdSelector;

    // property name -> value
    using PropertyMap = QMap<QString, QString>;
    // state -> properties
    using StateMap = QMap<QString, PropertyMap>;
    // type -> states
    using TypeMap = QMap<QString, StateMap>;
    // id -> types
    using IdMap = QMap<QString, TypeMap>;
    // class -> ids
    using RuleTable = QHash<QString, IdMap>;

    CCssStyle();
    ~CCssStyle() override;

    bool Init();
    // Takes another style's rules and text, as if the same sheet had been
    // read into this one.
    void CopyFrom(const CCssStyle& other);
    // Parses a prepared sheet and adds it to the sheet text; a rejected text
    // empties the whole style.
    bool Append(const QString& strCss);
    bool ProcessStyle(const QString& strCss);
    static QHash<QString, QString> ParseProperties(QString strBlock);
    QString GetStyleSheet() const;

    // Queries; all of them address exact keys and never fall back.
    QString GetProperty(const QString& strType, const QString& strState, const QString& strId,
                        const QString& strProperty, const QString& strClass = QString()) const;
    QString GetProperties(const QString& strType, const QString& strState, const QString& strId, bool bWithSelector,
                          const QString& strClass = QString()) const;
    QString GetUrlPath(const QString& strType, const QString& strClass = QString()) const;
    QString GetUrlPath(const QString& strId, const QString& strType, const QString& strProperty,
                       const QString& strClass) const;
    static QString ExtractPath(const QString& strText);
    QString GetPropertiesByIdentifier(const QString& strId, const QString& strClass, bool bWithTypeAndState,
                                      bool bWithId) const;
    QString GetPropertiesByClass(QList<QString> lstClasses) const;
    QString GetHtmlCss(const QString& strId) const;
    static QTextCharFormat GetTextFormat(const QHash<QString, QString>& hshProperties);
    QTextCharFormat GetTextFormat(const QString& strType, const QString& strState, const QString& strId,
                                  const QString& strClass) const;
    QFont GetFont(const QString& strRowId) const;
    QBrush GetForeground(const QString& strRowId) const;
    QList<QSize> GetListDimensions(const QString& strListId) const;
    QList<int> GetSectionMinDimensions(const QString& strListId) const;

private:
    // A list row's format with its font and brush worked out once: the list
    // models ask for them on every paint.
    struct SRowFormat
    {
        QTextCharFormat format;
        QFont font;
        QBrush foreground;
    };

    bool ProcessRule(const QString& strSelectors, const QString& strBlock);
    const PropertyMap* FindEntry(const QString& strType, const QString& strState, const QString& strId,
                                 const QString& strClass) const;
    const IdMap* FindClass(const QString& strClass) const;
    static void AppendProperties(QString& strOut, const PropertyMap& mapProperties);
    static QString ListRowSizeType(const QString& strListId);
    void Clear();

    RuleTable m_hshRules;
    QStringList m_lstClassOrder;
    QHash<QString, SRowFormat> m_hshRowFormats;
    QString m_strStyleSheet;
};
