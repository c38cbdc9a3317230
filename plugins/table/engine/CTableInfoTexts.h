#pragma once

#include "CTranslationItem.h"

#include <QtGlobal>

class CGameModel;

// The rich texts the table window shows beside the scene: the tournament
// information panel and the seats' tooltips. Both are HTML; every text that
// is placed into the markup (nicknames, the players' information texts,
// language texts) comes out escaped.
class CTableInfoTexts
{
public:
    CTableInfoTexts() = delete;

    // The panel as a table of translatable cells; shown through its rich
    // form (GetRichText), which escapes the language texts in its cells.
    static CTranslationItem BuildTournamentInfo(const CGameModel& model);

    // The seat's tooltip as a fixed text: nickname and money while odds are
    // shown (money also while sitting out), the player's information text
    // unless hidden, and one line per pot with a winning chance. An empty
    // item for a seat without a player.
    static CTranslationItem BuildPlayerToolTip(const CGameModel& model, quint8 seat, bool hideInfoText);
};
