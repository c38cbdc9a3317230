/*
 * Shows update progress as a bar that glides between percentages. SetPercent sets up a time line
 * whose frames are bar values, and each frame signal goes through SetValue to the bar. The end
 * frame doubles as the memory of the last target, from which the next animation starts. The test
 * class drives the same path with timers.
 */
#include "CUpdateDialog.h"

#include "CConfig.h"
#include "CTranslationItem.h"
#include "GlobalsStyle.h"
#include "Pathes.h"
#include "ui_W_Dialog.h"

#include <QCloseEvent>
#include <QTimer>

namespace {
constexpr int AnimationMs = 500;
constexpr int FrameIntervalMs = 20;
constexpr int StyleReloadMs = 3000;
constexpr int StepMs = 2000;
constexpr int BarMaximum = 10000;
} // namespace

CUpdateDialog::CUpdateDialog(QWidget* parent) : QWidget(parent), m_pUi(new Ui_W_UpdateDialog)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("W_Dialog"));
    m_pUi->setupUi(this);
    // The object deletes itself on close, so it has to be created with new and must not be used
    // after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    slot_ReloadCss();

    CTranslationItem text;
    text.SetTranslationKey(QStringLiteral("UPDATING_SOFTWARE"), QStringLiteral("UPDATEDIALOG"));
    text.SetPlaceholder(QStringLiteral("#pn#"), CConfig::GetInstance()->GetProductname());
    m_pUi->LB_CurrentUpdateValue->setText(text.GetTranslatedText());
    setWindowTitle(text.GetTranslatedText());

    m_pUi->PGB_Total->setRange(0, BarMaximum);
    m_pUi->PGB_Total->hide();

    m_Animation.stop();
    connect(&m_Animation, &QTimeLine::finished, this, &CUpdateDialog::slot_AnimationFinished);
    connect(&m_Animation, &QTimeLine::frameChanged, this, &CUpdateDialog::slot_TimeLineFrameChanged);
    m_Animation.setDuration(AnimationMs);
    // An empty range at 0 makes the first SetPercent start from the left end of the bar.
    m_Animation.setFrameRange(0, 0);
    m_Animation.setUpdateInterval(FrameIntervalMs);
    m_Animation.setEasingCurve(QEasingCurve::InOutSine);
    m_Animation.stop();
    show();
}

CUpdateDialog::~CUpdateDialog()
{
    // The time line goes after the form; nothing of it may reach the bar.
    m_Animation.stop();
    disconnect(&m_Animation, nullptr, this, nullptr);
    delete m_pUi;
}

void CUpdateDialog::SetPercent(int percent)
{
    if (percent < 0) {
        m_pUi->PGB_Total->hide();
        m_Animation.stop();
        return;
    }
    m_pUi->PGB_Total->show();
    // The old target becomes the new start: after 10, a call with 20 runs from 1000 to 2000. If
    // the earlier animation was still under way, the bar jumps to 1000 first.
    m_Animation.setStartFrame(m_Animation.endFrame());
    m_Animation.setEndFrame(percent * 100);
    // A running animation goes on with its elapsed time and the new range.
    if (m_Animation.state() != QTimeLine::Running)
        m_Animation.start();
    SetValue(m_Animation.startFrame());
}

void CUpdateDialog::SetValue(int value)
{
    m_pUi->PGB_Total->setValue(value);
    // Paints at once instead of waiting for the event loop to get to it.
    m_pUi->PGB_Total->repaint();
}

// If the style sheet cannot be read, the window falls back to an empty one.
void CUpdateDialog::slot_ReloadCss()
{
    QString css;
    if (!Globals::GetCssContents(Pathes::StarterStyleCss(), css))
        css.clear();
    setStyleSheet(css);
}

void CUpdateDialog::slot_TimeLineFrameChanged(int frame)
{
    SetValue(frame);
}

void CUpdateDialog::slot_AnimationFinished()
{
    SetValue(m_Animation.endFrame());
}

void CUpdateDialog::closeEvent(QCloseEvent* event)
{
    // Never refused: the window deletes itself when closed.
    Q_UNUSED(event)
}

CUpdateDialogTest::CUpdateDialogTest(QWidget* parent) : CUpdateDialog(parent)
{
    // Children of the window: closing it ends both with it.
    auto* pStyleTimer = new QTimer(this);
    connect(pStyleTimer, &QTimer::timeout, this, &CUpdateDialog::slot_ReloadCss);
    pStyleTimer->start(StyleReloadMs);
    Step();
    QTimer::singleShot(StepMs, this, &CUpdateDialogTest::slot_UpdatePercent);
}

void CUpdateDialogTest::slot_UpdatePercent()
{
    Step();
    // Each step arms the next one. With the window as context object, a pending shot is dropped
    // when the window is destroyed.
    QTimer::singleShot(StepMs, this, &CUpdateDialogTest::slot_UpdatePercent);
}

void CUpdateDialogTest::Step()
{
    // After 100 the sum is 110, so the count returns to 0 and the bar glides back.
    m_iPercentage += 10;
    if (m_iPercentage > 100)
        m_iPercentage = 0;
    SetPercent(m_iPercentage);
}
