#pragma once

#include "CDynamicWidget.h"
#include "CEvent.h"
#include "CTestInstallation.h"
#include "CTestStores.h"

#include <QApplication>
#include <QList>
#include <QPushButton>

#include <memory>

// What the lobby tests share: an English installation with its stores open,
// and the windows the lobby shows.
namespace LobbyTestSetup {

inline std::unique_ptr<CTestInstallation> OpenEnglishInstallation()
{
    CEvent::RegisterMetaType();
    return TestStores::OpenEnglishInstallation();
}

// The shown window of a component ("lobbymain", "messagebox"), or null.
inline CDynamicWidget* ShownWindow(const char* component)
{
    for (QWidget* pWidget : QApplication::topLevelWidgets()) {
        auto* pWindow = qobject_cast<CDynamicWidget*>(pWidget);
        if (pWindow && pWindow->GetComponentName() == QLatin1String(component) && pWindow->isVisible())
            return pWindow;
    }
    return nullptr;
}

// The button of the message box on screen, or null.
inline QPushButton* MessageBoxButton(const char* name)
{
    CDynamicWidget* pBox = ShownWindow("messagebox");
    return pBox ? pBox->findChild<QPushButton*>(QLatin1String(name)) : nullptr;
}

// Tags of the events sent, as "TAG1/TAG2".
inline QStringList Tags(const QList<CEvent>& events)
{
    QStringList tags;
    for (const CEvent& e : events)
        tags << e.Tag1Text() + QLatin1Char('/') + e.Tag2Text();
    return tags;
}

} // namespace LobbyTestSetup
