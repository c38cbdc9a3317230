#pragma once

#include "CBeamWidgetModel.h"
#include "CLobbyCenterDataModel.h"
#include "CLobbyPokerTablePreviewModel.h"
#include "CTableWidgetModel.h"
#include "CTrnWidgetModel.h"
#include "ListSelectionStruct.h"

#include <QPointer>

class CLobbyMenuModel;

// The hub of the second-generation lobby's centre: one filter, list and
// table per game kind of the menu plus a set for the entries without a
// list; the set of the menu's active entry is published as the active one.
// The filters are kept in the player's settings, and the active filter
// becomes the selection the active list asks the server for. It also holds
// the models of the right-hand panels.
class CLobbyCenterModel : public CLobbyCenterDataModel
{
    Q_OBJECT
    Q_PROPERTY(CTableWidgetModel* TableWidgetModel READ GetTableWidgetModel CONSTANT)
    Q_PROPERTY(CTrnWidgetModel* TrnWidgetModel READ GetTrnWidgetModel CONSTANT)
    Q_PROPERTY(CBeamWidgetModel* BeamModel READ GetBeamModel CONSTANT)
    Q_PROPERTY(CLobbyPokerTablePreviewModel* PokerTablePreviewModel READ GetPokerTablePreviewModel CONSTANT)

public:
    explicit CLobbyCenterModel(CLobbyMenuModel* menu, QObject* parent = nullptr);
    ~CLobbyCenterModel() override;

    CTableWidgetModel* GetTableWidgetModel() { return &m_TableWidgetModel; }
    CTrnWidgetModel* GetTrnWidgetModel() { return &m_TrnWidgetModel; }
    CBeamWidgetModel* GetBeamModel() { return &m_BeamModel; }
    CLobbyPokerTablePreviewModel* GetPokerTablePreviewModel() { return &m_PokerTablePreviewModel; }
    const ListSelectionStruct& GetListSelection() const { return m_ListSelection; }

    void SetActiveItems(CLobbyListModel* list, CLobbyFilterModel* filter, CModelAbstractTable* table,
                        LobbyGameList::ListType kind);
    void UpdateListSelection();
    void LoadFilterRinggames();
    void LoadFilterBeams();
    void LoadFilterTRNs();
    void LoadFilterSNGs();

private slots:
    void slot_ActiveMenuChanged(int value);
    void slot_FilterBeamsChanged();
    void slot_FilterRinggamesChanged();
    void slot_FilterTRNsChanged();
    void slot_FilterSNGsChanged();
    void slot_FilterBeamsReset();
    void slot_FilterRinggamesReset();
    void slot_FilterTRNsReset();
    void slot_FilterSNGsReset();
    void slot_FilterSettingBeamsChanged();
    void slot_FilterSettingRinggamesChanged();
    void slot_FilterSettingTRNsChanged();
    void slot_FilterSettingSNGsChanged();

private:
    enum EKind { KindRinggames, KindBeams, KindTRNs, KindSNGs };

    QPointer<CLobbyFilterModel>& Filter(EKind kind);
    CModelAbstractTable* Table(EKind kind) const;
    static QByteArray StoredFilter(EKind kind);
    void StoreFilter(EKind kind, const QByteArray& value);
    void LoadFilter(EKind kind);
    void FilterChanged(EKind kind);
    void FilterReset(EKind kind);
    void FilterSettingChanged(EKind kind);
    void CreateListsAndTables();

    CTableWidgetModel m_TableWidgetModel;
    CTrnWidgetModel m_TrnWidgetModel;
    // Follows the selected table above: declared after it, so it goes first.
    CLobbyPokerTablePreviewModel m_PokerTablePreviewModel;
    CBeamWidgetModel m_BeamModel;
    ListSelectionStruct m_ListSelection;
};
