#include "CListRowSize.h"

#include <QVariant>

CListRowSize::CListRowSize(QWidget* parent, QString listId) : QWidget(parent)
{
    setProperty("ListId", listId);
    m_sHeight = 0;
    // A style sheet of its own makes the theme's rules reach the widget.
    setStyleSheet(QStringLiteral("/**/"));
}

short CListRowSize::GetWidth(short column) const
{
    return (column >= 0 && column < m_lWidths.size()) ? m_lWidths.at(column) : short(0);
}

void CListRowSize::SetWidth(QString widths)
{
    m_lWidths.clear();
    const QStringList pieces = widths.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString& piece : pieces)
        m_lWidths << short(piece.toInt());
}
