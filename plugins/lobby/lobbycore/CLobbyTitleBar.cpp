#include "CLobbyTitleBar.h"

#include "CCasinoTime.h"
#include "CTranslation.h"
#include "CTranslationItem.h"
#include "Themes.h"

#include <QHBoxLayout>
#include <QSpacerItem>

namespace {
QFrame* TitleBarClockFrame(QWidget* owner, const char* name)
{
    auto* pFrame = new QFrame(owner);
    pFrame->setObjectName(QLatin1String(name));
    auto* pLayout = new QHBoxLayout(pFrame);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    return pFrame;
}

QLabel* TitleBarLabel(QWidget* owner, const char* name)
{
    auto* pLabel = new QLabel(owner);
    pLabel->setObjectName(QLatin1String(name));
    pLabel->setTextFormat(Qt::PlainText);
    return pLabel;
}
} // namespace

// No "widgetpointer" goes into the menus from here: the custom window may
// delete the bar at once, and the menus would keep a dead address. The
// plug-in entry points them at the lobby window instead.
CLobbyTitleBar::CLobbyTitleBar() : CTitleBar(Themes::General(), QStringLiteral("css/lobbytitlebar.css"))
{
    m_pNews = new QPushButton(this);
    m_pNews->setObjectName(QStringLiteral("PB_News"));
    connect(m_pNews, &QPushButton::clicked, this, &CLobbyTitleBar::slot_NewsClicked);
    m_pNews->hide();

    // The bar owns its clock frames, so nothing is left behind with it.
    m_pTime = TitleBarClockFrame(this, "F_Time");
    m_pTimeValue = TitleBarClockFrame(this, "F_TimeValue");
    m_pTimeHeader = TitleBarLabel(this, "LB_TimeHeader");
    m_pTimeValueLabel = TitleBarLabel(this, "LB_TimeValue");
    m_pTimeGMT = TitleBarLabel(this, "LB_TimeGMT");

    CCasinoTime* pTime = CCasinoTime::GetInstance();
    if (pTime) {
        connect(pTime, &CCasinoTime::signal_TimeStringChanged, this, &CLobbyTitleBar::slot_TimeStringChanged);
        connect(pTime, &CCasinoTime::signal_TimeZoneChanged, this, &CLobbyTitleBar::slot_TimeZoneChanged);
    }
    if (CTranslation* pTranslation = CTranslation::GetInstance())
        connect(pTranslation, &CTranslation::signal_TranslationChanged, this, &CLobbyTitleBar::slot_TranslationChanged);

    slot_TranslationChanged();
    if (pTime)
        m_pTimeValueLabel->setText(pTime->GetTimeString());
    slot_TimeZoneChanged();
}

CLobbyTitleBar::~CLobbyTitleBar() = default;

void CLobbyTitleBar::CreateLayout()
{
    // The base lays out its buttons and, once, its own bar layout; the lobby
    // bar wants no title, but the clock after a stretch.
    QLayout* pButtonLayout = m_pButtons->layout();
    for (QPushButton* pButton : {m_pClose.data(), m_pMinimize.data(), m_pMaximize.data(), m_pRestore.data()})
        pButtonLayout->addWidget(pButton);
    m_pTitle->hide();
    if (!layout()) {
        auto* pLayout = new QHBoxLayout(this);
        pLayout->addWidget(m_pButtons, 0);
        pLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
        m_pTime->layout()->addWidget(m_pTimeHeader);
        m_pTimeValue->layout()->addWidget(m_pTimeValueLabel);
        m_pTimeValue->layout()->addWidget(m_pTimeGMT);
        m_pTime->layout()->addWidget(m_pTimeValue);
        pLayout->addWidget(m_pTime, 0);
        pLayout->setSpacing(0);
        pLayout->setContentsMargins(0, 0, 0, 0);
    }
    Update();
}

void CLobbyTitleBar::Update()
{
    CTitleBar::Update();
}

void CLobbyTitleBar::slot_NewsClicked() {}

void CLobbyTitleBar::slot_TimeZoneChanged()
{
    if (CCasinoTime* pTime = CCasinoTime::GetInstance())
        m_pTimeGMT->setText(pTime->GetTimezoneString());
}

void CLobbyTitleBar::slot_TimeStringChanged(QString text)
{
    m_pTimeValueLabel->setText(text);
}

void CLobbyTitleBar::slot_TranslationChanged()
{
    CTranslationItem item;
    item.SetTranslationKey(QStringLiteral("TIME"), QStringLiteral("CORE"));
    m_pTimeHeader->setText(item.GetTranslatedText() + QLatin1Char(':'));
    item.SetTranslationKey(QStringLiteral("MENU_NEWSANDEVENTS_NEWS"), QStringLiteral("CORE|CORE"));
    m_pNews->setText(item.GetTranslatedText());
}
