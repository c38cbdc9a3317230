#pragma once

#include "CGameSevenCards.h"

// Seven card stud, high and high-low: two down cards and the door card,
// three up cards, the seventh down or as one community card; bring-in
// pre-actions on third street.
class CGame7CardStud : public CGameSevenCards
{
public:
    CGame7CardStud(QObject* parent, CTableDialogController* controller, CGameModel* model);

    bool SetCustomPreActionButtons(GameDefines::ActionButtonsStruct& buttons) override;
    bool ProcessCustomDealCards(const QByteArray& packet) override;
    bool PlayCustomWinningDealerSpeech(quint8 seat, quint8* cards, bool high) override;

protected:
    int UnfinishedHandMinimum() const override { return 3; }
};
