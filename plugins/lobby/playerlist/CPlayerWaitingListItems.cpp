#include "CPlayerWaitingListItems.h"

#include "CHeaderSection.h"
#include "CListAbstractItem.h"
#include "CListItemColumnInterface.h"
#include "CListModel.h"
#include "CPlayerModel.h"
#include "GlobalsMoney.h"
#include "Pathes.h"

namespace {
const int PanelAlignLeft = Qt::AlignLeft | Qt::AlignVCenter;
const int PanelAlignRight = Qt::AlignRight | Qt::AlignVCenter;
const int PanelNameLength = 12;
const int PanelNotesTipLength = 20;
const QString NotesSlot = QStringLiteral("#Notes#");
const QString NotesKey = QStringLiteral("NotesPH");

// Only a nickname with a model has notes: asking must not make one, or
// every name the panel ever showed would keep a model.
QString PlayerNotes(const QString& nickname)
{
    return !nickname.isEmpty() && CPlayerModel::IsExisting(nickname) ? CPlayerModel::GetInstance(nickname)->GetNotes()
                                                                      : QString();
}

// The notes as a tool tip: one line of at most 20 characters. The tip is
// shown as rich text, the notes are the player's own words.
CTranslationItem NotesTip(const QString& notes)
{
    QString text = notes.simplified();
    if (text.size() > PanelNotesTipLength)
        text = text.left(PanelNotesTipLength) + QStringLiteral("...");
    CTranslationItem tip;
    tip.SetText(text.toHtmlEscaped());
    return tip;
}

QString NotesIconPath(const QString& key)
{
    return key == NotesKey ? Pathes::ToCommonRes(QStringLiteral("res/icon/notes/notes.png"), false) : QString();
}

void MarkNotes(CListAbstractItem* item, int column, const QString& nickname)
{
    const QString notes = PlayerNotes(nickname);
    if (notes.isEmpty())
        return;
    item->InsertColumnIcon(column, 0, NotesSlot, QString(), CTranslationItem());
    // Setting the key draws the cell's picture.
    item->SetColumnIcon(column, NotesSlot, NotesKey, NotesTip(notes));
}

// The row goes into the model, or away with its item.
void AddPanelRow(CListModel* model, unsigned int key, CListItemInterface* row)
{
    CListAbstractItem* item = row->GetModelItem();
    if (!model->AddData(key, QVariant::fromValue(item)))
        item->Retire();
}

CHeaderSection PanelFixedHeader(const QString& text)
{
    return CHeaderSection(text, Qt::AlignCenter);
}

CHeaderSection PanelKeyHeader(const char* key)
{
    CTranslationItem item;
    item.SetTranslationKey(QLatin1String(key), QStringLiteral("CORE"));
    return CHeaderSection(item, Qt::AlignCenter);
}
} // namespace

CPlayerListItem::CPlayerListItem(unsigned int id, QString nickname, QString chips)
{
    m_pModelItem = new CListAbstractItem(nullptr, id, QStringLiteral("PlayerList"), this);
    m_pModelItem->AddColumn(new CListVariantItemColumn(id, nullptr, this, PanelAlignRight));
    m_pModelItem->AddColumn(new CListVariantItemColumn(nickname, nullptr, this, PanelAlignLeft));
    m_pModelItem->AddColumn(new CListVariantItemColumn(QString(), nullptr, this, PanelAlignLeft));
    m_pModelItem->AddColumn(new CListVariantItemColumn(chips, nullptr, this, PanelAlignLeft));
    MarkNotes(m_pModelItem, 2, nickname);
    m_pModelItem->SetVisible(true);
}

CPlayerListItem::~CPlayerListItem() = default;

QString CPlayerListItem::GetIconPath(QString key)
{
    return NotesIconPath(key);
}

CWaitingListItem::CWaitingListItem(unsigned int id, QString nickname)
{
    m_pModelItem = new CListAbstractItem(nullptr, id, QStringLiteral("WaitingList"), this);
    m_pModelItem->AddColumn(new CListVariantItemColumn(id, nullptr, this, PanelAlignRight));
    m_pModelItem->AddColumn(new CListVariantItemColumn(nickname, nullptr, this, PanelAlignLeft));
    // The mark is a picture in the cell's icon slot: a nickname never
    // becomes markup.
    m_pModelItem->AddColumn(new CListVariantItemColumn(QString(), nullptr, this, PanelAlignLeft));
    MarkNotes(m_pModelItem, 2, nickname);
    m_pModelItem->SetVisible(true);
}

CWaitingListItem::~CWaitingListItem() = default;

QString CWaitingListItem::GetIconPath(QString key)
{
    return NotesIconPath(key);
}

CPlayerList::~CPlayerList()
{
    delete m_pModel;
}

void CPlayerList::CreateModel()
{
    if (m_pModel)
        return;
    m_pModel = new CListModel(nullptr, QStringLiteral("PlayerList"));
    m_pModel->CreateList({PanelFixedHeader(QString()), PanelKeyHeader("PLAYER"), PanelFixedHeader(QString()), PanelKeyHeader("CHIPS")});
}

int CPlayerList::ProcessPlayingPlayers(unsigned char seatCount, char moneyType,
                                       const QList<SPlayerWaitingList::SSeated>& seated)
{
    if (!m_pModel)
        return 0;
    m_pModel->ClearList();
    // No table has more seats; a record past them names no seat.
    const unsigned int limit = seatCount != 0 ? qMin<unsigned int>(seatCount, MaxSeats) : MaxSeats;
    unsigned int row = 0;
    auto add = [this, &row](const QString& nickname, const QString& money) {
        AddPanelRow(m_pModel, row, new CPlayerListItem(row + 1, nickname, money));
        ++row;
    };
    for (const SPlayerWaitingList::SSeated& player : seated) {
        // Records come in ascending seats; one naming a taken seat gets the
        // next row.
        if (qMax<unsigned int>(player.seat, row) >= limit)
            continue;
        while (row < player.seat)
            add(QString(), QString());
        add(player.name.left(PanelNameLength), Globals::MoneyToString(moneyType, player.money, true));
    }
    while (row < seatCount && row < limit)
        add(QString(), QString());
    return int(row);
}

CWaitingList::~CWaitingList()
{
    delete m_pModel;
}

void CWaitingList::CreateModel()
{
    if (m_pModel)
        return;
    m_pModel = new CListModel(nullptr, QStringLiteral("WaitingList"));
    CTranslationItem empty;
    empty.SetText(QString());
    m_pModel->CreateList({PanelKeyHeader("PLACE"), PanelKeyHeader("PLAYER"), CHeaderSection(empty, Qt::AlignCenter)});
}

int CWaitingList::ProcessWaitingPlayers(const QStringList& nicknames)
{
    if (!m_pModel)
        return 0;
    m_pModel->ClearList();
    for (int i = 0; i < nicknames.size(); ++i)
        AddPanelRow(m_pModel, unsigned(i), new CWaitingListItem(unsigned(i) + 1, nicknames.at(i).left(PanelNameLength)));
    return nicknames.size();
}
