#pragma once

#include "lumeth_global.h"

#include <QHash>
#include <QRect>
#include <QString>

class CContainerData;
class QDomElement;

// What every element of a scene layout has: a name with parameters, a place
// in design pixels relative to its container, alignments, effects and the
// directory its file references resolve against.
class LUMETH_EXPORT CBaseData
{
public:
    explicit CBaseData(CContainerData* pParent);
    CBaseData(CContainerData* pParent, const CBaseData& source);
    virtual ~CBaseData();

    virtual bool operator==(const CBaseData& other) const;
    virtual bool IsValid();
    virtual void SetAliasParams(const QHash<QString, QString>& hshParams);

    bool ReadHead(QDomElement* pElement);
    bool ReadElements(QDomElement* pElement);

    void SetDirectory(const QString& strDirectory);
    QString GetDirectory() const { return m_strDirectory; }
    CContainerData* GetParentContainer() const { return m_pParentContainer; }

    QRect GetRect();
    Qt::Alignment GetAlignment() const;
    Qt::Alignment GetParentAlignment() const;
    double GetZValue() const;
    QString GetAlias() const;
    QString GetAliasReplaced() const;
    static QString GetAliasReplaced(QString strAlias, const QHash<QString, QString>& hshParams);
    // The same for parameters the caller knows to hold no bracket in any
    // name or value (false: it does not know).
    static QString GetAliasReplaced(QString strAlias, const QHash<QString, QString>& hshParams, bool bPlainParams);
    // True when the text holds "[" or "]".
    static bool HasBracket(const QString& text);
    QHash<QString, QString> GetAliasParams() const { return m_hshAliasParams; }
    // The alias names a parameter still empty: a template's part, whose
    // copies fill it in.
    bool HasEmptyAliasParam() const;
    QString GetShowEffect() const;
    QString GetHideEffect() const;
    QString GetNormalEffect() const;

    bool CreateCopyOf(const CBaseData* pTemplate);

    // "a=1;b=;c=x": pairs with a missing or leading "=" are dropped.
    static void ParseAliasParams(const QString& strText, QHash<QString, QString>& hshParams);
    // The yes-words of the layout format.
    static bool IsYes(const QString& strValue);

protected:
    virtual bool ReadCustomHead(QDomElement* pElement) = 0;
    virtual bool ReadCustomElements(QDomElement* pElement) = 0;
    virtual bool CheckTag(const QString& strTag) = 0;

    QString m_strDirectory;
    QString m_strAlias;
    QHash<QString, QString> m_hshAliasParams;
    bool m_bXSet = false;
    int m_iX = 0;
    bool m_bYSet = false;
    int m_iY = 0;
    bool m_bWidthSet = false;
    int m_iWidth = 0;
    bool m_bHeightSet = false;
    int m_iHeight = 0;
    bool m_bZSet = false;
    double m_dZ = 0.0;
    bool m_bVAlignSet = false;
    Qt::Alignment m_eVAlign = Qt::AlignTop;
    bool m_bHAlignSet = false;
    Qt::Alignment m_eHAlign = Qt::AlignLeft;
    bool m_bParentVAlignSet = false;
    Qt::Alignment m_eParentVAlign = Qt::AlignTop;
    bool m_bParentHAlignSet = false;
    Qt::Alignment m_eParentHAlign = Qt::AlignLeft;
    bool m_bShowEffectSet = false;
    QString m_strShowEffect;
    bool m_bHideEffectSet = false;
    QString m_strHideEffect;
    bool m_bNormalEffectSet = false;
    QString m_strNormalEffect;
    CContainerData* m_pParentContainer = nullptr;

private:
    // Containers look children up by resolved name on every child they read.
    mutable QString m_strResolvedName;
    mutable bool m_bResolvedNameValid = false;
};
