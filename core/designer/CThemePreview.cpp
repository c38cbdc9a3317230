/*
 * Draws one theme as a checkable button with a picture and a title. The constructor builds the two
 * labels and fills them through SetData; a click passes through slot_Pressed and leaves as
 * signal_Pressed with the tile's id.
 */
#include "CThemePreview.h"

#include "CPixmapCache.h"

#include <QImage>
#include <QPixmap>
#include <QVBoxLayout>

const QSize CThemePreview::sizePreview(200, 150);

namespace {
// The width is 200 + 2 * 10; the height leaves 190 - 150 - 2 * 10 - 5 = 15 pixels for the title.
const QSize TileSize(220, 190);
constexpr int TileMargin = 10;
constexpr int TileSpacing = 5;
} // namespace

CThemePreview::CThemePreview(int id, const QString& title, const QString& imagePath, QWidget* parent)
    : QPushButton(parent)
{
    connect(this, &QPushButton::clicked, this, &CThemePreview::slot_Pressed);
    setCheckable(true);

    m_pPreview = new QLabel(this);
    m_pPreview->setObjectName(QStringLiteral("LB_Preview"));
    m_pPreview->setScaledContents(true);
    m_pPreview->setFixedSize(sizePreview);

    m_pTitle = new QLabel(this);
    m_pTitle->setObjectName(QStringLiteral("LB_Title"));
    m_pTitle->setAlignment(Qt::AlignCenter);
    // A long title must not widen the tile; the tool tip has it in full.
    m_pTitle->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* pLayout = new QVBoxLayout;
    pLayout->setContentsMargins(TileMargin, TileMargin, TileMargin, TileMargin);
    pLayout->setSpacing(TileSpacing);
    pLayout->addWidget(m_pPreview);
    pLayout->addWidget(m_pTitle);
    setLayout(pLayout);

    SetData(id, title, imagePath);
    resize(TileSize);
    // A child added to a parent already on screen stays hidden until it is shown.
    show();
}

void CThemePreview::SetData(int id, const QString& title, const QString& imagePath)
{
    m_iID = id;
    // A theme's picture is read like every theme picture: a regular file,
    // its size checked from the header before it is decoded.
    QImage picture;
    // Without a readable picture the label is cleared, so a refilled tile does not keep the old
    // one.
    if (CPixmapCache::ReadPicture(imagePath, picture) && !picture.isNull())
        m_pPreview->setPixmap(QPixmap::fromImage(picture));
    else
        m_pPreview->clear();
    m_pTitle->setText(title);
    setToolTip(title);
}

QString CThemePreview::GetTitle() const
{
    return m_pTitle ? m_pTitle->text() : QString();
}

bool CThemePreview::SortThemes(const CThemePreview* a, const CThemePreview* b)
{
    return a->GetTitle().toLower() < b->GetTitle().toLower();
}

void CThemePreview::slot_Pressed()
{
    emit signal_Pressed(m_iID);
}
