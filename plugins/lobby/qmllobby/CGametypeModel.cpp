/*
 * Answers questions about one game type by game and filter index, forwarding them to a button
 * object that exists only when the type was built with buttons. The constructor sets that pointer
 * once or leaves it null, so the accessors test it, directly or through the count methods, before
 * they use it. The session links live in the button object too, so a game type without buttons
 * drops a link it is given.
 */
#include "CGametypeModel.h"

CGametypeModel::CGametypeModel(QString headerKey, QString iconName, bool minimizable, bool quickView,
                               QList<CGameButtons::SGameTypeButton> buttons, QObject* parent)
    : QObject(parent), m_strHeaderKey(std::move(headerKey)), m_strIconName(std::move(iconName)),
      m_bMinimizable(minimizable), m_bQuickView(quickView)
{
    if (!buttons.isEmpty())
        m_pGameButtons = new CGameButtons(this, buttons);
}

CGametypeModel::~CGametypeModel() = default;

QVariantList CGametypeModel::GetGametypeInfo() const
{
    return {m_strHeaderKey, m_strIconName, m_bMinimizable, m_bQuickView};
}

int CGametypeModel::GameCount() const
{
    return m_pGameButtons ? m_pGameButtons->GetGameTypeButtonCount() : 0;
}

int CGametypeModel::FilterCount(int game) const
{
    // The upper bound is tested here because GetGameFilterList passes its game on unchecked and
    // relies on a count of 0 for an unknown one.
    if (!m_pGameButtons || game < 0 || game >= GameCount())
        return 0;
    return m_pGameButtons->GetFilterButtonCount(game);
}

QVariantList CGametypeModel::GetGamesList() const
{
    QVariantList games;
    // Without buttons GameCount() is 0, so the body never reaches the null pointer.
    for (int game = 0; game < GameCount(); ++game) {
        const QString key = m_pGameButtons->GetGameTypeButtonTranslationItem(game).GetTranslationKey();
        // The inner list is wrapped in a QVariant so that it goes in as one element; appended
        // bare, its three values would be spliced in, and two games would give six entries instead
        // of two.
        games.append(QVariant(QVariantList{game, key, key.toLower()}));
    }
    return games;
}

QVariantList CGametypeModel::GetGameFilterList(uchar game) const
{
    QVariantList filters;
    for (int filter = 0; filter < FilterCount(game); ++filter)
        filters.append(QVariant(
            QVariantList{filter, m_pGameButtons->GetFilterButtonText(game, filter).GetTranslationKey()}));
    return filters;
}

bool CGametypeModel::GetListCachingData(int game, int filter, ListSelectionStruct* pSelection) const
{
    return m_pGameButtons && game >= 0 && m_pGameButtons->GetListCachingData(game, filter, pSelection);
}

int CGametypeModel::GetListType(int game, int filter) const
{
    if (!m_pGameButtons || game < 0)
        return 0;
    // Tested before the list kind, so a link button reports 99 whatever kind it holds.
    if (m_pGameButtons->IsFilterButtonLink(game, filter))
        return 99;
    return m_pGameButtons->GetListType(game, filter);
}

int CGametypeModel::GetDefaultFilter(int game) const
{
    // The answer is -1 rather than 0, since 0 is the index of the first filter.
    if (!m_pGameButtons || game < 0)
        return -1;
    return m_pGameButtons->GetDefaultFilter(game);
}

bool CGametypeModel::IsFilterButtonLink(int game, int filter) const
{
    return m_pGameButtons && m_pGameButtons->IsFilterButtonLink(game, filter);
}

QString CGametypeModel::GetLink(int game, int filter) const
{
    return m_pGameButtons ? m_pGameButtons->GetFilterButtonLink(game, filter) : QString();
}

QString CGametypeModel::GetSessionLink(int game, int filter) const
{
    return m_pGameButtons ? m_pGameButtons->GetFilterButtonSessionLink(game, filter) : QString();
}

void CGametypeModel::SetSessionLink(int game, int filter, const QString& link)
{
    if (m_pGameButtons)
        m_pGameButtons->SetFilterButtonSessionLink(game, filter, link);
}

void CGametypeModel::ResetSessionLinks()
{
    if (m_pGameButtons)
        m_pGameButtons->ResetSessionLinks();
}
