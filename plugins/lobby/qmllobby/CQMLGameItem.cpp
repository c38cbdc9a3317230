#include "CQMLGameItem.h"

#include "GlobalsTexts.h"
#include "QMLListTexts.h"

CQMLGameItem::CQMLGameItem(quint32 id, quint32 timestamp, bool mainInfoValid)
    : m_ulID(id), m_ulTimestamp(timestamp), m_bMainInfoValid(mainInfoValid)
{}

CQMLGameItem::~CQMLGameItem() = default;

void CQMLGameItem::SetName(const QString& name)
{
    m_strName = name;
    m_strSortName = name.toLower();
}

int CQMLGameItem::GetLimitOrder() const
{
    return QMLListTexts::LimitOrder(m_cLimitType);
}

QString CQMLGameItem::GetLimitRoleTextKey() const
{
    return Globals::GetLimitKey(QChar(QLatin1Char(m_cLimitType)), true);
}
