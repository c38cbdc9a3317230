/*
 * Fills the hand-history form: it binds the form's labels and buttons, puts a table scene into its
 * frame and swaps its text browser for a chat box. The constructor makes the form and then the
 * scene; SetWidget does the binding for the form it is given and can run again for another,
 * reusing the same chat box. The hand's text arrives through SetHandHistoryText, directly or as a
 * "plainText" property, while the game model goes straight to the scene.
 */
#include "CHandHistoryWindowViewController.h"

#include "CChatBox.h"
#include "CEventBatch.h"
#include "CChatControllerMain.h"
#include "CDynamicWidget.h"
#include "CTableDialogController.h"
#include "CTitleBar.h"
#include "Pathes.h"
#include "Themes.h"

#include <QLayout>
#include <QScrollBar>
#include <QVBoxLayout>

static void InitHistoryForms()
{
    // The macro declares a function at the scope where it is used, so it needs a plain function
    // outside any namespace.
    Q_INIT_RESOURCE(historyforms);
}

CHandHistoryWindowViewController::CHandHistoryWindowViewController(QObject* parent, quint32 tableId)
    : CHeldWidgetsViewController(parent, nullptr)
{
    // The static runs the registration once, however many windows are made, and ahead of
    // CreateWidget, which may need the compiled-in form.
    static const bool done = (InitHistoryForms(), true);
    Q_UNUSED(done)
    CreateWidget(Themes::PokerTable(), QStringLiteral("handhistorywindow"),
                 Pathes::ToCommonRes(QStringLiteral("res/ui/handhistorywindow.ui"), false));
    // The form's widget owns the scene when there is one, otherwise this controller does. The
    // scene can therefore go first, which is why its pointer is checked before each use.
    QObject* owner = GetDynamicWidget() ? static_cast<QObject*>(GetDynamicWidget()) : this;
    m_pTableDialog = new CTableDialogController(owner, tableId);
    connect(m_pTableDialog.data(), &CTableDialogController::signal_LeaveTable, this,
            &CHandHistoryWindowViewController::signal_LeaveTable);
}

CHandHistoryWindowViewController::~CHandHistoryWindowViewController() = default;

void CHandHistoryWindowViewController::Init()
{
    CUiViewController::Init();
    UseCustomWindow(new CTitleBar(Themes::General(), QString()), QString(), nullptr, false);
}

void CHandHistoryWindowViewController::SetGameModel(CGameModel* model)
{
    if (m_pTableDialog)
        m_pTableDialog->SetGameModel(model);
}

CTableDialogController* CHandHistoryWindowViewController::GetTableDialog() const
{
    return m_pTableDialog.data();
}

void CHandHistoryWindowViewController::SetWidget(QWidget* form)
{
    HoldWidgets(form, {{m_pTableLabel, "LB_HHTable"},    {m_pGameIdLabel, "LB_HHGameID"},  {m_pHandLabel, "LB_HHHand"},
                       {m_pFirst, "PB_First"},           {m_pPrevious, "PB_Prev"},         {m_pNext, "PB_Next"},
                       {m_pLast, "PB_Last"},             {m_pReplay, "PB_Replay"},         {m_pTableView, "F_TableView"}});

    // The text goes into a chat box of the window's own, which shows plain
    // text with whole web links and smileys and opens no file itself. A
    // form's own text browser gives it its place.
    QTextBrowser* formBrowser = GetTextBrowser(form, QStringLiteral("TB_History"));
    // On a second pass over the same form the lookup by name can find the chat box itself, which
    // must not be replaced by itself and hidden.
    if (formBrowser && formBrowser != m_pHistory.data()) {
        QWidget* place = formBrowser->parentWidget();
        if (!m_pHistory) {
            auto* box = new CChatBox(place);
            box->setFocusPolicy(Qt::NoFocus);
            box->setContextMenuPolicy(Qt::NoContextMenu);
            box->SetFollowsEnd(false);
            CChatControllerMain::OpenLinksOnWebPage(box);
            m_pHistory = box;
        }
        if (place && place->layout())
            place->layout()->replaceWidget(formBrowser, m_pHistory);
        else
            m_pHistory->setParent(place);
        formBrowser->hide();
        // The hidden browser gives up its name, so that a later search for "TB_History" finds the
        // box and not the widget it replaced.
        formBrowser->setObjectName(QString());
        m_pHistory->setObjectName(QStringLiteral("TB_History"));
        m_pHistory->show();
    }
    HoldWidget(m_pHistory);

    if (m_pTableDialog && m_pTableView)
        m_pTableDialog->SetParentWidget(m_pTableView);
    // Unique connections keep one click from being delivered twice when SetWidget meets the same
    // buttons again.
    for (QPushButton* button : {m_pFirst.data(), m_pPrevious.data(), m_pNext.data(), m_pLast.data(), m_pReplay.data()}) {
        if (button)
            connect(button, &QPushButton::clicked, this, &CHandHistoryWindowViewController::slot_PushButtonClicked,
                    Qt::UniqueConnection);
    }
}

void CHandHistoryWindowViewController::slot_SetProperty(QString identifier, const char* name, QVariant value)
{
    // Plain text set from outside must pass through the chat box's messages to get its links and
    // smileys, so it never reaches the general property code.
    if (identifier == QLatin1String("TB_History") && qstrcmp(name, "plainText") == 0) {
        SetHandHistoryText(value.toString());
        return;
    }
    CHeldWidgetsViewController::slot_SetProperty(identifier, name, value);
}

void CHandHistoryWindowViewController::SetHandHistoryText(const QString& text)
{
    auto* box = qobject_cast<CChatBox*>(m_pHistory.data());
    if (!box)
        return;
    box->Clear();
    // Blank lines at either end go, those inside stay: "\nA\n\nB\n" becomes three messages, "A",
    // an empty one and "B". Text of nothing but white space leaves the box cleared.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return;
    const QTextCharFormat format;
    {
        // One layout for the hand's lines, before the cursor is placed:
        // placing it scrolls by the layout.
        const CEventBatch::Scope batch;
        for (const QString& line : trimmed.split(QLatin1Char('\n')))
            box->AddChatMessage(QString(), line, format, true);
    }
    // The box's own cursor moved along with the text; where it stands is
    // what the box scrolls to when it is first shown.
    box->moveCursor(QTextCursor::Start);
    box->verticalScrollBar()->setValue(0);
}
