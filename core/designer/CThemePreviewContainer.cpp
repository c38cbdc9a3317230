/*
 * Lays out the themes of one CThemeContainer as a scrolling grid of tiles. SetContainer swaps the
 * source and its signal connection, UpdateContainer rebuilds and sorts the tiles, and UpdateLayout
 * places them. A pressed tile only sets the theme id in the container; the check marks follow from
 * the container's signal_ThemeChanged.
 */
#include "CThemePreviewContainer.h"

#include "CThemeContainer.h"
#include "CThemePreview.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {
// Becomes null when the closed window deletes itself, so the next opening builds a new one.
QPointer<CThemePreviewContainer> gThemePreviewContainer;

constexpr int Gap = 10;
// Room kept beside the tiles besides the scroll bar.
constexpr int SideRoom = 30;
const QSize MinimumWindow(800, 640);
} // namespace

CThemePreviewContainer::CThemePreviewContainer(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("D_ThemePreviewContainer"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setSpacing(0);
    pLayout->setContentsMargins(0, 0, 0, 0);
    m_pCanvas = new QWidget;
    m_pScrollArea = new QScrollArea;
    // A bar that is always there keeps the width taken off in Columns the same for few and many
    // tiles.
    m_pScrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The canvas keeps the size UpdateLayout gives it, which sets the range of scrolling.
    m_pScrollArea->setWidgetResizable(false);
    m_pScrollArea->setWidget(m_pCanvas);
    pLayout->addWidget(m_pScrollArea);
    setMinimumSize(MinimumWindow);
    show();
    UpdateLayout();
}

CThemePreviewContainer::~CThemePreviewContainer() = default;

QList<CThemePreview*> CThemePreviewContainer::Tiles() const
{
    QList<CThemePreview*> tiles;
    for (const QPointer<CThemePreview>& tile : m_lstTiles) {
        if (tile)
            tiles << tile.data();
    }
    return tiles;
}

void CThemePreviewContainer::SetContainer(CThemeContainer* container)
{
    show();
    if (container == m_pContainer)
        return;
    // Without this, a change in the former container would still reach the check marks.
    if (m_pContainer)
        disconnect(m_pContainer.data(), &CThemeContainer::signal_ThemeChanged, this,
                   &CThemePreviewContainer::slot_ThemeChanged);
    m_pContainer = container;
    if (!container)
        return;
    setWindowTitle(container->GetThemeName());
    connect(container, &CThemeContainer::signal_ThemeChanged, this, &CThemePreviewContainer::slot_ThemeChanged);
    UpdateContainer();
}

void CThemePreviewContainer::UpdateContainer()
{
    for (const QPointer<CThemePreview>& tile : qAsConst(m_lstTiles))
        delete tile.data();
    m_lstTiles.clear();
    if (!m_pContainer)
        return;
    QList<CThemePreview*> tiles;
    for (int id : m_pContainer->GetLoadedThemeIDs()) {
        auto* pTile = new CThemePreview(id, m_pContainer->GetTitle(id), m_pContainer->GetPreviewPath(id), m_pCanvas);
        connect(pTile, &CThemePreview::signal_Pressed, this, &CThemePreviewContainer::slot_Pressed);
        tiles << pTile;
    }
    // Tiles with equal titles keep the order in which the container listed their ids.
    std::stable_sort(tiles.begin(), tiles.end(), &CThemePreview::SortThemes);
    for (CThemePreview* pTile : qAsConst(tiles))
        m_lstTiles << pTile;
    slot_ThemeChanged();
    UpdateLayout();
}

int CThemePreviewContainer::Columns(int windowWidth, int scrollBarWidth, int tileWidth)
{
    // Example: a window of 800 with a bar of 16 and tiles of 220 gives 754 / 230 = 3. The minimum
    // of 1 also keeps UpdateLayout from dividing by zero.
    return qMax(1, (windowWidth - scrollBarWidth - SideRoom) / (tileWidth + Gap));
}

void CThemePreviewContainer::UpdateLayout()
{
    const QList<CThemePreview*> tiles = Tiles();
    if (tiles.isEmpty() || !m_pCanvas)
        return;
    // The first tile's size is used for all of them.
    const int w = tiles.first()->width();
    const int h = tiles.first()->height();
    const int columns = Columns(width(), m_pScrollArea->verticalScrollBar()->width(), w);
    int x = Gap;
    int y = Gap;
    int inRow = 0;
    // With three columns and tiles of 220 x 190, x runs 10, 240, 470; the fourth tile starts again
    // at x 10, y 210.
    for (CThemePreview* pTile : tiles) {
        pTile->setGeometry(x, y, w, h);
        if (++inRow < columns) {
            x += w + Gap;
        } else {
            inRow = 0;
            x = Gap;
            y += h + Gap;
        }
    }
    // A started row counts in full: 7 tiles in 3 columns make 3 rows, and a canvas of 700 x 610.
    const int rows = tiles.size() / columns + (tiles.size() % columns ? 1 : 0);
    m_pCanvas->resize(columns * (w + Gap) + Gap, (h + Gap) * rows + Gap);
}

void CThemePreviewContainer::slot_ThemeChanged()
{
    const int current = m_pContainer ? m_pContainer->GetThemeID() : -1;
    for (CThemePreview* pTile : Tiles())
        pTile->setChecked(pTile->GetID() == current);
}

void CThemePreviewContainer::slot_Pressed(int id)
{
    if (m_pContainer)
        m_pContainer->SetThemeID(id);
}

void OpenThemePreviewContainer(CThemeContainer* container, QWidget* parent)
{
    // The parent matters only when the window is built; one that exists keeps its own.
    if (!gThemePreviewContainer)
        gThemePreviewContainer = new CThemePreviewContainer(parent);
    gThemePreviewContainer->SetContainer(container);
}

CThemePreviewContainer* ThemePreviewContainer()
{
    return gThemePreviewContainer.data();
}
