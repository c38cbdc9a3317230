/*
 * Implements what the game rows share by reading the role table their kind returns from Roles().
 * Values and QML names come from the same entries, so a role added to the table is served by both.
 */
#include "CQMLGameItem.h"

#include "CFilterModel.h"
#include "GlobalsTexts.h"
#include "Pathes.h"
#include "QMLListTexts.h"

CQMLGameItem::CQMLGameItem(quint32 id, quint32 timestamp, bool mainInfoValid)
    : m_ulID(id), m_ulTimestamp(timestamp), m_bMainInfoValid(mainInfoValid)
{}

CQMLGameItem::~CQMLGameItem() = default;

QVariant CQMLGameItem::data(int role) const
{
    const SRoles roles = Roles();
    for (std::size_t i = 0; i < roles.count; ++i) {
        // The first entry with the number wins; an unknown role falls through to an invalid
        // QVariant.
        if (roles.first[i].role == role)
            return roles.first[i].read(*this);
    }
    return {};
}

QHash<int, QByteArray> CQMLGameItem::roleNames() const
{
    const SRoles roles = Roles();
    QHash<int, QByteArray> names;
    names.reserve(int(roles.count));
    for (std::size_t i = 0; i < roles.count; ++i)
        names.insert(roles.first[i].role, QByteArray(roles.first[i].name));
    return names;
}

bool CQMLGameItem::acceptRow()
{
    // Checked before the filter, because AcceptedBy counts on valid main information. With no
    // filter model, each valid row is shown.
    if (!m_bMainInfoValid)
        return false;
    CFilterModel* pFilter = CFilterModel::GetInstance();
    return !pFilter || AcceptedBy(*pFilter);
}

void CQMLGameItem::SetName(const QString& name)
{
    // Both forms are set together, so sorting never compares an outdated name.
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

void CQMLGameItem::AddIcon(QVariantList& icons, const QString& path, const QString& key)
{
    icons.append(QVariant(QVariantList{path, key}));
}

QString CQMLGameItem::IconUrl(const QString& relative)
{
    // An empty path stays empty instead of being turned into a resource URL.
    return relative.isEmpty() ? QString() : Pathes::ToCommonRes(relative, true);
}
