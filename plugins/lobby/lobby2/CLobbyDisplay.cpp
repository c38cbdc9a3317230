#include "CLobbyDisplay.h"

#include "CConfig.h"
#include "CLobbyDataController.h"
#include "CLobbyDlgController.h"
#include "CLobbyPromoWindow.h"
#include "CLobbyTitleBar.h"
#include "CPacedMoneySpinner.h"
#include "CPokerLobbyInterface.h"
#include "CScreenPositionHelper.h"
#include "CTranslation.h"
#include "CTranslationItem.h"
#include "LobbyLog.h"
#include "Themes.h"

#include <QQuickItem>
#include <QSet>
#include <QVector>

// The pages sit in the lobby's static library: named here so a program that
// links it keeps them.
static void InitLobby2Pages()
{
    Q_INIT_RESOURCE(salvix_qml2);
}

const char* const CLobbyDisplay::PageSource = "qrc:///res/qml2/Lobby/dialogs/lobby.qml";

CLobbyDisplay::CLobbyDisplay() : CQMLDisplay(QLatin1String(PageSource), Themes::General(), CustomQml::eQml2)
{
    InitLobby2Pages();
    m_pJackpotSpinner = new CPacedMoneySpinner(this);
    m_pJackpotSpinner->SetSource(CCasinoInfo::GetInstance()->GetJackpotMoneySpinner());
    QWidget* pHost = CQMLDisplay::GetWidget();
    pHost->resize(PageWidth, PageHeight);
    pHost->setMinimumWidth(PageLeastWidth);
    m_pPromoWindow = new CLobbyPromoWindow(pHost);
    CScreenPositionHelper* pPlace = GetScreenPositionHelper();
    m_pPromoWindow->GetScreenPosition()->SetScreenPosition(pPlace->GetAlignment(), pPlace->GetReference());
    UseCustomWindow(new CLobbyTitleBar(), QStringLiteral("qmllobby2"), m_pPromoWindow);
    UpdateWindowTitle();
    if (CTranslation* pTranslation = CTranslation::GetInstance())
        connect(pTranslation, &CTranslation::signal_TranslationChanged, this, &CLobbyDisplay::UpdateWindowTitle);
    // The base publishes the display as "Display".

    connect(this, &QQuickView::statusChanged, this, [this](QQuickView::Status status) {
        if (status == QQuickView::Ready && rootObject())
            ++m_iPagesLoaded;
    });
    // Both on the render thread in a threaded render loop; the sync runs
    // while this thread waits for it, so the count it reads holds still.
    connect(
        this, &QQuickWindow::afterSynchronizing, this, [this] { m_iPageSynced = m_iPagesLoaded.load(); },
        Qt::DirectConnection);
    connect(
        this, &QQuickWindow::frameSwapped, this,
        [this] {
            // One post for each page synced, not one per frame: the lobby
            // animates all the time it is open.
            const int synced = m_iPageSynced;
            if (synced == 0 || m_iPagePosted.exchange(synced) == synced)
                return;
            QMetaObject::invokeMethod(
                this,
                [this, synced] {
                    if (synced == 0 || synced != m_iPagesLoaded || synced == m_iPageDrawn)
                        return;
                    m_iPageDrawn = synced;
                    emit signal_PageDrawn();
                },
                Qt::QueuedConnection);
        },
        Qt::DirectConnection);
}

CLobbyDisplay::~CLobbyDisplay()
{
    // The window holds the container that holds this view, and a container
    // deletes its view: it goes once this view is gone, never from here.
    if (m_pPromoWindow) {
        m_pPromoWindow->hide();
        m_pPromoWindow->deleteLater();
    }
    m_pPromoWindow.clear();
}

void CLobbyDisplay::UpdateWindowTitle()
{
    CTranslationItem title;
    title.SetTranslationKey(QStringLiteral("LOBBY_WINDOWTITLE"), QStringLiteral("CORE"));
    title.SetPlaceholder(QStringLiteral("#pn#"), CConfig::GetInstance()->GetProductname());
    if (QWidget* pWindow = GetWidget())
        pWindow->setWindowTitle(title.GetTranslatedText());
}

CLobbyDataController* CLobbyDisplay::GetDataController() const
{
    CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance();
    return pLobby ? pLobby->GetDataController() : nullptr;
}

QObject* CLobbyDisplay::GetJackpotSpinner() const
{
    return m_pJackpotSpinner;
}

bool CLobbyDisplay::IsReportingItems() const
{
    return lcLobby2().isDebugEnabled();
}

void CLobbyDisplay::reportItem(const QString& line)
{
    qCDebug(lcLobby2).noquote() << "lobby2 item" << line;
}

QVariantMap CLobbyDisplay::findItems(const QStringList& names) const
{
    QVariantMap found;
    QSet<QString> wanted(names.cbegin(), names.cend());
    QVector<QQuickItem*> stack;
    if (QQuickItem* pRoot = rootObject())
        stack.append(pRoot);
    while (!stack.isEmpty() && !wanted.isEmpty()) {
        QQuickItem* pItem = stack.takeLast();
        const QString name = pItem->objectName();
        if (wanted.remove(name))
            found.insert(name, QVariant::fromValue<QObject*>(pItem));
        const QList<QQuickItem*> children = pItem->childItems();
        for (auto it = children.crbegin(); it != children.crend(); ++it)
            stack.append(*it);
    }
    return found;
}

bool CLobbyDisplay::ProcessEvents(CEvent)
{
    return false;
}

void CLobbyDisplay::ConnectionEstablished(quint16) {}

void CLobbyDisplay::LoginFailed(QString) {}

void CLobbyDisplay::InitContext()
{
    CQMLDisplay::InitContext();
}

bool CLobbyDisplay::Event_Close(QEvent* event, bool& filter)
{
    qCDebug(lcLobby2) << "lobby2 close asked";
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->GetDlgController()->ShowCloseMessageBox(GetWidget());
    event->ignore();
    filter = true;
    return true;
}
