#pragma once

#include "CUiViewController.h"

#include <QPointer>
#include <QString>

class CListModel;
class CNotesEdit;
class CTableView;
class QFrame;
class QLabel;
class QPushButton;

// A buddy entry's form. It makes the two list views and the notes editor
// itself the first time the entry opens and moves them into every new form
// that has their hosts, so the rows and the notes survive a theme change.
// Every form starts closed, its open part made when the entry first opens.
// In a long list the closed line too may wait until it is first seen.
class CBuddyViewController : public CUiViewController
{
    Q_OBJECT

public:
    // host: the widget the entry shows in, its form's parent from the start.
    // lineHeight: 0 makes the closed line with the form; otherwise the line
    // is made by MakeClosedLine() and keeps that height until then.
    CBuddyViewController(QString const& nick, QObject* parent, QWidget* host = nullptr, int lineHeight = 0);
    ~CBuddyViewController() override;

    bool Init();

    // Makes the closed line if it waits; true when it did.
    bool MakeClosedLine();
    bool IsClosedLineMade() const;
    // The height the closed line takes in its styled form; 0 without one.
    int ClosedLineHeight() const;

    // Null until the entry has been open once with a form that hosts them.
    CTableView* GetTableView() const;
    CTableView* GetTournamentView() const;
    CNotesEdit* GetNotesEdit() const;

signals:
    // A part left for later was made: its widgets wait for the buddy's state.
    void signal_PartMade();

public slots:
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;
    void slot_SetListViewModel(const QString& identifier, CListModel* model) override;
    void slot_CollapseBuddyInfo();
    void slot_ExpandBuddyInfo();
    void slot_StatusOnline(bool online);
    void slot_RatingChanged(int Rating);
    void slot_PlayerBlocked(bool blocked);
    void slot_SetAvatar(QString avatar);
    void slot_NotesEditDestroyed();

protected:
    void SetWidget(QWidget* form) override;

private:
    // Finds the widgets of the form's parts made so far and sets them up.
    void FindParts(QWidget* form);
    // Puts the views and the editor into the form's hosts; `make` makes
    // those that do not exist. Without its host each goes.
    void PlaceContents(QWidget* form, bool make);
    void PlaceListView(QPointer<CTableView>& view, QWidget* form, const QString& hostName, const QString& name,
                       const QString& widths, CListModel* model, bool make);
    void PlaceNotesEdit(QWidget* form, bool make);
    void BindModel(CTableView* view, CListModel* model);

    enum EButton { Collapse, Expand, UnBlockE, BlockE, RemoveE, UnBlockC, BlockC, RemoveC, ButtonCount };
    enum ELabel {
        AvatarE, NoAvatarE, StatusOnlineE, StatusOfflineE, NickE, Rating0, Rating1, Rating2, Rating3, Rating4,
        Rating5, AvatarC, NoAvatarC, StatusOnlineC, StatusOfflineC, NickC, LabelCount
    };
    static const char* const ButtonNames[ButtonCount];
    static const char* const LabelNames[LabelCount];

    QString m_strNickname;
    QPointer<QWidget> m_pForm;
    QPointer<QFrame> m_pOpen;
    QPointer<QFrame> m_pClosed;
    // Until the closed line is made: the height it holds for it, and the
    // form's own minimum height of its frame, given back then.
    int m_iLineHeight = 0;
    int m_iClosedMinimumHeight = 0;
    QPointer<QPushButton> m_pButtons[ButtonCount];
    QPointer<QLabel> m_pLabels[LabelCount];
    QPointer<CTableView> m_pTableView;
    QPointer<CTableView> m_pTournamentView;
    QPointer<CNotesEdit> m_pNotesEdit;
    // The rows the views show, kept for views made later.
    QPointer<CListModel> m_pTableModel;
    QPointer<CListModel> m_pTournamentModel;
};
