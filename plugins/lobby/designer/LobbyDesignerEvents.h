#pragma once

#include "CEvent.h"

// What the lobby's developer pages share: the way out for their made-up
// replies and the client-text reply both pages can send.
namespace LobbyDesignerEvents {

// The developer pages exist only in developer mode (the environment
// variable KV_DESIGNER_PAGES set to 1), as the core's do.
bool DeveloperMode();

// Hands a made-up reply to the core as an internal event, without a login;
// the core routes it back to the lobby plug-in like a server reply. Nothing
// without a loaded lobby plug-in.
void Send(const CEvent& e);

// "GLOB"/"TTXT" with the ticker, pop-up, big-winners and today's
// announcement texts, each record a tag, a u16 length and Latin-1 text.
CEvent ClientTexts();

} // namespace LobbyDesignerEvents
