#pragma once

#include "CLobbyMenuDataModel.h"

// The second-generation lobby's left menu: which entries the configuration
// offers, which one is active, and what a click on each does.
class CLobbyMenuModel : public CLobbyMenuDataModel
{
    Q_OBJECT

public:
    // A "lobbygametypeconfig" larger than this is not read as a document.
    static constexpr int MaxGameTypeConfigBytes = 64 * 1024;

    explicit CLobbyMenuModel(QObject* parent = nullptr);
    ~CLobbyMenuModel() override;

    // The entries offered, from the menu links and "lobbygametypeconfig".
    void InitMenu();
    // The first offered entry in the order ring games, beams, tournaments,
    // sit-and-goes, quick seating, others, news; the two web pages on the
    // next turn, so their link request goes out once the lobby stands.
    void SelectFirstVisible();

protected slots:
    void slot_NewsClicked() override;
    void slot_RinggamesClicked() override;
    void slot_BeamsClicked() override;
    void slot_TRNsClicked() override;
    void slot_SNGsClicked() override;
    void slot_QuickSeatingClicked() override;
    void slot_OthersClicked() override;
    void slot_OptionsClicked() override;

private slots:
    void slot_ActiveMenuChanged(int value);

private:
    void Activate(int entry);
};
