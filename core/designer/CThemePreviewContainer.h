#pragma once

#include "CThemeContainer.h"
#include "CThemePreview.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QScrollArea>

// The theme preview window: every loaded theme of one kind as a tile, the
// current one checked; pressing a tile makes its theme current. There is one
// such window per process; opening it for another kind switches it to that
// kind. It deletes itself when closed.
class CThemePreviewContainer : public QDialog
{
    Q_OBJECT

public:
    explicit CThemePreviewContainer(QWidget* parent = nullptr);
    ~CThemePreviewContainer() override;

    void SetContainer(CThemeContainer* container);
    void UpdateContainer();
    // Places the tiles in as many columns as the window's width holds.
    void UpdateLayout();

    CThemeContainer* GetContainer() const { return m_pContainer.data(); }
    QList<CThemePreview*> Tiles() const;
    QWidget* Canvas() const { return m_pCanvas.data(); }
    QScrollArea* ScrollArea() const { return m_pScrollArea.data(); }

    // The number of columns for a window width and a tile width (at least 1).
    static int Columns(int windowWidth, int scrollBarWidth, int tileWidth);

public slots:
    void slot_ThemeChanged();
    void slot_Pressed(int id);

private:
    QPointer<QWidget> m_pCanvas;
    QPointer<QScrollArea> m_pScrollArea;
    QPointer<CThemeContainer> m_pContainer;
    QList<QPointer<CThemePreview>> m_lstTiles;
};

// The one preview window, built with `parent` when none exists, shown for
// the kind of `container`.
void OpenThemePreviewContainer(CThemeContainer* container, QWidget* parent);
// The one preview window, or null.
CThemePreviewContainer* ThemePreviewContainer();
