#pragma once

#include "orvelle_global.h"

#include <QObject>
#include <QString>

class QWidget;

// One page of the options dialog. The core and the plug-ins derive their
// pages from it and register them with COptionsDialogManager.
class ORVELLE_EXPORT COptionsPage : public QObject
{
    Q_OBJECT

public:
    explicit COptionsPage(QObject* parent = nullptr);
    ~COptionsPage() override;

    // The page's title in the dialog's tree (translated by the page).
    virtual QString Name() const = 0;
    // The title of the page's group (translated by the page).
    virtual QString Category() const = 0;
    virtual QString CategoryIcon() const = 0;
    virtual QString PageIcon() const = 0;
    // Builds the page's widget; called each time the dialog builds its pages.
    virtual QWidget* CreatePage() = 0;
    // Takes over what the player entered (OK and Apply).
    virtual void Apply() = 0;
    // The dialog closes: release what CreatePage built.
    virtual void Finish() = 0;
};
