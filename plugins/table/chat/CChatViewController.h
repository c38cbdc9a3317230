#pragma once

#include "CChatBox.h"
#include "CHeldWidgetsViewController.h"
#include "GameDefines.h"

#include "CNotesEdit.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCharFormat>

// The chat window's widgets: the poker-table theme's form of the component
// "chatdialog" (the compiled-in one when the theme has none), with the chat
// box "TB_Chat" and the notes editor placed into it, and the seven formats
// chat lines are drawn in, read from the window's style sheet. What shows,
// what is enabled and what is sent is the controller's business.
class CChatViewController : public CHeldWidgetsViewController
{
    Q_OBJECT

public:
    static constexpr int TournamentLabels = 20;

    explicit CChatViewController(QObject* parent);
    ~CChatViewController() override;

    void Init();

    // The format lines of a kind are drawn in; empty outside 1 to 9.
    QTextCharFormat GetChatFormat(GameDefines::ChatType type) const;

    CChatBox* GetChatBox() const { return m_pChatBox; }
    CNotesEdit* GetNotesEdit() const { return m_pNotesEdit; }
    QLineEdit* GetInput() const { return m_pInput; }
    QPushButton* GetSendButton() const { return m_pSend; }
    QComboBox* GetPlayerNames() const { return m_pPlayerNames; }

public slots:
    void slot_SetComboBoxEntries(QString identifier, QList<QString> values, int selectedItem) override;
    void slot_AppendChatMessage(GameDefines::ChatType type, QString nick, QString text);
    void slot_ClearChatBox();
    void slot_SetPlayerNotesNick(QString nick);
    void slot_ScrollToEnd();

signals:
    void signal_ChatFontsChanged();

protected:
    void SetCssStyle(CCssStyle* style) override;
    void SetWidget(QWidget* form) override;

private:
    enum EFormat { F_Dealer, F_Player, F_AdminNormal, F_AdminWarning, F_CasinoNormal, F_CasinoWarning, F_Observer,
                   F_Count };

    QTextCharFormat m_aFormats[F_Count];
    QPointer<QPushButton> m_pSend;
    QPointer<QPushButton> m_pChatButton;
    QPointer<QPushButton> m_pNotesButton;
    QPointer<QPushButton> m_pRefresh;
    QPointer<QPushButton> m_pTrnInfoButton;
    QPointer<QPushButton> m_pStatsButton;
    QPointer<QTextBrowser> m_pStats;
    QPointer<QTextBrowser> m_pTrnInfo;
    QPointer<QFrame> m_pChatWindow;
    QPointer<CChatBox> m_pChatBox;
    QPointer<QLineEdit> m_pInput;
    QPointer<QFrame> m_pPlayerNotes;
    QPointer<CNotesEdit> m_pNotesEdit;
    QPointer<QFrame> m_pChatArea;
    QPointer<QFrame> m_pNotesArea;
    QPointer<QFrame> m_pTrnInfoArea;
    QPointer<QFrame> m_pStatsArea;
    QPointer<QLabel> m_apLabels[TournamentLabels];
    QPointer<QComboBox> m_pPlayerNames;
};
