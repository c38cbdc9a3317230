#pragma once

#include <QObject>

// The names QML gives the second-generation lobby's menu entries.
class LobbyEnums : public QObject
{
    Q_OBJECT

public:
    enum EMenuItem {
        MI_News = 0,
        MI_Ringgames = 1,
        MI_Beams = 2,
        MI_TRNs = 3,
        MI_SNGs = 4,
        MI_QuickSeating = 5,
        MI_Others = 6,
        MI_Options = 7,
    };
    Q_ENUM(EMenuItem)

    // Makes module "LobbyEnums" 1.0 with the type "LobbyEnums"; once is enough.
    static void RegisterForQml();
};
