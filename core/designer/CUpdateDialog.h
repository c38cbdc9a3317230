#pragma once

#include <QTimeLine>
#include <QWidget>

class Ui_W_UpdateDialog;

// The small progress window of a software update: the logo, the text
// "UPDATING_SOFTWARE", a bar that moves smoothly to each new percentage and a
// second, always busy bar. Its whole look is the starter program's style
// sheet. It deletes itself when closed.
class CUpdateDialog : public QWidget
{
    Q_OBJECT

public:
    explicit CUpdateDialog(QWidget* parent = nullptr);
    ~CUpdateDialog() override;

    // Animates the bar to the percentage (a hundredth of the bar's 0 to
    // 10000 each); a negative one hides the bar.
    void SetPercent(int percent);
    // Sets the bar at once, without animation.
    void SetValue(int value);

    const QTimeLine& Animation() const { return m_Animation; }

public slots:
    void slot_ReloadCss();
    void slot_TimeLineFrameChanged(int frame);
    void slot_AnimationFinished();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Ui_W_UpdateDialog* m_pUi = nullptr;
    QTimeLine m_Animation;
};

// The update window as the developer's test driver: it reloads the starter's
// style sheet every 3 seconds and steps the bar by 10 % every 2 seconds
// (10, 20, ... 100, 0, 10, ...) for as long as it lives.
class CUpdateDialogTest : public CUpdateDialog
{
    Q_OBJECT

public:
    explicit CUpdateDialogTest(QWidget* parent = nullptr);

    int Percentage() const { return m_iPercentage; }

public slots:
    void slot_UpdatePercent();

private:
    void Step();

    int m_iPercentage = 0;
};
