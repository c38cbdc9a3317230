#include "LobbyDesignerEvents.h"

#include "CPokerLobbyInterface.h"
#include "CWireWriter.h"

namespace LobbyDesignerEvents {

bool DeveloperMode()
{
    return qEnvironmentVariableIntValue("KV_DESIGNER_PAGES") == 1;
}

void Send(const CEvent& e)
{
    if (CPokerLobbyInterface* pLobby = CPokerLobbyInterface::GetInstance())
        pLobby->SendInternEvent(e, false);
}

CEvent ClientTexts()
{
    struct SRecord
    {
        const char* tag;
        const char* text;
    };
    static const SRecord Records[] = {{"TTXT", "test ticker text"},
                                      {"PPUP", "test popup text"},
                                      {"BGWN", "test bigwinners text"},
                                      {"TDAY", "test todaysannouncement text"}};
    CWireWriter writer;
    for (const SRecord& record : Records) {
        const QByteArray text = QByteArray(record.text);
        writer.WriteTag(record.tag).WriteU16(quint16(text.size())).WriteBytes(text);
    }
    return CEvent("GLOB", "TTXT", 0, 0, writer.Data());
}

} // namespace LobbyDesignerEvents
