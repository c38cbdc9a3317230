#pragma once

#include "CListWaitingTable.h"
#include "CLobbyPokerTablePreviewDataModel.h"

#include <QList>
#include <QPointer>

class CModelLabel;
class CModelPokerTablePreviewSeat;
class CTableWidgetModel;

// The picture of the selected cash table in the ring-game panel: one seat
// per seat of the table (at most ten), placed by the table theme's preview
// layout, free seats clickable; and the waiting-list tab.
class CLobbyPokerTablePreviewModel : public CLobbyPokerTablePreviewDataModel
{
    Q_OBJECT
    Q_PROPERTY(CListWaitingTable* previewTable READ GetPreviewTable CONSTANT)
    Q_PROPERTY(CModelLabel* LB_TableName READ GetTableNameLabel CONSTANT)

public:
    static constexpr int MaxSeats = 10;

    explicit CLobbyPokerTablePreviewModel(QObject* parent = nullptr);
    ~CLobbyPokerTablePreviewModel() override;

    void SetTableWidget(CTableWidgetModel* table);

    CListWaitingTable* GetPreviewTable() const { return m_pPreviewTable.data(); }
    CModelLabel* GetTableNameLabel() const;
    int GetShownSeats() const { return m_ucShownSeats; }
    CModelPokerTablePreviewSeat* GetSeat(int index) const;

public slots:
    void slot_SeatClicked(int index);
    void slot_BackgroundChanged();
    void slot_SelSubThemeChanged();
    void slot_TableConfigChanged();
    void slot_TableChanged();

private:
    void UpdateBackground();
    void UpdateSubTheme();
    void SetTable();
    // The two tabs' captions: the table model's counts.
    void SetTabTexts();
    void SetIconPaths();
    void UpdatePositions();
    bool IsOccupied(int seat) const;

    QPointer<CTableWidgetModel> m_pTableWidget;
    QPointer<CListWaitingTable> m_pPreviewTable;
    uchar m_ucShownSeats = 0;
};
