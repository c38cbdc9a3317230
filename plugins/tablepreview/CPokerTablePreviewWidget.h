#pragma once

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

class QFrame;
class QLabel;
class QPushButton;

// A small top view of a poker table in the current table theme: background,
// sub-theme, the brand's logo and up to ten seats, each a seat button (free
// seats, or every seat when the theme shows no player boxes) or a player box
// with nickname and money. A click on an enabled seat reports its index.
class CPokerTablePreviewWidget : public QWidget
{
    Q_OBJECT

public:
    static constexpr int Width = 320;
    static constexpr int Height = 240;
    static constexpr int MaxSeats = 10;

    explicit CPokerTablePreviewWidget(QWidget* parent = nullptr);
    ~CPokerTablePreviewWidget() override;

    // Nicknames (empty: a free seat) and their money texts, seat 1 first;
    // free seats take clicks only when clickable.
    void SetTable(const QList<QString>& nicknames, const QList<QString>& money, bool clickable);

    void UpdatePositions();
    void UpdateBackground();
    void UpdateSubTheme();

    int SeatCount() const { return m_ucSeatCount; }

signals:
    void signal_SeatClicked(int index);

public slots:
    void slot_BackgroundChanged();
    void slot_SubThemeChanged();
    void slot_TableConfigChanged();

private:
    QPointer<QPushButton> m_pSeatButtons[MaxSeats];
    QPointer<QFrame> m_pSeatBoxes[MaxSeats];
    QPointer<QLabel> m_pNicknames[MaxSeats];
    QPointer<QLabel> m_pMoney[MaxSeats];
    QPointer<QLabel> m_pBackground;
    QPointer<QFrame> m_pBackgroundFixed;
    QPointer<QLabel> m_pSubTheme;
    QPointer<QLabel> m_pLogo;
    unsigned char m_ucSeatCount = 0;
};
