#pragma once

#include "CEvent.h"
#include "CUiViewController.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>

class CBuddyController;
class QCheckBox;
class QLabel;
class QLayout;
class QPushButton;

// The buddy-list window's form: the own name and avatar, the hide-me box,
// the add button, the counts and one entry per buddy in W_Buddies. The
// entries are children of W_Buddies, so a form rebuild takes them with it;
// the map holds them guarded and never frees one twice.
class CBuddyListViewController : public CUiViewController
{
    Q_OBJECT

public:
    explicit CBuddyListViewController(QObject* parent);
    ~CBuddyListViewController() override;

    void Init();
    // The live entry of the nickname (exact), or null.
    CBuddyController* GetEntry(const QString& nickname) const;
    // Nicknames of the live entries, in W_Buddies' order.
    QStringList EntryOrder() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    // The base's forward of an event stays beside the one with a nickname.
    using CUiViewController::slot_ForwardEvent;

signals:
    void signal_CustomAvatarClicked();

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_RefreshBuddyList();
    void slot_ForwardEvent(QString nickname, CEvent e);
    void slot_PlayerRemoved(QString nick);
    void slot_SetUserAvatar(QString avatar);
    // Makes the closed lines of the entries now in sight that wait for it.
    void slot_MakeSeenLines();

protected:
    void SetWidget(QWidget* form) override;

private:
    void DeleteEntries();
    // One pass of the refresh; it stops early when the refresh must start
    // over.
    void MakeEntries();
    // The layout the entries go into (see CBuddyEntryLayout).
    QLayout* EntryLayout();
    // Asks for slot_MakeSeenLines() on the next turn of the event loop,
    // once however often it is asked.
    void MakeSeenLinesLater();

    QMap<QString, QPointer<CBuddyController>> m_mapEntries;
    QPointer<QWidget> m_pBuddies;
    QPointer<QLabel> m_pUserName;
    QPointer<QLabel> m_pOnlineBuddies;
    QPointer<QLabel> m_pOfflineBuddies;
    QPointer<QLabel> m_pAvatar;
    QPointer<QLabel> m_pNoAvatar;
    QPointer<QCheckBox> m_pHideMe;
    QPointer<QPushButton> m_pAddBuddy;
    bool m_bRefreshing = false;
    bool m_bRefreshAgain = false;
    // A closed line's height in this form, taken from the first entry made;
    // 0 while not known.
    int m_iLineHeight = 0;
    // Entries whose closed line waits until it is seen, in the column's order.
    QList<QPointer<CBuddyController>> m_lstWaiting;
    bool m_bSeenLinesAsked = false;
};
