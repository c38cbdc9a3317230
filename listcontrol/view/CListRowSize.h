#pragma once

#include "rowane_global.h"

#include <QList>
#include <QString>
#include <QWidget>

// Carries a list's row height and column widths from a theme style sheet
// (qproperty-height, qproperty-width), addressed by its ListId attribute.
class ROWANE_EXPORT CListRowSize : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(short height READ GetHeight WRITE SetHeight)
    Q_PROPERTY(QString width READ GetWidth WRITE SetWidth)
    Q_PROPERTY(QString listType READ GetType WRITE SetType)

public:
    CListRowSize(QWidget* parent, QString listId);

    short GetHeight() const { return m_sHeight; }
    void SetHeight(short height) { m_sHeight = height; }
    QString GetWidth() const { return QString(); }
    short GetWidth(short column) const;
    void SetWidth(QString widths);
    QString GetType() const { return m_strListType; }
    void SetType(QString type) { m_strListType = type; }

private:
    QList<short> m_lWidths;
    short m_sHeight = 0;
    QString m_strListType;
};
