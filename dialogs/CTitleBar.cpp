/*
 * Shows a title and window buttons for a central widget, which supplies the button hints and the
 * size limits, while minimise, maximise and restore act on window(), the top-level widget the bar
 * sits in. The constructor makes the children and loads the style sheet, CreateLayout puts them in
 * place, and SetCentralWidget gives UpdateButtons something to read; until then it returns at
 * once. Theme changes and style reloads both end in slot_ReloadCss.
 */
#include "CTitleBar.h"

#include "CThemeContainer.h"
#include "CThemeReloader.h"
#include "GlobalsStyle.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

CTitleBar::CTitleBar(CThemeContainer* container, QString const& styleSheetName)
    : QWidget(nullptr, Qt::WindowFlags()), m_pContainer(container),
      m_strStyleSheetName(styleSheetName.isEmpty() ? QStringLiteral("css/titlebar.css") : styleSheetName)
{
    setObjectName(QStringLiteral("W_TitleBar"));
    if (m_pContainer)
        connect(m_pContainer, &CThemeContainer::signal_ThemeChanged, this, &CTitleBar::slot_ReloadCss);
    connect(CThemeReloader::GetInstance(), &CThemeReloader::signal_ReloadCss, this, &CTitleBar::slot_ReloadCss);

    m_pButtons = new QFrame(this);
    m_pButtons->setObjectName(QStringLiteral("F_Buttons"));
    QHBoxLayout* pButtonLayout = new QHBoxLayout(m_pButtons);
    pButtonLayout->setSpacing(0);
    pButtonLayout->setContentsMargins(0, 0, 0, 0);

    // The buttons start as children of the bar; CreateLayout hands them to m_pButtons when it adds
    // them to that layout.
    auto makeButton = [this](const char* name, void (CTitleBar::*slot)()) {
        QPushButton* pButton = new QPushButton(this);
        pButton->setObjectName(QLatin1String(name));
        connect(pButton, &QPushButton::clicked, this, slot);
        return pButton;
    };
    m_pMinimize = makeButton("PB_Minimize", &CTitleBar::slot_Minimize);
    m_pMaximize = makeButton("PB_Maximize", &CTitleBar::slot_Maximize);
    m_pRestore = makeButton("PB_Restore", &CTitleBar::slot_Restore);
    m_pClose = makeButton("PB_Close", &CTitleBar::slot_Close);

    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("LB_Title"));
    m_pTitle->setAlignment(Qt::AlignCenter);
    // Ignored lets the title shrink below its text width, so a long title cannot force the window
    // wider.
    m_pTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);

    m_UpdateTimer.setSingleShot(true);
    m_UpdateTimer.setInterval(0);
    connect(&m_UpdateTimer, &QTimer::timeout, this, &CTitleBar::slot_Update);

    // A virtual call made from here still runs this class's Update. The zero timer started by
    // slot_ReloadCss runs it again from the event loop, when the override of a derived class is in
    // place.
    slot_ReloadCss();
}

CTitleBar::~CTitleBar() = default;

void CTitleBar::CreateLayout()
{
    QLayout* pButtonLayout = m_pButtons->layout();
    for (QPushButton* pButton : {m_pClose.data(), m_pMinimize.data(), m_pMaximize.data(), m_pRestore.data()})
        pButtonLayout->addWidget(pButton);

    // A second call must not stack another layout on the bar.
    if (!layout()) {
        QHBoxLayout* pLayout = new QHBoxLayout(this);
        pLayout->setSpacing(0);
        pLayout->setContentsMargins(0, 0, 0, 0);
        pLayout->addWidget(m_pButtons, 0);
        pLayout->addWidget(m_pTitle, 1);
    }
    Update();
}

void CTitleBar::SetWindowTitle(QString const& title)
{
    m_pTitle->setText(title);
}

// Equal minimum and maximum mean a fixed size: 400x300 for both gives false, while 400x300 to
// 400x600 gives true, because one direction is enough.
bool CTitleBar::IsCentralResizable() const
{
    if (!m_pCentralWidget)
        return false;
    const QSize minimum = m_pCentralWidget->minimumSize();
    const QSize maximum = m_pCentralWidget->maximumSize();
    return minimum.width() != maximum.width() || minimum.height() != maximum.height();
}

void CTitleBar::UpdateButtons()
{
    if (!m_pCentralWidget)
        return;
    const bool resizable = IsCentralResizable();
    const Qt::WindowFlags flags = m_pCentralWidget->windowFlags();
    const bool maximized = window()->isMaximized();
    m_pClose->setVisible(flags.testFlag(Qt::WindowCloseButtonHint));
    m_pMinimize->setVisible(flags.testFlag(Qt::WindowMinimizeButtonHint));
    m_pMaximize->setVisible(resizable && !maximized && flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Needs no maximize hint, so a window maximized by other means can still be brought back.
    m_pRestore->setVisible(resizable && maximized);
}

void CTitleBar::SetCentralWidget(QWidget* widget)
{
    if (widget == m_pCentralWidget)
        return;
    m_pCentralWidget = widget;
    // The title is read once here; later changes have to come through SetWindowTitle.
    SetWindowTitle(widget ? widget->windowTitle() : QString());
    Update();
}

void CTitleBar::Update()
{
    UpdateButtons();
}

void CTitleBar::slot_Minimize()
{
    window()->showMinimized();
    UpdateButtons();
}

void CTitleBar::slot_Maximize()
{
    if (!IsCentralResizable())
        return;
    window()->showMaximized();
    UpdateButtons();
}

void CTitleBar::slot_Restore()
{
    if (!IsCentralResizable())
        return;
    window()->showNormal();
    UpdateButtons();
}

void CTitleBar::slot_Close()
{
    // Asks the central widget, not window(), so its own closeEvent decides whether it closes.
    if (m_pCentralWidget)
        m_pCentralWidget->close();
}

void CTitleBar::slot_ReloadCss()
{
    const QString path =
        m_pContainer ? m_pContainer->GetThemeDir() + QLatin1Char('/') + m_strStyleSheetName : m_strStyleSheetName;
    QString sheet;
    // A sheet that cannot be read clears the old one, so no rules of the previous theme stay
    // behind.
    if (!Globals::GetCssContents(path, sheet))
        sheet.clear();
    setStyleSheet(sheet);
    Update();
    m_UpdateTimer.start();
}

void CTitleBar::slot_Update()
{
    Update();
}

void CTitleBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Both slots refuse a fixed-size central widget, so a double click changes nothing there.
    if (window()->isMaximized())
        slot_Restore();
    else
        slot_Maximize();
    event->accept();
}

void CTitleBar::paintEvent(QPaintEvent*)
{
    // Lets background, border and image rules of the style sheet reach the bar.
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}
