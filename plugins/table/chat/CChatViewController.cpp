/*
 * Binds the chat window's form to its controller: it finds the form's widgets by name, wires their
 * signals to slots and draws the lines it is handed. SetWidget does the binding and can run again
 * with another form; the chat box and the notes editor are made here and move into the new form,
 * while the other widgets come from the form itself. SetCssStyle fills the format table that
 * GetChatFormat reads for each appended line, so a style change affects later lines and is
 * announced by a signal.
 */
#include "CChatViewController.h"

#include "CChatControllerMain.h"
#include "CNotesEdit.h"
#include "CTitleBar.h"
#include "Pathes.h"
#include "Themes.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegExpValidator>
#include <QTextBrowser>
#include <QVBoxLayout>

// Stands outside the namespaces because Q_INIT_RESOURCE cannot be used inside one.
static void InitChatForms()
{
    Q_INIT_RESOURCE(chatforms);
}

using namespace GameDefines;

namespace {
// SetWidget binds entry i to m_apLabels[i]. Headers have the even indexes and their values the odd
// ones, so 0 and 1 belong together.
const char* const LabelNames[CChatViewController::TournamentLabels] = {
    "LB_TrnInfoTrnIDHeader",        "LB_TrnInfoTrnIDValue",         "LB_TrnInfoTableIDHeader",
    "LB_TrnInfoTableIDValue",       "LB_TrnInfoNextBlindsHeader",   "LB_TrnInfoNextBlindsValue",
    "LB_TrnInfoLevelHeader",        "LB_TrnInfoLevelValue",         "LB_TrnInfoPlayersHeader",
    "LB_TrnInfoPlayersValue",       "LB_TrnInfoTablesHeader",       "LB_TrnInfoTablesValue",
    "LB_TrnInfoRankHeader",         "LB_TrnInfoRankValue",          "LB_TrnInfoAverageStackHeader",
    "LB_TrnInfoAverageStackValue",  "LB_TrnInfoLargestStackHeader", "LB_TrnInfoLargestStackValue",
    "LB_TrnInfoSmallestStackHeader", "LB_TrnInfoSmallestStackValue"};

// In the order of EFormat, which indexes this table and m_aFormats alike; a new format needs its
// id at the same place.
const char* const FormatIds[] = {"ChatFont_Dealer",       "ChatFont_Player",       "ChatFont_AdminNormal",
                                 "ChatFont_AdminWarning", "ChatFont_CasinoNormal", "ChatFont_CasinoWarning",
                                 "ChatFont_Observer"};

// Places a widget made by the view into a frame of the form, under the
// frame's own layout (a vertical one when the form gave none).
void PlaceInto(QFrame* frame, QWidget* widget)
{
    // The constructor installs the layout on the frame, so frame->layout() below is not null.
    // addWidget also makes the frame the widget's parent, which is how an existing chat box or
    // editor moves out of an old form.
    if (!frame->layout())
        new QVBoxLayout(frame);
    frame->layout()->addWidget(widget);
}
} // namespace

CChatViewController::CChatViewController(QObject* parent)
    : CHeldWidgetsViewController(parent, nullptr, Qt::Dialog | Qt::WindowCloseButtonHint, Qt::NonModal)
{
    // The static's initializer runs once for all windows, before CreateWidget may need the
    // compiled-in form.
    static const bool done = (InitChatForms(), true);
    Q_UNUSED(done)
    CreateWidget(Themes::PokerTable(), QStringLiteral("chatdialog"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/chatdialog.ui"), false));
    SetWidget(nullptr);
}

CChatViewController::~CChatViewController() = default;

void CChatViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()));
}

QTextCharFormat CChatViewController::GetChatFormat(ChatType type) const
{
    switch (type) {
    case CT_DEALER_SUMMARY:
    case CT_DEALER_NORMAL:
    case CT_DEALER_DETAIL:
        return m_aFormats[F_Dealer];
    case CT_PLAYER:
        return m_aFormats[F_Player];
    case CT_ADMIN_NORMAL:
        return m_aFormats[F_AdminNormal];
    case CT_ADMIN_WARNING:
        return m_aFormats[F_AdminWarning];
    case CT_CASINO_NORMAL:
        return m_aFormats[F_CasinoNormal];
    case CT_CASINO_WARNING:
        return m_aFormats[F_CasinoWarning];
    case CT_OBSERVER:
        return m_aFormats[F_Observer];
    default:
        return QTextCharFormat();
    }
}

void CChatViewController::SetCssStyle(CCssStyle* style)
{
    // Without a style all seven formats are emptied, so none from an earlier style stays in use.
    for (int format = 0; format < F_Count; ++format) {
        m_aFormats[format] = style ? style->GetTextFormat(QStringLiteral("QTextBrowser"), QString(),
                                                          QLatin1String(FormatIds[format]), QString())
                                   : QTextCharFormat();
    }
    // Sent after the whole table is filled, so a listener that redraws through GetChatFormat gets
    // no mix of old and new formats.
    emit signal_ChatFontsChanged();
}

void CChatViewController::SetWidget(QWidget* form)
{
    QList<CHeld> held{
        {m_pStats, "TB_Stats"},              {m_pTrnInfo, "TB_TrnInfo"},          {m_pInput, "LE_Input"},
        {m_pSend, "PB_Send"},                {m_pChatButton, "PB_Chat"},          {m_pNotesButton, "PB_Notes"},
        {m_pRefresh, "PB_TrnInfoRefresh"},   {m_pTrnInfoButton, "PB_TrnInfo"},    {m_pStatsButton, "PB_Stats"},
        {m_pChatArea, "F_ChatArea"},         {m_pNotesArea, "F_NotesArea"},       {m_pTrnInfoArea, "F_TrnInfoArea"},
        {m_pStatsArea, "F_StatsArea"},       {m_pPlayerNames, "CO_PlayerNames"}};
    for (int label = 0; label < TournamentLabels; ++label)
        held.append({m_apLabels[label], LabelNames[label]});
    HoldWidgets(form, held);
    m_pChatWindow = GetFrame(form, QStringLiteral("F_ChatWindow"));
    // One chat box for the window's life: a new form takes it, lines and all.
    // A form without its frame leaves it in the old form, which takes it
    // along; the lines stay in the chat's data for the next form.
    if (m_pChatWindow) {
        // The member is a QPointer: if an old form was deleted with the box inside, it reads null
        // here and a new box is made.
        if (!m_pChatBox) {
            m_pChatBox = new CChatBox(m_pChatWindow);
            m_pChatBox->setObjectName(QStringLiteral("TB_Chat"));
        }
        PlaceInto(m_pChatWindow, m_pChatBox);
    }

    if (m_pSend) {
        // The box scrolls before the controller hears of the click.
        connect(m_pSend, &QPushButton::clicked, this, &CChatViewController::slot_ScrollToEnd);
        connect(m_pSend, &QPushButton::clicked, this, &CChatViewController::slot_PushButtonClicked);
    }
    // The send button is left out because it was connected above; a second connection would report
    // each click twice.
    for (QPushButton* button : {m_pChatButton.data(), m_pNotesButton.data(), m_pTrnInfoButton.data(),
                                m_pStatsButton.data(), m_pRefresh.data()}) {
        if (button)
            connect(button, &QPushButton::clicked, this, &CChatViewController::slot_PushButtonClicked);
    }
    if (m_pInput) {
        // Seven-bit characters only, as the room's chat takes them.
        m_pInput->setValidator(new QRegExpValidator(QRegExp(QStringLiteral("[\\x0000-\\x007f]*")), m_pInput));
        // Slots run in the order they were connected. slot_ScrollToEnd looks at the input's text,
        // so it has to come before a handler that may empty the field.
        connect(m_pInput, &QLineEdit::returnPressed, this, &CChatViewController::slot_ScrollToEnd);
        connect(m_pInput, &QLineEdit::returnPressed, this, &CChatViewController::slot_LineEditEnterPressed);
        connect(m_pInput, &QLineEdit::textChanged, this, &CChatViewController::slot_LineEditChanged);
    }
    if (m_pPlayerNames) {
        // QOverload picks the int version, since Qt 5 also has one that passes a QString.
        connect(m_pPlayerNames, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &CChatViewController::slot_ComboBoxIndexChanged);
    }
    m_pPlayerNotes = GetFrame(form, QStringLiteral("F_PlayerNotes"));

    if (m_pPlayerNotes) {
        // An editor that already exists is kept and only moved, along with the player it is bound
        // to.
        if (!m_pNotesEdit)
            m_pNotesEdit = new CNotesEdit(QString(), m_pPlayerNotes);
        PlaceInto(m_pPlayerNotes, m_pNotesEdit);
    } else if (m_pNotesEdit) {
        // The next form with the frame gets a new editor, bound to nobody
        // until the controller names a player.
        m_pNotesEdit->deleteLater();
        // deleteLater leaves the object alive until the event loop runs, so the QPointer would not
        // be null yet. Clearing it by hand keeps a form set before then from taking over the dying
        // editor.
        m_pNotesEdit = nullptr;
    }
    // Repeated for each form, because the browsers belong to the form, unlike the chat box.
    CChatControllerMain::OpenLinksOnWebPage(m_pStats);
    CChatControllerMain::OpenLinksOnWebPage(m_pTrnInfo);
}

void CChatViewController::slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem)
{
    if (identifier == QLatin1String("CO_PlayerNames")) {
        SetComboBoxEntries(m_pPlayerNames, values, selectedItem);
        return;
    }
    CUiViewController::slot_SetComboBoxEntries(identifier, values, selectedItem);
}

void CChatViewController::slot_AppendChatMessage(ChatType type, QString nick, QString text)
{
    if (!m_pChatBox)
        return;
    // What players and observers type never carries links.
    const bool links = type != CT_PLAYER && type != CT_OBSERVER;
    // Links stay on for dealer, admin and casino lines, and for an unknown kind, which is drawn in
    // an empty format. CChatControllerMain::LinksAllowed covers the same rule for the controllers,
    // so the two must agree.
    m_pChatBox->AddChatMessage(nick, text, GetChatFormat(type), links);
}

void CChatViewController::slot_ClearChatBox()
{
    if (m_pChatBox)
        m_pChatBox->Clear();
}

void CChatViewController::slot_SetPlayerNotesNick(QString nick)
{
    // Without an editor the nick is not remembered: one made later starts with an empty nick and
    // needs this call again.
    if (m_pNotesEdit)
        m_pNotesEdit->SetPlayerNick(nick);
}

void CChatViewController::slot_ScrollToEnd()
{
    // With an empty input there is nothing to send, so pressing enter leaves a reader who has
    // scrolled back where they are.
    if (m_pChatBox && m_pInput && !m_pInput->text().isEmpty())
        m_pChatBox->ScrollToEnd();
}
