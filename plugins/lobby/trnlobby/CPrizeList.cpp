/*
 * Builds the two-column list of a tournament's prizes, turning place ranges and signed amounts
 * into display text. A CPrizeItem formats its places and prize once, in its constructor, and
 * stores them as cells of its model row. CPrizeList makes the model with its headers, then takes
 * ready items through AddPrize(), which hands their rows to the model.
 */
#include "CPrizeList.h"

#include "CHeaderSection.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "CListModel.h"
#include "GlobalsMoney.h"

CPrizeItem::CPrizeItem(unsigned int id, unsigned short firstPlace, unsigned short lastPlace, int amount,
                       char moneyType, QString text)
{
    const int left = Qt::AlignLeft | Qt::AlignVCenter;
    m_pModelItem = new CListAbstractItem(nullptr, id, QStringLiteral("PrizeColor1"), this);
    m_pModelItem->AddColumn(new CListVariantItemColumn(PlacesText(firstPlace, lastPlace), nullptr, this, left));
    m_pModelItem->AddColumn(new CListVariantItemColumn(PrizeText(amount, moneyType, text), nullptr, this, left));
    m_pModelItem->SetVisible(true);
}

CPrizeItem::~CPrizeItem() = default;

QString CPrizeItem::PlacesText(unsigned short firstPlace, unsigned short lastPlace)
{
    if (firstPlace == lastPlace)
        return QString::number(firstPlace) + QLatin1Char(':');
    return QString::number(firstPlace) + QStringLiteral(" - ") + QString::number(lastPlace) + QLatin1Char(':');
}

QString CPrizeItem::PrizeText(int amount, char moneyType, const QString& text)
{
    if (amount == 0)
        return text;
    if (amount > 0) {
        const QString money = Globals::MoneyToString(moneyType, unsigned(amount), true);
        return text.isEmpty() ? money : money + QLatin1Char(' ') + text;
    }
    // The magnitude in unsigned arithmetic: the lowest 32-bit value has no
    // positive counterpart.
    const unsigned magnitude = 0u - unsigned(amount);
    // An amount of -250 is 4294967046 as unsigned, and 0u minus that wraps to 250, the figure that
    // goes between the parentheses.
    const QString money = QLatin1Char('(') + Globals::MoneyToString(moneyType, magnitude, true) + QLatin1Char(')');
    return text.isEmpty() ? money : text + QLatin1Char(' ') + money;
}

CPrizeList::CPrizeList() : CListModelInterface(QStringLiteral("PrizeStructureList"))
{
    CreateModel();
}

CPrizeList::~CPrizeList() = default;

void CPrizeList::CreateModel()
{
    // A repeated call keeps the existing model but passes it the headers again through
    // CreateList().
    if (!m_pModel)
        m_pModel = new CListModel(nullptr, m_strListName);
    CTranslationItem place;
    place.SetTranslationKey(QStringLiteral("PLACE"), QStringLiteral("CORE"));
    CTranslationItem prize;
    prize.SetTranslationKey(QStringLiteral("PRIZE"), QStringLiteral("TRNLOBBY"));
    m_pModel->CreateList({CHeaderSection(place, Qt::AlignCenter), CHeaderSection(prize, Qt::AlignCenter)});
}

void CPrizeList::AddPrize(unsigned int id, CPrizeItem* item)
{
    if (!item)
        return;
    // A row the model does not accept is retired here, since the model has not taken it over.
    if (!m_pModel->AddData(id, QVariant::fromValue(item->GetModelItem())))
        item->GetModelItem()->Retire();
}
