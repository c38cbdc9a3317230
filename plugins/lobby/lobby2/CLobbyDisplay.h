#pragma once

#include "CEvent.h"
#include "CQMLDisplay.h"

#include <QPointer>
#include <QStringList>
#include <QVariantMap>

#include <atomic>

class CLobbyDataController;
class CLobbyPromoWindow;
class CPacedMoneySpinner;

// The second-generation lobby's page inside the lobby's promotion window.
// The page reaches every model through "Display.LobbyDataController"; the
// window closes only through the lobby's confirmation.
class CLobbyDisplay : public CQMLDisplay
{
    Q_OBJECT
    Q_PROPERTY(CLobbyDataController* LobbyDataController READ GetDataController CONSTANT)
    // The page reports its items only for a script that asked for it.
    Q_PROPERTY(bool bReportItems READ IsReportingItems CONSTANT)
    // The jackpot's digits at a pace the window can draw: a frame of this
    // window is drawn whole, and the count-up changed them every animation
    // frame.
    Q_PROPERTY(QObject* jackpotSpinner READ GetJackpotSpinner CONSTANT)

public:
    static const char* const PageSource;
    static constexpr int PageWidth = 1120;
    static constexpr int PageHeight = 733;
    // The narrowest page whose lists still show every title whole beside
    // its sort arrow; the window shrinks no further.
    static constexpr int PageLeastWidth = 900;

    CLobbyDisplay();
    ~CLobbyDisplay() override;

    CLobbyDataController* GetDataController() const;
    CLobbyPromoWindow* GetPromoWindow() const { return m_pPromoWindow; }

    bool IsReportingItems() const;
    QObject* GetJackpotSpinner() const;
    // One line of the page's report, in the lobby's debug log.
    Q_INVOKABLE void reportItem(const QString& line);
    // The page's items of these names: name -> the first item of that name
    // in the page's visual tree (depth first, in child order), names the
    // page lacks left out. One walk for all names: a walk per name from the
    // page's script held the page's thread for seconds on long lists, and
    // the page painted nothing meanwhile.
    Q_INVOKABLE QVariantMap findItems(const QStringList& names) const;

    bool ProcessEvents(CEvent event);
    void ConnectionEstablished(quint16 count);
    void LoginFailed(QString reason);

signals:
    // Once for each page loaded: the first frame that holds it is on the
    // screen.
    void signal_PageDrawn();

protected:
    void InitContext() override;
    bool Event_Close(QEvent* event, bool& filter) override;

private:
    // The window's title, as the other lobby types name theirs.
    void UpdateWindowTitle();

    QPointer<CLobbyPromoWindow> m_pPromoWindow;
    // A child: the page's items go before the display's children.
    CPacedMoneySpinner* m_pJackpotSpinner = nullptr;
    // Pages loaded so far, counted in this thread; the render thread notes
    // which of them its last sync took, so a frame swapped after a load but
    // synced before it does not count as the page's.
    std::atomic<int> m_iPagesLoaded{0};
    std::atomic<int> m_iPageSynced{0};
    // The last synced page a swapped frame reported (the swapping thread's).
    std::atomic<int> m_iPagePosted{0};
    int m_iPageDrawn = 0;
};
