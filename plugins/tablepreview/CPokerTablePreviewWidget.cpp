/*
 * Builds its labels, seat buttons and seat boxes once in the constructor and afterwards only
 * fills, shows, hides and moves them. SetTable() chooses between button and box for each seat and
 * then has the seats placed, while the config's signals refresh the pictures or the placement.
 * Placement uses the seat count stored by the last SetTable(), so the count has to be set first. A
 * click runs from the seat button through a signal mapper to signal_SeatClicked.
 */
#include "CPokerTablePreviewWidget.h"

#include "CBrands.h"
#include "CPokerTableConfig.h"
#include "CTranslationItem.h"

#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSignalMapper>
#include <QVBoxLayout>

namespace {
// Makes a label as large as the whole preview, lying at its parent's origin. The object name is
// what a style sheet can select it by.
QLabel* PreviewLayer(QWidget* parent, const char* name)
{
    auto* pLabel = new QLabel(parent);
    pLabel->setObjectName(QLatin1String(name));
    pLabel->setFixedSize(CPokerTablePreviewWidget::Width, CPokerTablePreviewWidget::Height);
    return pLabel;
}

// A picture of a theme record, or none when the record or its file is missing.
void ShowPreviewPicture(QLabel* pLabel, const QString& path)
{
    if (!pLabel)
        return;
    QPixmap picture;
    if (!path.isEmpty())
        picture.load(path);
    // Covers both an empty path and a file that fails to load. The former picture is dropped, so a
    // theme change cannot leave an old one standing.
    if (picture.isNull()) {
        pLabel->clear();
        pLabel->hide();
        return;
    }
    pLabel->setPixmap(picture);
    pLabel->show();
}
} // namespace

CPokerTablePreviewWidget::CPokerTablePreviewWidget(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("W_PokerTablePreview"));
    setFixedSize(Width, Height);

    // Creation order is stacking order, as later siblings lie on top: background, fixed frame,
    // sub-theme and logo must come before the seats or they would cover them.
    m_pBackground = PreviewLayer(this, "LB_Background");
    m_pBackgroundFixed = new QFrame(this);
    m_pBackgroundFixed->setObjectName(QStringLiteral("F_BackgroundFixed"));
    m_pBackgroundFixed->setFixedSize(Width, Height);
    m_pSubTheme = PreviewLayer(this, "LB_SubTheme");
    m_pLogo = new QLabel(this);
    m_pLogo->setObjectName(QStringLiteral("LB_Logo"));

    auto* pMapper = new QSignalMapper(this);
    for (int i = 0; i < MaxSeats; ++i) {
        auto* pButton = new QPushButton(this);
        pButton->setObjectName(QStringLiteral("PB_Seat%1").arg(i + 1));
        pButton->hide();
        connect(pButton, &QPushButton::clicked, pMapper, QOverload<>::of(&QSignalMapper::map));
        // The reported index counts from 0 while the object names count from 1: a click on
        // PB_Seat1 reports 0.
        pMapper->setMapping(pButton, i);
        m_pSeatButtons[i] = pButton;
    }
    // A loop of its own, so that the boxes all lie above the buttons.
    for (int i = 0; i < MaxSeats; ++i) {
        auto* pBox = new QFrame(this);
        pBox->setObjectName(QStringLiteral("F_Seat%1").arg(i + 1));
        pBox->hide();
        auto* pLayout = new QVBoxLayout(pBox);
        pLayout->setSpacing(0);
        pLayout->setContentsMargins(0, 0, 0, 0);
        auto* pNickname = new QLabel(pBox);
        pNickname->setObjectName(QStringLiteral("LB_SeatNickname%1").arg(i + 1));
        auto* pMoney = new QLabel(pBox);
        pMoney->setObjectName(QStringLiteral("LB_SeatMoney%1").arg(i + 1));
        // Nicknames are the players' own texts.
        pNickname->setTextFormat(Qt::PlainText);
        pMoney->setTextFormat(Qt::PlainText);
        pLayout->addWidget(pNickname);
        pLayout->addWidget(pMoney);
        m_pSeatBoxes[i] = pBox;
        m_pNicknames[i] = pNickname;
        m_pMoney[i] = pMoney;
    }
    connect(pMapper, &QSignalMapper::mappedInt, this, &CPokerTablePreviewWidget::signal_SeatClicked);

    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    connect(pConfig, &CPokerTableConfig::signal_BackgroundChanged, this,
            &CPokerTablePreviewWidget::slot_BackgroundChanged);
    connect(pConfig, &CPokerTableConfig::signal_SubThemeChanged, this, &CPokerTablePreviewWidget::slot_SubThemeChanged);
    connect(pConfig, &CPokerTableConfig::signal_TableConfigChanged, this,
            &CPokerTablePreviewWidget::slot_TableConfigChanged);
    // The seat count is still 0, so this sets the style sheet and the logo but moves no seat.
    UpdatePositions();
    UpdateBackground();
    UpdateSubTheme();
}

CPokerTablePreviewWidget::~CPokerTablePreviewWidget() = default;

void CPokerTablePreviewWidget::SetTable(const QList<QString>& nicknames, const QList<QString>& money, bool clickable)
{
    // Nicknames beyond the tenth are dropped, which keeps the count within the seat arrays.
    m_ucSeatCount = static_cast<unsigned char>(qMin(nicknames.size(), int(MaxSeats)));
    CTranslationItem seatMe;
    seatMe.SetTranslationKey(QStringLiteral("QL_SEATME"), QStringLiteral("QLOB"));
    const bool boxes = CPokerTableConfig::GetInstance()->UsePlayerBoxes();
    for (int i = 0; i < MaxSeats; ++i) {
        QPushButton* pButton = m_pSeatButtons[i];
        QFrame* pBox = m_pSeatBoxes[i];
        if (!pButton || !pBox)
            continue;
        // Hides what a larger table left behind: going from 9 seats to 6 hides indexes 6 to 8.
        if (i >= m_ucSeatCount) {
            pBox->hide();
            pButton->hide();
            continue;
        }
        const QString& nickname = nicknames.at(i);
        // A caller's shorter money list leaves the seat without money.
        const QString amount = i < money.size() ? money.at(i) : QString();
        const bool free = nickname.isEmpty();
        // The two conditions are opposites, so one of the pair is shown: without boxes the button,
        // with boxes the box of a taken seat or the button of a free one.
        pBox->setVisible(boxes && !free);
        pButton->setVisible(!boxes || free);
        // A taken seat's button may be visible, but disabled it sends no click.
        pButton->setEnabled(free && clickable);
        if (m_pNicknames[i])
            m_pNicknames[i]->setText(nickname);
        if (m_pMoney[i])
            m_pMoney[i]->setText(amount);
        // Tool tips are rich text as soon as they look like it: the
        // nickname goes in escaped.
        const QString tip = free ? seatMe.GetTranslatedText().toHtmlEscaped()
                                 : nickname.toHtmlEscaped() + QStringLiteral("<br>") + amount.toHtmlEscaped();
        // The tag makes Qt treat the tip as rich text. Without it a tip with no other markup, like
        // that of a free seat, could show its escapes literally.
        const QString richTip = QStringLiteral("<html>") + tip + QStringLiteral("</html>");
        pButton->setToolTip(richTip);
        pBox->setToolTip(richTip);
    }
    // Seat positions depend on the seat count, which may just have changed.
    UpdatePositions();
}

void CPokerTablePreviewWidget::UpdatePositions()
{
    CPokerTableConfig* pConfig = CPokerTableConfig::GetInstance();
    // The same sheet again would only polish every seat anew: a third of
    // each selection's and waiting list's update.
    const QString sheet = pConfig->GetPreviewStyleSheet();
    if (sheet != styleSheet())
        setStyleSheet(sheet);
    for (int i = 0; i < m_ucSeatCount; ++i) {
        if (QPushButton* pButton = m_pSeatButtons[i]) {
            pButton->setFixedSize(pConfig->GetSeatSize());
            // The config numbers seats from 1, hence i + 1.
            pButton->move(pConfig->GetSeatPos(m_ucSeatCount, i + 1));
        }
        if (QFrame* pBox = m_pSeatBoxes[i]) {
            pBox->setFixedSize(pConfig->GetBoxSize());
            pBox->move(pConfig->GetBoxPos(m_ucSeatCount, i + 1));
        }
    }
    if (!m_pLogo)
        return;
    const QPixmap logo = CBrands::GetInstance()->GetLogoTablePreview(1.0, 1.0);
    if (logo.isNull()) {
        m_pLogo->clear();
        m_pLogo->hide();
        return;
    }
    m_pLogo->setPixmap(logo);
    m_pLogo->setFixedSize(logo.size());
    const QPoint centre = pConfig->GetLogoCenter();
    // The config gives the centre, move() takes the top left corner: a logo of 100 x 40 centred on
    // (160, 120) goes to (110, 100).
    m_pLogo->move(centre.x() - logo.width() / 2, centre.y() - logo.height() / 2);
    m_pLogo->show();
}

void CPokerTablePreviewWidget::UpdateBackground()
{
    const CPokerTableConfig::SBackground* pRecord = CPokerTableConfig::GetInstance()->GetBackground(-1);
    // No record means an empty path, which hides the layer.
    ShowPreviewPicture(m_pBackground, pRecord ? pRecord->strPreview : QString());
}

void CPokerTablePreviewWidget::UpdateSubTheme()
{
    const CPokerTableConfig::SSubTheme* pRecord = CPokerTableConfig::GetInstance()->GetSubTheme(-1);
    ShowPreviewPicture(m_pSubTheme, pRecord ? pRecord->strPreview : QString());
}

void CPokerTablePreviewWidget::slot_BackgroundChanged()
{
    UpdateBackground();
}

void CPokerTablePreviewWidget::slot_SubThemeChanged()
{
    UpdateSubTheme();
}

// Refreshes the style sheet and the logo too, since UpdatePositions() handles them along with the
// seats.
void CPokerTablePreviewWidget::slot_TableConfigChanged()
{
    UpdatePositions();
}
