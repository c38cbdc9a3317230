#pragma once

#include "CUiViewController.h"

#include <QPointer>
#include <QSize>

class CLobbyPromoWindow;
class CQMLLobbyDisplay;
class QFrame;

// The QML lobby's window: the form "qmllobby" in the promotion window with
// the lobby's title bar, the QML page in its content frame, at the fixed
// size the general theme gives ("lobby-width", "lobby-height").
class CQMLLobbyView : public CUiViewController
{
    Q_OBJECT

public:
    static constexpr int DefaultWidth = 990;
    static constexpr int DefaultHeight = 660;

    explicit CQMLLobbyView(QObject* parent = nullptr);
    ~CQMLLobbyView() override;

    void UpdateSize();
    // The theme's size, each side its default when missing or not a number.
    static QSize ThemeSize();

    // Out of line: the display's class is only declared here.
    CQMLLobbyDisplay* GetDisplay() const;
    QFrame* GetContentFrame() const { return m_pContentFrame; }

signals:
    void signal_Logout();
    void signal_LobbyCssChanged();

public slots:
    // Property commands address widgets this window does not have.
    void slot_SetProperty(QString identifier, const char* name, QVariant value) override;

protected:
    void SetCssStyle(CCssStyle* style) override;
    void SetWidget(QWidget* form) override;

private:
    void InitWindow();

    QPointer<QFrame> m_pContentFrame;
    QPointer<CQMLLobbyDisplay> m_pDisplay;
    QPointer<CLobbyPromoWindow> m_pPromoWindow;
};
